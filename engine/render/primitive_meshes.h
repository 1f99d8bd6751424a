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

/// Triangle list (three vertices a triangle) of `primitive`.
std::vector<MeshVertex> primitiveTriangles(Primitive primitive);

}  // namespace eng
