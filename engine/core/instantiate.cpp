// Deep copies of objects: every component is made anew by the registry and filled from
// the original's reflected fields; references into the copied subtree are redirected to
// the copies.

#include "engine/core/engine.h"
#include "engine/core/registry.h"

#include <unordered_map>

namespace eng {

namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

// The source's kind picks the cast for both sides, so the two fields must be of the same kind. An
// array is resized first, so that each source index exists in the target: copying 3 elements over
// 5 leaves 3.
void copyValue(const FieldInfo& from, const FieldInfo& to) {
    const size_t n = from.size();
    if (to.isArray) to.resize(n);
    for (size_t i = 0; i < n; ++i) {
        void* src = from.at(i);
        void* dst = to.at(i);
        switch (from.kind) {
            case FieldKind::Bool: *static_cast<bool*>(dst) = *static_cast<bool*>(src); break;
            case FieldKind::Int: *static_cast<int*>(dst) = *static_cast<int*>(src); break;
            case FieldKind::Float: *static_cast<float*>(dst) = *static_cast<float*>(src); break;
            case FieldKind::String: *static_cast<std::string*>(dst) = *static_cast<std::string*>(src); break;
            case FieldKind::Vec2: *static_cast<glm::vec2*>(dst) = *static_cast<glm::vec2*>(src); break;
            case FieldKind::Vec3: *static_cast<glm::vec3*>(dst) = *static_cast<glm::vec3*>(src); break;
            case FieldKind::Color: *static_cast<glm::vec4*>(dst) = *static_cast<glm::vec4*>(src); break;
            case FieldKind::Object:
            case FieldKind::Component:
            // Only the handle is copied, so it still points at the original's target until
            // remapRefs runs.
            case FieldKind::Asset: *static_cast<RefBase*>(dst) = *static_cast<RefBase*>(src); break;
        }
    }
}

// Redirects references whose target was itself copied and leaves those pointing outside the
// subtree alone. Asset fields are skipped, so copies share their assets. An unset or destroyed
// target reads as null, which is never a key in the map.
void remapRefs(Component& c, const CopyMap& map) {
    Fields fields = reflectFields(c);
    for (const FieldInfo& f : fields.fields()) {
        if (f.kind != FieldKind::Object && f.kind != FieldKind::Component) continue;
        for (size_t i = 0; i < f.size(); ++i) {
            auto* ref = static_cast<RefBase*>(f.at(i));
            auto it = map.find(ref->raw());
            if (it != map.end()) ref->assign(it->second);
        }
    }
}

}  // namespace

// Fields are paired by position, not by name, so both components must reflect them in the same
// order. Surplus fields on either side are ignored.
void Engine::copyFields(Component& from, Component& to) {
    Fields src = reflectFields(from);
    Fields dst = reflectFields(to);
    const auto& a = src.fields();
    const auto& b = dst.fields();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) copyValue(a[i], b[i]);
}

// Clones the whole subtree outside any scene, then redirects references, links the copy in, sets
// its pose and finally wakes it. References need their own pass: a component on the root may point
// at a child whose copy does not exist until the recursion reaches it.
GameObject& Engine::instantiate(const GameObject& original, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
    if (original.isDestroyed())
        throw NullReference("the object to instantiate, " + original.path() + ", is destroyed");
    if (parent && parent->isDestroyed())
        throw NullReference("the parent for a copy of " + original.path() + " is destroyed");
    CopyMap map;
    std::vector<Component*> made;

    std::function<std::shared_ptr<GameObject>(const GameObject&)> clone = [&](const GameObject& src) {
        auto dst = std::make_shared<GameObject>(src.name());
        dst->setTag(src.tag());
        dst->activeSelf_ = src.activeSelf_;
        dst->transform_.setLocalPosition(src.transform().localPosition());
        dst->transform_.setLocalRotation(src.transform().localRotation());
        dst->transform_.setLocalScale(src.transform().localScale());
        map[&src] = dst.get();
        for (auto& c : src.components_) {
            if (c->isDestroyed()) continue;
            auto copy = ComponentRegistry::instance().create(c->typeName());
            // The copy is not linked to a parent or scene yet, so throwing here simply frees the
            // part built so far.
            if (!copy)
                throw EngineError(std::string("cannot copy ") + c->describe() +
                                  ": its type is not registered");
            copy->enabled_ = c->enabled_;
            copyFields(*c, *copy);
            map[c.get()] = copy.get();
            made.push_back(copy.get());
            // Lifecycle is held back because references still lead to the originals. The raw
            // pointers above are stored first, as the move empties the shared pointer.
            dst->attachComponent(std::move(copy), false);
        }
        for (auto& child : src.children_) {
            if (child->isDestroyed()) continue;
            auto cc = clone(*child);
            cc->parent_ = dst.get();
            dst->children_.push_back(std::move(cc));
        }
        return dst;
    };

    std::shared_ptr<GameObject> root = clone(original);
    for (Component* c : made) remapRefs(*c, map);

    GameObject& ref = *root;
    // Without a parent the copy goes to the active scene, whichever scene the original is in.
    // Under a template parent the scene is null and the copy stays inactive.
    Scene* scene = parent ? parent->scene_ : active_.get();
    if (parent) {
        root->parent_ = parent;
        parent->children_.push_back(root);
    } else {
        scene->roots.push_back(root);
    }
    ref.setSceneRecursive(scene);
    // These are world values, so they are set once the parent is linked. The scale remains the
    // local one copied from the original.
    ref.transform().setPosition(position);
    ref.transform().setRotation(rotation);
    orderDirty_ = true;
    // Waking comes last, when references, parent, scene and pose are in place. A copy whose own
    // flag is off, or which lies under an inactive parent, is not woken here.
    if (ref.activeInHierarchy()) {
        std::vector<GameObject*> awake;
        collectActiveRoots(ref, awake);
        wakeObjects(awake);
    }
    return ref;
}

// Keeps the original's world pose, not its local offset: an original at x = 2 copied under an
// unrotated, unscaled parent at x = 5 ends up at local x = -3.
GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    return instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

}  // namespace eng
