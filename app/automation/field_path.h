#pragma once
// Resolves "Comp.field" and "Comp.field[2]" against the loaded scenes: the first component
// of that type in scene order (found even when its object is inactive) and its reflected
// field. A component may also be named by its object's path, "/Story/DropPoint1/FinishLine:
// FinishLine.Flag", to pick one among many of its type. Used by automation scripts and checks.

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

/// A component and one of its members as written: "Comp.member" or "/Path/To/Object:Comp.member".
struct ComponentMember {
    std::string component;  ///< "Comp" or "/Path/To/Object:Comp"
    std::string member;     ///< what follows the component's dot, index included
};

/// Splits "Comp.member" at its first dot, "/Path:Comp.member" at the first dot after the
/// path's last ':' (object names may hold dots). Fails when there is no such dot or a part
/// is empty.
[[nodiscard]] eng::Result<ComponentMember> splitComponentMember(const std::string& text);

/// The component "Comp" names (the first of that type in scene order, inactive objects
/// included) or "/Path/To/Object:Comp" names (the component of that type on that object).
/// Fails naming the missing object or component.
[[nodiscard]] eng::Result<eng::Component*> resolveComponent(eng::Engine& engine,
                                                            const std::string& reference);

/// Resolves "Comp.field[i]" (or "/Path:Comp.field[i]"); fails naming what is wrong with the path or missing
/// in the scenes.
[[nodiscard]] eng::Result<FieldTarget> resolveField(eng::Engine& engine, const std::string& fieldPath);

}  // namespace app
