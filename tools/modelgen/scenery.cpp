// Scenery: trees of several kinds (a trunk and layered foliage), buildings, a shed, the
// filling station, street lights, fences, guard rails and the hills on the horizon. Buildings keep their own
// wall colours (material "Wall"), whatever material draws them.

#include "tools/modelgen/catalogue.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace modelgen {

namespace {

void trunk(Mesh& bark, float height, float radius) {
    lathe(bark, {0, 0, 0}, {{radius * 1.4f, 0}, {radius, 0.4f}, {radius * 0.7f, height}, {0, height + 0.05f}},
          10, true);
}

/// A blob of foliage: a lathed, slightly flattened round shape.
void crown(Mesh& leaves, glm::vec3 center, float radius, float squash) {
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= 6; ++i) {
        const float a = 3.14159f * (static_cast<float>(i) / 6.0f - 0.5f);
        profile.push_back(
            {radius * std::cos(a) * (i == 0 || i == 6 ? 0.0f : 1.0f), radius * squash * std::sin(a)});
    }
    lathe(leaves, center, profile, 10, true);
}

/// A tree is two materials, two draws: as many as the trunk and crown it replaces.
void treeMaterials(ModelDocument& doc, glm::vec4 bark, glm::vec4 leaves) {
    doc.material("Bark", bark, 0.95f);
    doc.material("Leaves", leaves, 0.9f);
}

// The tree prefab's crown (its collider) is a 4 m ball 5.5 m up: each kind fills about that.
std::string broadleaf() {
    ModelDocument doc("Tree");
    treeMaterials(doc, {0.36f, 0.25f, 0.16f, 1}, {0.2f, 0.42f, 0.15f, 1});
    Node& n = doc.root();
    trunk(n["Bark"], 5.0f, 0.3f);
    lathe(n["Bark"], {0, 3.2f, 0}, {{0.12f, 0}, {0.05f, 1.4f}}, 6);
    crown(n["Leaves"], {0, 5.0f, 0}, 2.1f, 0.75f);
    crown(n["Leaves"], {0.9f, 5.9f, 0.4f}, 1.4f, 0.8f);
    crown(n["Leaves"], {-0.8f, 5.7f, -0.6f}, 1.3f, 0.8f);
    crown(n["Leaves"], {0.1f, 6.6f, -0.1f}, 1.2f, 0.8f);
    return doc.glb();
}

std::string pine() {
    ModelDocument doc("Tree");
    treeMaterials(doc, {0.33f, 0.22f, 0.14f, 1}, {0.1f, 0.3f, 0.15f, 1});
    Node& n = doc.root();
    trunk(n["Bark"], 4.0f, 0.25f);
    // Layers of foliage, each a cone smaller and higher than the one below.
    for (int i = 0; i < 4; ++i) {
        const float f = static_cast<float>(i);
        const float y = 2.0f + f * 1.25f, r = 2.3f - f * 0.45f;
        lathe(n["Leaves"], {0, y, 0}, {{0, 0}, {r, 0.2f}, {r * 0.85f, 0.45f}, {0, 2.2f - f * 0.15f}}, 10,
              true);
    }
    return doc.glb();
}

std::string birch() {
    ModelDocument doc("Tree");
    treeMaterials(doc, {0.88f, 0.86f, 0.8f, 1}, {0.38f, 0.55f, 0.2f, 1});
    Node& n = doc.root();
    trunk(n["Bark"], 6.0f, 0.2f);
    for (int i = 0; i < 6; ++i) {
        const float y = 0.8f + 0.75f * static_cast<float>(i);
        box(n["Leaves"], {0.17f * (i % 2 ? 1.0f : -1.0f), y, 0.08f}, {0.06f, 0.05f, 0.16f});
    }
    crown(n["Leaves"], {0, 5.6f, 0}, 1.6f, 1.35f);
    crown(n["Leaves"], {0.5f, 6.3f, 0.3f}, 1.1f, 1.2f);
    return doc.glb();
}

/// A building of `floors` with windows on every side, a door and a parapet.
std::string building(int floors, float width, float depth, glm::vec4 wall) {
    ModelDocument doc("Building");
    commonMaterials(doc);
    doc.material("Wall", wall, 0.9f);
    doc.material("Window", {0.35f, 0.45f, 0.55f, 1}, 0.1f);
    doc.material("Trim", {0.85f, 0.84f, 0.8f, 1}, 0.7f);
    Node& n = doc.root();
    const float height = 3.2f * static_cast<float>(floors) + 0.6f;
    box(n["Wall"], {0, height * 0.5f, 0}, {width, height, depth}, 0.05f);
    box(n["Trim"], {0, height + 0.2f, 0}, {width + 0.2f, 0.4f, depth + 0.2f}, 0.05f);
    for (int f = 0; f < floors; ++f) {
        const float y = 1.9f + 3.2f * static_cast<float>(f);
        for (float x = -width * 0.5f + 1.5f; x < width * 0.5f - 1.0f; x += 2.5f)
            for (float side : {-1.0f, 1.0f}) {
                box(n["Window"], {x, y, side * (depth * 0.5f + 0.02f)}, {1.3f, 1.5f, 0.05f});
                box(n["Trim"], {x, y - 0.82f, side * (depth * 0.5f + 0.06f)}, {1.5f, 0.12f, 0.12f});
            }
        for (float z = -depth * 0.5f + 1.5f; z < depth * 0.5f - 1.0f; z += 2.5f)
            for (float side : {-1.0f, 1.0f})
                box(n["Window"], {side * (width * 0.5f + 0.02f), y, z}, {0.05f, 1.5f, 1.3f});
    }
    box(n["Dark"], {0, 1.1f, depth * 0.5f + 0.03f}, {1.4f, 2.2f, 0.06f});
    return doc.glb();
}

