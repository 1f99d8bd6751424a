/*
 * Builds trees of GameObjects from scene documents and prefab files in two passes. The first walks
 * the JSON, opens includes and prefabs as it meets them, and creates, places and fills each object
 * before its children. Fields that name another object by path are queued in that pass and
 * resolved in the second, when the whole tree exists. A Where travels with the walk and says which
 * file a value came from and which prefab root its paths start at. Errors are thrown as LoadError
 * and end the build.
 */
#include "engine/data/scene_builder.h"

#include "engine/core/registry.h"
#include "engine/data/assets.h"
#include "engine/data/content.h"
#include "engine/data/json_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Stands in for a missing `objects` list. As a named constant it lets the conditional expressions
// below yield a reference, so the real list isn't copied.
const json kEmptyList = json::array();

// The index appears for array fields only: element 2 of an array field `f` gives "field `f`[2]",
// while a plain field ignores the index it is passed.
std::string fieldContext(const char* componentType, const FieldInfo& f, size_t index) {
    std::string s = std::string("component ") + componentType + ": field `" + f.name + "`";
    if (f.isArray) s += "[" + std::to_string(index) + "]";
    return s;
}

// There is no default case, so a compiler that checks switches can point out a new FieldKind that
// has no text here.
std::string expectedValue(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "true or false";
        case FieldKind::Int: return "an integer";
        case FieldKind::Float: return "a number";
        case FieldKind::String: return "a string";
        case FieldKind::Vec2: return "[x, y]";
        case FieldKind::Vec3: return "[x, y, z]";
        case FieldKind::Color: return "[r, g, b, a]";
        case FieldKind::Object:
        case FieldKind::Component: return "an object path, {\"prefab\": ...} or null";
        case FieldKind::Asset: return "an asset name or null";
    }
    return "?";
}

// The length is given because a wrong count is a usual mistake: [1, 2] for a Vec3 reads "expects
// [x, y, z], got an array of 2".
std::string describeValue(const json& v) {
    if (v.is_array()) return "an array of " + std::to_string(v.size());
    return jsonTypeName(v);
}

/// Reads [a, b, ...] of exactly `n` numbers into `out`.
bool readNumbers(const json& v, size_t n, float* out) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        // Elements before the bad one have already been written to `out` by now. The callers throw
        // on false, so a half-filled value isn't used.
        if (!v[i].is_number()) return false;
        // Going through double accepts integers such as 3 as well as 3.5. Narrowing can give
        // infinity, so callers run firstNotFinite on the result before they rely on it.
        out[i] = static_cast<float>(v[i].get<double>());
    }
    return true;
}

/// The first of `n` numbers that became infinite as a float (1e39, say), or `n` if none did.
size_t firstNotFinite(const float* values, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(values[i])) return i;
    return n;
}

