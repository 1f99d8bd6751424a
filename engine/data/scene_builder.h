#pragma once
// Internal to the data module: turns parsed scene, include and prefab documents into
// detached object trees. A first pass creates every object and component and sets plain
// values; path references are collected and resolved in a second pass, once every object
// exists, so they may point forward. Any mistake raises LoadError; the caller drops the
// builder and everything it made.

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/data/scene_reader.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneBuilder {
public:
    enum class Mode {
        Scene,     ///< scene-absolute paths resolve against the scene's roots
        Template,  ///< a detached template: only paths within it can resolve
    };

    explicit SceneBuilder(Mode mode);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    /// Fills `scene` (roots and settings) from a scene document. `key` is the file's normalised
    /// path (empty for a document that did not come from a file).
    void buildScene(const nlohmann::json& document, const std::string& label, const std::string& key,
                    Scene& scene);
    /// Builds the prefab file at `path` (relative to the content folder) as a template.
    std::shared_ptr<GameObject> buildTemplate(const std::string& path);

private:
    struct SourceFile {
        std::string label;  ///< for messages: "content/prefabs/truck.json"
        std::string key;    ///< normalised path: identity for cycles and the parse cache
        nlohmann::json storage;
        const nlohmann::json* doc = &storage;
    };
    /// Where a value was written: its file, and the prefab instance whose file it is
    /// (relative paths start there; null: paths are scene-absolute).
    struct Where {
        const SourceFile* file = nullptr;
        GameObject* prefabRoot = nullptr;
    };
    /// Where a new object goes: under `parent`, or appended to `roots`, or nowhere (a template).
    /// Objects, includes and prefabs being built count towards kMaxSceneNesting.
    struct Placement {
        GameObject* parent = nullptr;
        std::vector<std::shared_ptr<GameObject>>* roots = nullptr;
    };
    /// A prefab placement's overrides, written in the placing file.
    struct Overrides {
        const nlohmann::json* placement = nullptr;
        Where where;
        std::string prefabPath;
    };
    struct PendingRef {
        RefBase* slot = nullptr;
        const FieldInfo* field = nullptr;
        size_t index = 0;
        std::string path;
        Where where;
        GameObject* object = nullptr;
        const char* componentType = "";
    };

    [[noreturn]] static void fail(const Where& where, const GameObject* at, const std::string& what);
    [[noreturn]] static void failTooDeep(const Where& where, const GameObject* at);
    static void checkKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed,
                          const Where& where, const GameObject* at, const std::string& context);
    const SourceFile& openFile(const std::string& relative, const char* kind, const Where& where,
                               const GameObject* at);

    void buildList(const nlohmann::json& list, const Placement& place, const Where& where, const char* key);
    void buildInclude(const nlohmann::json& entry, const Placement& place, const Where& where);
    std::shared_ptr<GameObject> buildPrefab(const nlohmann::json& entry, const Placement& place,
                                            const Where& where);
    std::shared_ptr<GameObject> buildObject(const nlohmann::json& j, const Placement& place, Where where,
                                            bool instanceRoot, const Overrides* overrides);
    static void applyObjectValues(const nlohmann::json& j, GameObject& obj, const Where& where);
    void buildComponent(const nlohmann::json& entry, GameObject& obj, const Where& where,
                        const Overrides* overrides, std::vector<std::string>& seenTypes);
    void applyComponentValues(const nlohmann::json& values, Component& c, const Fields& table,
                              GameObject& obj, const Where& where, const nlohmann::json* skip,
                              bool isOverride);
    void applyField(Component& c, const FieldInfo& f, const nlohmann::json& v, GameObject& obj,
                    const Where& where);
    void setElement(Component& c, const FieldInfo& f, size_t i, const nlohmann::json& v, GameObject& obj,
                    const Where& where);
    static void checkRange(Component& c, const FieldInfo& f, size_t i, double value, const nlohmann::json& v,
                           GameObject& obj, const Where& where);
    static void checkFinite(Component& c, const FieldInfo& f, size_t i, const float* values, size_t n,
                            const nlohmann::json& v, GameObject& obj, const Where& where);
    void setReference(Component& c, const FieldInfo& f, size_t i, const nlohmann::json& v, GameObject& obj,
                      const Where& where);
    void resolveReferences();
    GameObject* lookUp(const std::string& path, const Where& where, const PendingRef& ref) const;

    Mode mode_;
    std::map<std::string, std::unique_ptr<SourceFile>> files_;
    std::unique_ptr<SourceFile> top_;
    std::vector<const SourceFile*> chain_;  ///< files being read, outermost first
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<Fields>> tables_;  ///< keep FieldInfo alive for pending references
    std::vector<PendingRef> pending_;
    size_t objectCount_ = 0;  ///< objects made by this read so far, checked against kMaxSceneObjects
};

}  // namespace eng
