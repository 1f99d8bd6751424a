#pragma once
// Base of every behaviour attached to a GameObject. Lifecycle callbacks are optional
// overrides; the engine calls them in the frame order and catches any error they raise.

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Collider;
struct Collision;

/// Declares a component's registered type name; put it first in the class body.
#define ENG_COMPONENT(Type)                                                                                  \
public:                                                                                                      \
    static constexpr const char* kTypeName = #Type;                                                          \
    const char* typeName() const override { return kTypeName; }                                              \
                                                                                                             \
private:

class Component : public Object {
public:
    static constexpr const char* kTypeName = "Component";

    Component() = default;
    ~Component() override = default;

    virtual const char* typeName() const = 0;
    /// Lower values run first within each phase (default 0), then scene order.
    virtual int executionOrder() const { return 0; }
    /// Lists scene fields in declared order and bindable operations.
    virtual void reflect(Fields&) {}

    // Lifecycle (see the frame order in engine.h).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts raised by the physics world.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    bool enabled() const { return enabled_; }
    /// OnEnable/OnDisable run inside the call when the object is active in hierarchy.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }
    bool hasAwoken() const { return awoken_; }

    template <typename T>
    T* getComponent() const {
        return owner_->getComponent<T>();
    }

    /// Starts a timed sequence owned by this component; its body runs at once up to its
    /// first wait. Ignored (the sequence is dropped) if the object is not active.
    SequenceId startSequence(Sequence sequence);
    /// Stops one sequence of this component, or all of them.
    void stopSequence(SequenceId id);
    void stopAllSequences();
    /// Calls `fn` after `delaySeconds` of scaled time, unless this object is deactivated or
    /// destroyed first. A delay of 0 from Awake or Start runs in the same frame after Update.
    void invoke(std::function<void()> fn, double delaySeconds);
    /// The same for a reflected operation without argument, by name.
    void invoke(const std::string& operation, double delaySeconds);

    /// "Type on /Path/To/Object", for log lines.
    std::string describe() const;

private:
    friend class Engine;
    friend class GameObject;
    friend std::string callbackSite(const Component& component, std::string_view callback);
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    /// OnEnable was delivered and OnDisable not yet: keeps the two paired, so a component
    /// destroyed in its Awake gets no OnDisable and nothing is enabled twice.
    bool live_ = false;
};

/// Base for components with default-constructible copies made by the registry.
namespace detail {
template <typename Target>
void describeRef(FieldInfo& info) {
    if constexpr (std::is_same_v<Target, GameObject>) {
        info.kind = FieldKind::Object;
    } else if constexpr (std::is_base_of_v<Component, Target>) {
        info.kind = FieldKind::Component;
    } else {
        static_assert(std::is_base_of_v<Asset, Target>, "Ref fields hold objects, components or assets");
        info.kind = FieldKind::Asset;
    }
    info.refType = Target::kTypeName;
    info.accepts = [](Object* o) { return o == nullptr || dynamic_cast<Target*>(o) != nullptr; };
}
}  // namespace detail

}  // namespace eng
