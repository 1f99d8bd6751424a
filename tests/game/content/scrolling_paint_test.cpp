// A scrolling texture (MovingTextures) moves the texture of its object's renderer, which on a
// model reaches only the parts in the paint material: a model drawn there without paint, or
// a node that does not exist, would leave the belt, the water or the sign standing still.
// Every scene and prefab object that scrolls a model is checked against the model itself.

#include "engine/render/model.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct ScrolledModel {
    std::string where;  ///< "content/...json: Name"
    std::string model;
    std::string node;
};

/// The objects below `node` that carry both a MovingTextures and a mesh renderer of a model.
void collect(const json& node, const std::string& file, std::vector<ScrolledModel>& out) {
    if (node.is_array()) {
        for (const json& item : node) collect(item, file, out);
        return;
    }
    if (!node.is_object()) return;
    if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
        bool scrolls = false;
        const json* renderer = nullptr;
        for (const json& c : *components) {
            if (!c.is_object()) continue;
            scrolls = scrolls || c.value("type", "") == "MovingTextures";
            if (c.value("type", "") == "MeshRenderer") renderer = &c;
        }
        if (scrolls && renderer && !renderer->value("model", "").empty())
            out.push_back({file + ": " + node.value("name", "?"), renderer->value("model", ""),
                           renderer->value("node", "")});
    }
    for (const auto& [key, value] : node.items())
        if (value.is_structured()) collect(value, file, out);
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ScrollingPaint, EveryScrolledModelDrawsPaintAtItsNode) {
    const fs::path content = TRUCK_CONTENT_DIR;
    std::vector<ScrolledModel> found;
    for (const char* folder : {"scenes", "prefabs", "levels"})
        for (const auto& entry : fs::recursive_directory_iterator(content / folder))
            if (entry.path().extension() == ".json")
                collect(json::parse(bytesOf(entry.path())),
                        "content/" + fs::relative(entry.path(), content).string(), found);
    // The conveyor's belt and the pool's water at least scroll on models.
    EXPECT_GE(found.size(), 2u);
    for (const ScrolledModel& s : found) {
        SCOPED_TRACE(s.where);
        const auto model = eng::readModel(bytesOf(content / s.model), s.model);
        const eng::ModelShape* shape = model->shape(s.node);
        ASSERT_NE(shape, nullptr) << s.model << " has no node '" << s.node << "'";
        bool painted = false;
        for (const eng::ModelPart& part : shape->parts)
            painted = painted || shape->materials[part.material].name == eng::kPaintMaterial;
        EXPECT_TRUE(painted) << s.model << " node '" << s.node << "' has no part in " << eng::kPaintMaterial
                             << ": its scrolling texture would show nowhere";
    }
}

}  // namespace
