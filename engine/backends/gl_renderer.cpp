#include "engine/backends/gl_renderer.h"

#include "engine/backends/shader_program.h"
#include "engine/core/log.h"
#include "engine/render/draw_batches.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/texture_mipmaps.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {

const glm::vec4 kGround{0.80f, 0.86f, 0.76f, 1.0f};
const char* const kGroundTexture = "grass";
const char* const kCloudTexture = "clouds";
/// Items wider than this (metres, bounding radius) are drawn as slabs, after the rest.
constexpr float kSlabRadius = 60.0f;
constexpr float kGroundHalfSize = 5000.0f;  // metres
/// Items at least this wide (metres, bounding radius) are shaded with a lamp only where it
/// can reach on screen (drawLitBatch).
constexpr float kLampSplitRadius = 12.0f;
/// More pieces than this cost more in draws than the lamps they spare.
constexpr size_t kMostLampPieces = 12;

// The scene is drawn into an offscreen target at the render scale and copied over the
// window by one rectangle of two triangles, its corners indexed by the vertex number. The
// window has no depth buffer and the target is stored BGRA, like the window: a software
// rasteriser then takes its fast path for an untested, unblended textured rectangle, several
// times cheaper than shading the copy pixel by pixel.
//
// A target smaller than the window is stretched so that the rectangle's corners sample the
// centres of its corner texels, not its edges: the window's edge pixels then need no texel
// beyond the target, and the fast path shades the tiles along the edges as cheaply as the
// rest, rather than clamping each texel.
const char* kStretchVertexShader = R"(#version 330 core
out vec2 vUv;
uniform vec2 uHalfTexel;
const vec2 kCorners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
void main() {
    vec2 corner = kCorners[gl_VertexID];
    vUv = mix(uHalfTexel, 1.0 - uHalfTexel, corner * 0.5 + 0.5);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";
const char* kStretchFragmentShader = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
void main() { fragColor = texture(uScene, vUv); }
)";
// The copy takes the target's alpha as it is (a constant alpha in the shader sends the fast
// path's colours through the wrong swizzle); the target's alpha stays 1 from its clear, as
// blending leaves it untouched (glBlendFuncSeparate).

}  // namespace

Status GlRenderer::init(ShadowSetting shadows) {
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    shadowStyle_ = shadowStyleFor(shadows, rendererName ? rendererName : "");
    log("Renderer: {} shadows on '{}'", shadowStyle_ == ShadowStyle::Round ? "round" : "map",
        rendererName ? rendererName : "");
    // The common case, one sun and no lamps, built now so a shader fault shows at start.
    if (Status built = programs_[2][1][0].build(1, 0, false, true); !built) return built;
    // The programs for a sun with a few lamps, textured or not, and every pattern are made
    // now too: made in the frame that first needs them, they would stall it for tens of
    // milliseconds on a software driver.
    for (int local = 0; local <= 2; ++local)
        for (bool textured : {false, true})
            for (bool shadowed : {false, true}) program(1, local, textured, shadowed);

    glGenBuffers(1, &instanceVbo_);
    auto upload = [](const std::vector<MeshVertex>& vertices) {
        Mesh m;
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        LitProgram::enableInstances();
        glBindVertexArray(0);
        m.count = static_cast<GLsizei>(vertices.size());
        return m;
    };
    for (Primitive p : {Primitive::Box, Primitive::Sphere, Primitive::Cylinder, Primitive::Plane})
        for (MeshDetail d : {MeshDetail::Full, MeshDetail::Medium, MeshDetail::Low})
            meshes_[static_cast<size_t>(p)][static_cast<size_t>(d)] = upload(primitiveTriangles(p, d));
    ground_ = upload(primitiveTriangles(Primitive::Plane));
    const Result<GLuint> stretch = linkShaderProgram(kStretchVertexShader, kStretchFragmentShader, "stretch");
    if (!stretch) return fail(stretch.error());
    stretchProgram_ = *stretch;
    if (Status made = shadow_.init(); !made) return made;
    if (Status made = roundShadows_.init(); !made) return made;
    if (Status made = sky_.init(); !made) return made;
    uStretchScene_ = glGetUniformLocation(stretchProgram_, "uScene");
    uStretchHalfTexel_ = glGetUniformLocation(stretchProgram_, "uHalfTexel");
    glGenVertexArrays(1, &stretchVao_);  // the triangle's corners come from gl_VertexID
    for (const std::string& name : proceduralTextureNames()) textureFor(name);
    return particles_.init();
}

