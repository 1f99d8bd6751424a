#pragma once
// The engine runtime: owns the loaded scenes, runs the frame, keeps time, and schedules
// timed sequences and deferred calls. One Engine exists at a time (`Engine::current()`).
// It knows no game: the game hands in its build list and names through `EngineDef`.
//
// Frame order of `step()` (engine_step.cpp):
//   0 input sampled (systems' beginFrame)        5 Update
//   1 pending scene load                          6 deferred calls that are due
//   2 Start of components not yet started         7 timed sequences whose wait ended
//   3 fixed steps: FixedUpdate, then systems      8 LateUpdate; end-of-frame frees
//   4 notifications posted from other threads     9 systems' render
// UI events are delivered between frames by whoever drives the engine.
//
// A system may hold the game suspended (`EngineSystem::suspendsGame`), as a phone suspends
// a game while another screen is in front of it. A suspended frame only does real-time work:
// input sampled (0), the real clock moved on (game time stands still), notifications posted
// from other threads (4), the sequences whose real-time wait has ended (7), the end-of-frame
// frees and the render (9). No scene loads, no Start, no physics, no Update or LateUpdate,
// no deferred calls and no scaled or next-frame waits end; all of it goes on where it was in
// the first frame that is not suspended.
//
// The rest lives beside it: the object lifecycle (wake, start, sleep, destroy, free) in
// lifecycle.cpp, sequences and deferred calls in scheduler.h, scene loads in
// scene_loading.cpp, look-ups in engine_lookups.cpp, and the catch-and-log of every
// callback in guarded.h.

#include "engine/core/component.h"
#include "engine/core/frame_clock.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

/// A subsystem plugged into the frame (input, physics, rendering). Every hook is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Phase 0.
    virtual void beginFrame() {}
    /// Phase 3, once per fixed step of `dt` seconds, after every FixedUpdate.
    virtual void fixedStep(double /*dt*/) {}
    /// Phase 9.
    virtual void render() {}
    /// After a scene has been loaded and woken.
    virtual void sceneLoaded(Scene&) {}
    /// Asked after phase 0 of every frame: while any system answers true, the frame is a
    /// suspended one (see the top of this file). Default false.
    virtual bool suspendsGame() const { return false; }
};

/// What the game tells the engine about itself, once, at start-up. The engine names no game
/// of its own: every name below comes from here (the game's definition lives in game/).
/// Tests that need no particular game leave it at its defaults.
struct EngineDef {
    /// Build list: index 0 the start-up scene, then the others. Default: empty (scenes are
    /// then opened by path or adopted from code).
    std::vector<BuildEntry> buildList{};
    /// Reads scene files; default none (the data module's `installSceneReader` sets one).
    SceneReader reader{};
    /// The application identifier `Application::identifier()` reports
    /// ("org.example.game"); empty leaves the current one.
    std::string applicationId{};
    /// Folder below the user's data directory that keeps the game's stores (see
    /// `PreferencesStore::defaultDataDir`); read by whoever opens the stores.
    std::string dataFolderName{};
    /// Caption of the game's window; read by whoever opens it.
    std::string windowTitle{};
};

class Scheduler;

