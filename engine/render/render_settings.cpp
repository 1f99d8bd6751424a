/*
 * Holds the ambient light and an optional view pose as shared state that buildSceneView reads.
 * Loading a scene resets the light but leaves the pose alone.
 */
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/render.h"

namespace eng {

namespace {

// Game code runs on the main thread only, so a plain static is enough.
glm::vec4& ambient() {
    static glm::vec4 value = RenderSettings::kDefaultAmbient;
    return value;
}

}  // namespace

glm::vec4 RenderSettings::ambientLight() { return ambient(); }

namespace {
std::optional<RenderSettings::ViewPose>& viewPose() {
    static std::optional<RenderSettings::ViewPose> pose;
    return pose;
}
}  // namespace

// An empty `pose` ends the override, and buildSceneView goes back to the camera's own transform.
void RenderSettings::setViewOverride(std::optional<ViewPose> pose) { viewPose() = pose; }

std::optional<RenderSettings::ViewPose> RenderSettings::viewOverride() { return viewPose(); }

void RenderSettings::setAmbientLight(const glm::vec4& colour) { ambient() = colour; }

void RenderSettings::applyScene(const Scene& scene) {
    // Reset first, so a scene with a missing or malformed `ambient` doesn't keep the previous
    // scene's colour.
    ambient() = kDefaultAmbient;
    if (!scene.settings.is_object() || !scene.settings.contains("ambient")) return;
    const nlohmann::json& v = scene.settings.at("ambient");
    bool ok = v.is_array() && v.size() == 4;
    // `ok` is tested before `v[i]`, so a list of three is never indexed.
    for (size_t i = 0; ok && i < 4; ++i) ok = v[i].is_number();
    if (!ok) {
        logWarning("scene {}: settings `ambient` must be a list of four numbers [r,g,b,a]; using the default",
                   scene.path.empty() ? scene.name : scene.path);
        return;
    }
    ambient() = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

// Overwrites a colour set earlier through setAmbientLight.
void RenderSystem::sceneLoaded(Scene& scene) { RenderSettings::applyScene(scene); }

}  // namespace eng
