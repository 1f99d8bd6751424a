/*
 * Builds triangle geometry for simple solids and appends it to a mesh, so many shapes can share
 * one. Boxes, lathes and extrusions emit their corners through Mesh::vertex and their faces
 * through Mesh::triangle; tubes, spheres and pipes are made out of lathes. The mesh's placement is
 * shared state: it is applied as each vertex is added, so it must not change between a shape's
 * first vertex and its last triangle, and changing it later moves nothing already added. Shapes
 * pass an outward direction with each triangle, which settles the winding.
 */
#include "tools/modelgen/parts.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace modelgen {

// The inverse transpose keeps normals square to their surface under uneven scaling: with X
// doubled, (1, 1, 0) turns towards (0.5, 1, 0). The placement must be invertible, so no axis may
// be scaled to zero.
std::uint32_t Mesh::vertex(glm::vec3 position, glm::vec3 normal) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
    vertices.push_back({glm::vec3(place * glm::vec4(position, 1.0f)), glm::normalize(normalMatrix * normal)});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void Mesh::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outside) {
    const glm::vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    const glm::vec3 n = glm::cross(pb - pa, pc - pa);
    // Triangles without area, such as those where a lathe closes on its axis, are dropped here;
    // callers need not avoid them.
    if (glm::dot(n, n) < 1e-14f) return;
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
    // The positions are already placed but the outward direction is not, so it is converted first.
    // Comparing after placement also keeps the winding right when the placement mirrors.
    if (glm::dot(n, normalMatrix * outside) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

namespace {

constexpr float kTurn = glm::two_pi<float>();
constexpr float kSmallestBevel = 0.035f;

}  // namespace

void box(Mesh& m, glm::vec3 center, glm::vec3 size, float bevel) {
    const glm::vec3 h = size * 0.5f;
    // The limit of 0.49 keeps opposite bevels from meeting. A box 0.04 thick can have at most
    // 0.0196, which the next test then turns into sharp edges.
    bevel = std::clamp(bevel, 0.0f, 0.49f * std::min({size.x, size.y, size.z}));
    // A rounding under this shows on no pixel at the distances the game is seen from, yet
    // would cost nine times the triangles of a sharp box.
    if (bevel < kSmallestBevel) bevel = 0.0f;
    const glm::vec3 inner = h - glm::vec3(bevel);
    // Each face is a grid over its two in-plane axes, with lines where the bevel starts;
    // points of the grid beyond the inner box are pushed onto the rounded edge.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {1.0f, -1.0f}) {
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            auto lines = [&](int a) {
                std::vector<float> t{-h[a]};
                // A sharp face has 2 lines each way and 2 triangles; a bevelled one has 4 lines
                // each way, so 9 cells and 18 triangles.
                if (bevel > 0.0f) t.insert(t.end(), {-inner[a], inner[a]});
                t.push_back(h[a]);
                return t;
            };
            const std::vector<float> us = lines(ua), vs = lines(va);
            glm::vec3 n(0.0f);
            n[axis] = side;
            std::vector<std::uint32_t> grid;
            for (float v : vs)
                for (float u : us) {
                    glm::vec3 p(0.0f);
                    p[axis] = side * h[axis];
                    p[ua] = u;
                    p[va] = v;
                    // The nearest point of the inner box is the centre of the rounding. With half
                    // size 1 and bevel 0.1, the corner (1, 1, 1) gives 0.9 on each axis and ends
                    // up at about 0.958; points on the flat middle stay where they are.
                    const glm::vec3 q = glm::clamp(p, -inner, inner);
                    const glm::vec3 d = p - q;
                    const float len = glm::length(d);
                    const glm::vec3 normal = len > 1e-6f && bevel > 0.0f ? d / len : n;
                    const glm::vec3 pos = bevel > 0.0f ? q + normal * bevel : p;
                    grid.push_back(m.vertex(center + pos, normal));
                }
            const size_t nu = us.size();
            for (size_t j = 0; j + 1 < vs.size(); ++j)
                for (size_t i = 0; i + 1 < nu; ++i) {
                    const std::uint32_t a = grid[j * nu + i], b = grid[j * nu + i + 1],
                                        c = grid[(j + 1) * nu + i + 1], d = grid[(j + 1) * nu + i];
                    m.triangle(a, b, c, n);
                    m.triangle(a, c, d, n);
                }
        }
}

// Profile points are (radius, height), turned about the Y axis through the base. The profile is
// not closed for the caller: it must reach radius 0 or repeat its first point.
void lathe(Mesh& m, glm::vec3 base, const std::vector<glm::vec2>& profile, int segments, bool smooth) {
    if (profile.size() < 2) return;
    // The outward normal of each profile step, in (radius, height).
    std::vector<glm::vec2> stepNormal;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 t = profile[i + 1] - profile[i];
        // The step is turned a quarter clockwise, so going up, (0, 1), faces outwards as (1, 0).
        // The profile must therefore climb along its outer side.
        stepNormal.push_back(glm::length(t) > 1e-6f ? glm::normalize(glm::vec2(t.y, -t.x)) : glm::vec2(1, 0));
    }
    auto ring = [&](glm::vec2 rp, glm::vec2 n2) {
        std::vector<std::uint32_t> out;
        // One vertex more than there are segments: the last lies on the first, so a band can use s
        // + 1 without wrapping round.
        for (int s = 0; s <= segments; ++s) {
            const float a = kTurn * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            out.push_back(m.vertex(base + dir * rp.x + glm::vec3(0, rp.y, 0),
                                   glm::normalize(dir * n2.x + glm::vec3(0, n2.y, 0))));
        }
        return out;
    };
    auto band = [&](const std::vector<std::uint32_t>& lo, const std::vector<std::uint32_t>& hi,
                    glm::vec2 n2) {
        for (int s = 0; s < segments; ++s) {
            const float a = kTurn * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            const glm::vec3 outside = dir * n2.x + glm::vec3(0, n2.y, 0);
            const auto i = static_cast<size_t>(s);
            m.triangle(lo[i], lo[i + 1], hi[i + 1], outside);
            m.triangle(lo[i], hi[i + 1], hi[i], outside);
        }
    };
    if (smooth) {
        std::vector<std::vector<std::uint32_t>> rings;
        for (size_t i = 0; i < profile.size(); ++i) {
            // An end point takes the normal of its one step, an inner point the sum of its two:
            // (1, 0) and (0, 1) give (0.707, 0.707) once normalised.
            glm::vec2 n = i == 0                    ? stepNormal[0]
                          : i + 1 == profile.size() ? stepNormal.back()
                                                    : stepNormal[i - 1] + stepNormal[i];
            // On the axis the whole ring is one spot, so its normal is vertical: down for the
            // first point, up for a later one.
            if (profile[i].x <= 1e-6f) n = i == 0 ? glm::vec2(0, -1) : glm::vec2(0, 1);
            rings.push_back(ring(profile[i], glm::length(n) > 1e-6f ? glm::normalize(n) : glm::vec2(1, 0)));
        }
        for (size_t i = 0; i + 1 < profile.size(); ++i) band(rings[i], rings[i + 1], stepNormal[i]);
    } else {
        // Each step makes two rings of its own, so neighbouring steps share no vertices and the
        // edge between them stays hard.
        for (size_t i = 0; i + 1 < profile.size(); ++i)
            band(ring(profile[i], stepNormal[i]), ring(profile[i + 1], stepNormal[i]), stepNormal[i]);
    }
}

