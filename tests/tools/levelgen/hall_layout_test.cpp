// The hall over a mode 2 yard: it closes the yard above and on every side, and only looks,
// so nothing in it collides, and rain stops at its roof; the open-air levels have none, and
// their road has a verge.
#include "tools/levelgen/hall_layout.h"
#include "tools/levelgen/level_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using levelgen::json;

levelgen::Course yardCourse() {
    levelgen::Course c;
    c.level = 4;
    c.approach = {{0, 0}, {0, 120}, {60, 120}};
    c.hasBay = true;
    return c;
}

const json* childNamed(const json& object, const std::string& name) {
    if (!object.contains("children")) return nullptr;
    for (const json& child : object.at("children"))
        if (child.contains("name") && child.at("name") == name) return &child;
    return nullptr;
}

/// Every component type in the subtree of `object`.
void componentTypes(const json& object, std::vector<std::string>& out) {
    if (object.contains("components"))
        for (const json& c : object.at("components")) out.push_back(c.at("type").get<std::string>());
    if (object.contains("children"))
        for (const json& child : object.at("children")) componentTypes(child, out);
}

TEST(HallLayout, IndoorYardHasARoofOverTheWholeGroundAndWallsToIt) {
    const levelgen::Course c = yardCourse();
    const json level = levelgen::levelObject(c, 2).j;
    const json* hall = childNamed(level, "Hall");
    ASSERT_NE(hall, nullptr);
    const json* roof = childNamed(*hall, "Roof");
    ASSERT_NE(roof, nullptr);
    const glm::vec4 g = levelgen::groundOf(c);
    EXPECT_GE(roof->at("position")[1].get<float>(), levelgen::kHallHeight);
    EXPECT_GE(roof->at("scale")[0].get<float>(), g.z - g.x);
    EXPECT_GE(roof->at("scale")[2].get<float>(), g.w - g.y);
    EXPECT_NEAR(roof->at("position")[0].get<float>(), (g.x + g.z) * 0.5f, 0.01f);
    EXPECT_NEAR(roof->at("position")[2].get<float>(), (g.y + g.w) * 0.5f, 0.01f);
    for (const char* wall : {"WallBack", "WallFront", "WallLeft", "WallRight"}) {
        const json* w = childNamed(*hall, wall);
        ASSERT_NE(w, nullptr) << wall;
        const float top = w->at("position")[1].get<float>() + 0.5f * w->at("scale")[1].get<float>();
        EXPECT_NEAR(top, levelgen::kHallHeight, 0.01f) << wall;
    }
    ASSERT_NE(childNamed(*hall, "Trusses"), nullptr);
    EXPECT_FALSE(childNamed(*hall, "Trusses")->at("children").empty());
}

TEST(HallLayout, HallOnlyLooksAndTheOpenAirHasNone) {
    const levelgen::Course c = yardCourse();
    std::vector<std::string> types;
    const json indoor = levelgen::levelObject(c, 2).j;
    componentTypes(*childNamed(indoor, "Hall"), types);
    ASSERT_FALSE(types.empty());
    for (const std::string& t : types) EXPECT_TRUE(t == "MeshRenderer" || t == "RainShelter") << t;
    EXPECT_EQ(std::count(types.begin(), types.end(), "RainShelter"), 1);
    EXPECT_EQ(childNamed(levelgen::levelObject(c, 1).j, "Hall"), nullptr);
}

TEST(HallLayout, TheShelterIsClosedFromTheFloorsTopToTheRoof) {
    // The renderer leaves out whatever lies wholly outside a closed shelter while the camera
    // is inside it: the box must reach the floor's top and the roof, and no lower, or the
    // land under the floor would still be drawn there.
    const json level = levelgen::levelObject(yardCourse(), 2).j;
    const json* hall = childNamed(level, "Hall");
    ASSERT_NE(hall, nullptr);
    const json* shelter = childNamed(*hall, "RainShelter");
    ASSERT_NE(shelter, nullptr);
    EXPECT_TRUE(shelter->at("components")[0].value("enclosed", false));
    const float y = shelter->at("position")[1].get<float>(), height = shelter->at("scale")[1].get<float>();
    EXPECT_NEAR(y - 0.5f * height, 0.0f, 0.001f);
    EXPECT_GE(y + 0.5f * height, levelgen::kHallHeight);
}

TEST(HallLayout, OpenAirRoadHasAVergeEachSideOfEverySegment) {
    const levelgen::Course c = yardCourse();
    struct Case {
        int mode;
        bool verge;
    };
    for (const Case& k : {Case{1, true}, Case{2, false}}) {
        const json level = levelgen::levelObject(c, k.mode).j;
        const json* road = childNamed(level, "Road");
        ASSERT_NE(road, nullptr);
        for (size_t i = 1; i < c.approach.size(); ++i) {
            const std::string name = (i < 10 ? "Shoulder0" : "Shoulder") + std::to_string(i);
            const json* verge = childNamed(*road, name);
            EXPECT_EQ(verge != nullptr, k.verge) << "mode " << k.mode << " segment " << i;
            if (verge) {
                EXPECT_GT(verge->at("scale")[0].get<float>(), levelgen::kRoadWidth);
            }
        }
    }
}

}  // namespace
