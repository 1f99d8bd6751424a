#pragma once
// Vertex data of the built-in meshes (see `Primitive`), as triangles with normals, ready to
// upload. Internal to the engine, uploaded by the window's GL renderer; pure data, tested
// without a display.

#include "engine/render/scene_view.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;  ///< unit length, pointing out of the solid
};

/// How finely the round primitives (sphere, cylinder) are divided. A mesh small on screen
/// needs fewer facets: its outline stays within about a pixel of the full mesh's, and a
/// software rasteriser shades whole blocks of pixels for every tiny triangle it draws.
enum class MeshDetail { Full, Medium, Low };
inline constexpr int kMeshDetails = 3;

/// Triangle list (three vertices a triangle) of `primitive` at `detail` (boxes and planes
/// are the same at every detail).
std::vector<MeshVertex> primitiveTriangles(Primitive primitive, MeshDetail detail = MeshDetail::Full);

/// The detail for a mesh whose bounding sphere covers `radiusPixels` on screen.
MeshDetail meshDetailFor(float radiusPixels);

/// Which faces of `item` a renderer may skip. A closed solid (box, sphere, cylinder) seen from
/// outside its bounding sphere shows only the faces that point to the eye; a plane, a solid
/// the eye is inside of and a see-through one show their back faces too.
enum class FaceCulling { None, CullClockwise, CullCounterClockwise };
FaceCulling faceCullingFor(const SceneView& view, const DrawItem& item);

/// The radius in pixels `item`'s bounding sphere covers in `view` drawn `viewportHeight`
/// pixels high; very large when the eye is inside the sphere.
float screenRadiusPixels(const SceneView& view, const DrawItem& item, float viewportHeight);

}  // namespace eng