namespace {

/// Placement that takes the Y axis onto the direction from `a` to `b`, with `a` at the origin.
glm::mat4 alongAxis(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 y = glm::normalize(b - a);
    // The helper must not be parallel to the axis or the cross product vanishes, so a nearly
    // upright axis uses X instead.
    const glm::vec3 helper = std::abs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 x = glm::normalize(glm::cross(helper, y));
    const glm::vec3 z = glm::cross(x, y);
    glm::mat4 out(1.0f);
    out[0] = glm::vec4(x, 0);
    out[1] = glm::vec4(y, 0);
    out[2] = glm::vec4(z, 0);
    out[3] = glm::vec4(a, 1);
    return out;
}

}  // namespace

void tube(Mesh& m, glm::vec3 a, glm::vec3 b, float radius, int segments) {
    const float length = glm::distance(a, b);
    if (length < 1e-5f) return;
    const glm::mat4 saved = m.place;
    // The tube is built upright from the origin, laid along a to b, and only then given the mesh's
    // own placement, which is put back afterwards.
    m.place = saved * alongAxis(a, b);
    lathe(m, {0, 0, 0}, {{0, 0}, {radius, 0}, {radius, length}, {0, length}}, segments);
    m.place = saved;
}

void sphere(Mesh& m, glm::vec3 center, float radius, int segments) {
    std::vector<glm::vec2> profile;
    // At least two bands, so that there is a ring between the poles. Six segments give three
    // bands, with rings at -90, -30, 30 and 90 degrees.
    const int rings = std::max(2, segments / 2);
    for (int i = 0; i <= rings; ++i) {
        const float a = glm::pi<float>() * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    // Rounding leaves the cosine slightly off zero at the poles; an exact zero closes them.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    lathe(m, center, profile, segments, true);
}

void pipe(Mesh& m, const std::vector<glm::vec3>& points, float radius, int segments) {
    for (size_t i = 0; i + 1 < points.size(); ++i) tube(m, points[i], points[i + 1], radius, segments);
    // Balls of the pipe's radius fill the gaps at the bends; the two ends stay flat.
    for (size_t i = 1; i + 1 < points.size(); ++i) sphere(m, points[i], radius, segments);
}

namespace {

/// An outline in the plane of axes (u, v) extruded along axis w from w0 to w1.
void extrude(Mesh& m, const std::vector<glm::vec2>& outline, int u, int v, int w, float w0, float w1) {
    if (outline.size() < 3) return;
    auto point = [&](glm::vec2 p, float along) {
        glm::vec3 out(0.0f);
        out[u] = p.x;
        out[v] = p.y;
        out[w] = along;
        return out;
    };
    // The mean of the corners tells which side of an edge is outside, so the outline may run
    // either way round. This and the fan of the caps suit convex outlines.
    glm::vec2 centre(0.0f);
    for (glm::vec2 p : outline) centre += p;
    centre /= static_cast<float>(outline.size());
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        const glm::vec2 edge = q - p;
        glm::vec2 n2(edge.y, -edge.x);
        if (glm::dot(n2, (p + q) * 0.5f - centre) < 0.0f) n2 = -n2;
        // A repeated corner makes an edge without length, which has no normal to give.
        if (glm::length(n2) < 1e-6f) continue;
        n2 = glm::normalize(n2);
        const glm::vec3 n = point(n2, 0.0f);
        const std::uint32_t a = m.vertex(point(p, w0), n), b = m.vertex(point(q, w0), n),
                            c = m.vertex(point(q, w1), n), d = m.vertex(point(p, w1), n);
        m.triangle(a, b, c, n);
        m.triangle(a, c, d, n);
    }
    for (float along : {w0, w1}) {
        glm::vec3 n(0.0f);
        // Each cap faces away from the other even when w0 is the larger: from 2 to 0, the cap at 2
        // faces the positive way.
        n[w] = along == w0 ? (w0 < w1 ? -1.0f : 1.0f) : (w0 < w1 ? 1.0f : -1.0f);
        std::vector<std::uint32_t> cap;
        cap.reserve(outline.size());
        for (glm::vec2 p : outline) cap.push_back(m.vertex(point(p, along), n));
        for (size_t i = 1; i + 1 < cap.size(); ++i) m.triangle(cap[0], cap[i], cap[i + 1], n);
    }
}

}  // namespace

