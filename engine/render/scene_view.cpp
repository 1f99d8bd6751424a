#include "engine/render/scene_view.h"

#include "engine/core/engine.h"
#include "engine/render/particle_field.h"
#include "engine/render/render.h"
#include "engine/render/view_frustum.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace eng {

namespace {

/// The backdrop ground never sinks more than this below 0, whatever lies deep down.
constexpr float kLowestGround = -5.0f;
/// Gap between the lowest mesh and the backdrop, so they do not fight over depth.
constexpr float kGroundGap = 0.02f;

float lowestPoint(const glm::mat4& model) {
    float lowest = INFINITY;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-1.0f, 1.0f})  // covers the 2 m cylinder; a little low for the others
            for (float z : {-0.5f, 0.5f}) lowest = std::min(lowest, (model * glm::vec4(x, y, z, 1.0f)).y);
    return lowest;
}

/// The corners of a model shape's box, as placed by `model`.
template <typename Visit>
void shapeCorners(const ModelShape& shape, const glm::mat4& model, Visit&& visit) {
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? shape.boundsMax.x : shape.boundsMin.x,
                               (i & 2) ? shape.boundsMax.y : shape.boundsMin.y,
                               (i & 4) ? shape.boundsMax.z : shape.boundsMin.z);
        visit(glm::vec3(model * glm::vec4(corner, 1.0f)));
    }
}

float lowestPoint(const DrawItem& item) {
    if (!item.shape) return lowestPoint(item.model);
    float lowest = INFINITY;
    shapeCorners(*item.shape, item.model, [&](const glm::vec3& p) { lowest = std::min(lowest, p.y); });
    return lowest;
}

/// Half extents of each primitive's unit mesh, indexed by Primitive.
constexpr glm::vec3 kHalfExtents[] = {
    {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.5f}, {0.5f, 0.0f, 0.5f}};

