#pragma once
// What the scene shows, as a model that works without a window: materials, mesh renderers,
// cameras, lights, the scene's ambient light and particle systems. Headless runs, tests and
// the scenario driver read and write this model; a windowed renderer draws it.
//
//   MeshRenderer& body = ...;
//   body.setSharedMaterial(red);          // swap the look of one renderer
//   body.material().setColor({1,0,0,1});  // first write: the renderer gets its own copy
//   RenderSettings::setAmbientLight({0, 0, 0, 1});
//   Camera* view = Camera::rendering(engine);  // enabled camera with the highest depth

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/model.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Engine;
struct Scene;

// --- materials ------------------------------------------------------------------------

/// A surface look shared by every renderer that uses it. Loaded as an asset from
/// content/assets/<name>.json: {"color": [r,g,b,a], "texture": "name", "textureOffset": [u,v],
/// "textures": {"_DetailTex": {"texture": "name", "offset": [u,v]}}}, every key optional
/// (white, no texture, offset 0).
///
/// Textures are properties by name. Every material has the main texture property
/// `kMainTexture` ("texture" and "textureOffset" in the file, `texture()` and
/// `textureOffset()` here); further properties exist only where the file declares them.
class Material final : public Asset {
public:
    static constexpr const char* kTypeName = "Material";
    /// Name of the main texture property.
    static constexpr const char* kMainTexture = "_MainTex";

    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }
    /// Texture of the main property ("" for none).
    const std::string& texture() const { return slot(kMainTexture).texture; }
    void setTexture(std::string name) { textures_[kMainTexture].texture = std::move(name); }
    /// Offset of the main texture in texture units (an offset of 1 moves it one full width);
    /// scrolling textures change it per frame.
    const glm::vec2& textureOffset() const { return slot(kMainTexture).offset; }
    void setTextureOffset(const glm::vec2& offset) { textures_[kMainTexture].offset = offset; }

    /// Whether the material has the texture property `property`.
    bool hasTexture(const std::string& property) const { return textures_.count(property) != 0; }
    /// Texture and offset of `property`; both raise EngineError naming the material and the
    /// property when it has no such property.
    const std::string& texture(const std::string& property) const { return slot(property).texture; }
    glm::vec2 textureOffset(const std::string& property) const { return slot(property).offset; }
    void setTextureOffset(const std::string& property, const glm::vec2& offset);
    /// Sets the texture of `property`, adding the property if the material lacks it.
    void setTexture(const std::string& property, std::string name) {
        textures_[property].texture = std::move(name);
    }
    /// Every texture property's name, in name order.
    std::vector<std::string> textureProperties() const;

    /// A copy with the same values, not cached anywhere; its name ends in " (Instance)".
    std::shared_ptr<Material> clone() const;

private:
    struct TextureSlot {
        std::string texture;
        glm::vec2 offset{0.0f};
    };
    const TextureSlot& slot(const std::string& property) const;

    glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    std::map<std::string, TextureSlot> textures_{{kMainTexture, {}}};
};

// --- mesh renderers -------------------------------------------------------------------

/// Draws a mesh of its object with one material. Fields, in order: `mesh` (a mesh asset or
/// primitive name: "box", "cylinder", "sphere", "plane"), `material` (the shared material),
/// `model` (a model's path inside the content folder, "models/tree_pine.glb"; when set it is
/// drawn instead of `mesh`), `node` (a node of the model whose subtree alone is drawn, placed
/// at this object; "" draws the whole model), `lampsLit` (true: the model's materials that give
/// off light, its lamps, glow; false shows them in their colour alone, as switched off).
///
/// A model's parts keep their own materials, except those of the material named
/// kPaintMaterial, which take this renderer's material (colour and texture), so game code
/// repaints a model as it repaints a mesh.
///
/// The shared material may be used by many renderers: writing to it changes all of them.
/// `material()` gives this renderer its own instance on first use (a copy of the shared
/// one), so per-object changes (a scrolling texture) touch only this renderer.
class MeshRenderer : public Component {
    ENG_COMPONENT(MeshRenderer)
public:
    const std::string& mesh() const { return mesh_; }
    void setMesh(std::string name) { mesh_ = std::move(name); }

