#include "game/objects/moving_textures.h"

#include "engine/core/time.h"
#include "engine/render/render.h"

namespace {
constexpr const char* kMainTexture = "_MainTex";
}

void MovingTextures::Update() {
    eng::MeshRenderer& renderer =
        eng::require(getComponent<eng::MeshRenderer>(), "MeshRenderer on MovingTextures");
    // From the clock, not accumulated: equal speeds stay in step however frames fall.
    const double t = eng::ticksToSeconds(eng::Time::timeTicks());
    renderer.material().setTextureOffset(kMainTexture, {static_cast<float>(t * speed), 0.0f});
}

void MovingTextures::reflect(eng::Fields& f) { f.field("speed", speed); }
