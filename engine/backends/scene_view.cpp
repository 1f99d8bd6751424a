/*
 * Flattens the engine's components into a SceneView of plain values: camera matrices, lights, draw
 * items and the height of the backdrop ground. buildSceneView makes a single pass over the
 * components, with the helpers here converting one light, mesh name or model matrix at a time.
 * Nothing is kept between calls.
 */
#include "engine/backends/scene_view.h"

#include "engine/core/engine.h"
#include "engine/render/render.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

/// The backdrop ground never sinks more than this below 0, whatever lies deep down.
constexpr float kLowestGround = -5.0f;
/// Gap between the lowest mesh and the backdrop, so they do not fight over depth.
constexpr float kGroundGap = 0.02f;

// Moves the eight corners of a 1 x 2 x 1 box into world space and returns the smallest y, so
// rotation and scale count too. An unscaled, upright model at y = 3 gives 2.
float lowestPoint(const glm::mat4& model) {
    float lowest = INFINITY;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-1.0f, 1.0f})  // covers the 2 m cylinder; a little low for the others
            for (float z : {-0.5f, 0.5f}) lowest = std::min(lowest, (model * glm::vec4(x, y, z, 1.0f)).y);
    return lowest;
}

LightItem lightItem(const Light& light) {
    LightItem item;
    const Transform& t = light.transform();
    item.position = t.position();
    item.direction = glm::normalize(t.forward());
    item.color = glm::vec3(light.color()) * light.intensity();
    item.range = light.range();
    switch (light.type()) {
        case Light::Type::Directional: item.kind = LightItem::Kind::Directional; break;
        case Light::Type::Point: item.kind = LightItem::Kind::Point; break;
        case Light::Type::Spot:
            item.kind = LightItem::Kind::Spot;
            // spotAngle is the full cone in degrees: 60 is halved to 30 and stored as a cosine of
            // about 0.866.
            item.cosHalfAngle = std::cos(glm::radians(light.spotAngle() * 0.5f));
            break;
    }
    return item;
}

}  // namespace

// Names match exactly, case included; whatever is not listed is drawn as a box.
Primitive primitiveFor(const std::string& meshName) {
    if (meshName == "sphere") return Primitive::Sphere;
    if (meshName == "cylinder") return Primitive::Cylinder;
    if (meshName == "plane") return Primitive::Plane;
    return Primitive::Box;
}

SceneView buildSceneView(const Engine& engine, float aspect) {
    SceneView v;
    const glm::vec4 ambient = RenderSettings::ambientLight();
    v.ambient = glm::vec3(ambient);

    if (const Camera* camera = Camera::rendering(engine)) {
        const Transform& t = camera->transform();
        v.hasCamera = true;
        v.eye = t.position();
        v.farClip = camera->farClip();
        // The inverse of the camera's pose: move the eye to the origin, then undo the rotation.
        // The conjugate is the inverse only for a unit quaternion.
        v.view = glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.0f), -v.eye);
        // Left-handed, with depth mapped to GL's -1..1 clip range. An aspect of 0 or less falls
        // back to 1.
        v.projection = glm::perspectiveLH_NO(glm::radians(camera->fieldOfView()), aspect > 0 ? aspect : 1.0f,
                                             camera->nearClip(), camera->farClip());
    }

    std::vector<DrawItem> transparent;
    float lowest = 0.0f;
    for (Component* c : engine.allComponents(false)) {
        if (auto* light = dynamic_cast<Light*>(c)) {
            if (light->shining()) v.lights.push_back(lightItem(*light));
            continue;
        }
        auto* mesh = dynamic_cast<MeshRenderer*>(c);
        if (!mesh || !mesh->isActiveAndEnabled()) continue;
        DrawItem item;
        item.primitive = primitiveFor(mesh->mesh());
        item.model = mesh->transform().localToWorld();
        if (const Material* m = mesh->renderedMaterial()) item.color = m->color();
        lowest = std::min(lowest, lowestPoint(item.model));
        (item.color.a < 1.0f ? transparent : v.items).push_back(item);
    }
    // Transparent items go after the opaque ones so that they blend over them; among themselves
    // they keep component order.
    v.items.insert(v.items.end(), transparent.begin(), transparent.end());
    // lowest starts at 0, so the ground is never above -0.02. A lowest point of -2 gives -2.02,
    // and one of -40 is held at -5.02.
    v.groundY = std::max(lowest, kLowestGround) - kGroundGap;
    return v;
}

}  // namespace eng