/// The sphere around the mesh's transformed bounding box: its centre and farthest corner.
void setBounds(DrawItem& item) {
    if (item.shape) {
        const glm::vec3 middle = 0.5f * (item.shape->boundsMin + item.shape->boundsMax);
        item.center = glm::vec3(item.model * glm::vec4(middle, 1.0f));
        item.radius = 0.0f;
        shapeCorners(*item.shape, item.model, [&](const glm::vec3& p) {
            item.radius = std::max(item.radius, glm::distance(p, item.center));
        });
        return;
    }
    const glm::vec3 e = kHalfExtents[static_cast<size_t>(item.primitive)];
    const glm::mat3 m(item.model);
    item.center = glm::vec3(item.model[3]);
    item.radius = 0.0f;
    for (float y : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            item.radius = std::max(item.radius, glm::length(m * (e * glm::vec3(1, y, z))));
}

/// The corners of the box round an item's mesh (its model's bounds, or its primitive's), as
/// placed in the world.
template <typename Visit>
void itemCorners(const DrawItem& item, Visit&& visit) {
    if (item.shape) {
        shapeCorners(*item.shape, item.model, visit);
        return;
    }
    const glm::vec3 e = kHalfExtents[static_cast<size_t>(item.primitive)];
    for (int i = 0; i < 8; ++i)
        visit(glm::vec3(item.model *
                        glm::vec4((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z, 1.0f)));
}

/// True when the unit box of `toBox` (world to box space) holds `point`.
bool insideBox(const glm::mat4& toBox, const glm::vec3& point) {
    const glm::vec3 p(toBox * glm::vec4(point, 1.0f));
    return glm::all(glm::lessThanEqual(glm::abs(p), glm::vec3(0.5f)));
}

/// True when `item` lies wholly outside the unit box of `toBox`, by more than a centimetre:
/// a floor whose top is the box's bottom face still counts as inside.
bool outsideBox(const glm::mat4& toBox, const DrawItem& item) {
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    itemCorners(item, [&](const glm::vec3& world) {
        const glm::vec3 p(toBox * glm::vec4(world, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    });
    // A centimetre in box units along each of the box's axes: row k of the box's linear
    // part is the k-th axis over the box's size along it.
    const glm::mat3 m(toBox);
    const glm::vec3 half =
        glm::vec3(0.5f) + 0.01f * glm::vec3(glm::length(glm::row(m, 0)), glm::length(glm::row(m, 1)),
                                            glm::length(glm::row(m, 2)));
    return glm::any(glm::lessThan(hi, -half)) || glm::any(glm::greaterThan(lo, half));
}

/// Keeps the items that can show and orders them for drawing (see SceneView::items).
void cullAndOrder(std::vector<DrawItem>& items, const ViewFrustum& frustum, const glm::mat4& view,
                  bool farthestFirst) {
    std::erase_if(items, [&](const DrawItem& i) { return !frustum.intersectsSphere(i.center, i.radius); });
    auto depth = [&](const DrawItem& i) { return (view * glm::vec4(i.center, 1.0f)).z; };  // +Z is forward
    std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
        return farthestFirst ? depth(a) > depth(b) : depth(a) < depth(b);
    });
}

/// Drops point and spot lights whose range misses the view, keeps the nearest kMaxLocalLights.
void selectLocalLights(std::vector<LightItem>& lights, const ViewFrustum& frustum, const glm::vec3& eye) {
    auto local = std::stable_partition(lights.begin(), lights.end(), [](const LightItem& l) {
        return l.kind == LightItem::Kind::Directional;
    });
    local = std::remove_if(local, lights.end(), [&](const LightItem& l) {
        return !frustum.intersectsSphere(l.position, l.range);
    });
    lights.erase(local, lights.end());
    const auto first = std::find_if(lights.begin(), lights.end(), [](const LightItem& l) {
        return l.kind != LightItem::Kind::Directional;
    });
    std::stable_sort(first, lights.end(), [&](const LightItem& a, const LightItem& b) {
        return glm::distance(a.position, eye) < glm::distance(b.position, eye);
    });
    if (lights.end() - first > kMaxLocalLights) lights.erase(first + kMaxLocalLights, lights.end());
}

}  // namespace

ItemBounds worldBounds(const DrawItem& item) {
    ItemBounds b{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    itemCorners(item, [&](const glm::vec3& p) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    });
    return b;
}

bool lightReaches(const LightItem& light, const glm::vec3& center, float radius) {
    if (light.kind == LightItem::Kind::Directional) return true;
    const glm::vec3 d = center - light.position;
    const float dist = glm::length(d);
    // The light fades to nothing at its range.
    if (dist >= light.range + radius) return false;
    if (light.kind != LightItem::Kind::Spot || light.cosHalfAngle <= -1.0f || dist <= radius) return true;
    // A spot lights nothing outside its cone: the sphere misses the cone when its centre lies
    // further from the axis (as an angle) than the cone's half angle plus the angle the
    // sphere covers as seen from the light.
    const float toCentre = std::acos(std::clamp(glm::dot(d / dist, light.direction), -1.0f, 1.0f));
    const float half = std::acos(std::clamp(light.cosHalfAngle, -1.0f, 1.0f));
    const float covered = std::asin(std::clamp(radius / dist, 0.0f, 1.0f));
    return toCentre - covered < half;
}

namespace {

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
            item.cosHalfAngle = std::cos(glm::radians(light.spotAngle() * 0.5f));
            break;
    }
    return item;
}

}  // namespace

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
        const auto pose = RenderSettings::viewOverride();
        v.hasCamera = true;
        v.eye = pose ? pose->position : t.position();
        const glm::quat rotation = pose ? pose->rotation : t.rotation();
        v.farClip = camera->farClip();
        v.view = glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -v.eye);
        v.projection = glm::perspectiveLH_NO(glm::radians(camera->fieldOfView()), aspect > 0 ? aspect : 1.0f,
                                             camera->nearClip(), camera->farClip());
    }

    std::vector<DrawItem> transparent;
    float lowest = 0.0f;
    std::optional<glm::mat4> enclosure;  // world to the box of the enclosed shelter holding the eye
    for (Component* c : engine.allComponents(false)) {
        if (auto* light = dynamic_cast<Light*>(c)) {
            if (light->shining()) v.lights.push_back(lightItem(*light));
            continue;
        }
        if (auto* shelter = dynamic_cast<RainShelter*>(c)) {
            if (shelter->isActiveAndEnabled()) {
                v.shelters.push_back(glm::inverse(shelter->transform().localToWorld()));
                if (shelter->enclosed() && v.hasCamera && !enclosure && insideBox(v.shelters.back(), v.eye))
                    enclosure = v.shelters.back();
            }
            continue;
        }
        if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            if (auto item = emitterItem(*particles)) v.emitters.push_back(*item);
            continue;
        }
        auto* mesh = dynamic_cast<MeshRenderer*>(c);
        if (!mesh || !mesh->isActiveAndEnabled()) continue;
        DrawItem item;
        if (mesh->model()) {
            item.shape = mesh->modelShape();
            if (!item.shape) continue;  // a node the model lacks: logged when it woke
        } else {
            item.primitive = primitiveFor(mesh->mesh());
        }
        item.model = mesh->transform().localToWorld();
        item.lampsLit = mesh->lampsLit();
        if (const Material* m = mesh->renderedMaterial()) {
            item.color = m->color();
            item.texture = m->texture();
            item.textureOffset = m->textureOffset();
        }
        setBounds(item);
        // Every live mesh counts, seen or not, so the ground stays put as the camera turns.
        lowest = std::min(lowest, lowestPoint(item));
        (item.color.a < 1.0f ? transparent : v.items).push_back(item);
    }
    v.groundY = std::max(lowest, kLowestGround) - kGroundGap;
    v.fogDensity = sheltered(v.eye, v.shelters) ? 0.0f : kFogAtFarClip / std::max(v.farClip, 1.0f);
    if (!v.hasCamera) {
        // Nothing but the sky is drawn: there is no view to order for.
        v.items.insert(v.items.end(), transparent.begin(), transparent.end());
        return v;
    }
    // Shelters may come after the meshes in scene order, so the items are sorted out here.
    if (enclosure) {
        v.enclosed = true;
        std::erase_if(v.items, [&](const DrawItem& i) { return outsideBox(*enclosure, i); });
        std::erase_if(transparent, [&](const DrawItem& i) { return outsideBox(*enclosure, i); });
    }
    const ViewFrustum frustum(v.projection * v.view);
    cullAndOrder(v.items, frustum, v.view, false);
    cullAndOrder(transparent, frustum, v.view, true);
    v.items.insert(v.items.end(), transparent.begin(), transparent.end());
    selectLocalLights(v.lights, frustum, v.eye);
    return v;
}

}  // namespace eng