/// "0", "10000", "0.5": a range end as a message shows it.
std::string rangeEnd(double value) {
    char text[32];
    // %g drops trailing zeros and switches to exponent form for large values: 10000 stays "10000"
    // and 1000000 becomes "1e+06". With six significant digits the text fits the buffer easily.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Order matters when several components fit: the first live one in the object's component list
// wins. Returns null if none does, and the callers turn that into an error naming the wanted type.
Component* firstAccepted(const GameObject& obj, const FieldInfo& f) {
    for (auto& c : obj.allComponents())
        if (!c->isDestroyed() && f.accepts(c.get())) return c.get();
    return nullptr;
}

// Levels of objects, includes and prefabs being built on this thread. Shared by every
// builder, so a template that a field names (built by a builder of its own) continues the
// count of the object that names it.
thread_local int buildNesting = 0;

// Counts one level for as long as the instance lives. The destructor also runs when a LoadError
// unwinds the stack, so a failed build doesn't leave the thread's count raised for the next one.
class NestingLevel {
public:
    NestingLevel() { ++buildNesting; }
    ~NestingLevel() { --buildNesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    // The constructor has already counted this level, so `>` admits exactly kMaxSceneNesting
    // levels and refuses the next.
    bool tooDeep() const { return buildNesting > kMaxSceneNesting; }
};

// An object path shortened to its ends, for messages about deep nesting.
std::string shortPath(const GameObject* at) {
    std::vector<std::string> names;
    for (const GameObject* o = at; o != nullptr; o = o->parent()) names.push_back(o->name());
    // The names were collected from the object up to its root, so they are turned round to read
    // from the root down.
    std::reverse(names.begin(), names.end());
    constexpr size_t kHead = 3, kTail = 2;
    std::string path;
    for (size_t i = 0; i < names.size(); ++i) {
        // With 8 names, the first 3 are written, then "/...", and i becomes 5 so that the loop
        // goes on at name 6. Six names or fewer are written in full.
        if (names.size() > kHead + kTail + 1 && i == kHead) {
            path += "/...";
            i = names.size() - kTail - 1;
            continue;
        }
        path += "/" + names[i];
    }
    return path;
}

// Empty and "." parts are dropped, so "/a//b/./c/" gives a, b, c and "/" gives no parts. The
// leading slash is lost here, so lookUp tests for it on the original path.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // With `<=`, a path that ends in a slash takes one more turn, whose empty part is dropped. The
    // last turn sets start to size + 1, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

}  // namespace

SceneBuilder::SceneBuilder(Mode mode) : mode_(mode) {}

SceneBuilder::~SceneBuilder() = default;

// --- messages and checks ------------------------------------------------------------------

void SceneBuilder::fail(const Where& where, const GameObject* at, const std::string& what) {
    // The message is built from the outside in: file label, object path, then the problem. This
    // function throws in every case, and the code after a failed check relies on that.
    std::string message = where.file ? where.file->label + ": " : std::string();
    if (at) message += at->path() + ": ";
    throw LoadError(message + what);
}

void SceneBuilder::checkKeys(const json& j, std::initializer_list<const char*> allowed, const Where& where,
                             const GameObject* at, const std::string& context) {
    // Refusing unknown keys makes a misspelt one such as `postion` an error instead of a value
    // silently left at its default. Callers make sure that `j` is an object first.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (known) continue;
        std::string list;
        for (const char* k : allowed) list += (list.empty() ? "" : ", ") + std::string(k);
        fail(where, at, context + "unknown key `" + it.key() + "` (expected " + list + ")");
    }
}

// Returns the parsed file, reading it at most once per builder. The reference stays valid as more
// files are opened, because files_ holds each SourceFile through its own pointer.
const SceneBuilder::SourceFile& SceneBuilder::openFile(const std::string& relative, const char* kind,
                                                       const Where& where, const GameObject* at) {
    const std::string what = std::string(kind) + " `" + relative + "`: ";
    if (!ContentRoot::isContained(relative))
        fail(where, at, what + "must be a relative path inside the content folder");
    const fs::path file = ContentRoot::resolve(relative).lexically_normal();
    // The normalised path is the file's identity, for the cycle check and the cache, so two
    // spellings of one path count as the same file.
    const std::string key = file.string();
    // chain_ holds just the files being built at this moment, outermost first. Two includes of one
    // file side by side are fine; a file reached again from inside itself is a cycle, reported as
    // "a -> b -> a".
    for (size_t i = 0; i < chain_.size(); ++i) {
        if (chain_[i]->key != key) continue;
        std::string route;
        for (const SourceFile* f : chain_) route += f->label + " -> ";
        fail(where, at, std::string(kind) + " cycle: " + route + ContentRoot::label(file));
    }
    auto it = files_.find(key);
    if (it == files_.end()) {
        auto source = std::make_unique<SourceFile>();
        source->label = ContentRoot::label(file);
        source->key = key;
        try {
            source->storage = readJsonFile(file, source->label);
        } catch (const LoadError& e) {
            // Rethrown through fail so that the message names the file that asked as well as the
            // one that couldn't be read.
            fail(where, at, what + e.what());
        }
        it = files_.emplace(key, std::move(source)).first;
    }
    return *it->second;
}

// --- documents ------------------------------------------------------------------------------

