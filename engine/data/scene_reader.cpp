/*
 * Turns a scene file or an already parsed document into a load result. Both entry points pass a
 * lambda to one shared wrapper, which creates the Scene, has the lambda fill it through a one-use
 * SceneBuilder, and converts exceptions into failures.
 */
#include "engine/data/scene_reader.h"

#include "engine/data/content.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_builder.h"

namespace eng {

namespace {

// The scene is owned locally until the return, so a throw from `makeScene` destroys it and no
// partly filled scene gets out.
[[nodiscard]] SceneLoadResult build(const std::string& label, const auto& makeScene) {
    try {
        auto scene = std::make_unique<Scene>();
        makeScene(*scene);
        return scene;
    } catch (const LoadError& e) {
        return fail(e.what());
    } catch (const std::exception& e) {
        // A component's constructor or a hierarchy rule refused: still a failed read, not a crash.
        return fail(label + ": " + e.what());
    }
}

}  // namespace

SceneLoadResult readScene(const BuildEntry& entry) {
    if (entry.path.empty()) return fail("scene '" + entry.name + "' has no file path");
    // Normalising makes "a/../b.json" and "b.json" yield the same key, which the builder uses as
    // file identity.
    const std::filesystem::path file = ContentRoot::resolve(entry.path).lexically_normal();
    const std::string label = ContentRoot::label(file);
    return build(label, [&](Scene& scene) {
        // Read inside the lambda so that exceptions from reading also become a failed result.
        const nlohmann::json document = readJsonFile(file, label);
        SceneBuilder(SceneBuilder::Mode::Scene).buildScene(document, label, file.string(), scene);
    });
}

SceneLoadResult readSceneJson(const nlohmann::json& document, const std::string& fileLabel) {
    return build(fileLabel, [&](Scene& scene) {
        SceneBuilder(SceneBuilder::Mode::Scene).buildScene(document, fileLabel, {}, scene);
    });
}

}  // namespace eng