    /// The material as assigned; null when none is set.
    Material* sharedMaterial() const { return shared_.get(); }
    /// Assigns a material and drops this renderer's own instance, if it had one.
    void setSharedMaterial(Material* material);
    /// Same as `setSharedMaterial`: assigning a material always uses it as given.
    void setMaterial(Material* material) { setSharedMaterial(material); }
    /// This renderer's own material, copied from the shared one on first call. Raises
    /// NullReference when no material is assigned.
    Material& material();
    /// True once `material()` made an instance that is still in use.
    bool hasInstanceMaterial() const { return instance_ != nullptr; }
    /// What is drawn: the instance if there is one, else the shared material (may be null).
    const Material* renderedMaterial() const;

    /// The model drawn instead of `mesh`; null for none.
    const Model* model() const { return model_.get(); }
    void setModel(Model* model) { model_ = Ref<Model>(model); }
    const std::string& node() const { return node_; }
    void setNode(std::string node) { node_ = std::move(node); }
    /// What is drawn of the model; null without a model or when it has no node `node`.
    const ModelShape* modelShape() const;
    bool lampsLit() const { return lampsLit_; }
    void setLampsLit(bool lit) { lampsLit_ = lit; }

    /// Logs once when `node` names no node of the model (nothing is then drawn).
    void Awake() override;
    void reflect(Fields& f) override;

private:
    std::string mesh_ = "box";
    Ref<Model> model_;
    std::string node_;
    bool lampsLit_ = true;
    Ref<Material> shared_;
    std::shared_ptr<Material> instance_;
    /// The shared material the instance was copied from; a scene-load write of `material`
    /// that changes it invalidates the instance.
    Material* instanceSource_ = nullptr;
};

// --- cameras --------------------------------------------------------------------------

/// A view into the scene. Of all cameras that are enabled and active in hierarchy, the one
/// with the highest `depth` renders (the first in scene order on a tie). Fields, in order:
/// `depth` (0), `fieldOfView` (degrees, vertical, 60), `nearClip` (metres, 0.3),
/// `farClip` (metres, 1000).
class Camera : public Component {
    ENG_COMPONENT(Camera)
public:
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClip() const { return nearClip_; }
    float farClip() const { return farClip_; }

    /// The camera that renders this frame, or null when no camera is live.
    static Camera* rendering(const Engine& engine);

    void reflect(Fields& f) override;

private:
    float depth_ = 0.0f;
    float fieldOfView_ = 60.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
};

// --- lights ---------------------------------------------------------------------------

/// A light source; it shines while enabled and active in hierarchy. Fields, in order:
/// `lightType` ("Directional", "Point" or "Spot"; anything else is logged when the light wakes
/// and treated as "Point"), `color` (RGBA, white), `intensity` (1),
/// `range` (metres, 10; point and spot), `spotAngle` (degrees, 30; spot only).
/// A directional light shines along its object's forward axis, a spot light from its
/// position along it.
class Light : public Component {
    ENG_COMPONENT(Light)
public:
    enum class Type { Directional, Point, Spot };

    Type type() const;
    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i; }
    float range() const { return range_; }
    float spotAngle() const { return spotAngle_; }

    /// True when it lights the scene this frame.
    bool shining() const { return isActiveAndEnabled(); }

    void Awake() override;
    void reflect(Fields& f) override;

private:
    std::string type_ = "Point";
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
};

// --- rain shelters -------------------------------------------------------------------

/// A roofed volume: its object's unit box, as a "box" mesh of that object would fill it (a
/// hall from its floor to its roof). Rain and other showers are not drawn inside it, so rain
/// stops at the roof; sparks still are.
///
/// `enclosed`: walls and roof close the volume all round, so nothing outside it shows from
/// within. While the camera is inside, the sky, the backdrop ground and every mesh wholly
/// outside the box are left undrawn.
class RainShelter : public Component {
    ENG_COMPONENT(RainShelter)
public:
    bool enclosed() const { return enclosed_; }
    void setEnclosed(bool on) { enclosed_ = on; }
    void reflect(Fields& f) override { f.field("enclosed", enclosed_); }

private:
    bool enclosed_ = false;
};