void GlRenderer::shutdown() {
    auto release = [](Mesh& m) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        m = Mesh{};
    };
    for (auto& details : meshes_)
        for (Mesh& m : details) release(m);
    release(ground_);
    models_.release();
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    instanceVbo_ = 0;
    for (auto& [name, id] : textures_)
        if (id) glDeleteTextures(1, &id);
    textures_.clear();
    particles_.shutdown();
    shadow_.release();
    roundShadows_.release();
    sky_.release();
    fits_.clear();
    releaseTarget();
    targetFailed_ = false;
    if (stretchVao_) glDeleteVertexArrays(1, &stretchVao_);
    if (stretchProgram_) glDeleteProgram(stretchProgram_);
    stretchVao_ = stretchProgram_ = 0;
    for (auto& table : programs_)
        for (auto& row : table)
            for (LitProgram& p : row) p.release();
    current_ = nullptr;
    buildFailed_ = false;
}

LitProgram* GlRenderer::program(int directional, int local, bool textured, bool shadowed) {
    const size_t variant = (textured ? 1 : 0) + (shadowed ? 2 : 0);
    LitProgram& p = programs_[variant][static_cast<size_t>(directional)][static_cast<size_t>(local)];
    if (!p.built() && !buildFailed_) {
        if (const Status built = p.build(directional, local, textured, shadowed); !built) {
            logWarning("Renderer: cannot build the shader for {} directional and {} local lights{}: {}",
                       directional, local, textured ? " with a texture" : "", built.error());
            buildFailed_ = true;
        }
    }
    return p.built() ? &p : nullptr;
}

void GlRenderer::beginFrame(int width, int height, float scale) {
    drawCalls_ = 0;
    triangles_ = 0;
    windowSize_ = {width, height};
    const glm::ivec2 scaled{std::max(1, static_cast<int>(std::lround(width * scale))),
                            std::max(1, static_cast<int>(std::lround(height * scale)))};
    // The window has no depth buffer: without a target there is only the sky to show.
    offscreen_ = width > 0 && height > 0 && ensureTarget(scaled);
    sceneHeight_ = offscreen_ ? scaled.y : height;
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? targetFbo_ : 0);
    if (offscreen_)
        glViewport(0, 0, scaled.x, scaled.y);
    else
        glViewport(0, 0, width, height);
    glClearColor(look_.horizon.r, look_.horizon.g, look_.horizon.b, 1.0f);
    glClear(offscreen_ ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
}

void GlRenderer::submitScene() {
    if (offscreen_) glFlush();
}

void GlRenderer::flush() { glFlush(); }

void GlRenderer::finishScene() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize_.x, windowSize_.y);
    if (offscreen_) {
        // Sampled bilinearly when smaller than the window, so edges come out soft rather
        // than blocky.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glUseProgram(stretchProgram_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, targetColour_);
        glUniform1i(uStretchScene_, 0);
        // A target as large as the window is copied texel for texel, untouched.
        auto halfTexel = [](int target, int window) {
            return target < window ? 0.5f / static_cast<float>(target) : 0.0f;
        };
        glUniform2f(uStretchHalfTexel_, halfTexel(targetSize_.x, windowSize_.x),
                    halfTexel(targetSize_.y, windowSize_.y));
        glBindVertexArray(stretchVao_);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        // The copy goes to the driver on its own: a software rasteriser takes its fast path
        // only for tiles that hold nothing but the rectangle, so the UI drawn over some of
        // them must not share their work.
        glFlush();
        glBindVertexArray(0);
        glUseProgram(0);
        glDepthMask(GL_TRUE);
        ++drawCalls_;
        triangles_ += 2;
    }
    offscreen_ = false;
}