class Engine {
public:
    explicit Engine(EngineDef def = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine in charge; raises EngineError if there is none.
    static Engine& current();
    static bool exists();

    /// Runs one frame of `realSeconds` of real time; a suspended one while a system
    /// suspends the game.
    void step(double realSeconds);
    /// True when the last frame stepped was a suspended one (false before the first).
    bool suspended() const { return suspended_; }

    // --- time -----------------------------------------------------------------------
    Ticks deltaTicks() const { return clock_.delta; }
    /// True while fixed steps run (FixedUpdate, the physics step and its contact callbacks).
    bool inFixedStep() const { return inFixedStep_; }
    Ticks unscaledDeltaTicks() const { return clock_.unscaledDelta; }
    Ticks timeTicks() const { return clock_.time; }
    Ticks unscaledTimeTicks() const { return clock_.unscaledTime; }
    /// Frames stepped since start, suspended ones included.
    std::int64_t frameCount() const { return clock_.frameCount; }
    float timeScale() const { return clock_.timeScale; }
    void setTimeScale(float s) { clock_.timeScale = s < 0 ? 0.0f : s; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static constexpr Ticks kFixedStep = 20'000;
    /// Longest real frame time a step counts, in seconds; 0 (the default) means no limit.
    /// Windowed runs set kWindowedMaxFrameSeconds so a stall does not leap the game ahead;
    /// headless runs step a fixed frame time and keep the default.
    void setMaxFrameSeconds(double seconds) { clock_.maxFrameSeconds = seconds < 0 ? 0.0 : seconds; }
    double maxFrameSeconds() const { return clock_.maxFrameSeconds; }
    static constexpr double kWindowedMaxFrameSeconds = 0.35;

    // --- the game's definition ---------------------------------------------------------
    const EngineDef& def() const { return def_; }

    // --- scenes ---------------------------------------------------------------------
    void setBuildList(std::vector<BuildEntry> list) { def_.buildList = std::move(list); }
    const std::vector<BuildEntry>& buildList() const { return def_.buildList; }
    void setSceneReader(SceneReader reader) { def_.reader = std::move(reader); }
    /// Requests a load by build-list name or by scene file path; it happens at the start of
    /// the next frame. An unknown name is logged and ignored.
    void loadScene(const std::string& nameOrPath);
    void loadScene(int buildIndex);
    /// Attaches a scene built in code at once (tests, generated content) and wakes it. Unlike
    /// `loadScene` this happens between frames, so the next frame is not a load frame.
    void adoptScene(std::unique_ptr<Scene> scene);
    Scene* activeScene() const { return active_.get(); }
    /// The scene of persistent objects (`dontDestroyOnLoad`).
    Scene& persistentScene() { return *persistent_; }
    bool loadPending() const { return pendingLoad_.has_value(); }
    /// Why the last scene load (at the start of a frame) failed, as the line it logged; empty
    /// when that load succeeded or none has run yet. A run that cannot load its first scene
    /// ends on it.
    const std::string& lastLoadError() const { return lastLoadError_; }
    /// Keeps a root object (and its children) alive across scene loads.
    void dontDestroyOnLoad(GameObject& object);
    /// Settings of the active scene's file (for example "ambient").
    const nlohmann::json& sceneSettings() const;

    // --- objects --------------------------------------------------------------------
    /// Creates an active object in the active scene (or under `parent`).
    GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
    /// Deep-copies `original` with children and components; references inside the copied
    /// subtree point at the copies, references outside stay. The copy wakes at once.
    /// Raises NullReference for a destroyed original or parent, EngineError for a component
    /// type the registry cannot make (nothing is added then).
    GameObject& instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// Marks an object (with its children) or a component destroyed, after `delaySeconds`
    /// of scaled time; its memory is freed at the end of that frame.
    void destroy(Object& target, double delaySeconds = 0.0);

    /// Look-ups over the loaded scenes (active scene first, then persistent objects).
    GameObject* find(const std::string& pathOrName) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    /// Every component in scene order; with `includeInactive` also those on inactive objects.
    std::vector<Component*> allComponents(bool includeInactive) const;
    template <typename T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : allComponents(includeInactive))
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    /// Every live root object, active scene first.
    std::vector<GameObject*> roots() const;

    // --- services -------------------------------------------------------------------
    void addSystem(std::shared_ptr<EngineSystem> system);
    template <typename T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Thread-safe: runs `fn` on the main thread in phase 4 of the next frame.
    void postToMainThread(std::function<void()> fn);
    /// Runs `fn` guarded like a callback: errors are logged as "Error in <where>: ..." and
    /// swallowed (see guarded.h). Returns false if it raised.
    bool guarded(const std::string& where, const std::function<void()>& fn);
    /// Asks to stop: the frame in progress finishes, then `quitRequested()` is true.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Destroys every scene now (objects get OnDisable/OnDestroy); used at shutdown.
    void shutdown();

    // --- sequences and deferred calls (components call these through their methods) ---
    SequenceId startSequence(Component& owner, Sequence sequence);
    void stopSequence(Component& owner, SequenceId id);
    void stopSequencesOf(const Component& owner);
    void invoke(Component& owner, std::function<void()> fn, double delaySeconds);
    size_t runningSequenceCount() const;

    // --- lifecycle plumbing used by GameObject and Component ------------------------
    void objectActivationChanged(GameObject& object, bool wasActiveInHierarchy);
    void componentAttached(GameObject& object, Component& component);
    void componentEnabledChanged(Component& component, bool wasEnabled);
    void hierarchyChanged() { orderDirty_ = true; }

private:
    // The frame (engine_step.cpp).
    void sampleInput();
    bool loadPendingScene();
    void runPhase(void (Component::*callback)(), const char* name);
    void runFixedSteps();
    void runPosted();
    void renderSystems();
    bool anySystemSuspends() const;
    /// Phases 1 to 9 of a frame in which the game runs.
    void stepRunning(double realSeconds);
    /// The rest of a suspended frame: real-time work only.
    void stepSuspended(double realSeconds);
    const std::vector<Component*>& orderedComponents();

    // Scenes (scene_loading.cpp).
    bool performLoadPending();
    void attachScene(std::unique_ptr<Scene> scene);
    void teardownScene(Scene& scene);

    // The lifecycle (lifecycle.cpp).
    void runStarts();
    static void collectActiveRoots(GameObject& root, std::vector<GameObject*>& out);
    void wakeObjects(const std::vector<GameObject*>& objects);
    void sleepObjects(const std::vector<GameObject*>& objects);
    void destroyNow(Object& target);
    void destroyObjectTree(GameObject& object);
    void destroyComponentNow(Component& component);
    void freeDestroyed();
    void call(Component& c, const char* what, void (Component::*callback)());

    // Copies (instantiate.cpp).
    void copyFields(Component& from, Component& to);

    EngineDef def_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<BuildEntry> pendingLoad_;
    int pendingIndex_ = -1;
    std::string lastLoadError_;

    FrameClock clock_;
    bool inFixedStep_ = false;
    bool suspended_ = false;
    int targetFrameRate_ = 0;
    bool quitRequested_ = false;

    std::vector<std::shared_ptr<EngineSystem>> systems_;
    std::unique_ptr<Scheduler> scheduler_;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;

    std::vector<std::unique_ptr<Scene>> oldScenes_;
    bool needsFree_ = false;
    std::vector<Component*> ordered_;
    bool orderDirty_ = true;
};

}  // namespace eng
