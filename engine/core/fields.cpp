/*
 * Answers name look-ups on a component's reflection table and builds a fresh table by letting the
 * component register its own members.
 */
#include "engine/core/fields.h"

#include "engine/core/component.h"

namespace eng {

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "integer";
        case FieldKind::Float: return "number";
        case FieldKind::String: return "string";
        case FieldKind::Vec2: return "vector of 2 numbers";
        case FieldKind::Vec3: return "vector of 3 numbers";
        case FieldKind::Color: return "colour of 4 numbers";
        case FieldKind::Object: return "object reference";
        case FieldKind::Component: return "component reference";
        case FieldKind::Asset: return "asset reference";
    }
    return "?";
}

// Scans in declared order, so the first of two equal names wins. The pointer leads into fields_
// and is good only while the table lives unchanged.
const FieldInfo* Fields::findField(const std::string& name) const {
    for (auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OpInfo* Fields::findOp(const std::string& name) const {
    for (auto& o : ops_)
        if (o.name == name) return &o;
    return nullptr;
}

// The table stores addresses of c's members and must not outlive c.
Fields reflectFields(Component& c) {
    Fields f(c);
    c.reflect(f);
    return f;
}

}  // namespace eng
