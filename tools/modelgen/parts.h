#pragma once
// Parametric parts the game's models are made of, added to a triangle mesh in metres:
// bevelled boxes, rounded tubes, lathed shapes and extrusions. Every triangle winds
// counter-clockwise seen from outside, as glTF and the engine's face culling expect.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace modelgen {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

/// Triangles of one material. `place` moves every part added afterwards.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::mat4 place{1.0f};

    std::uint32_t vertex(glm::vec3 position, glm::vec3 normal);
    /// A triangle of three vertices turned so that it faces along `outside`; dropped when
    /// it has no area.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outside);
    bool empty() const { return indices.empty(); }
};

/// A box centred on `center` with edges rounded over `bevel` metres (0, or under 3.5 cm:
/// sharp).
void box(Mesh& m, glm::vec3 center, glm::vec3 size, float bevel = 0.0f);
/// A solid of revolution about the Y axis through `base`: `profile` runs from bottom to
/// top as (radius, height) pairs; a radius of 0 closes the shape there. `smooth` shades
/// across profile corners (domes, foliage); otherwise each profile step is its own band.
void lathe(Mesh& m, glm::vec3 base, const std::vector<glm::vec2>& profile, int segments, bool smooth = false);
/// A capped round tube from `a` to `b`.
void tube(Mesh& m, glm::vec3 a, glm::vec3 b, float radius, int segments = 12);
/// A tube along `points` with round joints, as bent pipe and bars.
void pipe(Mesh& m, const std::vector<glm::vec3>& points, float radius, int segments = 10);
void sphere(Mesh& m, glm::vec3 center, float radius, int segments = 12);
/// A convex outline in the YZ plane (y up, z forward), extruded across X from x0 to x1:
/// side profiles of cabs, bonnets and roofs.
void extrudeX(Mesh& m, const std::vector<glm::vec2>& outlineZY, float x0, float x1);
/// A convex outline in the XY plane extruded along Z from z0 to z1: signs, boards, arrows.
void extrudeZ(Mesh& m, const std::vector<glm::vec2>& outlineXY, float z0, float z1);

/// A convex outline in the XZ plane extruded up from y0 to y1: flat arrows, plates.
void extrudeY(Mesh& m, const std::vector<glm::vec2>& outlineXZ, float y0, float y1);

/// Placement helpers for Mesh::place.
glm::mat4 at(glm::vec3 position, float yawDegrees = 0.0f);
glm::mat4 turned(glm::vec3 position, glm::vec3 eulerDegrees);

}  // namespace modelgen
