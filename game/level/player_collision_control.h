#pragma once
// The mission script on the player truck. It holds every object a level's story switches
// on and off and plays the stage that belongs to the tag of the trigger the truck enters
// (or the hurdle it hits) and to the level number: thunder and rain, coin pickups, traffic
// trucks, attach cut-scenes with the trailer hook-up, filling views, route arrows, drop
// points and the finish. Its start routine hands the truck to the driver and puts the
// trailer on where a level begins with one; in mode 2 its per-frame routine keeps the
// driving controls on and shows the hurdle counter. Published as
// `PlayerCollisionControl::Instance` when it starts.

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/state/scene_instance.h"

#include <vector>

class PlayerCollisionControl : public eng::Component, public SceneInstance<PlayerCollisionControl> {
    ENG_COMPONENT(PlayerCollisionControl)
public:
    using ObjectRef = eng::Ref<eng::GameObject>;

    // --- scene fields, in declared order (arrays indexed from 0) -----------------------
    /// The player truck: the object with the rigid body and the VehicleController.
    ObjectRef Player;
    /// Finish camera, activated when a level ends well.
    ObjectRef FinishCam;
    /// Copied into the scene at each coin pickup.
    ObjectRef CoinParticles;
    /// Trailers that ride on the truck (0 and 1).
    std::vector<ObjectRef> Trailer;
    /// [0]: the truck model of the level 4 filling view.
    std::vector<ObjectRef> Truck;
    /// Filling views: [0] level 4, [1] level 9.
    std::vector<ObjectRef> OilCamera;
    /// Dummy trailers parked in the levels (0 to 9).
    std::vector<ObjectRef> DummyTrailer;
    /// Route arrows revealed after a hook-up (0 to 7).
    std::vector<ObjectRef> Arrow;
    /// Drop points revealed after a hook-up (1 to 8).
    std::vector<ObjectRef> DropPoints;
    ObjectRef FinishParticles;
    /// True once a trailer is on the truck; false when the scene starts.
    bool TrailerAttach = false;
    /// Body of the player truck.
    eng::Ref<eng::MeshRenderer> RikshawBody;
    /// One body material per truck, index MainMenu.carNumber − 1.
    std::vector<eng::Ref<eng::Material>> RikshaMat;
    /// One design object per truck on the player truck.
    std::vector<ObjectRef> TruckDesign;
    eng::Ref<eng::AudioSource> ThunderMusic;
    eng::Ref<eng::AudioSource> CrashSound;
    ObjectRef Rain;
    ObjectRef HeadLights;
    /// Traffic trucks: parked before their run, moving, parked after it (0 to 2 each).
    std::vector<ObjectRef> DummyTruck1;
    std::vector<ObjectRef> RunningTruck;
    std::vector<ObjectRef> DummyTruck2;
    /// Hurdle hits left; the scene sets the starting value.
    int hitCounter = 0;
    eng::Ref<eng::Text> HitCounttext;
    /// Backdrop of the hit counter.
    ObjectRef HitCounterImage;
    /// The truck's chassis and wheel models, hidden during attach cut-scenes.
    ObjectRef Chassis;
    ObjectRef WheelModels;
    /// Attach cut-scenes (0 to 7).
    std::vector<ObjectRef> AttachCutScene;
    /// Body of the dummy truck that the cut-scenes show, and its design per truck.
    ObjectRef DummyBody;
    std::vector<ObjectRef> DummyDesign;

    // --- constants of the stages -------------------------------------------------------
    /// Length of an attach cut-scene and of a filling view, seconds.
    static constexpr double kCutSceneSeconds = 5.0;
    /// From the finish camera to LevelComplete, and from the last hurdle hit to LevelFail.
    static constexpr double kEndingSeconds = 3.0;
    /// Thunder sounds 4 s after the storm starts and again 15 s after that.
    static constexpr double kFirstThunderSeconds = 4.0;
    static constexpr double kSecondThunderSeconds = 15.0;
    /// Height above the truck at which coin particles appear, metres.
    static constexpr float kCoinParticleRise = 3.0f;
    /// Delay before the camera takes the trailer preset at the start of levels 2 and 9.
    static constexpr double kCamDistanceDelay = 0.1;

    /// Runs after GamePlay and TruckLoad have started (their instances are read here).
    int executionOrder() const override { return 0; }

    /// Waits 0.1 s, then sets the trailer camera preset.
    eng::Sequence CamDistanceChange();
    /// The dummy-body look of the cut-scenes: after 0.01 s the dummy body takes the chosen
    /// truck's material and its own design for that truck.
    eng::Sequence TruckChange();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(eng::Collision& collision) override;
    void reflect(eng::Fields& f) override;

private:
    eng::Sequence thunderStage();
    void coinStage(eng::GameObject& coin);
    // Stages take weak handles: the touched object may be destroyed while they wait.
    eng::Sequence runStage(ObjectRef trigger, size_t truck, double seconds);
    eng::Sequence parkingStage(ObjectRef trigger, int level);
    eng::Sequence fillingStop(ObjectRef trigger);
    void dropPointStage(eng::GameObject& dropPoint);
    eng::Sequence hurdleStage();

    /// Freeze or unfreeze: the rigid body of `Player` kinematic or not.
    void freeze(bool frozen);
    /// Position, then rotation of `Player` to those of the bay pose (the trigger's first child).
    void snapToBay(const ObjectRef& trigger);
    /// Hides the chassis and wheels, starts the dummy look and shows cut-scene `c`.
    void beginAttachCutScene(size_t c);
    /// The hook-up after a cut-scene: dummy trailer `d` out, trailer `t` on, arrow `a` and
    /// drop point `p` shown, "Yahoo Level" logged, trailer camera.
    void hookUp(const ObjectRef& trigger, size_t d, size_t t, size_t a, size_t p);
    /// The finish: controls off, freeze, finish camera and particles, 3 s, LevelComplete.
    eng::Sequence finish();
};