bool GlRenderer::ensureTarget(glm::ivec2 size) {
    if (targetFailed_ || !stretchProgram_) return false;
    if (targetFbo_ && targetSize_ == size) return true;
    releaseTarget();
    glGenFramebuffers(1, &targetFbo_);
    glGenTextures(1, &targetColour_);
    glBindTexture(GL_TEXTURE_2D, targetColour_);
    // Unsized RGBA given as BGRA bytes: the driver keeps it in BGRA order, the window's own.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &targetDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logWarning("Renderer: no offscreen target of {}x{} (status {:#x}); only the sky is drawn", size.x,
                   size.y, status);
        releaseTarget();
        targetFailed_ = true;
        return false;
    }
    targetSize_ = size;
    return true;
}

void GlRenderer::releaseTarget() {
    if (targetFbo_) glDeleteFramebuffers(1, &targetFbo_);
    if (targetColour_) glDeleteTextures(1, &targetColour_);
    if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
    targetFbo_ = targetColour_ = targetDepth_ = 0;
    targetSize_ = {0, 0};
}

GLuint GlRenderer::textureFor(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    GLuint id = 0;
    if (const auto image = proceduralTexture(name)) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        // The smaller levels come from the CPU, not glGenerateMipmap (see texture_mipmaps.h).
        const std::vector<TextureImage> levels = mipmapLevels(*image);
        for (size_t i = 0; i < levels.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, levels[i].width,
                         levels[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, levels[i].rgba.data());
        // Repeat, so offsets scroll the pattern round without end.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        // The nearest level, sampled bilinearly: a software rasteriser then reads four texels
        // a pixel rather than eight, on surfaces that cover most of the screen.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        log("Renderer: no texture pattern named '{}'; surfaces using it are drawn in their colour", name);
    }
    textures_[name] = id;
    if (id) fits_[id] = textureFitFor(name);
    return id;
}

const LitProgram* GlRenderer::useProgram(const SceneView& view, bool textured, bool shadowed,
                                         unsigned localLights) {
    LitProgram* lit = program(static_cast<int>(suns_.size()), std::popcount(localLights), textured, shadowed);
    if (!lit) return nullptr;
    // Uniforms stay with their program: each is set once a frame, the lights when they change.
    LitProgram& p = *lit;
    if (current_ != lit) glUseProgram(p.id());
    current_ = lit;
    if (p.frameSet != frame_) {
        const glm::mat4 viewProjection = view.projection * view.view;
        glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(p.uSkyFill, 1, glm::value_ptr(look_.skyFill));
        glUniform3fv(p.uGroundFill, 1, glm::value_ptr(look_.groundFill));
        glUniform3fv(p.uEye, 1, glm::value_ptr(view.eye));
        glUniform3fv(p.uFogColor, 1, glm::value_ptr(look_.horizon));
        glUniformMatrix4fv(p.uShadowMatrix, 1, GL_FALSE, glm::value_ptr(shadow_.matrix()));
        glUniform1i(p.uShadowMap, LitProgram::kShadowUnit);
        // Fog reaches about two thirds at the far clip, so distant things fade rather than pop
        // (none under a hall's roof).
        glUniform1f(p.uFogDensity, view.fogDensity);
        for (size_t d = 0; d < suns_.size(); ++d) {
            glUniform3fv(p.uDirectionalDir[d], 1, glm::value_ptr(suns_[d]->direction));
            glUniform3fv(p.uDirectionalColor[d], 1, glm::value_ptr(suns_[d]->color));
        }
        p.frameSet = frame_;
        p.localLightsSet = ~0u;
    }
    if (p.localLightsSet != localLights) {
        size_t k = 0;
        for (size_t i = 0; i < locals_.size(); ++i) {
            if (!(localLights & (1u << i))) continue;
            const LightItem& l = *locals_[i];
            glUniform3fv(p.uLocalPos[k], 1, glm::value_ptr(l.position));
            glUniform3fv(p.uLocalDir[k], 1, glm::value_ptr(l.direction));
            glUniform3fv(p.uLocalColor[k], 1, glm::value_ptr(l.color));
            glUniform1f(p.uLocalRange[k], std::max(l.range, 0.01f));
            glUniform1f(p.uLocalCos[k], l.cosHalfAngle);
            ++k;
        }
        p.localLightsSet = localLights;
    }
    return &p;
}