void SceneBuilder::buildScene(const json& document, const std::string& label, const std::string& key,
                              Scene& scene) {
    // The document arrives already parsed, so its depth is checked here. Copying the settings and
    // printing values in messages both recurse over it.
    checkJsonDepth(document, label);
    top_ = std::make_unique<SourceFile>();
    top_->label = label;
    // Must have the form that openFile gives its keys, the resolved and normalised path, or an
    // include of this scene by itself isn't matched against the chain.
    top_->key = key;
    // Points at the caller's document without copying it, so the document must outlive this call.
    top_->doc = &document;
    const Where where{top_.get(), nullptr};
    if (!document.is_object())
        fail(where, nullptr,
             "a scene file is a JSON object {\"settings\": {...}, \"objects\": [...]}, got " +
                 describeValue(document));
    checkKeys(document, {"settings", "objects"}, where, nullptr, "");

    json settings = json::object();
    if (auto s = document.find("settings"); s != document.end()) {
        if (!s->is_object()) fail(where, nullptr, "`settings` must be an object, got " + describeValue(*s));
        if (auto a = s->find("ambient"); a != s->end()) {
            float rgba[4];
            if (!readNumbers(*a, 4, rgba))
                fail(where, nullptr, "settings: `ambient`: expects [r, g, b, a], got " + describeValue(*a));
            if (const size_t bad = firstNotFinite(rgba, 4); bad < 4)
                fail(where, nullptr,
                     "settings: `ambient`[" + std::to_string(bad) + "]: " + (*a)[bad].dump() +
                         " is out of float range");
        }
        // `ambient` is the one setting checked here; other members are copied into the scene's
        // settings as they stand.
        settings = *s;
    }

    chain_.push_back(top_.get());
    auto objects = document.find("objects");
    buildList(objects == document.end() ? kEmptyList : *objects, Placement{nullptr, &roots_}, where,
              "objects");
    chain_.pop_back();
    // Runs after the whole tree is built, so a field may name an object that comes later in the
    // file or in a later include.
    resolveReferences();

    // The scene is written to after everything that can throw a LoadError, so a failed build
    // leaves its roots and settings as they were.
    scene.roots = std::move(roots_);
    scene.settings = std::move(settings);
}

std::shared_ptr<GameObject> SceneBuilder::buildTemplate(const std::string& path) {
    if (!ContentRoot::isContained(path))
        throw LoadError("template `" + path + "`: must be a relative path inside the content folder");
    const fs::path file = ContentRoot::resolve(path).lexically_normal();
    top_ = std::make_unique<SourceFile>();
    top_->label = ContentRoot::label(file);
    // The same key form as in openFile, so a prefab that places itself is found on the chain.
    top_->key = file.string();
    top_->storage = readJsonFile(file, top_->label);
    const Where where{top_.get(), nullptr};
    const json& doc = *top_->doc;
    if (!doc.is_object() || !doc.contains("object"))
        fail(where, nullptr, "a prefab file is a JSON object {\"object\": {...}}");
    checkKeys(doc, {"object"}, where, nullptr, "");
    const json& root = doc["object"];
    // buildObject would hand such an entry to buildPrefab without its instanceRoot and overrides
    // arguments, so the root must be an object of its own.
    if (root.is_object() && (root.contains("prefab") || root.contains("include")))
        fail(where, nullptr, "a prefab's object must be a plain object, not a prefab or an include");

    chain_.push_back(top_.get());
    // The empty Placement gives the root neither a parent nor a scene list, which leaves the tree
    // detached. instanceRoot makes paths inside the file start at this object.
    std::shared_ptr<GameObject> obj = buildObject(root, Placement{}, where, true, nullptr);
    chain_.pop_back();
    resolveReferences();
    return obj;
}

// --- objects --------------------------------------------------------------------------------

void SceneBuilder::buildList(const json& list, const Placement& place, const Where& where, const char* key) {
    if (!list.is_array())
        fail(where, place.parent, std::string("`") + key + "` must be an array, got " + describeValue(list));
    // Entries are built in file order, and an include adds its objects to the same parent or root
    // list at the point where it stands. An entry that isn't an object goes to buildObject, which
    // reports it.
    for (const json& entry : list) {
        if (entry.is_object() && entry.contains("include"))
            buildInclude(entry, place, where);
        else
            buildObject(entry, place, where, false, nullptr);
    }
}

void SceneBuilder::failTooDeep(const Where& where, const GameObject* at) {
    std::string message = where.file ? where.file->label + ": " : std::string();
    // The shortened path is used because the full one would list a name for each of the many
    // nested objects.
    if (at) message += shortPath(at) + ": ";
    throw LoadError(message + "objects, includes and prefabs nested more than " +
                    std::to_string(kMaxSceneNesting) + " levels deep");
}

