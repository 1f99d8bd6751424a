/*
 * Turns a JSON document into text by walking it recursively and appending to a single string, with
 * objects and long lists spread over lines and short plain lists kept on one.
 */
#include "tools/levelgen/json_text.h"

namespace levelgen {

namespace {

/// Lists of plain values up to this many characters stay on one line.
constexpr size_t kFlatListWidth = 100;

// The caller has already written the indent or key before the value, so only the lines that follow
// are padded here.
void renderValue(const json& j, int indent, std::string& out) {
    const std::string pad(static_cast<size_t>(indent), ' ');
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    if (j.is_object()) {
        if (j.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += inner + json(it.key()).dump() + ": ";
            renderValue(it.value(), indent + 2, out);
        }
        out += "\n" + pad + "}";
    } else if (j.is_array()) {
        // Tries the one-line form first and gives up at the first nested object or list. An empty
        // list stays flat and comes out as [].
        bool flat = true;
        std::string line = "[";
        for (size_t i = 0; i < j.size() && flat; ++i) {
            flat = j[i].is_primitive();
            line += (i ? ", " : "") + j[i].dump();
        }
        line += "]";
        // The width counts the brackets and separators but neither the indent nor the key.
        if (flat && line.size() <= kFlatListWidth) {
            out += line;
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out += inner;
            renderValue(j[i], indent + 2, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += pad + "]";
    } else {
        out += j.dump();
    }
}

}  // namespace

std::string render(const json& doc) {
    std::string out;
    renderValue(doc, 0, out);
    return out + "\n";
}

}  // namespace levelgen
