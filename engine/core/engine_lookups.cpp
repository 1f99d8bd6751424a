// Look-ups over the loaded scenes: the active scene first, then the persistent objects.

#include "engine/core/engine.h"

#include "engine/core/tree_walk.h"

namespace eng {

// Gathers the live roots of both scenes, on which the other look-ups build, so matches in the
// active scene come before persistent ones. Returned pointers are non-owning.
std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (Scene* scene : {active_.get(), persistent_.get()})
        for (auto& r : scene->roots)
            if (!r->isDestroyed()) out.push_back(r.get());
    return out;
}

GameObject* Engine::find(const std::string& pathOrName) const {
    // A slash anywhere selects path look-up: "/A/B/C" loses its leading slash, matches a root
    // named A, then asks that root for "B/C". "/A" matches roots only. If several roots share the
    // name, the next is tried when one has no such child.
    if (pathOrName.find('/') != std::string::npos) {
        std::string p = pathOrName;
        if (!p.empty() && p.front() == '/') p.erase(0, 1);
        const auto slash = p.find('/');
        const std::string first = p.substr(0, slash);
        for (GameObject* r : roots())
            if (r->name() == first)
                if (GameObject* hit = slash == std::string::npos ? r : r->find(p.substr(slash + 1)))
                    return hit;
        return nullptr;
    }
    GameObject* found = nullptr;
    for (GameObject* r : roots()) {
        detail::walkTree(*r, [&](GameObject& o) {
            // The callback cannot stop the walk, so the null check keeps the first match. Inactive
            // objects are found too, unlike in the tag look-ups.
            if (!found && o.name() == pathOrName) found = &o;
        });
        if (found) break;
    }
    return found;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* r : roots())
        detail::walkActiveTree(*r, [&](GameObject& o) {
            if (o.tag() == tag) out.push_back(&o);
        });
    return out;
}

std::vector<Component*> Engine::allComponents(bool includeInactive) const {
    std::vector<Component*> out;
    auto collect = [&](GameObject& o) {
        for (auto& c : o.components_)
            if (!c->isDestroyed()) out.push_back(c.get());
    };
    for (GameObject* r : roots()) {
        if (includeInactive)
            detail::walkTree(*r, collect);
        else
            detail::walkActiveTree(*r, collect);
    }
    return out;
}

}  // namespace eng
