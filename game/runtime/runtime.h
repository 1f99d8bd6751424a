#pragma once
// The process-wide state a run of the game sets before its engine is made, built in one
// place: `GameRuntime` sets it in its constructor, in the one order that works, and puts back
// what it changed in its destructor, in the reverse order. The game's start-up and the test
// fixtures both go through it, so neither sets these by hand.
//
// The order, and why:
//   1. content root: everything below reads content from it;
//   2. application state (headless, network reachability): read by systems and components;
//   3. log sinks: before the stores open, so what they report on opening is logged;
//   4. preferences store, made the current one (`PreferencesStore::setCurrent`);
//   5. analytics store: the SDK's events go to the data folder from here on;
//   6. component registry (`registerAllComponents`): the types scenes name, the statics
//      the game binds, the input actions it declares;
//   7. the player's controls: read once every action is declared;
//   8. statics (the hand-over values): bound by step 6, read by the first scene.

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/result.h"
#include "engine/prefs/prefs.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Registers every component type of the engine, the platform layer and the game, and binds
/// the game's statics (game/runtime/register_all.cpp).
void registerAllComponents();

/// A static value by name and the text to set it to ("MainMenu.levelNo", "3").
using StaticValue = std::pair<std::string, std::string>;

/// What a `GameRuntime` sets. Every step is optional: what is left unset stays as it is.
struct GameRuntimeDef {
    /// Content folder (scenes, assets); empty: left as it is (the built-in one by default).
    std::filesystem::path contentRoot;
    /// Whether the run has no window, audio or GPU; unset: left as it is.
    std::optional<bool> headless;
    /// Network reachability the run starts with; unset: left as it is.
    std::optional<eng::NetworkReachability> reachability;
    /// Sinks added to the log, in this order, and removed when the runtime ends.
    std::vector<std::shared_ptr<eng::LogSink>> logSinks;
    /// A file the whole log is appended to, opened only once the store holds its data
    /// folder, so a run that does not hold the folder (a second one) writes nothing there.
    /// What the store reported while opening is written into it first. Empty: none.
    std::filesystem::path logFile;
    /// Folder of the preferences store; empty: a store in memory only.
    std::filesystem::path dataDir;
    /// How the store in `dataDir` is opened.
    eng::PrefsOpenOptions prefsOptions;
    /// Whether the analytics events go to a store in `dataDir` (only with a `dataDir`, and
    /// only while the preferences store holds the folder; else they stay in memory).
    bool analyticsStore = false;
    /// Registers the component types and actions of the run; empty: none registered.
    std::function<void()> registerComponents;
    /// Reads the player's controls from the store, once every action is declared; empty: none.
    std::function<void(const eng::PreferencesStore&)> loadControls;
    /// Statics set last, in this order. One that cannot be set is logged as an error.
    std::vector<StaticValue> statics;
};

class GameRuntime {
public:
    explicit GameRuntime(GameRuntimeDef def);
    /// Puts back, in reverse order, what the constructor changed; the store is closed while
    /// the log sinks are still there, so a last save that fails is logged.
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    /// The current preferences store while this runtime lives.
    eng::PreferencesStore& prefs() { return *prefs_; }
    const eng::PreferencesStore& prefs() const { return *prefs_; }

    /// Sets the statics in order, stopping at the first that fails: an unknown name, or text
    /// that is not a valid value, named in the error.
    [[nodiscard]] static eng::Status setStatics(const std::vector<StaticValue>& values);

private:
    GameRuntimeDef def_;
    std::optional<std::filesystem::path> previousContentRoot_;
    std::optional<bool> previousHeadless_;
    std::optional<eng::NetworkReachability> previousReachability_;
    eng::PreferencesStore* previousPrefs_ = nullptr;
    std::unique_ptr<eng::PreferencesStore> prefs_;
    std::shared_ptr<eng::LogSink> logFile_;  // null: no log file
    std::vector<StaticValue> previousStatics_;
};

/// A runtime for a test fixture: a memory log sink the test reads (`log`), an empty
/// in-memory preferences store, and whatever else `def` asks for; all of it undone when the
/// fixture ends. Declare it before the fixture's engine, so the engine is gone first.
class ScopedRuntime {
public:
    explicit ScopedRuntime(GameRuntimeDef def = {});

    eng::PreferencesStore& prefs() { return runtime_.prefs(); }

    std::shared_ptr<eng::MemoryLogSink> log = std::make_shared<eng::MemoryLogSink>();

private:
    static GameRuntimeDef withLog(GameRuntimeDef def, const std::shared_ptr<eng::MemoryLogSink>& log);

    GameRuntime runtime_;
};