// --- ambient light --------------------------------------------------------------------

/// The scene-wide ambient light. Each scene file may set it under settings "ambient"
/// ([r,g,b,a]); a scene without it gets `kDefaultAmbient`. Game code may change it at
/// any time (a storm darkens the sky); the next scene load sets it from that scene's file.
class RenderSettings {
public:
    static constexpr glm::vec4 kDefaultAmbient{0.212f, 0.227f, 0.259f, 1.0f};

    static glm::vec4 ambientLight();
    static void setAmbientLight(const glm::vec4& colour);
    /// Takes the ambient light from `scene`'s settings (the default when absent or not a
    /// list of four numbers; the latter is logged).
    static void applyScene(const Scene& scene);

    /// A viewpoint drawn instead of the rendering camera's own position and rotation (its
    /// lens stays): an onlooker's view, such as a replay's chase or side view, that changes
    /// nothing in the scene. Process-wide; none by default.
    struct ViewPose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    static void setViewOverride(std::optional<ViewPose> pose);
    static std::optional<ViewPose> viewOverride();
};

/// The render layer's frame hooks. Headless it only follows scene loads (ambient light);
/// add one to every engine that loads scenes: `engine.addSystem(std::make_shared<RenderSystem>())`.
class RenderSystem : public EngineSystem {
public:
    void sceneLoaded(Scene& scene) override;
};

// --- particle systems -----------------------------------------------------------------

/// The most particles a second a scene file may give `rate`: the heaviest real shower emits
/// 400, and far more would be no effect a player could see, only a frame spent counting.
inline constexpr float kMaxParticleRate = 10'000.0f;
/// The longest `duration` a scene file may give, in seconds: a day. Longer effects loop.
inline constexpr float kMaxParticleDuration = 86'400.0f;

/// A particle effect, modelled by its timing: it plays for `duration` seconds of scaled
/// time (forever when `loop`), emitting `rate` particles a second plus one-shot bursts.
/// Fields, in order: `playOnAwake` (true: plays each time its object becomes active),
/// `duration` (seconds, 1), `loop` (false), `rate` (particles per second, 10),
/// `stopAction` ("None", "Disable": deactivate the object, "Destroy": destroy the object),
/// applied when the effect ends on its own or through `stop()`. Scene files giving `rate`
/// outside 0 to kMaxParticleRate or `duration` outside 0 to kMaxParticleDuration fail to load.
///
/// Copies made from a template with stop action "Destroy" remove themselves when their
/// effect ends, so repeated effects do not pile up objects.
class ParticleSystem : public Component {
    ENG_COMPONENT(ParticleSystem)
public:
    enum class StopAction { None, Disable, Destroy };

    bool isPlaying() const { return playing_; }
    /// Seconds of scaled time since the effect (re)started.
    float elapsed() const { return static_cast<float>(ticksToSeconds(elapsed_)); }
    /// Particles emitted since the last `play()`, bursts included.
    int emittedCount() const { return emitted_; }
    /// Starts (or restarts) the effect from its beginning.
    void play();
    /// Ends the effect now and applies the stop action.
    void stop();
    /// Emits `count` particles at once (a one-shot burst); works while stopped too.
    void emit(int count);
    StopAction stopAction() const;
    float duration() const { return duration_; }  ///< seconds one run of the effect lasts
    bool loop() const { return loop_; }
    float rate() const { return rate_; }  ///< particles a second

    void OnEnable() override;
    void Update() override;
    void reflect(Fields& f) override;

private:
    void finish();

    bool playOnAwake_ = true;
    float duration_ = 1.0f;
    bool loop_ = false;
    float rate_ = 10.0f;
    std::string stopAction_ = "None";

    bool playing_ = false;
    Ticks elapsed_ = 0;  // in ticks, so an effect ends on the frame its duration is reached
    float emitCarry_ = 0.0f;
    int emitted_ = 0;
};

/// Registers MeshRenderer, Camera, Light, ParticleSystem and RainShelter with the component registry and
/// the "Material" asset type with the asset library.
void registerRenderComponents();

}  // namespace eng
