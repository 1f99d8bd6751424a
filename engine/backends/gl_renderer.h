#pragma once
// OpenGL 3.3 core renderer of a SceneView: the built-in meshes, textured with the engine's
// painted patterns where their material names one, lit by a hemisphere fill from the scene's
// ambient light, its directional lights (the first one casting shadows near the camera) and
// up to kMaxLocalLights point and spot lights, a backdrop ground plane, a sky with clouds and
// distance fog into the sky's horizon; then particle streaks over it. Needs a
// current GL context (SdlWindow). Internal to the back ends.
//
// init / shutdown around the context's life; per frame beginFrame, drawScene, drawParticles,
// finishScene. The scene goes to an offscreen target (colour and depth) of the render scale's
// share of the window's size, which finishScene copies over the window.

#include "engine/backends/gl_mesh.h"
#include "engine/backends/gl_model_meshes.h"
#include "engine/backends/lit_program.h"
#include "engine/backends/particle_renderer.h"
#include "engine/backends/round_shadow_renderer.h"
#include "engine/backends/shadow_map.h"
#include "engine/backends/sky_renderer.h"
#include "engine/render/draw_batches.h"
#include "engine/render/light_scissor.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/scene_view.h"
#include "engine/render/sky_look.h"

#include <epoxy/gl.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace eng {

class GlRenderer {
public:
    static constexpr int kMaxDirectionalLights = LitProgram::kMaxDirectionalLights;

    /// Compiles the shaders and uploads the meshes; the compiler's or linker's message on
    /// failure. `shadows` picks how the sun's shadow is drawn (Auto: by the GL renderer).
    [[nodiscard]] Status init(ShadowSetting shadows = ShadowSetting::Auto);
    void shutdown();
    /// Starts a frame for a window of `width` x `height` pixels, the scene drawn at `scale`
    /// of that size (0.35 to 1), and clears to the sky colour.
    void beginFrame(int width, int height, float scale = 1.0f);
    /// Hands the scene drawn so far to the driver, which may draw it on its own threads while
    /// this one goes on with the CPU's share of the frame (the UI); finishScene follows.
    void submitScene();
    /// Ends the scene: copies it over the window, stretched when it was drawn smaller, and leaves
    /// the window's own framebuffer bound at its full size for the UI.
    void finishScene();
    /// Hands everything drawn so far (the UI over the scene included) to the driver.
    void flush();
    void drawScene(const SceneView& view);
    /// Draws particle streaks (vertex pairs) over the scene drawn last from `view`.
    void drawParticles(const SceneView& view, const std::vector<ParticleVertex>& lines);
    /// Draw calls and triangles since the last beginFrame.
    long drawCalls() const { return drawCalls_; }
    long triangles() const { return triangles_; }
    ShadowStyle shadowStyle() const { return shadowStyle_; }

private:
    using Mesh = GlMesh;
    /// The program for these light counts, built on first use; null if it does not build.
    LitProgram* program(int directional, int local, bool textured, bool shadowed);
    /// Makes the program for this frame's suns and the local lights in `localLights` (bit i:
    /// locals_[i]) current, with its uniforms set for `view`; null if it does not build.
    const LitProgram* useProgram(const SceneView& view, bool textured, bool shadowed, unsigned localLights);
    /// Draws `count` instances of `mesh` from instance `first` of this frame's buffer.
    void drawBatch(const SceneView& view, const Mesh& mesh, size_t first, size_t count, unsigned localLights,
                   GLuint texture, bool shadowed);
    /// drawBatch, but for a wide surface reached by lamps that light only part of the screen:
    /// drawn with those lamps inside the rectangle they can light and without them around it.
    void drawLitBatch(const SceneView& view, const Mesh& mesh, size_t first, size_t count, float radius,
                      unsigned localLights, GLuint texture, bool shadowed);
    /// The GL texture painted for `name` (engine/render/procedural_textures.h), made on first
    /// use; 0 for a name that is no pattern (logged once).
    GLuint textureFor(const std::string& name);
    LitProgram::Instance groundInstance(const SceneView& view) const;
    void drawGround(const SceneView& view, size_t instance);
    /// What one instance of a batch draws: a view item's primitive, or one part of its model.
    struct DrawEntry {
        size_t item = 0;  ///< into the view's items
        const Mesh* mesh = nullptr;
        GLuint texture = 0;
        glm::vec4 color{1.0f};
        glm::vec2 textureOffset{0.0f};
    };
    /// Appends what view item `index` draws: its primitive, or each part of its model at the
    /// detail of its size on screen, in the part's material (gl_renderer_models.cpp). For the
    /// `shadow` pass a model is one entry of all its parts.
    void addEntries(const SceneView& view, size_t index, std::vector<DrawEntry>& out, bool shadow = false);
    void addModelEntries(const SceneView& view, size_t index, std::vector<DrawEntry>& out, bool shadow);
    /// Batches this frame's items and the shadow casters and uploads their instances.
    void planFrame(const SceneView& view);
    /// The sun's depth over the square near the camera, from the opaque items that cast.
    void drawShadows();
    /// The detail an item is drawn at for its size on screen.
    MeshDetail detailFor(const SceneView& view, const DrawItem& item) const;
    void setCulling(FaceCulling culling);

