#pragma once
// A scene object: name, tag, active flag, parent and ordered children, a transform and
// an ordered list of components. Objects are created and destroyed through the Engine;
// an object not placed in a scene (a template) is never active in hierarchy.

#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Component;
struct Scene;

class GameObject final : public Object {
public:
    static constexpr const char* kTypeName = "GameObject";

    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    /// True when this object and all its ancestors are active and it lies in a loaded scene.
    bool activeInHierarchy() const;
    /// Takes effect at once: Awake/OnEnable or OnDisable run inside this call for every
    /// object whose activeInHierarchy changes.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    /// Moves this object under `parent` (null: to the root of its scene). With
    /// `keepWorldPose` the world position and rotation stay where they are.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    size_t childCount() const;
    /// The i-th live child; raises EngineError when `i` is past the end.
    GameObject& child(size_t i) const;
    /// Live children, in order.
    std::vector<GameObject*> children() const;
    /// Calls `fn` on each live child in order, without a copy of the list: `fn` must not add
    /// or remove children of this object (read-only passes over the tree).
    template <typename Fn>
    void forEachChild(Fn&& fn) const {
        for (const auto& c : children_)
            if (!c->isDestroyed()) fn(*c);
    }
    /// Descendant by relative path ("Panel/Button"); null if none.
    GameObject* find(const std::string& relativePath) const;
    /// "/Root/Child/Leaf", the path used in logs and scene references.
    std::string path() const;
    Scene* scene() const { return scene_; }
    /// The topmost ancestor (this object if it has no parent).
    GameObject& root();

    // --- components ---------------------------------------------------------------
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attachComponent(std::move(c));
        return ref;
    }
    /// Adds an already constructed component (used by loaders and copies).
    void attachComponent(std::shared_ptr<Component> component, bool runLifecycle = true);

    template <typename T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDead(*c)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDead(*c)) out.push_back(t);
        return out;
    }
    /// First T on this object or a descendant, depth first; inactive ones only if asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* c : children())
            if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    /// Component by registered type name, or null.
    Component* getComponentByTypeName(const std::string& typeName) const;
    const std::vector<std::shared_ptr<Component>>& allComponents() const { return components_; }

private:
    friend class Engine;
    static bool isDead(const Component& c);
    void setSceneRecursive(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Transform transform_;
};

}  // namespace eng
