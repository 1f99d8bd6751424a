/*
 * Resolves the text references that scripts use, "Type.field", "/Path:Type.field" and either with
 * "[index]", to live components and fields. Splitting comes first, then the component lookup, then
 * the field lookup by reflection. The result is a FieldTarget, whose methods read the element
 * through an untyped pointer and rely on the field's kind to cast it correctly. Malformed text and
 * failed lookups come back as errors that quote the input.
 */
#include "app/automation/field_path.h"

#include <fmt/format.h>

namespace app {

using namespace eng;

Component* findComponentByType(Engine& engine, const std::string& typeName) {
    // Inactive objects are searched too. With several components of the type, the first in the
    // engine's order is taken; a path reference is the way to name another.
    for (Component* c : engine.allComponents(true))
        if (typeName == c->typeName()) return c;
    return nullptr;
}

Result<ComponentMember> splitComponentMember(const std::string& text) {
    size_t from = 0;
    if (text.starts_with('/')) {
        const auto colon = text.rfind(':');
        if (colon == std::string::npos)
            return fail(fmt::format("'{}': an object path needs ':Component' after it", text));
        // The dot is searched for only after the last colon, so dots in object names do no harm:
        // "/Bay.2:Door.open" splits into "/Bay.2:Door" and "open".
        from = colon + 1;
    }
    const auto dot = text.find('.', from);
    // Refuses a missing dot, an empty component name and an empty member name. Only the first dot
    // splits, so "A.b.c" gives the member "b.c".
    if (dot == std::string::npos || dot == from || dot + 1 == text.size())
        return fail(fmt::format("'{}' is not of the form Component.field", text));
    return ComponentMember{text.substr(0, dot), text.substr(dot + 1)};
}

Result<Component*> resolveComponent(Engine& engine, const std::string& reference) {
    if (!reference.starts_with('/')) {
        if (Component* c = findComponentByType(engine, reference)) return c;
        return fail(fmt::format("no component {} in the loaded scenes", reference));
    }
    const auto colon = reference.rfind(':');
    // The second test catches a reference that ends in its colon and so names no type.
    if (colon == std::string::npos || colon + 1 == reference.size())
        return fail(fmt::format("'{}': an object path needs ':Component' after it", reference));
    const std::string path = reference.substr(0, colon);
    const std::string type = reference.substr(colon + 1);
    GameObject* object = engine.find(path);
    if (!object) return fail(fmt::format("no object {} in the loaded scenes", path));
    if (Component* c = object->getComponentByTypeName(type)) return c;
    return fail(fmt::format("{} has no component {}", path, type));
}

void* FieldTarget::element() const {
    // Callers must expect null here: the index is checked on each access, not only when the field
    // was resolved.
    if (index >= field.size()) return nullptr;
    return field.at(index);
}

Object* FieldTarget::referenced() const {
    // Only these three kinds store a RefBase. Casting the element of another kind, such as a
    // float, would read its bytes as a reference.
    if (field.kind != FieldKind::Object && field.kind != FieldKind::Component &&
        field.kind != FieldKind::Asset)
        return nullptr;
    void* p = element();
    return p ? static_cast<RefBase*>(p)->raw() : nullptr;
}

GameObject* FieldTarget::referencedObject() const {
    // A reference to a component counts as one to the object that carries it; an asset has no
    // object and gives null.
    Object* o = referenced();
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return nullptr;
}

std::string FieldTarget::scalarText() const {
    void* p = element();
    if (!p) return "<index past end>";
    switch (field.kind) {
        case FieldKind::Bool: return *static_cast<bool*>(p) ? "true" : "false";
        case FieldKind::Int: return std::to_string(*static_cast<int*>(p));
        case FieldKind::Float: return fmt::format("{}", *static_cast<float*>(p));
        case FieldKind::String: return *static_cast<std::string*>(p);
        case FieldKind::Vec2: {
            auto v = *static_cast<glm::vec2*>(p);
            return fmt::format("{} {}", v.x, v.y);
        }
        case FieldKind::Vec3: {
            auto v = *static_cast<glm::vec3*>(p);
            return fmt::format("{} {} {}", v.x, v.y, v.z);
        }
        case FieldKind::Color: {
            auto v = *static_cast<glm::vec4*>(p);
            return fmt::format("{} {} {} {}", v.x, v.y, v.z, v.w);
        }
        // Object, component and asset references end up here and are shown by path, description or
        // asset name. A kind with no case of its own that is not a reference prints "null", since
        // referenced() refuses it.
        default: {
            Object* o = referenced();
            if (!o) return "null";
            if (auto* go = dynamic_cast<GameObject*>(o)) return go->path();
            if (auto* c = dynamic_cast<Component*>(o)) return c->describe();
            if (auto* a = dynamic_cast<Asset*>(o)) return a->assetName();
            return "?";
        }
    }
}

Result<FieldTarget> resolveField(Engine& engine, const std::string& fieldPath) {
    const auto parts = splitComponentMember(fieldPath);
    if (!parts) return fail(parts.error());
    const std::string& type = parts->component;
    std::string name = parts->member;
    FieldTarget t;
    if (const auto bracket = name.find('['); bracket != std::string::npos) {
        if (name.back() != ']') return fail(fmt::format("'{}': index must end with ']'", fieldPath));
        // Takes what lies between the brackets: for "hits[2]" the bracket is at 4 and the size is
        // 7, so one character, "2", is read from position 5.
        const std::string idx = name.substr(bracket + 1, name.size() - bracket - 2);
        try {
            size_t used = 0;
            const long v = std::stol(idx, &used);
            // std::stol stops quietly at the first character it cannot use, so "2x" is caught by
            // comparing lengths. The throw shares the handler with stol's own errors, which cover
            // empty and overflowing text.
            if (used != idx.size() || v < 0) throw std::invalid_argument(idx);
            t.index = static_cast<size_t>(v);
        } catch (const std::exception&) {
            return fail(fmt::format("'{}': '{}' is not an index", fieldPath, idx));
        }
        t.indexed = true;
        // The field lookup needs the bare name, so "hits[2]" is cut to "hits".
        name.resize(bracket);
    }
    const auto component = resolveComponent(engine, type);
    if (!component) return fail(component.error());
    t.component = *component;
    Fields fields = reflectFields(*t.component);
    const FieldInfo* f = fields.findField(name);
    if (!f) return fail(fmt::format("{} has no field `{}`", type, name));
    // Copied, because `fields` is gone when this function returns while the target lives on.
    t.field = *f;
    if (t.field.isArray && !t.indexed)
        return fail(fmt::format("{}.{} is an array: give an index", type, name));
    // Must follow the array test above, so that an array without an index gets the message asking
    // for one, even when it is empty.
    if (t.index >= t.field.size())
        return fail(
            fmt::format("{}.{}[{}]: index past the end (length {})", type, name, t.index, t.field.size()));
    return t;
}

}  // namespace app