void SceneBuilder::buildInclude(const json& entry, const Placement& place, const Where& where) {
    // Held until the function returns, so everything spliced in from the file counts as one level
    // deeper, although the objects get no extra parent.
    const NestingLevel level;
    if (level.tooDeep()) failTooDeep(where, place.parent);
    checkKeys(entry, {"include"}, where, place.parent, "include: ");
    const json& path = entry["include"];
    if (!path.is_string())
        fail(where, place.parent, "include: expects a file path, got " + describeValue(path));
    const SourceFile& file = openFile(path.get<std::string>(), "include", where, place.parent);
    const Where inner{&file, where.prefabRoot};  // an include is spliced in: paths mean what they mean here
    const json& doc = *file.doc;
    if (!doc.is_object())
        fail(inner, nullptr,
             "an include file is a JSON object {\"objects\": [...]}, got " + describeValue(doc));
    checkKeys(doc, {"objects"}, inner, nullptr, "");
    chain_.push_back(&file);
    auto objects = doc.find("objects");
    buildList(objects == doc.end() ? kEmptyList : *objects, place, inner, "objects");
    chain_.pop_back();
}

std::shared_ptr<GameObject> SceneBuilder::buildPrefab(const json& entry, const Placement& place,
                                                      const Where& where) {
    // A placed prefab takes two levels, this one and the one its root takes in buildObject. A
    // prefab below one plain object, with one child in its file, thus reaches level 4.
    const NestingLevel level;
    if (level.tooDeep()) failTooDeep(where, place.parent);
    checkKeys(entry,
              {"prefab", "name", "tag", "active", "position", "rotation", "scale", "fields", "children"},
              where, place.parent, "prefab: ");
    const json& path = entry["prefab"];
    if (!path.is_string())
        fail(where, place.parent, "prefab: expects a file path, got " + describeValue(path));
    const std::string relative = path.get<std::string>();
    // The shape of `fields` is checked before the prefab is opened, because the code that applies
    // overrides looks up keys in these values and needs them to be objects.
    if (auto f = entry.find("fields"); f != entry.end()) {
        if (!f->is_object())
            fail(where, place.parent,
                 "prefab `" + relative + "`: `fields` must be an object of component types, got " +
                     describeValue(*f));
        for (auto it = f->begin(); it != f->end(); ++it)
            if (!it->is_object())
                fail(where, place.parent,
                     "prefab `" + relative + "`: fields of `" + it.key() + "` must be an object, got " +
                         describeValue(*it));
    }
    const SourceFile& file = openFile(relative, "prefab", where, place.parent);
    // prefabRoot starts as null, since the prefab's root doesn't exist yet; buildObject fills it
    // in. Paths in the prefab file then don't depend on where it is placed.
    const Where inner{&file, nullptr};
    const json& doc = *file.doc;
    if (!doc.is_object() || !doc.contains("object"))
        fail(inner, nullptr, "a prefab file is a JSON object {\"object\": {...}}");
    checkKeys(doc, {"object"}, inner, nullptr, "");
    const json& root = doc["object"];
    if (root.is_object() && (root.contains("prefab") || root.contains("include")))
        fail(inner, nullptr, "a prefab's object must be a plain object, not a prefab or an include");

    // Keeps the placing file's Where with the entry, so override paths are resolved, and override
    // errors reported, from the file that wrote them and not from the prefab.
    const Overrides overrides{&entry, where, relative};
    chain_.push_back(&file);
    std::shared_ptr<GameObject> obj = buildObject(root, place, inner, true, &overrides);
    chain_.pop_back();
    return obj;
}

