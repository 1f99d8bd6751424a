/*
 * Plays a recorded attempt back through the real engine and checks that it reaches the same
 * states. A playback either builds a game of its own with temporary stores or takes over a running
 * one; both read the file first and then share setUp, which refuses another build or content and
 * puts preferences, statics and the ad seed in place. Each frame then performs its actions, queues
 * its input, steps the engine by the recorded time and compares the state digest if one was
 * stored. The destructor undoes the borrowing: recorder, statics and temporary folder.
 */
#include "app/automation/replay_playback.h"

#include "app/automation/driving_commands.h"
#include "app/automation/replay_recorder.h"
#include "app/automation/state_hash.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/data/content.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "game/runtime/runtime.h"
#include "platform/ads/ad_network_simulation.h"
#include "platform/ads/ad_overlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace app {

using namespace eng;

namespace {

/// A folder of its own for the played run's stores, removed when the playback ends.
Result<std::filesystem::path> makeTemporaryDataDir() {
    // mkdtemp replaces the six X in place and creates the folder under that name, so the text must
    // be writable and must end in them.
    std::string pattern = (std::filesystem::temp_directory_path() / "truckgame-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return fail("no temporary folder for the replay's stores");
    return std::filesystem::path(pattern);
}

std::string staticOf(const Replay& r, const std::string& name) {
    for (const auto& [n, v] : r.statics)
        if (n == name) return v;
    return "";
}

}  // namespace

// An empty result means the replay may be played. With the same version but another executable the
// text says "another build of truckgame 0.9.0"; a replay without an executable digest is judged by
// version and content alone.
std::string replayMismatchLine(const std::string& file, const Replay& replay, const std::string& content) {
    const bool otherVersion = replay.build != gameVersion();
    // Where the version number stayed, the executable tells one build from another.
    const bool otherBuild = otherVersion || (!replay.binary.empty() && replay.binary != executableDigest());
    const bool otherContent = replay.content != content;
    if (!otherBuild && !otherContent) return "";
    const std::string build = otherVersion ? fmt::format("truckgame {}", replay.build)
                                           : fmt::format("another build of truckgame {}", replay.build);
    const std::string what = otherBuild && otherContent ? build + " with other content"
                             : otherBuild               ? build
                                                        : "this build with other content";
    return fmt::format(
        "{} was recorded by {} and would not play back the same here (truckgame {}): not played", file, what,
        gameVersion());
}

Result<std::unique_ptr<ReplayPlayback>> ReplayPlayback::open(const RunOptions& options,
                                                             const EngineDef& game) {
    Result<Replay> read = readReplay(options.replay);
    if (!read) return fail(read.error());
    std::unique_ptr<ReplayPlayback> playback(new ReplayPlayback(options.replay, std::move(*read)));
    // If this fails, the playback is destroyed on return, and its destructor removes the folder
    // and puts back the statics already replaced.
    if (Status started = playback->start(options, game); !started) return fail(started.error());
    return playback;
}

// Takes the options by value, since it overwrites many of them for the played run and the caller's
// must stay as they are.
Status ReplayPlayback::start(RunOptions options, const EngineDef& game) {
    auto dir = makeTemporaryDataDir();
    if (!dir) return fail(dir.error());
    // Stored before any later step can fail, so the destructor knows the folder to remove.
    dataDir_ = *dir;
    options.dataDir = dataDir_.string();
    options.fresh = true;
    options.scene = replay_.scene;
    options.network = replay_.network;
    options.ads = replay_.adsAuto ? "auto" : "manual";
    options.scenario.clear();
    options.benchmark = false;
    // The hand-over values come from the recording's statics below.
    options.mode.reset();
    options.level.reset();
    options.truck.reset();
    // Built only now, because the game takes its data folder, scene, network and ad mode from the
    // options changed above.
    owned_ = std::make_unique<GameApp>(options, game);
    game_ = owned_.get();
    game_->engine().setMaxFrameSeconds(replay_.maxFrameSeconds);
    return setUp();
}

Result<std::unique_ptr<ReplayPlayback>> ReplayPlayback::inRun(GameApp& game, const std::string& file) {
    Result<Replay> read = readReplay(file);
    if (!read) return fail(read.error());
    std::unique_ptr<ReplayPlayback> playback(new ReplayPlayback(file, std::move(*read)));
    playback->game_ = &game;
    // On failure the saved statics are still there, so the destructor restores them; they are
    // dropped only once the set-up has succeeded.
    if (Status set = playback->setUp(); !set) return fail(set.error());
    // The attempt's own statics stay: the level played on from the panel reads them.
    playback->previousStatics_.clear();
    // Keeps the played frames out of the running game's own recording until the destructor resumes
    // it.
    if (ReplayRecorder* recorder = game.recorder()) recorder->setPaused(true);
    // Comes after setUp, so the level finds the recorded statics and preferences when it loads.
    game.engine().loadScene(playback->replay_.scene);
    return playback;
}

// The comparison comes first, before any preference or static is changed, so a refused replay
// leaves the game as it was.
Status ReplayPlayback::setUp() {
    if (std::string line = replayMismatchLine(file_, replay_, contentDigest(ContentRoot::path().string()));
        !line.empty())
        return fail(line);

    Engine& engine = game_->engine();
    // Keys written since the recording's start read 0 again, as they did then.
    for (const auto& stored : game_->prefs().all())
        if (stored.second != 0 &&
            std::none_of(replay_.prefs.begin(), replay_.prefs.end(),
                         [&](const auto& recorded) { return recorded.first == stored.first; }))
            game_->prefs().setInt(stored.first, 0);
    for (const auto& [key, value] : replay_.prefs) game_->prefs().setInt(key, value);
    std::vector<StaticValue> statics;
    for (const auto& [name, value] : replay_.statics) {
        // Has to be read before setStatics below overwrites it.
        if (auto before = Statics::get(name)) previousStatics_.emplace_back(name, *before);
        statics.emplace_back(name, value);
    }
    if (Status set = GameRuntime::setStatics(statics); !set)
        return fail(fmt::format("{}: {}", file_, set.error()));
    auto ads = ads::AdNetworkSimulation::of(engine);
    // Works on a copy of the profile and changes only the seed, so its other settings stay.
    if (ads->profile().seed != replay_.seed) {
        ads::AdNetworkProfile profile = ads->profile();
        profile.seed = replay_.seed;
        ads->setProfile(std::move(profile));
    }
    log("Replay {}: level {} of mode {}, {} frames", file_, staticOf(replay_, "MainMenu.levelNo"),
        staticOf(replay_, "MainMenu.mode"), replay_.frames.size());
    return ok();
}

ReplayPlayback::~ReplayPlayback() {
    // Applies only to a borrowed game. It must come before the reset below, after which `owned_`
    // is null in both cases and `game_` would point at a destroyed game of our own.
    if (!owned_ && game_ && game_->recorder()) game_->recorder()->setPaused(false);
    // The game goes before its statics are put back and its folder is deleted, so nothing of it
    // still runs on them.
    owned_.reset();
    for (const auto& [name, value] : previousStatics_) (void)Statics::set(name, value);
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

// Repeats one action. What cannot be repeated is logged and playback goes on; if it mattered, the
// next state digest shows the difference.
void ReplayPlayback::perform(const ReplayAction& a) {
    Engine& engine = game_->engine();
    using Kind = ReplayAction::Kind;
    GameObject* object = nullptr;
    if (a.kind == Kind::Click || a.kind == Kind::Slide || a.kind == Kind::HoldDown ||
        a.kind == Kind::HoldUp) {
        object = engine.find(a.path);
        if (!object) {
            logWarning("Replay: no object '{}' to act on", a.path);
            return;
        }
    }
    switch (a.kind) {
        case Kind::Click:
            // An object found but without the expected component is passed over without a warning,
            // here and in the three cases below.
            if (auto* b = object->getComponent<Button>()) b->click();
            break;
        case Kind::Slide:
            if (auto* s = object->getComponent<Slider>()) (void)s->setValue(a.value);
            break;
        case Kind::HoldDown:
            if (auto* h = object->getComponent<HoldButton>()) h->pointerDown();
            break;
        case Kind::HoldUp:
            if (auto* h = object->getComponent<HoldButton>()) h->pointerUp();
            break;
        case Kind::AdClick: ads::applyAdOverlayClicks(engine, {a.id}); break;
        case Kind::AdEnd: {
            const ads::FullScreenEnd end = a.path == "complete" ? ads::FullScreenEnd::Complete
                                           : a.path == "skip"   ? ads::FullScreenEnd::Skip
                                                                : ads::FullScreenEnd::Close;
            if (Status ended = ads::AdNetworkSimulation::of(engine)->endFullScreen(end); !ended)
                logWarning("Replay: {}", ended.error());
            break;
        }
        case Kind::Drive:
            if (Status driven = setBuiltInDriver(engine, a.id != 0); !driven)
                logWarning("Replay: {}", driven.error());
            break;
        case Kind::Touch:
            if (GameObject* truck = findPlayerTruck(engine)) {
                if (Status touched = touchTagOrComponent(engine, *truck, a.path); !touched)
                    logWarning("Replay: {}", touched.error());
            }
            break;
    }
}

double ReplayPlayback::nextFrameSeconds() const {
    return finished() ? 0.0 : ticksToSeconds(replay_.frames[next_].ticks);
}

void ReplayPlayback::playFrame() {
    if (finished()) return;
    // Moves on before the frame is played, so summary counts this frame even if its digest
    // differs. The reference stays good because the frame list does not change during playback.
    const ReplayFrame& frame = replay_.frames[next_++];
    for (const ReplayAction& a : frame.actions) perform(a);
    Engine& engine = game_->engine();
    // Queued before the step, so the events are waiting when this frame runs.
    if (auto* input = engine.system<InputSystem>())
        for (const InputEvent& e : frame.input) input->queueEvent(e);
    // Uses the recorded time, not the clock: 16667 ticks are always 0.016667 seconds, however fast
    // this machine plays the frames.
    engine.step(ticksToSeconds(frame.ticks));
    if (!frame.hash) return;
    // Taken after the step, as the recorded digest describes the state the frame left behind.
    const std::uint64_t played = hashSceneState(engine, &game_->prefs()).value;
    if (played != frame.hash->value) {
        mismatch_ = ReplayMismatch{frame.hash->second, frame.hash->value, played};
        return;
    }
    // Counts matching checks only, since a mismatch has returned above; summary reports this
    // number.
    ++checked_;
}

// Does not wait between frames, so a long attempt takes only as long as its computing.
void ReplayPlayback::playToEnd() {
    while (!finished()) playFrame();
}

// The mismatch is tested first because it can also leave frames unplayed, and it says more than
// "stopped after".
std::string ReplayPlayback::summary() const {
    if (mismatch_)
        return fmt::format(
            "Replay {}: second {} differs from the recording (state {:016x} recorded, {:016x} played); "
            "the {} seconds before it matched",
            file_, mismatch_->second, mismatch_->recorded, mismatch_->played, checked_);
    if (next_ < replay_.frames.size())
        return fmt::format("Replay {}: stopped after {} of {} frames; the {} state checks so far matched",
                           file_, next_, replay_.frames.size(), checked_);
    return fmt::format("Replay {}: {} frames played, all {} state checks matched (one a second)", file_,
                       replay_.frames.size(), checked_);
}

// A replay that cannot be opened gives 1 and a message on the error stream; otherwise the summary
// goes to standard output and the playback decides the exit code.
int runReplayHeadless(const RunOptions& options, const EngineDef& game) {
    auto playback = ReplayPlayback::open(options, game);
    if (!playback) {
        std::cerr << "truckgame: " << playback.error() << '\n';
        return 1;
    }
    (*playback)->playToEnd();
    std::cout << (*playback)->summary() << std::endl;
    return (*playback)->exitCode();
}

}  // namespace app
