#pragma once
// Named static values ("Menu.levelNo") that live for the whole run. Game code keeps
// its statics as plain variables and binds them here, so the command line, automation
// scripts and state dumps can read and set them by name.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Statics {
public:
    using Getter = std::function<std::string()>;
    /// Returns false when the text is not a valid value.
    using Setter = std::function<bool(const std::string&)>;

    static void add(const std::string& name, Getter get, Setter set);
    static void bind(const std::string& name, int& value);
    static void bind(const std::string& name, float& value);
    static void bind(const std::string& name, bool& value);
    static void bind(const std::string& name, std::string& value);

    static bool has(const std::string& name);
    static std::optional<std::string> get(const std::string& name);
    /// False for an unknown name or a value that does not parse.
    static bool set(const std::string& name, const std::string& value);
    static std::vector<std::string> names();

private:
    struct Entry {
        Getter get;
        Setter set;
    };
    static std::map<std::string, Entry>& entries();
};

}  // namespace eng
