#include "engine/data/json_file.h"

#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

nlohmann::json readJsonFile(const fs::path& file, const std::string& label) {
    std::error_code ec;
    if (!fs::exists(file, ec)) throw LoadError(label + ": no such file");
    if (!fs::is_regular_file(file, ec)) throw LoadError(label + ": not a regular file");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) throw LoadError(label + ": cannot be read");
    return parseJsonText(text.str(), label);
}

nlohmann::json parseJsonText(std::string_view text, const std::string& label) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // what() starts with "[json.exception.parse_error.N] " (or out_of_range, for a number
        // too large to hold); the rest carries line and column.
        std::string what = e.what();
        if (const auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
            what.erase(0, close + 2);
        throw LoadError(label + ": malformed JSON: " + what);
    }
}

std::string jsonTypeName(const nlohmann::json& value) {
    if (value.is_number_integer()) return "integer";
    return value.type_name();
}

}  // namespace eng
