/*
 * Keeps the object tree consistent: reparenting changes the parent pointer, the owning child or
 * root list and the scene pointer of the whole subtree together, then tells the Engine if one
 * exists. Children and components are owned through shared pointers, while parent, scene and owner
 * links are raw. Destroyed entries can still sit in the lists, so the child and component look-ups
 * here skip them.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"

#include <algorithm>
#include <sstream>

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

// Defined here because the header only forward-declares Component, and its getComponent templates
// need this test.
bool GameObject::isDead(const Component& c) { return c.isDestroyed(); }

// One inactive or destroyed ancestor ends the walk with false. A template passes the loop but
// fails on its null scene.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->destroyed_) return false;
    return scene_ != nullptr;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Must be read before the flag flips: the engine is handed the old state to compare with the
    // new one.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    if (scene_ && Engine::exists()) Engine::current().objectActivationChanged(*this, was);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so parenting an object to itself throws too.
    // Nothing has changed yet at this point, so a refused move leaves the tree intact.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) throw EngineError("cannot parent " + path() + " under its own descendant");
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const bool was = activeInHierarchy();

    // The list about to be edited may hold the last owning pointer, so this one keeps the object
    // alive between removal and re-insertion.
    std::shared_ptr<GameObject> self = std::static_pointer_cast<GameObject>(shared_from_this());
    auto removeFrom = [&](std::vector<std::shared_ptr<GameObject>>& list) {
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
    };
    if (parent_)
        removeFrom(parent_->children_);
    else if (scene_)
        removeFrom(scene_->roots);

    parent_ = parent;
    Scene* newScene = parent ? parent->scene_ : scene_;
    if (parent)
        parent->children_.push_back(self);
    else if (newScene)
        newScene->roots.push_back(self);
    // Descendants need the new scene as well, since activeInHierarchy reads each object's own
    // pointer.
    setSceneRecursive(newScene);

    if (keepWorldPose) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    if (Engine::exists()) {
        Engine::current().hierarchyChanged();
        // With no scene now and no activity before, the object was and stays inactive, so there is
        // nothing to report.
        if (scene_ || was) Engine::current().objectActivationChanged(*this, was);
    }
}

void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

size_t GameObject::childCount() const {
    return static_cast<size_t>(
        std::count_if(children_.begin(), children_.end(), [](const auto& c) { return !c->destroyed_; }));
}

// The index counts live children only: with A, a destroyed B and C in the list, child(1) is C.
GameObject& GameObject::child(size_t i) const {
    size_t n = 0;
    for (auto& c : children_) {
        if (c->destroyed_) continue;
        if (n++ == i) return *c;
    }
    throw EngineError("child index " + std::to_string(i) + " out of range on " + path() + " (it has " +
                      std::to_string(childCount()) + ")");
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

// Takes the first live child with a matching name at each step and never backtracks, so with two
// children called "Panel" only the first is searched. Empty parts are skipped: "/Panel//Button"
// equals "Panel/Button", and an empty path yields this object.
GameObject* GameObject::find(const std::string& relativePath) const {
    const GameObject* cur = this;
    std::stringstream ss(relativePath);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);  // NOLINT: look-ups hand out mutable objects
}

std::string GameObject::path() const {
    std::string p;
    for (const GameObject* o = this; o; o = o->parent_) p.insert(0, "/" + o->name_);
    return p;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void GameObject::attachComponent(std::shared_ptr<Component> component, bool runLifecycle) {
    component->owner_ = this;
    // Taken before the move below, which leaves the shared pointer empty.
    Component& c = *component;
    components_.push_back(std::move(component));
    if (!Engine::exists()) return;
    Engine::current().hierarchyChanged();
    if (runLifecycle && scene_) Engine::current().componentAttached(*this, c);
}

Component* GameObject::getComponentByTypeName(const std::string& typeName) const {
    for (auto& c : components_)
        if (!c->isDestroyed() && typeName == c->typeName()) return c.get();
    return nullptr;
}

}  // namespace eng
