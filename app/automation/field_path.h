#pragma once
// Resolves "Comp.field" and "Comp.field[2]" against the loaded scenes: the first component
// of that type in scene order (found even when its object is inactive) and its reflected
// field. Used by automation scripts and checks.

#include "engine/core/core.h"
#include "engine/core/result.h"

#include <string>

namespace app {

struct FieldTarget {
    eng::Component* component = nullptr;
    eng::FieldInfo field;
    size_t index = 0;
    bool indexed = false;

    /// Element address for the (indexed) field; null when the index is past the end.
    void* element() const;
    /// The object a reference field points at, or null.
    eng::Object* referenced() const;
    /// The GameObject a reference field names (a component's own object), or null.
    eng::GameObject* referencedObject() const;
    /// A scalar field as text: "true", "12", "0.5", "abc".
    std::string scalarText() const;
};

/// Finds the first live component of that registered type name in scene order.
eng::Component* findComponentByType(eng::Engine& engine, const std::string& typeName);

/// Resolves "Comp.field[i]"; fails naming what is wrong with the path or missing in the scenes.
[[nodiscard]] eng::Result<FieldTarget> resolveField(eng::Engine& engine, const std::string& fieldPath);

}  // namespace app
