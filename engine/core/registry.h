#pragma once
// Component types by registered name: the factory behind scene loading and copies.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    /// The process-wide registry.
    static ComponentRegistry& instance();

    template <typename T>
    void add() {
        add(T::kTypeName, [] { return std::make_shared<T>(); });
    }
    void add(const std::string& typeName, Factory factory);
    bool has(const std::string& typeName) const;
    /// A new component of that type, or null for an unknown name.
    std::shared_ptr<Component> create(const std::string& typeName) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace eng
