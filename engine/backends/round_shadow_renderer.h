#pragma once
// Round shadows: one instanced draw of soft dark discs lying on the ground under the
// vehicles and props (engine/render/round_shadows.h), blended over what is drawn. Needs a
// current GL context. Internal to the back ends.
//
//   discs.init();  each frame: discs.draw(view, roundShadowDiscs(view));  discs.release();

#include "engine/core/result.h"
#include "engine/render/round_shadows.h"
#include "engine/render/scene_view.h"

#include <epoxy/gl.h>

#include <vector>

namespace eng {

class RoundShadowRenderer {
public:
    [[nodiscard]] Status init();
    void release();
    /// Blends `discs` over the bound target, tested against its depth but leaving it as it
    /// is; fades them into the fog as the lit programs fade the ground. Leaves blending and
    /// depth writes as they were: off and on.
    void draw(const SceneView& view, const std::vector<RoundShadowDisc>& discs);
    /// Draw calls and triangles of the last draw.
    long drawCalls() const { return drawCalls_; }
    long triangles() const { return triangles_; }

private:
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint uViewProjection_ = -1, uEye_ = -1, uFogDensity_ = -1;
    long drawCalls_ = 0, triangles_ = 0;
};

}  // namespace eng
