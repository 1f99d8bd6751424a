#pragma once
// What the GL renderer draws this frame, read from the render model without touching
// OpenGL: the rendering camera's matrices, the shining lights that can reach the view, the
// ambient light, one item per mesh renderer that can show, in drawing order, and the playing
// particle effects. Internal to the engine, read by the window's GL renderer; tested
// without a display.

#include "engine/render/particle_emitters.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace eng {

class Engine;

/// The built-in meshes; a mesh name the renderer does not know is drawn as a box.
/// Sizes follow the usual unit primitives: box 1 m cube, sphere 1 m across, cylinder 1 m
/// across and 2 m tall, plane 1 m square in XZ facing +Y; all centred on the origin.
enum class Primitive { Box, Sphere, Cylinder, Plane };
Primitive primitiveFor(const std::string& meshName);

struct ModelShape;

struct DrawItem {
    Primitive primitive = Primitive::Box;
    /// A model's shape drawn instead of the primitive; null for none. The asset library
    /// keeps it alive while its model is cached.
    const ModelShape* shape = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};  ///< the rendered material's colour; white without a material
    /// The rendered material's main texture ("" for none) and its offset in texture widths.
    std::string texture;
    glm::vec2 textureOffset{0.0f};
    /// Whether the model's materials give off their light (MeshRenderer::lampsLit).
    bool lampsLit = true;
    /// World-space sphere holding the whole mesh (metres).
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

struct LightItem {
    enum class Kind { Directional, Point, Spot } kind = Kind::Directional;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< the light's forward axis (unit)
    glm::vec3 color{1.0f};                  ///< colour times intensity
    float range = 10.0f;                    ///< metres (point and spot)
    float cosHalfAngle = -1.0f;             ///< spot cone; -1 for the others
};

/// Point and spot lights the renderer shades with at most; the nearest to the eye are kept.
inline constexpr int kMaxLocalLights = 8;

/// False when `light` (a point or spot light) lights no point of the sphere at `center` with
/// `radius`: the sphere lies beyond its range, or outside a spot's cone. A renderer leaves
/// such lights out of a mesh's shading, which then looks the same at less cost per pixel.
/// Directional lights reach everything.
bool lightReaches(const LightItem& light, const glm::vec3& center, float radius);

/// The world-space box, along the world's axes, that holds an item's whole mesh.
struct ItemBounds {
    glm::vec3 lo{0.0f}, hi{0.0f};
};
ItemBounds worldBounds(const DrawItem& item);

/// Fog reaching this share of its colour at the far clip: 1 - e^-kFogAtFarClip.
inline constexpr float kFogAtFarClip = 1.1f;

struct SceneView {
    bool hasCamera = false;  ///< false: nothing but the sky is drawn
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    float farClip = 1000.0f;
    /// Distance fog per metre: about two thirds at the far clip, so distant things fade into
    /// the sky's horizon rather than pop. None while the eye is under a rain shelter (in a
    /// hall), where there is no sky to fade into: its far walls would read as a pale band.
    float fogDensity = kFogAtFarClip / 1000.0f;
    glm::vec3 ambient{0.0f};
    /// Directional lights in scene order, then at most kMaxLocalLights point and spot lights
    /// whose range reaches into the view, nearest to the eye first.
    std::vector<LightItem> lights;
    /// Items that reach into the view volume (near to far clip). Opaque items first, nearest
    /// first so the depth test spares the shading of what they hide; then those with alpha
    /// below 1, farthest first so each blends over what lies behind it.
    std::vector<DrawItem> items;
    /// Height of the backdrop ground plane: just under the lowest mesh, never far below 0.
    float groundY = 0.0f;
    /// Playing particle effects, in scene order (drawn after the meshes).
    std::vector<EmitterItem> emitters;
    /// Live rain shelters, each as the matrix from world space into its unit box.
    std::vector<glm::mat4> shelters;
    /// The eye is inside an enclosed shelter (RainShelter::enclosed): items wholly outside it
    /// are already left out, and the sky and the backdrop ground cannot show.
    bool enclosed = false;
};

/// Reads the view of `engine` for a viewport of `aspect` (width / height). Mesh renderers
/// and lights count when enabled and active in hierarchy; the camera is `Camera::rendering`.
/// World space is left-handed (+Z forward, +Y up), so the projection is too.
SceneView buildSceneView(const Engine& engine, float aspect);

}  // namespace eng