// `where` is taken by value because a prefab's root changes prefabRoot for itself and what lies
// below it, while the caller's copy must keep its own.
std::shared_ptr<GameObject> SceneBuilder::buildObject(const json& j, const Placement& place, Where where,
                                                      bool instanceRoot, const Overrides* overrides) {
    if (!j.is_object())
        fail(where, place.parent, "an object entry must be a JSON object, got " + describeValue(j));
    if (j.contains("prefab")) return buildPrefab(j, place, where);
    const NestingLevel level;
    if (level.tooDeep()) failTooDeep(where, place.parent);
    // Counted after the hand-over to buildPrefab, so a placed prefab counts once, through its
    // root. The limit bounds files that multiply: ten placements of a prefab with ten objects make
    // 100.
    if (++objectCount_ > kMaxSceneObjects)
        fail(where, place.parent,
             "more than " + std::to_string(kMaxSceneObjects) + " objects, counting includes and prefabs");

    // The name is needed before the object is made. The placement's name is read last and so
    // replaces the prefab's; with neither, this default stays.
    std::string name = "GameObject";
    auto readName = [&](const json& from, const Where& w) {
        if (auto n = from.find("name"); n != from.end()) {
            if (!n->is_string())
                fail(w, place.parent, "an object's `name` must be a string, got " + describeValue(*n));
            name = n->get<std::string>();
        }
    };
    readName(j, where);
    if (overrides) readName(*overrides->placement, overrides->where);

    auto obj = std::make_shared<GameObject>(name);
    // Placed before anything else so that messages carry the object's full path.
    if (place.parent)
        obj->setParent(place.parent, false);
    else if (place.roots)
        place.roots->push_back(obj);
    if (instanceRoot) where.prefabRoot = obj.get();
    checkKeys(j, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"}, where,
              obj.get(), "");

    applyObjectValues(j, *obj, where);
    // Applied second so that the placement wins. Keys it leaves out keep the prefab's values: a
    // placement with just `position` doesn't touch rotation or scale.
    if (overrides) applyObjectValues(*overrides->placement, *obj, overrides->where);

    if (auto comps = j.find("components"); comps != j.end()) {
        if (!comps->is_array())
            fail(where, obj.get(), "`components` must be an array, got " + describeValue(*comps));
        std::vector<std::string> seenTypes;
        for (const json& entry : *comps) buildComponent(entry, *obj, where, overrides, seenTypes);
        // By now seenTypes holds the type of each component on the root. An override for a type
        // not among them would have no effect, so it is an error.
        if (overrides)
            if (auto f = overrides->placement->find("fields"); f != overrides->placement->end())
                for (auto it = f->begin(); it != f->end(); ++it)
                    if (std::find(seenTypes.begin(), seenTypes.end(), it.key()) == seenTypes.end())
                        fail(overrides->where, obj.get(),
                             "prefab `" + overrides->prefabPath + "`: its root has no component `" +
                                 it.key() + "` to override");
    } else if (overrides) {
        // Without a `components` list there is nothing to override, so the first entry of a
        // non-empty `fields` is reported. An empty `fields` object is accepted.
        if (auto f = overrides->placement->find("fields"); f != overrides->placement->end() && !f->empty())
            fail(overrides->where, obj.get(),
                 "prefab `" + overrides->prefabPath + "`: its root has no component `" + f->begin().key() +
                     "` to override");
    }

    const Placement below{obj.get(), nullptr};
    if (auto children = j.find("children"); children != j.end())
        buildList(*children, below, where, "children");
    // The placement's children follow the prefab's own under the same root. They are read with the
    // placing file's Where, so their relative paths don't start at this prefab's root unless that
    // file's do.
    if (overrides)
        if (auto extra = overrides->placement->find("children"); extra != overrides->placement->end())
            buildList(*extra, below, overrides->where, "children");
    return obj;
}

// Absent keys change nothing, which is why this can run twice on one object, first with the
// prefab's values and then with the placement's.
void SceneBuilder::applyObjectValues(const json& j, GameObject& obj, const Where& where) {
    if (auto t = j.find("tag"); t != j.end()) {
        if (!t->is_string()) fail(where, &obj, "`tag` must be a string, got " + describeValue(*t));
        obj.setTag(t->get<std::string>());
    }
    if (auto a = j.find("active"); a != j.end()) {
        if (!a->is_boolean()) fail(where, &obj, "`active` must be true or false, got " + describeValue(*a));
        obj.setActive(a->get<bool>());
    }
    auto vec3 = [&](const char* key, auto apply) {
        auto v = j.find(key);
        if (v == j.end()) return;
        glm::vec3 value;
        // Writes three floats starting at x, which relies on glm storing x, y and z side by side.
        if (!readNumbers(*v, 3, &value.x))
            fail(where, &obj, std::string("`") + key + "` expects [x, y, z], got " + describeValue(*v));
        if (const size_t bad = firstNotFinite(&value.x, 3); bad < 3)
            fail(where, &obj,
                 std::string("`") + key + "`[" + std::to_string(bad) + "]: " + (*v)[bad].dump() +
                     " is out of float range");
        apply(value);
    };
    vec3("position", [&](const glm::vec3& p) { obj.transform().setLocalPosition(p); });
    // Angles are in degrees, so [0, 90, 0] is a quarter turn of yaw.
    vec3("rotation", [&](const glm::vec3& r) { obj.transform().setLocalEulerAngles(r); });
    vec3("scale", [&](const glm::vec3& s) { obj.transform().setLocalScale(s); });
}

// --- components and fields ----------------------------------------------------------------