/// A shed with a pitched roof, a roller door and a side window.
std::string shed() {
    ModelDocument doc("Shed");
    commonMaterials(doc);
    doc.material("Wall", {0.62f, 0.3f, 0.22f, 1}, 0.9f);
    doc.material("Roof", {0.35f, 0.37f, 0.4f, 1}, 0.6f, 0.4f);
    Node& n = doc.root();
    box(n["Wall"], {0, 1.6f, 0}, {6.0f, 3.2f, 8.0f}, 0.04f);
    extrudeX(n["Roof"], {{-4.3f, 3.1f}, {4.3f, 3.1f}, {0, 4.6f}}, -3.3f, 3.3f);
    box(n["Steel"], {0, 1.4f, 4.02f}, {3.2f, 2.8f, 0.06f});
    for (float y = 0.3f; y < 2.8f; y += 0.25f) box(n["Dark"], {0, y, 4.06f}, {3.2f, 0.03f, 0.02f});
    box(n["Glass"], {3.02f, 1.9f, -1.5f}, {0.05f, 0.9f, 1.4f});
    return doc.glb();
}

/// The filling station: a canopy on posts over two pump islands and the shop behind.
std::string fillingStation() {
    ModelDocument doc("FillingStation");
    commonMaterials(doc);
    doc.material("Wall", {0.9f, 0.9f, 0.88f, 1}, 0.7f);
    doc.material("Brand", {0.1f, 0.5f, 0.25f, 1}, 0.4f);
    Node& n = doc.root();
    box(n["Wall"], {0, 5.4f, 0}, {14.0f, 0.6f, 9.0f}, 0.1f);
    box(n["Brand"], {0, 5.4f, 0}, {14.05f, 0.3f, 9.05f});
    for (float x : {-5.5f, 5.5f})
        for (float z : {-3.0f, 3.0f}) box(n["Steel"], {x, 2.55f, z}, {0.4f, 5.1f, 0.4f}, 0.05f);
    for (float x : {-3.0f, 3.0f}) {
        box(n["Steel"], {x, 0.1f, 0}, {1.4f, 0.2f, 5.0f}, 0.05f);
        for (float z : {-1.5f, 1.5f}) {
            box(n["Wall"], {x, 1.0f, z}, {0.8f, 1.8f, 0.6f}, 0.08f);
            box(n["Brand"], {x, 1.6f, z}, {0.82f, 0.3f, 0.62f});
            box(n["Dark"], {x, 1.15f, z + 0.31f}, {0.5f, 0.3f, 0.02f});
            pipe(n["Rubber"], {{x + 0.42f, 1.3f, z}, {x + 0.55f, 0.9f, z}, {x + 0.45f, 0.7f, z}}, 0.03f, 6);
        }
    }
    // The shop: walls, shop window and door, a sign on the roof.
    box(n["Wall"], {0, 1.7f, -9.0f}, {10.0f, 3.4f, 5.0f}, 0.06f);
    box(n["Glass"], {-1.5f, 1.6f, -6.47f}, {5.0f, 2.0f, 0.05f});
    box(n["Glass"], {2.8f, 1.2f, -6.47f}, {1.2f, 2.4f, 0.05f});
    box(n["Brand"], {0, 3.7f, -6.8f}, {6.0f, 0.8f, 0.2f}, 0.05f);
    return doc.glb();
}

std::string streetLight() {
    ModelDocument doc("StreetLight");
    commonMaterials(doc);
    Node& n = doc.root();
    lathe(n["Steel"], {0, 0, 0}, {{0.22f, 0}, {0.22f, 0.4f}, {0.12f, 0.5f}, {0.09f, 7.5f}, {0, 7.5f}}, 10);
    pipe(n["Steel"], {{0, 7.3f, 0}, {0, 7.8f, 0.4f}, {0, 7.9f, 1.8f}}, 0.06f, 8);
    box(n["Steel"], {0, 7.85f, 2.0f}, {0.4f, 0.16f, 0.8f}, 0.05f);
    box(n["HeadLamp"], {0, 7.76f, 2.0f}, {0.3f, 0.03f, 0.6f});
    return doc.glb();
}

