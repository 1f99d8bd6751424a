/*
 * Maps names to getter and setter pairs that exchange values as text. Each bind overload wraps a
 * variable in two lambdas and hands them to add; get and set then look up the name and call the
 * matching one. The lambdas hold references, so a bound variable must outlive every use of its
 * name.
 */
#include "engine/core/statics.h"

#include <charconv>
#include <cstdlib>
#include <fmt/format.h>

namespace eng {

std::map<std::string, Statics::Entry>& Statics::entries() {
    // Built on first use, so bind can be called from static initialisers in any source file.
    static std::map<std::string, Entry> e;
    return e;
}

void Statics::add(const std::string& name, Getter get, Setter set) {
    entries()[name] = {std::move(get), std::move(set)};
}

void Statics::bind(const std::string& name, int& value) {
    add(
        name, [&value] { return std::to_string(value); },
        [&value](const std::string& text) {
            int v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be one int in range: "12" is stored, while "12x", " 12" and an
            // empty text leave the variable unchanged.
            if (ec != std::errc() || end != text.data() + text.size()) return false;
            value = v;
            return true;
        });
}

void Statics::bind(const std::string& name, float& value) {
    add(
        name, [&value] { return fmt::format("{}", value); },
        [&value](const std::string& text) {
            char* end = nullptr;
            const float v = std::strtof(text.c_str(), &end);
            // Empty text needs its own test: strtof then stops at the start, which is also the
            // end.
            if (text.empty() || end != text.c_str() + text.size()) return false;
            value = v;
            return true;
        });
}

void Statics::bind(const std::string& name, bool& value) {
    add(
        name, [&value] { return std::string(value ? "true" : "false"); },
        [&value](const std::string& text) {
            // Matching is exact, so "True" is refused.
            if (text == "true" || text == "1")
                value = true;
            else if (text == "false" || text == "0")
                value = false;
            else
                return false;
            return true;
        });
}

void Statics::bind(const std::string& name, std::string& value) {
    add(
        name, [&value] { return value; },
        [&value](const std::string& text) {
            value = text;
            return true;
        });
}

bool Statics::has(const std::string& name) { return entries().count(name) != 0; }

std::optional<std::string> Statics::get(const std::string& name) {
    auto it = entries().find(name);
    if (it == entries().end()) return std::nullopt;
    return it->second.get();
}

bool Statics::set(const std::string& name, const std::string& value) {
    auto it = entries().find(name);
    return it != entries().end() && it->second.set(value);
}

std::vector<std::string> Statics::names() {
    std::vector<std::string> out;
    // The map is ordered, so names come out sorted.
    for (auto& [n, e] : entries()) out.push_back(n);
    return out;
}

}  // namespace eng
