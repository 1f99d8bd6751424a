/*
 * Turns a file or a text into a JSON document, or throws a LoadError that starts with the caller's
 * label. readJsonFile checks the file and its size, then passes the text to parseJsonText, which
 * parses it and runs checkJsonDepth on the result. Code that gets a document from here can
 * therefore recurse over it within a known depth.
 */
#include "engine/data/json_file.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

namespace {

// One array or object on the way down, and the member being looked into.
struct Level {
    const nlohmann::json* value;
    nlohmann::json::const_iterator member;
    // Kept beside the iterator because an iterator can give a key for an object but no position
    // for an array.
    std::size_t index = 0;
};

// A JSON pointer to where the nesting went too deep, shortened to its ends.
std::string pointerTo(const std::vector<Level>& levels) {
    std::vector<std::string> tokens;
    tokens.reserve(levels.size());
    for (const Level& level : levels)
        tokens.push_back(level.value->is_object() ? level.member.key() : std::to_string(level.index));
    constexpr std::size_t kHead = 4, kTail = 2;
    std::string pointer;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // With 10 tokens, the first 4 are written, then "/...", and i jumps to 7 so that the
        // loop's increment continues at token 8. Up to 7 tokens are written in full, since
        // shortening would hide just one.
        if (tokens.size() > kHead + kTail + 1 && i == kHead) {
            pointer += "/...";
            i = tokens.size() - kTail - 1;
            continue;
        }
        pointer += "/" + tokens[i];
    }
    return pointer;
}

}  // namespace

void checkJsonDepth(const nlohmann::json& document, const std::string& label) {
    if (!document.is_structured()) return;
    std::vector<Level> levels;
    levels.reserve(kMaxJsonDepth);
    levels.push_back({&document, document.cbegin()});
    while (!levels.empty()) {
        Level& top = levels.back();
        if (top.member == top.value->cend()) {
            levels.pop_back();
            if (!levels.empty()) {
                // The parent stays on the member being looked into until that member's level is
                // popped. This is what lets pointerTo read the route from the stack.
                ++levels.back().member;
                ++levels.back().index;
            }
            continue;
        }
        const nlohmann::json& member = *top.member;
        if (!member.is_structured()) {
            ++top.member;
            ++top.index;
            continue;
        }
        // Checked before the push, so 1024 nested arrays pass and the 1025th throws. The vector
        // also stays within its reserved size.
        if (levels.size() >= kMaxJsonDepth)
            throw LoadError(label + ": " + pointerTo(levels) + ": nested more than " +
                            std::to_string(kMaxJsonDepth) + " levels deep");
        levels.push_back({&member, member.cbegin()});
    }
}

nlohmann::json readJsonFile(const fs::path& file, const std::string& label) {
    std::error_code ec;
    if (!fs::exists(file, ec)) throw LoadError(label + ": no such file");
    if (!fs::is_regular_file(file, ec)) throw LoadError(label + ": not a regular file");
    const std::uintmax_t bytes = fs::file_size(file, ec);
    if (ec) throw LoadError(label + ": cannot be read");
    if (bytes > kMaxContentFileBytes)
        throw LoadError(label + ": larger than " + std::to_string(kMaxContentFileBytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    // An empty file sets the fail bit on `text`, not on `in`, so it goes on to the parser and is
    // reported as malformed JSON.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) throw LoadError(label + ": cannot be read");
    return parseJsonText(text.str(), label);
}

nlohmann::json parseJsonText(std::string_view text, const std::string& label) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // what() starts with "[json.exception.parse_error.N] " (or out_of_range, for a number
        // too large to hold); the rest carries line and column.
        std::string what = e.what();
        if (const auto close = what.find("] ");
            what.starts_with("[json.exception") && close != std::string::npos)
            what.erase(0, close + 2);
        throw LoadError(label + ": malformed JSON: " + what);
    }
    checkJsonDepth(document, label);
    return document;
}

std::string jsonTypeName(const nlohmann::json& value) {
    // type_name() says "number" for 3 and 1.5 alike. Telling them apart makes a message such as
    // "expects a string, got integer" more exact.
    if (value.is_number_integer()) return "integer";
    return value.type_name();
}

}  // namespace eng
