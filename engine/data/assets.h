#pragma once
// The asset library: assets by type and name from content/assets/, and templates (prefab
// files as detached objects, for `instantiate`) by path. Both are cached once loaded and
// shared by everyone who asks; a failed load is not cached, so a later attempt tries again
// (and is reported again).
//
//   AssetLibrary::instance().registerType("Material", loadMaterial);   // once, at start-up
//   auto cfg = AssetLibrary::instance().loadData("AdEditor");          // null if missing
//   auto truck = AssetLibrary::instance().loadTemplate("prefabs/truck.json");
//   engine.instantiate(*truck, position, rotation);

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/result.h"
#include "engine/data/data_asset.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AssetLibrary {
public:
    /// Makes the asset `name` from `file` (content/assets/<name><extension>). Raises any
    /// std::exception on failure; its message becomes the reason that is reported.
    using Loader =
        std::function<std::shared_ptr<Asset>(const std::string& name, const std::filesystem::path& file)>;

    /// The process-wide library. "DataAsset" (".json") is registered from the start.
    static AssetLibrary& instance();

    /// Sets the loader for `typeName` (the asset class's kTypeName, the refType of asset
    /// fields). Registering a type again replaces its loader; cached assets stay. Its files are
    /// <folder>/<name><extension> below the content folder; an empty folder makes the name a
    /// path inside the content folder (models: "models/truck_1.glb").
    void registerType(const std::string& typeName, Loader loader, std::string extension = ".json",
                      std::string folder = "assets");
    bool hasType(const std::string& typeName) const;

    /// The asset of type T named `name`, loaded on first use; null if it cannot be loaded,
    /// in which case one log line names the asset and the reason.
    template <typename T>
    std::shared_ptr<T> load(const std::string& name) {
        Result<std::shared_ptr<Asset>> asset = tryLoad(T::kTypeName, name);
        if (!asset) {
            reportFailure(T::kTypeName, name, asset.error());
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<T>(*asset);
        if (!typed) reportFailure(T::kTypeName, name, "its loader made an asset of another type");
        return typed;
    }
    /// The same by type name, as scene fields use it. Logs a failure like `load<T>`.
    std::shared_ptr<Asset> load(const std::string& typeName, const std::string& name);
    /// Loads without logging; fails, saying why, when it cannot. The asset it holds is never null.
    [[nodiscard]] Result<std::shared_ptr<Asset>> tryLoad(const std::string& typeName,
                                                         const std::string& name);
    /// content/assets/<name>.json as a DataAsset.
    std::shared_ptr<DataAsset> loadData(const std::string& name) { return load<DataAsset>(name); }

    /// The prefab file at `path` (relative to the content folder, shape {"object": OBJ}) as a
    /// detached object tree whose references point within itself. It is never part of a
    /// scene: it does not wake or update, and serves as the original for `instantiate`.
    /// Null on failure, with one log line naming the file and the reason.
    std::shared_ptr<GameObject> loadTemplate(const std::string& path);
    /// Loads a template without logging; fails, saying why, when it cannot.
    [[nodiscard]] Result<std::shared_ptr<GameObject>> tryLoadTemplate(const std::string& path);

    bool isCached(const std::string& typeName, const std::string& name) const;
    bool isTemplateCached(const std::string& path) const;
    /// Drops every cached asset and template (references to them then read null). Loaders stay.
    void clear();

    /// File an asset of `name` is read from: content/assets/<name><extension>.
    static std::filesystem::path assetFile(const std::string& name, const std::string& extension);

private:
    struct TypeEntry {
        Loader loader;
        std::string extension;
        std::string folder;
    };

    AssetLibrary();
    static void reportFailure(const std::string& typeName, const std::string& name, const std::string& why);

    mutable std::recursive_mutex mutex_;  // templates load assets (and templates) while building
    std::map<std::string, TypeEntry> types_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> assets_;
    std::map<std::string, std::shared_ptr<GameObject>> templates_;
    std::vector<std::string> templatesInProgress_;
};

}  // namespace eng
