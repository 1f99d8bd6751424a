// The menu's showroom turntable spins the chosen truck about its upright axis.

#include "game/objects/object_rotation.h"
#include "tests/game/frontend/menu_scene.h"

#include <cmath>

namespace {

// Loads the menu scene, runs it for one second and compares how far the turntable's heading moved
// with the speed of its ObjectRotation. The heading comes from the forward vector, with 0 degrees
// along +z and 90 along +x.
float yawOf(const eng::GameObject& o) {
    const glm::vec3 f = o.transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(ShowroomTurntable, SpinsTheTrucksUprightWhileTheMenuShows) {
    MenuScene menu;
    menu.load();
    eng::GameObject& turntable = menu.object("/Showroom/Turntable");
    auto* spin = turntable.getComponent<ObjectRotation>();
    ASSERT_NE(spin, nullptr);
    const float before = yawOf(turntable);
    menu.seconds(1.0);
    // Wraps the difference into -180 to 180 so that crossing the seam does no harm: from 170 to
    // -160 gives -330, plus 540 is 210, minus 180 is a turn of 30.
    const float turned = std::fmod(yawOf(turntable) - before + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(std::abs(turned), spin->speed, 1.0f);
    EXPECT_NEAR(turntable.transform().up().y, 1.0f, 1e-4f);
}

}  // namespace
