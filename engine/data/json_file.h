#pragma once
// Reading JSON files for the data module, with errors that name the file and, for
// malformed JSON, the line and column.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

/// A content file that cannot be used. The message is complete: it names the file and,
/// where there is one, the object path and field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How deep the arrays and objects of a content file may nest. Parsing and freeing any
/// depth is safe, but copying or printing a value recurses once per level, so deeper
/// documents are refused when they are read.
inline constexpr std::size_t kMaxJsonDepth = 1024;

/// How large a content file may be. The largest real one is about 50 KiB; a file a thousand
/// times that is not content, and reading a huge one whole would stall the load and take its
/// size in memory twice over, so a larger file is refused before any of it is read.
inline constexpr std::uintmax_t kMaxContentFileBytes = std::uintmax_t{64} * 1024 * 1024;

/// Parses `file`. Raises LoadError "<label>: no such file", "<label>: cannot be read",
/// "<label>: larger than 67108864 bytes",
/// "<label>: malformed JSON: parse error at line L, column C: ..." or, for a document
/// nested deeper than kMaxJsonDepth, "<label>: /objects/0/children/.../0: nested more than
/// 1024 levels deep".
nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& label);

/// Raises the LoadError above if `document` nests deeper than kMaxJsonDepth. Iterative, so
/// it is safe on any depth.
void checkJsonDepth(const nlohmann::json& document, const std::string& label);

/// Parses a document held in memory. Raises LoadError "<label>: malformed JSON: ..." (with
/// line and column) for anything that is not one well-formed JSON value, or the depth error
/// above.
nlohmann::json parseJsonText(std::string_view text, const std::string& label);

/// "string", "number", "array", ... for messages about a value of the wrong type.
std::string jsonTypeName(const nlohmann::json& value);

}  // namespace eng