    // One program per light count, with and without a texture and shadows:
    // [textured + 2 * shadowed][directional][local].
    std::array<std::array<std::array<LitProgram, kMaxLocalLights + 1>, kMaxDirectionalLights + 1>, 4>
        programs_{};
    const LitProgram* current_ = nullptr;  // the program in use while a scene is drawn
    long frame_ = 0;                       // scenes drawn so far
    // The lights of the scene being drawn (pointing into its view): suns, then lamps.
    std::vector<const LightItem*> suns_, locals_;
    std::vector<PixelRect> localRects_;                       // the pixels each of locals_ can light
    bool buildFailed_ = false;                                // logged once; the scene is then left undrawn
    std::array<std::array<Mesh, kMeshDetails>, 4> meshes_{};  // indexed by Primitive, then MeshDetail
    Mesh ground_{};
    GlModelMeshes models_;
    std::map<std::string, GLuint> textures_;
    std::map<GLuint, TextureFit> fits_;  // how each texture lies on a face
    // This frame's batches: their keys, plans and instances (the scene's, the backdrop
    // ground's, then the shadow casters').
    std::vector<size_t> order_;  // the view's items in the order they are batched
    std::vector<DrawEntry> entries_, casterEntries_;
    std::vector<BatchKey> keys_, casterKeys_;
    BatchPlan scenePlan_, shadowPlan_;
    std::vector<LitProgram::Instance> instances_;
    size_t groundIndex_ = 0, shadowFirst_ = 0;
    GLuint instanceVbo_ = 0;
    ShadowMap shadow_;
    RoundShadowRenderer roundShadows_;
    ShadowStyle shadowStyle_ = ShadowStyle::Map;
    SkyRenderer sky_;
    SkyLook look_ = skyLookFor(glm::vec3(0.2f));  // the sky of the scene drawn last
    /// The offscreen target of `size` (colour and depth), made or remade as needed; false
    /// when the driver cannot make one (the frame then shows only the sky).
    bool ensureTarget(glm::ivec2 size);
    void releaseTarget();

    ParticleRenderer particles_;
    GLuint targetFbo_ = 0, targetColour_ = 0, targetDepth_ = 0;  // colour: a texture
    GLuint stretchProgram_ = 0, stretchVao_ = 0;                 // draws the target over the window
    GLint uStretchScene_ = -1, uStretchHalfTexel_ = -1;
    FaceCulling culling_ = FaceCulling::None;  // as last set while drawing the scene
    glm::ivec2 targetSize_{0, 0};
    bool targetFailed_ = false;  // logged once; frames then show only the sky
    bool offscreen_ = false;     // the frame being drawn goes to the target
    glm::ivec2 windowSize_{0, 0};
    int sceneHeight_ = 0;  // pixels the scene of this frame is drawn high
    long drawCalls_ = 0, triangles_ = 0;
};

}  // namespace eng
