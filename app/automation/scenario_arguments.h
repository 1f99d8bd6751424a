#pragma once
// The typed arguments of scenario commands. Each kind checks its own limits, so every
// command that takes a number gets the same range checks as the command line:
// whole numbers that fit 32 bits, frame counts up to the `--frames` cap, seconds that are
// finite and not negative. A failed check says which argument was wrong and why.

#include "engine/core/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Most frames one `frames` or `wait` line may advance; the same cap as `--frames`.
inline constexpr std::int64_t kMaxScenarioFrames = 100'000'000;

enum class ArgKind {
    Word,          ///< one word, taken as written
    Choice,        ///< one of the listed words
    Int32,         ///< a whole number that fits a 32-bit integer
    FrameCount,    ///< a whole number of frames, 0 to kMaxScenarioFrames
    Seconds,       ///< finite seconds, not negative, at most kMaxScenarioFrames frames long
    Number,        ///< a finite number that fits a float
    SceneRef,      ///< a build index (a whole number that fits 32 bits) or a scene name
    DottedName,    ///< "Comp.Operation" or "Class.name": a dot between two non-empty parts
    Text,          ///< the rest of the line (surrounding double quotes removed); must be there
    OptionalText,  ///< the rest of the line, possibly absent
};

/// One argument of a command: its kind, the name the usage line shows and, for Choice, the
/// words accepted.
struct ArgSpec {
    ArgKind kind = ArgKind::Word;
    std::string name;
    std::vector<std::string> choices = {};
};

/// An argument after parsing. `text` is always set (the word or the rest of the line);
/// `integer` for Int32, FrameCount and a SceneRef given as an index; `number` for Number and
/// Seconds; `present` is false only for an absent OptionalText.
struct ArgValue {
    std::string text;
    std::optional<std::int64_t> integer;
    double number = 0.0;
    bool present = true;
};

/// How an argument shows in a usage line: "N", "[ARG]", "on|off".
std::string usageWord(const ArgSpec& argSpec);

/// Parses `word` as `argSpec` asks: the value, or why it is not one ("'4294967297' does not
/// fit a 32-bit integer"). Text kinds are not parsed here.
[[nodiscard]] eng::Result<ArgValue> parseArgument(const ArgSpec& argSpec, const std::string& word,
                                                  double frameSeconds);

/// The frames `seconds` last at the fixed frame time, rounded to the nearest whole frame.
std::int64_t framesIn(double seconds, double frameSeconds);

}  // namespace app