/// A 4 m length of fence: posts, two rails, boards between them.
std::string fence() {
    ModelDocument doc("Fence");
    commonMaterials(doc);
    Node& n = doc.root();
    for (float x : {-2.0f, 2.0f}) box(n["Wood"], {x, 0.6f, 0}, {0.14f, 1.2f, 0.14f}, 0.02f);
    for (float y : {0.35f, 0.95f}) box(n["Wood"], {0, y, 0.08f}, {4.0f, 0.1f, 0.04f});
    for (float x = -1.8f; x <= 1.81f; x += 0.3f) box(n["Wood"], {x, 0.55f, 0.11f}, {0.16f, 1.05f, 0.02f});
    return doc.glb();
}

/// A 4 m length of guard rail: a W-shaped beam on two posts.
std::string guardRail() {
    ModelDocument doc("GuardRail");
    commonMaterials(doc);
    Node& n = doc.root();
    for (float x : {-1.9f, 1.9f}) box(n["Steel"], {x, 0.4f, -0.1f}, {0.1f, 0.8f, 0.15f});
    extrudeX(n["Steel"], {{0.0f, 0.5f}, {0.08f, 0.55f}, {0.08f, 0.7f}, {0.0f, 0.75f}}, -2.0f, 2.0f);
    extrudeX(n["Steel"], {{0.0f, 0.75f}, {0.08f, 0.8f}, {0.08f, 0.95f}, {0.0f, 1.0f}}, -2.0f, 2.0f);
    return doc.glb();
}

/// Height of the hill at (x, z) of its unit footprint (a disc 1 across): a mound that falls
/// smoothly to its rim, its top off the middle, with a shoulder and a saddle so it rolls
/// rather than swells; 1 at most.
float hillHeight(float x, float z) {
    const float t = std::min(1.0f, 2.0f * std::sqrt(x * x + z * z));
    const float a = std::atan2(z, x);
    const float mound = 0.5f + 0.5f * std::cos(3.14159f * t);
    const float roll = 1.0f + t * (0.22f * std::sin(2.0f * a + 1.3f) + 0.12f * std::cos(3.0f * a)) -
                       0.35f * std::exp(-30.0f * ((x - 0.12f) * (x - 0.12f) + (z + 0.1f) * (z + 0.1f)));
    return mound * roll / 1.05f;
}

/// A low rolling hill filling its object's unit box (a footprint 1 across, 1 high, its foot on
/// the origin), drawn in "Paint" so it takes the ground's grass; its rim dips a little below
/// the ground, so no seam shows where it meets the land.
std::string hill() {
    ModelDocument doc("Hill");
    commonMaterials(doc, {0.3f, 0.5f, 0.2f, 1});
    Mesh& m = doc.root()["Paint"];
    constexpr int rings = 14, segments = 36;
    constexpr float dip = 0.02f, step = 0.004f;
    auto point = [&](float x, float z) { return glm::vec3(x, hillHeight(x, z) * (1.0f + dip) - dip, z); };
    auto normal = [&](float x, float z) {
        const glm::vec3 dx = point(x + step, z) - point(x - step, z);
        const glm::vec3 dz = point(x, z + step) - point(x, z - step);
        return glm::normalize(glm::cross(dz, dx));
    };
    const std::uint32_t top = m.vertex(point(0, 0), {0, 1, 0});
    std::vector<std::vector<std::uint32_t>> ring;
    for (int r = 1; r <= rings; ++r) {
        std::vector<std::uint32_t> row;
        const float radius = 0.5f * static_cast<float>(r) / rings;
        for (int s = 0; s < segments; ++s) {
            const float a = 6.28318f * static_cast<float>(s) / segments;
            const float x = radius * std::cos(a), z = radius * std::sin(a);
            row.push_back(m.vertex(point(x, z), normal(x, z)));
        }
        ring.push_back(row);
    }
    const glm::vec3 up(0, 1, 0);
    for (int s = 0; s < segments; ++s) m.triangle(top, ring[0][s], ring[0][(s + 1) % segments], up);
    for (size_t r = 0; r + 1 < ring.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const int t = (s + 1) % segments;
            m.triangle(ring[r][s], ring[r + 1][s], ring[r + 1][t], up);
            m.triangle(ring[r][s], ring[r + 1][t], ring[r][t], up);
        }
    return doc.glb();
}

}  // namespace

void addScenery(std::map<std::string, std::string>& out) {
    out["tree_broadleaf.glb"] = broadleaf();
    out["tree_pine.glb"] = pine();
    out["tree_birch.glb"] = birch();
    out["building_office.glb"] = building(3, 14.0f, 10.0f, {0.72f, 0.66f, 0.58f, 1});
    out["building_house.glb"] = building(1, 9.0f, 8.0f, {0.85f, 0.8f, 0.7f, 1});
    out["shed.glb"] = shed();
    out["filling_station.glb"] = fillingStation();
    out["street_light.glb"] = streetLight();
    out["fence.glb"] = fence();
    out["guard_rail.glb"] = guardRail();
    out["hill.glb"] = hill();
}

}  // namespace modelgen