void SceneBuilder::buildComponent(const json& entry, GameObject& obj, const Where& where,
                                  const Overrides* overrides, std::vector<std::string>& seenTypes) {
    if (!entry.is_object())
        fail(where, &obj, "a component entry must be a JSON object, got " + describeValue(entry));
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string())
        fail(where, &obj, "a component entry needs a \"type\" string");
    const std::string typeName = type->get<std::string>();
    std::shared_ptr<Component> c = ComponentRegistry::instance().create(typeName);
    if (!c) fail(where, &obj, "unknown component type `" + typeName + "`");

    // Overrides of a placement apply to the first component of each type on the prefab root.
    const json* override = nullptr;
    // If the root has two components of one type, the override goes to the first alone: on the
    // second, the type is already in seenTypes.
    if (overrides && std::find(seenTypes.begin(), seenTypes.end(), typeName) == seenTypes.end())
        if (auto f = overrides->placement->find("fields"); f != overrides->placement->end())
            if (auto o = f->find(typeName); o != f->end()) override = &*o;
    seenTypes.push_back(typeName);

    // Taken before `c` is moved from. The object owns the component after attachComponent, and
    // this reference goes on naming it.
    Component& ref = *c;
    // Attached without running the lifecycle, because the component's fields still hold their
    // defaults at this point.
    obj.attachComponent(std::move(c), /*runLifecycle=*/false);
    // Queued references keep pointers to entries of this table until resolveReferences, so it is
    // stored in tables_. The unique_ptr keeps its address fixed while tables_ grows.
    const Fields& table = *tables_.emplace_back(std::make_unique<Fields>(reflectFields(ref)));
    applyComponentValues(entry, ref, table, obj, where, override, false);
    if (override) applyComponentValues(*override, ref, table, obj, overrides->where, nullptr, true);
}

void SceneBuilder::applyComponentValues(const json& values, Component& c, const Fields& table,
                                        GameObject& obj, const Where& where, const json* skip,
                                        bool isOverride) {
    const std::string prefix = std::string("component ") + c.typeName() + ": ";
    for (auto it = values.begin(); it != values.end(); ++it) {
        const std::string& key = it.key();
        // In a component entry `type` chose the class and isn't a field. In an override the type
        // is the key of the enclosing object, so a `type` member there is looked up like other
        // field names.
        if (key == "type" && !isOverride) continue;
        // An overridden key isn't applied from the prefab at all. If the prefab says "Door" and
        // the override null, applying both would queue the path, and resolveReferences would later
        // fill the slot that null had cleared.
        if (skip && skip->contains(key)) continue;
        if (key == "enabled") {
            if (!it->is_boolean())
                fail(where, &obj, prefix + "`enabled` must be true or false, got " + describeValue(*it));
            c.setEnabled(it->get<bool>());
            continue;
        }
        const FieldInfo* f = table.findField(key);
        if (!f) fail(where, &obj, prefix + "unknown field `" + key + "`");
        applyField(c, *f, *it, obj, where);
    }
}

void SceneBuilder::applyField(Component& c, const FieldInfo& f, const json& v, GameObject& obj,
                              const Where& where) {
    if (!f.isArray) {
        setElement(c, f, 0, v, obj, where);
        return;
    }
    const std::string context = std::string("component ") + c.typeName() + ": field `" + f.name + "`: ";
    if (!v.is_array())
        fail(where, &obj,
             context + "expects an array (elements: " + expectedValue(f.kind) + "), got " + describeValue(v));
    if (v.size() < f.minLength)
        fail(where, &obj,
             context + "needs at least " + std::to_string(f.minLength) + " elements, has " +
                 std::to_string(v.size()));
    // Resized before element addresses are taken, since growing can move the elements. A queued
    // reference keeps such an address, so the array must not be resized again before
    // resolveReferences has run.
    f.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) setElement(c, f, i, v[i], obj, where);
}

