// Scene loading: the build list, pending loads at the start of a frame, persistent objects.

#include "engine/core/engine.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"

#include <algorithm>
#include <utility>

namespace eng {

// Only records a request, which performLoadPending carries out later; a second call before then
// replaces the first. Names in the build list are tried before the text is considered as a path.
void Engine::loadScene(const std::string& nameOrPath) {
    const auto& list = def_.buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == nameOrPath) {
            pendingLoad_ = list[i];
            pendingIndex_ = static_cast<int>(i);
            return;
        }
    // A slash anywhere is enough. Without one the text must end in ".json" and have something
    // before it, so a bare ".json" (5 characters) is refused.
    const bool looksLikePath =
        nameOrPath.find('/') != std::string::npos || (nameOrPath.size() > 5 && nameOrPath.ends_with(".json"));
    if (!looksLikePath) {
        logWarning("Scene '{}' couldn't be loaded because it is not in the build list", nameOrPath);
        return;
    }
    // A scene opened from a file is reloaded by its path.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].path == nameOrPath) {
            pendingLoad_ = list[i];
            pendingIndex_ = static_cast<int>(i);
            return;
        }
    // "levels/intro.json" gives "intro". With no slash, npos + 1 wraps to 0 and the whole text is
    // kept.
    std::string stem = nameOrPath.substr(nameOrPath.find_last_of('/') + 1);
    if (stem.ends_with(".json")) stem.resize(stem.size() - 5);
    pendingLoad_ = BuildEntry{stem, nameOrPath};
    pendingIndex_ = -1;
}

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= def_.buildList.size()) {
        logWarning("Scene with build index {} couldn't be loaded: the build list has {} scenes", buildIndex,
                   def_.buildList.size());
        return;
    }
    pendingLoad_ = def_.buildList[static_cast<size_t>(buildIndex)];
    pendingIndex_ = buildIndex;
}

// The caller must make sure a load is pending, since the optional is dereferenced unchecked. On
// failure the active scene stays as it was and lastLoadError_ holds the reason.
bool Engine::performLoadPending() {
    BuildEntry entry = *pendingLoad_;
    const int index = pendingIndex_;
    // Cleared before the reader and any callbacks run, so a failed load is not repeated and a
    // loadScene call made meanwhile stays pending.
    pendingLoad_.reset();
    if (!def_.reader) {
        lastLoadError_ =
            fmt::format("Scene '{}' couldn't be loaded: no scene reader is installed", entry.name);
        Log::write(LogLevel::Warning, lastLoadError_);
        return false;
    }
    // Result has no default constructor, so the optional gives the lambda somewhere to put what
    // the reader returns.
    std::optional<SceneLoadResult> result;
    if (const Status read = statusOf([&] { result.emplace(def_.reader(entry)); }); !read) {
        lastLoadError_ = fmt::format("Error in loading scene {}: {}", entry.name, read.error());
        Log::write(LogLevel::Warning, lastLoadError_);
        return false;
    }
    // A reader that returns no scene without saying why fails with an empty reason.
    if (!*result || !**result) {
        lastLoadError_ = fmt::format("Scene '{}' couldn't be loaded: {}", entry.name, result->error());
        Log::write(LogLevel::Warning, lastLoadError_);
        return false;
    }
    lastLoadError_.clear();
    std::unique_ptr<Scene> scene = std::move(**result);
    // The build entry decides these three fields, whatever the reader put in them.
    scene->name = entry.name;
    scene->path = entry.path;
    scene->buildIndex = index;
    attachScene(std::move(scene));
    return true;
}

void Engine::adoptScene(std::unique_ptr<Scene> scene) { attachScene(std::move(scene)); }

void Engine::teardownScene(Scene& scene) {
    // Destroying objects may change the scene's root list, so the loop walks a copy, whose shared
    // pointers also keep the roots alive meanwhile.
    const auto rootsCopy = scene.roots;
    for (auto& r : rootsCopy) destroyObjectTree(*r);
}

// Shared by performLoadPending and adoptScene. Both the new scene and a previously active one must
// exist, as each is dereferenced.
void Engine::attachScene(std::unique_ptr<Scene> scene) {
    std::unique_ptr<Scene> old = std::exchange(active_, std::move(scene));
    for (auto& r : active_->roots) {
        r->parent_ = nullptr;
        r->setSceneRecursive(active_.get());
    }
    orderDirty_ = true;
    // The old scene is torn down once the new one is in place, so an object made by one of
    // its OnDestroy callbacks lands in the new scene instead of vanishing with the old one.
    teardownScene(*old);
    // The old scene is parked here instead of freed, so pointers to it stay valid for the rest of
    // this call.
    oldScenes_.push_back(std::move(old));
    needsFree_ = true;
    std::vector<GameObject*> awake;
    // Walked after the teardown, so roots it added to the new scene are visited too.
    for (auto& r : active_->roots) collectActiveRoots(*r, awake);
    wakeObjects(awake);
    for (auto& s : systems_) eng::guarded("scene loaded", [&] { s->sceneLoaded(*active_); });
}

// Moves the whole tree that holds the object, not the object alone. Nothing happens when its root
// is already persistent, has no scene or is not listed among its scene's roots.
void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.root();
    if (root.scene_ == persistent_.get() || !root.scene_) return;
    auto& roots = root.scene_->roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &root; });
    if (it == roots.end()) return;
    // This copy keeps the root alive once its entry in the old list is erased.
    std::shared_ptr<GameObject> keep = *it;
    roots.erase(it);
    persistent_->roots.push_back(keep);
    root.setSceneRecursive(persistent_.get());
    orderDirty_ = true;
}

const nlohmann::json& Engine::sceneSettings() const { return active_->settings; }

}  // namespace eng
