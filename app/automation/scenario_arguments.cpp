#include "app/automation/scenario_arguments.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace app {

namespace {

/// An optional sign and at least one digit, nothing else: what a script means as a whole number.
bool looksWhole(const std::string& s) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

/// A whole number that fits 32 bits, or why not.
[[nodiscard]] eng::Result<std::int64_t> parseInt32(const std::string& s) {
    if (!looksWhole(s)) return eng::fail(fmt::format("'{}' is not a whole number", s));
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return eng::fail(fmt::format("'{}' does not fit a 32-bit integer", s));
    return v;
}

/// A finite number, or why not.
[[nodiscard]] eng::Result<double> parseFinite(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    const double v = s.empty() ? 0.0 : std::strtod(begin, &end);
    if (s.empty() || end != begin + s.size()) return eng::fail(fmt::format("'{}' is not a number", s));
    if (errno == ERANGE || !std::isfinite(v)) return eng::fail(fmt::format("'{}' is not a finite number", s));
    return v;
}

}  // namespace

std::string usageWord(const ArgSpec& argSpec) {
    if (argSpec.kind == ArgKind::Choice) {
        std::string out;
        for (const std::string& c : argSpec.choices) out += (out.empty() ? "" : "|") + c;
        return out;
    }
    if (argSpec.kind == ArgKind::OptionalText) return "[" + argSpec.name + "]";
    return argSpec.name;
}

std::int64_t framesIn(double seconds, double frameSeconds) { return std::llround(seconds / frameSeconds); }

eng::Result<ArgValue> parseArgument(const ArgSpec& argSpec, const std::string& word, double frameSeconds) {
    ArgValue value;
    value.text = word;
    switch (argSpec.kind) {
        case ArgKind::Word:
        case ArgKind::Text:
        case ArgKind::OptionalText: return value;
        case ArgKind::Choice:
            for (const std::string& c : argSpec.choices)
                if (c == word) return value;
            return eng::fail(fmt::format("'{}' is not one of {}", word, usageWord(argSpec)));
        case ArgKind::DottedName: {
            const auto dot = word.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == word.size())
                return eng::fail(fmt::format("'{}' is not of the form {}", word, argSpec.name));
            return value;
        }
        case ArgKind::Int32: {
            const auto n = parseInt32(word);
            if (!n) return eng::fail(n.error());
            value.integer = *n;
            return value;
        }
        case ArgKind::SceneRef:
            // A whole number is a build index and must fit one; anything else is a name.
            if (!looksWhole(word)) return value;
            if (const auto n = parseInt32(word); n)
                value.integer = *n;
            else
                return eng::fail(n.error());
            return value;
        case ArgKind::FrameCount: {
            if (!looksWhole(word)) return eng::fail(fmt::format("'{}' is not a whole number", word));
            errno = 0;
            const long long n = std::strtoll(word.c_str(), nullptr, 10);
            if (n < 0 && errno != ERANGE) return eng::fail(fmt::format("'{}' is negative", word));
            if (errno == ERANGE || n > kMaxScenarioFrames)
                return eng::fail(fmt::format("'{}' is more than the {} frames one line may advance", word,
                                             kMaxScenarioFrames));
            value.integer = n;
            return value;
        }
        case ArgKind::Seconds: {
            const auto s = parseFinite(word);
            if (!s) return eng::fail(s.error());
            if (*s < 0) return eng::fail(fmt::format("'{}' is negative", word));
            if (*s / frameSeconds > static_cast<double>(kMaxScenarioFrames))
                return eng::fail(fmt::format("'{}' seconds are more than the {} frames one line may advance",
                                             word, kMaxScenarioFrames));
            value.number = *s;
            value.integer = framesIn(*s, frameSeconds);
            return value;
        }
        case ArgKind::Number: {
            const auto v = parseFinite(word);
            if (!v) return eng::fail(v.error());
            if (std::fabs(*v) > std::numeric_limits<float>::max())
                return eng::fail(fmt::format("'{}' does not fit a float", word));
            value.number = *v;
            return value;
        }
    }
    return eng::fail("unknown argument kind");
}

}  // namespace app
