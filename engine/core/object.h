#pragma once
// Base of everything a scene can refer to (objects, components, assets) and the weak
// handle `Ref<T>` that game code uses instead of raw pointers: once the target is
// destroyed a Ref reads as null, and dereferencing a null Ref raises `NullReference`,
// which the engine catches and logs, ending only the step that needed it.

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace eng {

/// Raised by the engine for a mistake inside game code (null reference, bad index,
/// failed parse). Caught around every callback, sequence step and bound operation.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Dereferencing a reference whose target is missing or destroyed.
class NullReference : public EngineError {
public:
    explicit NullReference(const std::string& what) : EngineError("null reference: " + what) {}
};

/// Something a scene can hold and refer to. Owned through shared_ptr by its scene
/// (or asset cache); everything else holds `Ref`s.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// True from the moment `destroy` reached it; the memory lives until the end of the frame.
    bool isDestroyed() const { return destroyed_; }

protected:
    friend class Engine;
    friend class GameObject;
    bool destroyed_ = false;
};

/// Untyped weak handle; the base of every `Ref<T>` so reflection can treat them alike.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* target) { assign(target); }

    /// The target, or null when unset, freed or destroyed.
    Object* raw() const {
        Object* o = ptr_.lock().get();  // the owner keeps it alive past this expression
        return (o && !o->isDestroyed()) ? o : nullptr;
    }
    void assign(Object* target) {
        if (target)
            ptr_ = target->weak_from_this();
        else
            ptr_.reset();
    }
    void reset() { ptr_.reset(); }
    /// True if a target was ever set and has not been freed (it may be destroyed).
    bool isSet() const { return !ptr_.expired(); }

    friend bool operator==(const RefBase& a, const RefBase& b) {
        return !a.ptr_.owner_before(b.ptr_) && !b.ptr_.owner_before(a.ptr_);
    }

private:
    std::weak_ptr<Object> ptr_;
};

/// Weak, typed handle to an object, component or asset.
template <typename T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* target) : RefBase(target) {}   // NOLINT: implicit by design, like a pointer
    Ref(T& target) : RefBase(&target) {}  // NOLINT
    Ref(std::nullptr_t) {}                // NOLINT

    T* get() const { return static_cast<T*>(raw()); }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& other) const {
        return static_cast<const RefBase&>(*this) == static_cast<const RefBase&>(other);
    }

private:
    T& deref() const {
        T* t = get();
        if (!t) {
            if constexpr (requires { T::kTypeName; })
                throw NullReference(std::string(T::kTypeName) + " is missing or destroyed");
            else
                throw NullReference(std::string(typeid(T).name()) + " is missing or destroyed");
        }
        return *t;
    }
};

/// Dereferences a raw pointer that may be null, raising `NullReference` with `what`.
template <typename T>
T& require(T* p, const char* what) {
    if (!p) throw NullReference(what);
    return *p;
}

}  // namespace eng
