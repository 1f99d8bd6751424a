// Things in the world are drawn from models; a bare box, sphere or cylinder primitive only draws
// a surface: the ground, a road and its markings, a wall or a roof, painted by its material.
// Every scene, prefab and level file is read, and each mesh renderer that draws no model must
// be a flat primitive (a box or a plane) carrying one of the surface materials below, so a prop
// or a vehicle made of primitives (a tree of a cylinder and a ball, a trailer of one box) cannot
// come back unnoticed, nor land made of a scaled ball.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

/// The primitives a surface may be drawn from: flat faces. A scaled sphere or cylinder is never
/// a surface, whatever it is painted with.
const std::set<std::string>& surfaceMeshes() {
    static const std::set<std::string> all = {"box", "plane"};
    return all;
}

/// The materials a primitive may draw with: grounds, roads, lanes and their corners, painted
/// markings, and the walls, barriers and roofs that close a level in.
const std::set<std::string>& surfaceMaterials() {
    static const std::set<std::string> all = {
        "level_grass",       "level_gravel",    "level_concrete",         "level_road",
        "level_road_corner", "level_yard_lane", "level_yard_lane_corner", "level_bay_marking",
        "level_checker",     "level_wall",      "level_guard_rail",       "level_guard_rail_stripe",
        "level_hall_wall",   "level_hall_roof",
    };
    return all;
}

struct PrimitiveUse {
    std::string where;  ///< "content/...json: /Object/Child"
    std::string mesh;
    std::string material;
};

/// Every mesh renderer below `node` that draws a primitive rather than a model. `path` is the
/// object path so far.
void collectPrimitives(const json& node, const std::string& file, const std::string& path,
                       std::vector<PrimitiveUse>& out) {
    if (node.is_array()) {
        for (const json& item : node) collectPrimitives(item, file, path, out);
        return;
    }
    if (!node.is_object()) return;
    const std::string here = node.contains("name") && node["name"].is_string()
                                 ? path + "/" + node["name"].get<std::string>()
                                 : path;
    if (node.value("type", "") == "MeshRenderer" && node.value("model", "").empty())
        // A mesh renderer without a mesh field draws the engine's default, a box.
        out.push_back({file + ": " + path, node.value("mesh", "box"), node.value("material", "")});
    for (const auto& [key, value] : node.items())
        if (value.is_structured()) collectPrimitives(value, file, here, out);
}

std::vector<PrimitiveUse> primitivesIn(const fs::path& content) {
    std::vector<PrimitiveUse> out;
    for (const char* folder : {"scenes", "prefabs", "levels"})
        for (const auto& entry : fs::recursive_directory_iterator(content / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const std::string label = "content/" + fs::relative(entry.path(), content).string();
            json document;
            try {
                document = json::parse(in);
            } catch (const json::exception& e) {
                ADD_FAILURE() << label << ": " << e.what();
                continue;
            }
            collectPrimitives(document, label, "", out);
        }
    return out;
}

TEST(PrimitiveSurfaces, FindsPrimitivesAtTheirObjectsPath) {
    const json scene = json::parse(R"({"objects": [
        {"name": "Yard", "children": [
            {"name": "Floor", "components": [{"type": "MeshRenderer", "material": "level_concrete"}]},
            {"name": "Tree", "children": [
                {"name": "Crown", "components": [{"type": "MeshRenderer", "mesh": "sphere", "material": "level_leaves"}]}]},
            {"name": "Shed", "components": [{"type": "MeshRenderer", "material": "level_wall", "model": "models/shed.glb"}]}]}]})");
    std::vector<PrimitiveUse> found;
    collectPrimitives(scene, "fixture.json", "", found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].where, "fixture.json: /Yard/Floor");
    EXPECT_EQ(found[0].mesh, "box");
    EXPECT_EQ(found[1].where, "fixture.json: /Yard/Tree/Crown");
    EXPECT_EQ(found[1].mesh, "sphere");
    EXPECT_EQ(found[1].material, "level_leaves");
}

TEST(PrimitiveSurfaces, ContentDrawsOnlySurfacesFromPrimitives) {
    const auto found = primitivesIn(TRUCK_CONTENT_DIR);
    EXPECT_FALSE(found.empty()) << "no primitive at all: the files were not read";
    for (const PrimitiveUse& p : found)
        EXPECT_TRUE(surfaceMeshes().contains(p.mesh) && surfaceMaterials().contains(p.material))
            << p.where << " draws a bare " << p.mesh << " in material '" << p.material
            << "'; draw it from a model of content/models (tools/modelgen), or, if it is a ground, road, "
               "marking or wall, add its material to the surface materials of this test";
}

}  // namespace
