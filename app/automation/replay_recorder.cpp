/*
 * Turns a played level into a replay, one frame at a time. Within a frame, beginFrame takes the
 * applied input and, when a load is pending, the starting state; sceneLoaded closes the old
 * attempt and may open a new one; render then adds the ticks and stores the frame. Between render
 * and the next beginFrame, UI actions and notes gather in that same pending frame, so they are
 * kept with the frame they precede. finish writes the attempt out, on a scene load, on destruction
 * or when called from outside.
 */
#include "app/automation/replay_recorder.h"

#include "app/automation/state_hash.h"
#include "app/cli/options.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/data/content.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/level/game_play.h"
#include "platform/ads/ad_network_simulation.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace app {

using namespace eng;

namespace {

/// The content digest is the same for the whole run: made once, when the first attempt starts.
const std::string& runContentDigest() {
    static const std::string digest = contentDigest(ContentRoot::path().string());
    return digest;
}

/// Removes the oldest replays of `folder` beyond the newest `keep` (names sort by time).
void pruneReplays(const std::filesystem::path& folder, int keep) {
    // A folder that cannot be opened gives no entries, because the error goes into ec instead of
    // being thrown.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".replay") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    // Signed, so a folder below the limit gives a negative count and the loop does nothing: with
    // 20 to keep, 23 files remove the first 3, while 5 files give -15.
    const auto excess = static_cast<std::ptrdiff_t>(files.size()) - keep;
    for (std::ptrdiff_t i = 0; i < excess; ++i) std::filesystem::remove(files[static_cast<size_t>(i)], ec);
}

// A static the recording lacks reads as "0", so the file name still gets a mode and a level.
std::string staticOf(const Replay& r, const std::string& name) {
    for (const auto& [n, v] : r.statics)
        if (n == name) return v;
    return "0";
}

}  // namespace

std::filesystem::path replayFolder(const std::filesystem::path& dataDir) { return dataDir / "replays"; }

std::string replayFileName(const Replay& replay) {
    const auto now = std::chrono::system_clock::now();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // The UTC time comes first in fixed-width fields, so order by name is order by age, which
    // pruneReplays relies on. Level 7 is written as level07.
    return fmt::format("{:%Y%m%d-%H%M%S}-{:03}-mode{}-level{:02}.replay", fmt::gmtime(now), ms,
                       staticOf(replay, "MainMenu.mode"),
                       std::atoi(staticOf(replay, "MainMenu.levelNo").c_str()));
}

ReplayRecorder::ReplayRecorder(Engine& engine, const PreferencesStore& prefs, ReplayRecorderDef def)
    : engine_(engine), prefs_(prefs), def_(std::move(def)) {
    setUiActionObserver([this](const UiAction& action) { observe(action); });
}

ReplayRecorder::~ReplayRecorder() {
    // The observer captures this, so it has to be cleared before the recorder goes away.
    setUiActionObserver(nullptr);
    finish();
}

void ReplayRecorder::beginFrame() {
    inFrame_ = true;
    startedThisFrame_ = false;
    if (const auto* input = engine_.system<InputSystem>()) frame_.input = input->appliedEvents();
    // The level's start is what the scene finds when it loads: taken before it wakes.
    if (engine_.loadPending()) {
        loadState_.statics.clear();
        for (const std::string& name : Statics::names())
            loadState_.statics.emplace_back(name, Statics::get(name).value_or(""));
        const std::map<std::string, int> prefs = prefs_.all();
        loadState_.prefs.assign(prefs.begin(), prefs.end());
        loadState_.network = reachabilityName(Application::internetReachability());
    }
}

// Runs between beginFrame and render of the loading frame, so the old attempt ends without that
// frame and the new one has it as its first.
void ReplayRecorder::sceneLoaded(Scene& scene) {
    finish();
    if (!paused_ && engine_.findObjectOfType<GamePlay>(true)) start(scene);
}

void ReplayRecorder::start(const Scene& scene) {
    Replay r = loadState_;
    r.build = gameVersion();
    r.binary = executableDigest();
    r.content = runContentDigest();
    r.seed = ads::AdNetworkSimulation::of(engine_)->profile().seed;
    r.scene = scene.buildIndex >= 0 ? scene.name : scene.path;
    r.adsAuto = def_.adsAuto;
    r.maxFrameSeconds = engine_.maxFrameSeconds();
    recording_ = std::move(r);
    startedThisFrame_ = true;
    // What was done before the load belongs to the scene left.
    frame_.actions.clear();
    elapsed_ = 0;
    nextSecond_ = 1;
}

void ReplayRecorder::render() {
    inFrame_ = false;
    if (recording_) {
        // The loading frame counts 0 ticks, so the attempt's first second starts after it.
        frame_.ticks = startedThisFrame_ ? 0 : engine_.unscaledDeltaTicks();
        elapsed_ += frame_.ticks;
        // A long frame can cross several seconds but stores one digest, under the first of them:
        // going from 0.9 s to 3.2 s stores second 1 and sets nextSecond_ to 3 + 1 = 4.
        if (elapsed_ >= static_cast<Ticks>(nextSecond_) * kTicksPerSecond) {
            frame_.hash = ReplayHash{nextSecond_, hashSceneState(engine_, &prefs_).value};
            nextSecond_ = static_cast<int>(elapsed_ / kTicksPerSecond) + 1;
        }
        recording_->frames.push_back(std::move(frame_));
    }
    // Also emptied while nothing is recorded, so old input and actions do not pile up for a later
    // attempt.
    frame_ = {};
}

void ReplayRecorder::note(ReplayAction action) {
    if (recording_ && !inFrame_) frame_.actions.push_back(std::move(action));
}

void ReplayRecorder::observe(const UiAction& action) {
    // Only what the player or a script does between frames; the game's own calls during a
    // frame come back by themselves when the frame is played again.
    if (!recording_ || inFrame_ || !action.element) return;
    ReplayAction a;
    // Stored as a path, since a pointer to the element would mean nothing in a file.
    a.path = action.element->gameObject().path();
    a.value = action.value;
    switch (action.kind) {
        case UiAction::Kind::Click: a.kind = ReplayAction::Kind::Click; break;
        case UiAction::Kind::Slide: a.kind = ReplayAction::Kind::Slide; break;
        case UiAction::Kind::HoldDown: a.kind = ReplayAction::Kind::HoldDown; break;
        case UiAction::Kind::HoldUp: a.kind = ReplayAction::Kind::HoldUp; break;
    }
    frame_.actions.push_back(std::move(a));
}

void ReplayRecorder::finish() {
    if (!recording_) return;
    // Taken out before writing, so recording() is already false when report is called and a second
    // finish does nothing.
    Replay done = std::move(*recording_);
    recording_.reset();
    const bool toFolder = def_.file.empty();
    const std::string file = toFolder ? (def_.folder / replayFileName(done)).string() : def_.file;
    const Status written = writeReplay(done, file);
    if (!written) {
        logWarning("Replay not kept: {}", written.error());
        if (def_.report) def_.report("replay not kept: " + written.error());
        return;
    }
    lastFile_ = file;
    log("Replay written: {}", file);
    if (def_.report) def_.report("replay written: " + file);
    if (toFolder) pruneReplays(def_.folder, kKeptReplays);
}

}  // namespace app