void SceneBuilder::setElement(Component& c, const FieldInfo& f, size_t i, const json& v, GameObject& obj,
                              const Where& where) {
    // Throws through fail, so the statement after each call to it runs only for a value of the
    // right type.
    auto wrongType = [&] {
        fail(where, &obj,
             fieldContext(c.typeName(), f, i) + ": expects " + expectedValue(f.kind) + ", got " +
                 describeValue(v));
    };
    void* dst = f.at(i);
    switch (f.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) wrongType();
            *static_cast<bool*>(dst) = v.get<bool>();
            break;
        case FieldKind::Int: {
            // Numbers written with a decimal point or exponent, such as 3.0, are parsed as
            // floating point and refused here, even if their value is whole.
            if (!v.is_number_integer()) wrongType();
            // Unsigned values are compared as unsigned, because 18446744073709551615 read as a
            // signed 64-bit number would turn into -1 and pass. 3000000000 fits 64 bits but is
            // above INT_MAX, so it is refused.
            const bool fits = v.is_number_unsigned()
                                  ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                  : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
            if (!fits)
                fail(where, &obj,
                     fieldContext(c.typeName(), f, i) + ": " + v.dump() + " is out of integer range");
            const int value = static_cast<int>(v.get<std::int64_t>());
            checkRange(c, f, i, value, v, obj, where);
            *static_cast<int*>(dst) = value;
            break;
        }
        case FieldKind::Float: {
            if (!v.is_number()) wrongType();
            const auto value = static_cast<float>(v.get<double>());
            if (!std::isfinite(value))
                fail(where, &obj,
                     fieldContext(c.typeName(), f, i) + ": " + v.dump() + " is out of float range");
            checkRange(c, f, i, value, v, obj, where);
            *static_cast<float*>(dst) = value;
            break;
        }
        case FieldKind::String:
            if (!v.is_string()) wrongType();
            *static_cast<std::string*>(dst) = v.get<std::string>();
            break;
        case FieldKind::Vec2:
            // The numbers go straight into the field and are checked for infinity afterwards. A
            // bad one still ends the build, because checkFinite throws.
            if (!readNumbers(v, 2, &static_cast<glm::vec2*>(dst)->x)) wrongType();
            checkFinite(c, f, i, &static_cast<glm::vec2*>(dst)->x, 2, v, obj, where);
            break;
        case FieldKind::Vec3:
            if (!readNumbers(v, 3, &static_cast<glm::vec3*>(dst)->x)) wrongType();
            checkFinite(c, f, i, &static_cast<glm::vec3*>(dst)->x, 3, v, obj, where);
            break;
        case FieldKind::Color:
            if (!readNumbers(v, 4, &static_cast<glm::vec4*>(dst)->x)) wrongType();
            checkFinite(c, f, i, &static_cast<glm::vec4*>(dst)->x, 4, v, obj, where);
            break;
        case FieldKind::Object:
        case FieldKind::Component:
        case FieldKind::Asset: setReference(c, f, i, v, obj, where); break;
    }
}

void SceneBuilder::checkRange(Component& c, const FieldInfo& f, size_t i, double value, const json& v,
                              GameObject& obj, const Where& where) {
    // Both ends are allowed: with a range of 0 to 10, the values 0 and 10 pass and 10.5 fails. The
    // message prints the JSON value as it was read, before any narrowing.
    if (value >= f.minValue && value <= f.maxValue) return;
    fail(where, &obj,
         fieldContext(c.typeName(), f, i) + ": " + v.dump() + " is out of range (" + rangeEnd(f.minValue) +
             " to " + rangeEnd(f.maxValue) + ")");
}

void SceneBuilder::checkFinite(Component& c, const FieldInfo& f, size_t i, const float* values, size_t n,
                               const json& v, GameObject& obj, const Where& where) {
    if (const size_t bad = firstNotFinite(values, n); bad < n)
        fail(where, &obj,
             fieldContext(c.typeName(), f, i) + "[" + std::to_string(bad) + "]: " + v[bad].dump() +
                 " is out of float range");
}