void extrudeX(Mesh& m, const std::vector<glm::vec2>& outlineZY, float x0, float x1) {
    // The outline's first coordinate goes to Z and its second to Y. The order of the axes cannot
    // turn faces inside out, as Mesh::triangle picks the winding.
    extrude(m, outlineZY, 2, 1, 0, x0, x1);
}

void extrudeZ(Mesh& m, const std::vector<glm::vec2>& outlineXY, float z0, float z1) {
    extrude(m, outlineXY, 0, 1, 2, z0, z1);
}

void extrudeY(Mesh& m, const std::vector<glm::vec2>& outlineXZ, float y0, float y1) {
    extrude(m, outlineXZ, 0, 2, 1, y0, y1);
}

glm::mat4 at(glm::vec3 position, float yawDegrees) {
    // A shape is turned about its own origin first and then moved; a yaw of 90 degrees takes +Z to
    // +X.
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees), {0, 1, 0});
}

glm::mat4 turned(glm::vec3 position, glm::vec3 eulerDegrees) {
    // The matrices apply from last to first: a point is turned about Z, then X, then Y, and moved
    // at the end.
    glm::mat4 out = glm::translate(glm::mat4(1.0f), position);
    out = glm::rotate(out, glm::radians(eulerDegrees.y), {0, 1, 0});
    out = glm::rotate(out, glm::radians(eulerDegrees.x), {1, 0, 0});
    return glm::rotate(out, glm::radians(eulerDegrees.z), {0, 0, 1});
}

}  // namespace modelgen
