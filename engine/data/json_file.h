#pragma once
// Reading JSON files for the data module, with errors that name the file and, for
// malformed JSON, the line and column.

#include <nlohmann/json.hpp>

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

/// Parses `file`. Raises LoadError "<label>: no such file", "<label>: cannot be read" or
/// "<label>: malformed JSON: parse error at line L, column C: ...".
nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& label);

/// Parses a document held in memory. Raises LoadError "<label>: malformed JSON: ..." (with
/// line and column) for anything that is not one well-formed JSON value.
nlohmann::json parseJsonText(std::string_view text, const std::string& label);

/// "string", "number", "array", ... for messages about a value of the wrong type.
std::string jsonTypeName(const nlohmann::json& value);

}  // namespace eng
