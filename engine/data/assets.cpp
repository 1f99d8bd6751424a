/*
 * Loads assets and templates on first request and keeps them in two maps, so later requests for
 * the same key share one object. The try functions do the work and return a reason on failure,
 * while the plain load functions wrap them, log that reason and return null. Loaders and template
 * builds run with the mutex held and may call back into the library, which the recursive mutex
 * allows on the same thread. A type must be registered before its first load, or that load fails.
 */
#include "engine/data/assets.h"

#include "engine/core/log.h"
#include "engine/data/content.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_builder.h"

#include <algorithm>

namespace eng {

namespace fs = std::filesystem;

AssetLibrary::AssetLibrary() {
    // Registered with the default extension and folder, so the name `AdEditor` is read from
    // assets/AdEditor.json. A LoadError from readJsonFile leaves the loader as an exception and
    // becomes a failure value in tryLoad.
    registerType(DataAsset::kTypeName, [](const std::string&, const fs::path& file) {
        return std::make_shared<DataAsset>(readJsonFile(file, ContentRoot::label(file)));
    });
}

AssetLibrary& AssetLibrary::instance() {
    // A function-local static is built on first use, and C++ makes that construction thread-safe,
    // so callers need no set-up order.
    static AssetLibrary library;
    return library;
}

void AssetLibrary::registerType(const std::string& typeName, Loader loader, std::string extension,
                                std::string folder) {
    std::lock_guard lock(mutex_);
    types_[typeName] = TypeEntry{std::move(loader), std::move(extension), std::move(folder)};
}

bool AssetLibrary::hasType(const std::string& typeName) const {
    std::lock_guard lock(mutex_);
    return types_.count(typeName) != 0;
}

fs::path AssetLibrary::assetFile(const std::string& name, const std::string& extension) {
    return ContentRoot::resolve(fs::path("assets") / (name + extension));
}

void AssetLibrary::reportFailure(const std::string& typeName, const std::string& name,
                                 const std::string& why) {
    logWarning("Asset '{}' ({}) couldn't be loaded: {}", name, typeName, why);
}

std::shared_ptr<Asset> AssetLibrary::load(const std::string& typeName, const std::string& name) {
    Result<std::shared_ptr<Asset>> asset = tryLoad(typeName, name);
    if (!asset) {
        reportFailure(typeName, name, asset.error());
        return nullptr;
    }
    return *asset;
}

Result<std::shared_ptr<Asset>> AssetLibrary::tryLoad(const std::string& typeName, const std::string& name) {
    std::lock_guard lock(mutex_);
    const auto key = std::make_pair(typeName, name);
    if (auto it = assets_.find(key); it != assets_.end()) return it->second;

    auto type = types_.find(typeName);
    if (type == types_.end()) return fail("no loader is registered for asset type " + typeName);
    // Names come from content files: keep them inside their folder.
    if (!ContentRoot::isContained(name))
        return fail("an asset name must be a relative name inside the " +
                    (type->second.folder.empty() ? std::string("content") : type->second.folder) + " folder");
    const fs::path file =
        ContentRoot::resolve(fs::path(type->second.folder) / (name + type->second.extension));
    std::shared_ptr<Asset> asset;
    try {
        asset = type->second.loader(name, file);
    } catch (const std::exception& e) {
        // The exception stops here because callers such as the scene builder expect a failure
        // value, to which they add the file and field that asked.
        return fail(e.what());
    }
    if (!asset) return fail("its loader returned nothing for " + ContentRoot::label(file));
    // Named before it is cached, so a later request can't get the asset without its name.
    asset->setAssetName(name);
    assets_.emplace(key, asset);
    return asset;
}

std::shared_ptr<GameObject> AssetLibrary::loadTemplate(const std::string& path) {
    Result<std::shared_ptr<GameObject>> tmpl = tryLoadTemplate(path);
    if (!tmpl) {
        logWarning("Template '{}' couldn't be loaded: {}", path, tmpl.error());
        return nullptr;
    }
    return *tmpl;
}

Result<std::shared_ptr<GameObject>> AssetLibrary::tryLoadTemplate(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Normalising makes `prefabs/./a.json` and `prefabs/a.json` one key, for the cache and for the
    // cycle check alike.
    const std::string key = fs::path(path).lexically_normal().generic_string();
    if (auto it = templates_.find(key); it != templates_.end()) return it->second;

    // A template whose fields name itself (or a template that names it back) would never finish.
    if (std::find(templatesInProgress_.begin(), templatesInProgress_.end(), key) !=
        templatesInProgress_.end()) {
        std::string route;
        for (const std::string& p : templatesInProgress_) route += p + " -> ";
        return fail("template cycle: " + route + key);
    }
    templatesInProgress_.push_back(key);
    std::shared_ptr<GameObject> tmpl;
    std::string why;
    try {
        tmpl = SceneBuilder(SceneBuilder::Mode::Template).buildTemplate(path);
    } catch (const std::exception& e) {
        why = e.what();
    }
    // Reached after success and after an exception alike. A key left on the list would make the
    // next request for this template look like a cycle.
    templatesInProgress_.pop_back();
    if (!tmpl) return fail(why);
    templates_.emplace(key, tmpl);
    return tmpl;
}

bool AssetLibrary::isCached(const std::string& typeName, const std::string& name) const {
    std::lock_guard lock(mutex_);
    return assets_.count(std::make_pair(typeName, name)) != 0;
}

bool AssetLibrary::isTemplateCached(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return templates_.count(fs::path(path).lexically_normal().generic_string()) != 0;
}

void AssetLibrary::clear() {
    // Locals are destroyed in reverse order, so the templates go before the assets that their
    // fields may refer to.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> assets;
    std::map<std::string, std::shared_ptr<GameObject>> templates;
    {
        std::lock_guard lock(mutex_);
        assets.swap(assets_);
        templates.swap(templates_);
    }
    // Freed outside the lock: a component's destructor may ask the library for something.
}

}  // namespace eng
