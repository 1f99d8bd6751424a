// No level lets the truck drive off the world: from the start and from the end of the route,
// a truck held at full throttle in each of the four directions of the ground's edges is
// stopped by the barrier (or a yard wall) and stays on the ground. The tagged volumes and
// hurdles of the level are switched off first, so that no stage of the mission script freezes
// the truck or ends the level before it reaches the edge. Each run prints where it stopped.
#include "tests/game/every_level.h"
#include "tests/game/level/gameplay_scene_fixture.h"
#include "tools/levelgen/course_file.h"
#include "tools/levelgen/generator.h"
#include "tools/levelgen/level_layout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace level_testing {
namespace {

/// Below this the truck has left the ground (whose top is at 0) and is falling.
constexpr float kFallen = -2.0f;
/// Lowest the truck may dip while it stays on the ground (a hard stop pitches it forward).
constexpr float kLowestOnTheGround = -1.0f;
/// Long enough at full throttle to cross the largest ground several times over.
constexpr double kLongestRun = 60.0;

struct RunResult {
    float lowest = 0.0f;
    glm::vec3 end{0.0f};
    double seconds = 0.0;
};

class BoundedLevelTest : public GamePlaySceneTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    eng::GameObject& levelObject(int mode, int level) {
        const std::string path = fmt::format("/Levels/Mode{}/{}", mode, levelgen::levelName(level));
        eng::GameObject* o = engine.find(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }

    static void switchOffTagged(eng::GameObject& o) {
        for (const char* tag : {"Parking", "DropPoint", "Run", "Thunder", "Hurdle", "coin"})
            if (o.compareTag(tag)) {
                o.setActive(false);
                return;
            }
        for (eng::GameObject* child : o.children()) switchOffTagged(*child);
    }

    /// Puts the truck (and a coupled trailer) at `where`, heading `yaw` degrees, at rest.
    void placeTruck(glm::vec3 where, float yaw) {
        auto& vehicle = the<VehicleController>();
        Trailer* trailer = vehicle.trailer();
        if (trailer) vehicle.detachTrailer();
        eng::GameObject& truck = vehicle.gameObject();
        truck.transform().setPosition(where + glm::vec3(0, 0.1f, 0));
        truck.transform().setEulerAngles({0, yaw, 0});
        auto& body = *truck.getComponent<eng::Rigidbody>();
        body.setVelocity(glm::vec3(0.0f));
        body.setAngularVelocity(glm::vec3(0.0f));
        if (trailer) vehicle.attachTrailer(*trailer);
    }

    /// Full throttle, wheels straight, until the truck falls, has stood still for 2 s against
    /// something, or the longest run is over.
    RunResult fullThrottle() {
        auto& vehicle = the<VehicleController>();
        eng::GameObject& truck = vehicle.gameObject();
        RunResult r;
        r.lowest = truck.transform().position().y;
        double still = 0.0;
        vehicle.setInput(1.0f, 0.0f, 0.0f);
        while (r.seconds < kLongestRun) {
            engine.step(kFrame);
            r.seconds += kFrame;
            const float y = truck.transform().position().y;
            r.lowest = std::min(r.lowest, y);
            if (y < kFallen) break;
            still = std::abs(vehicle.speed()) < 0.3f ? still + kFrame : 0.0;
            if (r.seconds > 3.0 && still > 2.0) break;
        }
        r.end = truck.transform().position();
        return r;
    }
};

TEST_P(BoundedLevelTest, TruckDrivenAtFullThrottleInAnyDirectionStaysOnTheGround) {
    const auto [mode, level] = GetParam();
    const auto courses = levelgen::readCourses(std::string(TRUCK_CONTENT_DIR) + "/" + levelgen::kCourseFile);
    const auto route = levelgen::routeOf(levelgen::courseOf(courses, level));
    const glm::vec3 origin = levelgen::regionOrigin(level);
    const struct {
        const char* name;
        glm::vec2 at;
    } from[] = {{"start", route.front()}, {"end", route.back()}};
    for (const auto& f : from)
        for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            load(mode, level);
            switchOffTagged(levelObject(mode, level));
            placeTruck(origin + glm::vec3(f.at.x, 0, f.at.y), yaw);
            const RunResult r = fullThrottle();
            const glm::vec3 end = r.end - origin;
            std::cout << fmt::format(
                "[ bounds   ] mode {} level {:2} from the {:5} heading {:3.0f}: stopped at "
                "({:6.1f}, {:6.1f}) after {:4.1f} s, lowest {:5.2f} m\n",
                mode, level, f.name, yaw, end.x, end.z, r.seconds, r.lowest);
            EXPECT_GE(r.lowest, kLowestOnTheGround)
                << "from the " << f.name << " heading " << yaw << ": fell off at (" << end.x << ", " << end.z
                << ") after " << r.seconds << " s";
        }
    EXPECT_TRUE(errors().empty()) << fmt::format("{}", fmt::join(errors(), "\n"));
}

INSTANTIATE_TEST_SUITE_P(Levels, BoundedLevelTest, ::testing::ValuesIn(everyLevel()), LevelCaseNames());

}  // namespace
}  // namespace level_testing
