#pragma once
// Field and operation reflection. Each component lists its scene fields once, in declared
// order, in `reflect(Fields&)`, together with the operations buttons and sliders may bind.
// That one table drives scene loading, copies made by `instantiate`, scenario checks and
// state dumps.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class Component;
class GameObject;

/// Something loaded from content/ by name and shared (a material, an audio clip).
class Asset : public Object {
public:
    static constexpr const char* kTypeName = "Asset";
    const std::string& assetName() const { return assetName_; }
    void setAssetName(std::string n) { assetName_ = std::move(n); }

private:
    std::string assetName_;
};

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, Object, Component, Asset };
const char* fieldKindName(FieldKind kind);

/// One reflected field. Scalars behave as arrays of exactly one element.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isArray = false;
    /// Scene files with a shorter array are a load error.
    size_t minLength = 0;
    /// For Int and Float fields: the values scene files may give; others are a load error.
    double minValue = -std::numeric_limits<double>::infinity();
    double maxValue = std::numeric_limits<double>::infinity();
    /// For reference kinds: the referenced type's name ("GameObject", "AudioSource", "Material").
    std::string refType;
    std::function<size_t()> size;
    std::function<void(size_t)> resize;  ///< arrays only
    /// Address of element i: bool*, int*, float*, std::string*, glm::vec2/3/4*, or RefBase*.
    std::function<void*(size_t)> at;
    /// For reference kinds: whether an object may be stored in this field.
    std::function<bool(Object*)> accepts;
};

enum class OpArg { None, String, Float };

/// One bindable operation (`Pause()`, `Select(string)`, `SetVolume(float)`).
struct OpInfo {
    std::string name;
    OpArg arg = OpArg::None;
    std::function<void(const std::string&, float)> call;
};

/// Options for a reflected field.
struct FieldOptions {
    size_t minLength = 0;
    /// Int and Float fields: the range a scene file's value must lie in (ends included).
    double minValue = -std::numeric_limits<double>::infinity();
    double maxValue = std::numeric_limits<double>::infinity();
};

/// The table a component fills in `reflect`. Create one per component instance.
class Fields {
public:
    explicit Fields(Component& owner) : owner_(owner) {}

    template <typename T>
    Fields& field(const char* name, T& member, FieldOptions options = {});

    template <typename C>
    Fields& op(const char* name, void (C::*fn)()) {
        C* self = static_cast<C*>(&owner_);
        ops_.push_back({name, OpArg::None, [self, fn](const std::string&, float) { (self->*fn)(); }});
        return *this;
    }
    template <typename C>
    Fields& op(const char* name, void (C::*fn)(std::string)) {
        C* self = static_cast<C*>(&owner_);
        ops_.push_back({name, OpArg::String, [self, fn](const std::string& s, float) { (self->*fn)(s); }});
        return *this;
    }
    template <typename C>
    Fields& op(const char* name, void (C::*fn)(const std::string&)) {
        C* self = static_cast<C*>(&owner_);
        ops_.push_back({name, OpArg::String, [self, fn](const std::string& s, float) { (self->*fn)(s); }});
        return *this;
    }
    template <typename C>
    Fields& op(const char* name, void (C::*fn)(float)) {
        C* self = static_cast<C*>(&owner_);
        ops_.push_back({name, OpArg::Float, [self, fn](const std::string&, float v) { (self->*fn)(v); }});
        return *this;
    }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OpInfo>& ops() const { return ops_; }
    const FieldInfo* findField(const std::string& name) const;
    const OpInfo* findOp(const std::string& name) const;

private:
    Component& owner_;
    std::vector<FieldInfo> fields_;
    std::vector<OpInfo> ops_;
};

/// Reflects a component into a fresh table.
Fields reflectFields(Component& c);

namespace detail {

template <typename T>
struct ScalarKind;
template <>
struct ScalarKind<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct ScalarKind<int> {
    static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct ScalarKind<float> {
    static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct ScalarKind<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct ScalarKind<glm::vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct ScalarKind<glm::vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct ScalarKind<glm::vec4> {
    static constexpr FieldKind kind = FieldKind::Color;
};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <typename Target>
void describeRef(FieldInfo& info);

template <typename E>
void describeElement(FieldInfo& info) {
    if constexpr (IsRef<E>::value) {
        describeRef<typename IsRef<E>::Target>(info);
    } else {
        info.kind = ScalarKind<E>::kind;
    }
}

}  // namespace detail

template <typename T>
Fields& Fields::field(const char* name, T& member, FieldOptions options) {
    FieldInfo info;
    info.name = name;
    info.minLength = options.minLength;
    info.minValue = options.minValue;
    info.maxValue = options.maxValue;
    if constexpr (detail::IsVector<T>::value) {
        using E = typename detail::IsVector<T>::Element;
        detail::describeElement<E>(info);
        info.isArray = true;
        T* vec = &member;
        info.size = [vec] { return vec->size(); };
        info.resize = [vec](size_t n) { vec->resize(n); };
        info.at = [vec](size_t i) -> void* {
            if constexpr (std::is_same_v<E, bool>) {
                static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for arrays of flags");
                return nullptr;
            } else {
                return &(*vec)[i];
            }
        };
    } else {
        detail::describeElement<T>(info);
        T* ptr = &member;
        info.size = [] { return size_t{1}; };
        info.at = [ptr](size_t) -> void* { return ptr; };
    }
    fields_.push_back(std::move(info));
    return *this;
}

}  // namespace eng