void SceneBuilder::setReference(Component& c, const FieldInfo& f, size_t i, const json& v, GameObject& obj,
                                const Where& where) {
    auto* slot = static_cast<RefBase*>(f.at(i));
    const std::string context = fieldContext(c.typeName(), f, i);
    // Null clears the slot at once, for assets, objects and components alike, and queues nothing.
    if (v.is_null()) {
        slot->reset();
        return;
    }
    if (f.kind == FieldKind::Asset) {
        if (!v.is_string())
            fail(where, &obj, context + ": expects an asset name or null, got " + describeValue(v));
        const std::string name = v.get<std::string>();
        // Assets are loaded now, since they don't depend on the tree. tryLoad doesn't log, so the
        // failure is reported once, in an error that also names the file, object and field.
        const Result<std::shared_ptr<Asset>> asset = AssetLibrary::instance().tryLoad(f.refType, name);
        if (!asset)
            fail(where, &obj, context + ": asset '" + name + "' couldn't be loaded: " + asset.error());
        if (!f.accepts(asset->get()))
            fail(where, &obj, context + ": asset '" + name + "' is not a " + f.refType);
        slot->assign(asset->get());
        return;
    }
    if (v.is_object()) {
        // {"prefab": "prefabs/x.json"}: the detached template, an original for instantiate.
        auto p = v.find("prefab");
        // Exactly one key is allowed, because this names a template and doesn't place one: a
        // `position` beside `prefab` would have nothing to act on.
        if (p == v.end() || v.size() != 1 || !p->is_string())
            fail(where, &obj,
                 context + ": expects an object path, {\"prefab\": \"file\"} or null, got " + v.dump());
        const std::string path = p->get<std::string>();
        // The library builds the template with a separate builder, so its own references are
        // already resolved when it comes back. Its cache goes on holding the template after `tmpl`
        // is gone.
        const Result<std::shared_ptr<GameObject>> tmpl = AssetLibrary::instance().tryLoadTemplate(path);
        if (!tmpl)
            fail(where, &obj, context + ": template `" + path + "` couldn't be loaded: " + tmpl.error());
        Object* target = tmpl->get();
        if (f.kind == FieldKind::Component) {
            // A component field gets the first fitting component on the template's root; its
            // children aren't searched.
            target = firstAccepted(**tmpl, f);
            if (!target)
                fail(where, &obj,
                     context + ": template `" + path + "` has no `" + f.refType + "` on its root");
        }
        slot->assign(target);
        return;
    }
    if (!v.is_string())
        fail(where, &obj, context + ": expects " + expectedValue(f.kind) + ", got " + describeValue(v));
    // What is left is a path, whose target may not be built yet. The slot, the field entry and the
    // object are kept by address, so they must stay where they are until resolveReferences.
    pending_.push_back(PendingRef{slot, &f, i, v.get<std::string>(), where, &obj, c.typeName()});
}

// --- references ---------------------------------------------------------------------------

GameObject* SceneBuilder::lookUp(const std::string& path, const Where& where, const PendingRef& ref) const {
    const std::vector<std::string> parts = splitPath(path);
    // In a prefab, "Wheel/Rim" starts at the prefab's root and "/Truck/Wheel" at the scene's
    // roots. Outside a prefab both forms start at the scene's roots.
    const bool absolute = path.starts_with('/') || where.prefabRoot == nullptr;
    if (!absolute) {
        GameObject* cur = where.prefabRoot;
        for (const std::string& part : parts)
            if (!(cur = cur->find(part))) return nullptr;
        // A path with no parts, such as ".", leaves the loop untouched and so names the prefab's
        // root itself.
        return cur;
    }
    // Objects of a template are read with a prefabRoot set, so a path that gets here in this mode
    // began with a slash. roots_ is empty then, and a search could find nothing.
    if (mode_ == Mode::Template)
        fail(where, ref.object,
             fieldContext(ref.componentType, *ref.field, ref.index) + ": path '" + path +
                 "' is scene-absolute, but a template belongs to no scene");
    if (parts.empty()) return nullptr;
    GameObject* cur = nullptr;
    // The first root with a matching name is taken and the search doesn't go back, so of two roots
    // with the same name the later one can't be reached by path.
    for (auto& r : roots_)
        if (r->name() == parts.front()) {
            cur = r.get();
            break;
        }
    for (size_t k = 1; cur && k < parts.size(); ++k) cur = cur->find(parts[k]);
    return cur;
}

void SceneBuilder::resolveReferences() {
    for (const PendingRef& ref : pending_) {
        GameObject* target = lookUp(ref.path, ref.where, ref);
        const std::string context = fieldContext(ref.componentType, *ref.field, ref.index);
        // The first path that leads nowhere ends the build. The error names the object and field
        // that hold the path, in the file that wrote it.
        if (!target) fail(ref.where, ref.object, context + ": no object at path '" + ref.path + "'");
        if (ref.field->kind == FieldKind::Object) {
            ref.slot->assign(target);
            continue;
        }
        // An object may exist and still lack the wanted component, so this case has a message of
        // its own.
        Component* component = firstAccepted(*target, *ref.field);
        if (!component)
            fail(ref.where, ref.object,
                 context + ": object at path '" + ref.path + "' has no `" + ref.field->refType +
                     "` component");
        ref.slot->assign(component);
    }
    // The entries point at slots, fields and objects of the finished build, so they are dropped
    // once they have been used.
    pending_.clear();
}

}  // namespace eng
