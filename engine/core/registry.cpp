/*
 * Keeps one process-wide map from type name to factory; add fills it, and create looks a name up
 * and calls the stored factory each time.
 */
#include "engine/core/registry.h"

namespace eng {

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::add(const std::string& typeName, Factory factory) {
    // Registering a name again replaces its earlier factory.
    factories_[typeName] = std::move(factory);
}

bool ComponentRegistry::has(const std::string& typeName) const { return factories_.count(typeName) != 0; }

std::shared_ptr<Component> ComponentRegistry::create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

}  // namespace eng