void GlRenderer::drawBatch(const SceneView& view, const Mesh& mesh, size_t first, size_t count,
                           unsigned localLights, GLuint texture, bool shadowed) {
    const LitProgram* lit = useProgram(view, texture != 0, shadowed, localLights);
    if (!lit) return;
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(lit->uTexture, 0);
        const TextureFit fit = fits_[texture];
        glUniform2f(lit->uFit, fit == TextureFit::WholeFace ? 1.0f : 0.0f,
                    fit == TextureFit::Metres ? 0.0f : 1.0f);
    }
    glBindVertexArray(mesh.vao);
    LitProgram::bindInstances(first);
    drawInstanced(mesh, static_cast<GLsizei>(count));
    ++drawCalls_;
    triangles_ += static_cast<long>(count) * (mesh.count / 3);
}

void GlRenderer::drawLitBatch(const SceneView& view, const Mesh& mesh, size_t first, size_t count,
                              float radius, unsigned localLights, GLuint texture, bool shadowed) {
    // Only wide surfaces pay for the extra draws: their few triangles are drawn again cheaply,
    // while a lamp's sums over their many pixels are what costs. The pieces do not overlap,
    // so each pixel is still shaded once, and each lamp lights nothing outside its pieces.
    if (!localLights || radius < kLampSplitRadius) {
        drawBatch(view, mesh, first, count, localLights, texture, shadowed);
        return;
    }
    const std::vector<LampPiece> pieces = lampPieces(localRects_, localLights, targetSize_);
    if (pieces.size() == 1 || pieces.size() > kMostLampPieces) {
        drawBatch(view, mesh, first, count, pieces.size() == 1 ? pieces[0].lamps : localLights, texture,
                  shadowed);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    for (const LampPiece& p : pieces) {
        glScissor(p.rect.x0, p.rect.y0, p.rect.x1 - p.rect.x0, p.rect.y1 - p.rect.y0);
        drawBatch(view, mesh, first, count, p.lamps, texture, shadowed);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::setCulling(FaceCulling culling) {
    if (culling == culling_) return;
    if (culling == FaceCulling::None) {
        glDisable(GL_CULL_FACE);
    } else {
        if (culling_ == FaceCulling::None) glEnable(GL_CULL_FACE);
        // The front is the winding that is kept.
        glFrontFace(culling == FaceCulling::CullClockwise ? GL_CCW : GL_CW);
    }
    culling_ = culling;
}

LitProgram::Instance GlRenderer::groundInstance(const SceneView& view) const {
    LitProgram::Instance ground;
    ground.model = glm::translate(glm::mat4(1.0f), {view.eye.x, view.groundY, view.eye.z});
    ground.model = glm::scale(ground.model, {2 * kGroundHalfSize, 1.0f, 2 * kGroundHalfSize});
    ground.color = kGround;
    // The pattern stays put on the world as the plane follows the eye.
    ground.textureOffset = glm::vec2(view.eye.z, view.eye.x) / LitProgram::kTextureTileMetres;
    return ground;
}

void GlRenderer::drawGround(const SceneView& view, size_t instance) {
    setCulling(FaceCulling::None);
    // The plane reaches every light that comes within its range of the plane.
    unsigned reaching = 0;
    for (size_t i = 0; i < locals_.size(); ++i)
        if (std::abs(locals_[i]->position.y - view.groundY) < locals_[i]->range) reaching |= 1u << i;
    drawLitBatch(view, ground_, instance, 1, kGroundHalfSize, reaching, textureFor(kGroundTexture), true);
}

MeshDetail GlRenderer::detailFor(const SceneView& view, const DrawItem& item) const {
    // Round meshes and models small on screen are drawn with fewer facets.
    return meshDetailFor(screenRadiusPixels(view, item, static_cast<float>(sceneHeight_)));
}

void GlRenderer::addEntries(const SceneView& view, size_t index, std::vector<DrawEntry>& out, bool shadow) {
    const DrawItem& item = view.items[index];
    if (item.shape) {
        addModelEntries(view, index, out, shadow);
        return;
    }
    const GLuint texture = item.texture.empty() ? 0 : textureFor(item.texture);
    out.push_back({index,
                   &meshes_[static_cast<size_t>(item.primitive)][static_cast<size_t>(detailFor(view, item))],
                   texture, item.color, item.textureOffset});
}

void GlRenderer::planFrame(const SceneView& view) {
    // The opaque items and the blended after them, batched; then the backdrop ground; then
    // the shadow casters, batched by mesh alone. All go to the instance buffer at once.
    // Wide slabs (a level's ground, the land around it, a hall's roof) go after the other
    // opaque items, the highest first: each then hides the one below it and the depth test
    // spares their shading wherever smaller things already cover them.
    order_.clear();
    size_t opaque = 0;
    while (opaque < view.items.size() && view.items[opaque].color.a >= 1.0f) ++opaque;
    for (size_t i = 0; i < opaque; ++i)
        if (view.items[i].radius <= kSlabRadius) order_.push_back(i);
    const size_t firstSlab = order_.size();
    for (size_t i = 0; i < opaque; ++i)
        if (view.items[i].radius > kSlabRadius) order_.push_back(i);
    std::stable_sort(order_.begin() + static_cast<std::ptrdiff_t>(firstSlab), order_.end(),
                     [&](size_t a, size_t b) { return view.items[a].center.y > view.items[b].center.y; });
    for (size_t i = opaque; i < view.items.size(); ++i) order_.push_back(i);

    // A model's parts are entries of their own: the same part of one model in many objects
    // (trees, posts, props) shares a mesh, a material and so a batch.
    entries_.clear();
    for (size_t i : order_) addEntries(view, i, entries_);
    keys_.clear();
    // Only meshes that reach into the shadow map's square look it up.
    // Round shadows take the map's place: no map is drawn and nothing looks it up.
    const bool aimed =
        shadowStyle_ == ShadowStyle::Map && !suns_.empty() && shadow_.aim(view, suns_[0]->direction);
    // A wide slab overhead (a hall's roof) shows the eye its underside, which a sun from above
    // never lights: its shadow look-ups would add nothing over a large share of the screen.
    const bool sunFromAbove = aimed && suns_[0]->direction.y < 0.0f;
    for (const DrawEntry& e : entries_) {
        const DrawItem& item = view.items[e.item];
        const bool overhead = sunFromAbove && item.radius > kSlabRadius && item.center.y > view.eye.y;
        // Each mesh is shaded with the lamps that reach it only; the others would add nothing.
        unsigned reaching = 0;
        for (size_t l = 0; l < locals_.size(); ++l)
            if (lightReaches(*locals_[l], item.center, item.radius)) reaching |= 1u << l;
        keys_.push_back({e.mesh, e.texture, static_cast<int>(faceCullingFor(view, item)), reaching,
                         item.color.a < 1.0f,
                         aimed && !overhead && shadow_.receives(item.center, item.radius)});
    }
    scenePlan_ = planBatches(keys_);
    instances_.clear();
    for (size_t k : scenePlan_.order) {
        const DrawEntry& e = entries_[k];
        instances_.push_back({view.items[e.item].model, e.color, e.textureOffset, glm::vec2(0.0f)});
    }
    groundIndex_ = instances_.size();
    instances_.push_back(groundInstance(view));

    casterEntries_.clear();
    casterKeys_.clear();
    shadowPlan_ = {};
    if (aimed) {
        for (size_t i = 0; i < view.items.size(); ++i) {
            const DrawItem& item = view.items[i];
            if (item.color.a < 1.0f) break;  // the blended come last and cast none
            if (!shadow_.casts(item.center, item.radius)) continue;
            addEntries(view, i, casterEntries_, true);
        }
        for (const DrawEntry& e : casterEntries_) casterKeys_.push_back({e.mesh});
        shadowPlan_ = planBatches(casterKeys_);
    }
    shadowFirst_ = instances_.size();
    for (size_t c : shadowPlan_.order)
        instances_.push_back(
            {view.items[casterEntries_[c].item].model, glm::vec4(1.0f), glm::vec2(0.0f), glm::vec2(0.0f)});
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(LitProgram::Instance)),
                 instances_.data(), GL_STREAM_DRAW);
}

void GlRenderer::drawShadows() {
    if (shadowPlan_.batches.empty() || !shadow_.begin()) return;
    for (const DrawBatch& b : shadowPlan_.batches) {
        const Mesh& mesh = *static_cast<const Mesh*>(b.key.mesh);
        glBindVertexArray(mesh.vao);
        LitProgram::bindInstances(shadowFirst_ + b.first);
        shadow_.drawCasters(mesh, static_cast<GLsizei>(b.count));
        ++drawCalls_;
        triangles_ += static_cast<long>(b.count) * (mesh.count / 3);
    }
    shadow_.end();
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    glViewport(0, 0, targetSize_.x, targetSize_.y);
}

void GlRenderer::drawScene(const SceneView& view) {
    if (!view.hasCamera || !offscreen_) return;
    ++frame_;
    suns_.clear();
    locals_.clear();
    for (const LightItem& l : view.lights) {
        if (l.kind == LightItem::Kind::Directional) {
            if (suns_.size() < static_cast<size_t>(kMaxDirectionalLights)) suns_.push_back(&l);
        } else if (locals_.size() < static_cast<size_t>(kMaxLocalLights)) {
            locals_.push_back(&l);
        }
    }
    look_ = skyLookFor(view.ambient);
    localRects_.clear();
    for (const LightItem* l : locals_)
        localRects_.push_back(lightScreenRect(*l, view.view, view.projection, targetSize_));
    LitProgram::setPlainTint();
    planFrame(view);
    drawShadows();
    glActiveTexture(GL_TEXTURE0 + LitProgram::kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Faces turned away from the eye are skipped on closed solids; which way round those
    // wind follows each item's transform, as scenes may mirror meshes with negative scales.
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    culling_ = FaceCulling::None;
    glDisable(GL_BLEND);
    current_ = nullptr;

    // Most of the backdrop ground lies hidden under the level's own ground and meshes: drawn
    // after the opaque items, the depth test skips its shading wherever they cover it. The
    // sky after both: it fills only what is still empty.
    const glm::vec3 sun = suns_.empty() ? glm::vec3(0.0f) : suns_[0]->direction;
    // From inside a closed hall neither the ground nor the sky can show.
    auto drawBackdrop = [&] {
        if (!view.enclosed) drawGround(view, groundIndex_);
        setCulling(FaceCulling::None);
        // After the ground, which would otherwise cover the discs lying on it: they test
        // depth but do not write it.
        if (shadowStyle_ == ShadowStyle::Round && !suns_.empty()) {
            roundShadows_.draw(view, roundShadowDiscs(view));
            drawCalls_ += roundShadows_.drawCalls();
            triangles_ += roundShadows_.triangles();
        }
        if (!view.enclosed) sky_.draw(view, look_, textureFor(kCloudTexture), sun);
        current_ = nullptr;
    };
    bool groundDrawn = false, blending = false;
    for (const DrawBatch& b : scenePlan_.batches) {
        if (b.key.blended && !blending) {
            drawBackdrop();
            groundDrawn = true;
            // Transparent items come last; they test depth but leave it for each other.
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        setCulling(static_cast<FaceCulling>(b.key.culling));
        drawLitBatch(view, *static_cast<const Mesh*>(b.key.mesh), b.first, b.count,
                     view.items[entries_[scenePlan_.order[b.first]].item].radius, b.key.lights, b.key.texture,
                     b.key.shadowed);
    }
    if (!groundDrawn) drawBackdrop();
    setCulling(FaceCulling::None);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    current_ = nullptr;
}

void GlRenderer::drawParticles(const SceneView& view, const std::vector<ParticleVertex>& lines) {
    if (!offscreen_) return;
    // Streaks are lit as a whole: the ambient light and half of each sun, as a thin shape
    // catches it from every side. Never quite black, so rain still shows in a storm.
    glm::vec3 light = view.ambient;
    for (const LightItem& l : view.lights)
        if (l.kind == LightItem::Kind::Directional) light += 0.5f * l.color;
    light = glm::clamp(light, glm::vec3(0.6f), glm::vec3(1.0f));
    particles_.draw(view, lines, light, look_.horizon);
    if (!lines.empty()) ++drawCalls_;
}

}  // namespace eng
