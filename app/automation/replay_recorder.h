#pragma once
// Records every level attempt of a run into a replay (replay_file.h): an engine system that,
// from the frame that loads a level scene until the frame that leaves it, notes what each
// frame counted and applied (real time, input events), what the player or a script did
// between the frames (UI actions, ad-screen clicks, script actions), and a state digest
// after the frame that closes each second. The attempt's file is written when it ends: a
// scene load, or the end of the run.
//
// Into the data folder's "replays" folder, where the newest `kKeptReplays` are kept and older
// ones removed; or, for `--record FILE`, into that one file (the run's last attempt).
// Add it after the InputSystem, so that its start of frame sees the events just applied.

#include "app/automation/replay_file.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_events.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {
class PreferencesStore;
}

namespace app {

/// Replays kept in the data folder.
inline constexpr int kKeptReplays = 20;

/// The data folder's folder of replays.
std::filesystem::path replayFolder(const std::filesystem::path& dataDir);

struct ReplayRecorderDef {
    /// Where attempts go: `file` when set (each attempt replaces the last), else a new file
    /// in `folder`.
    std::string file;
    std::filesystem::path folder;
    bool adsAuto = false;
    /// Told of each replay written, or why one could not be.
    std::function<void(const std::string& message)> report;
};

class ReplayRecorder final : public eng::EngineSystem {
public:
    ReplayRecorder(eng::Engine& engine, const eng::PreferencesStore& prefs, ReplayRecorderDef def);
    /// Writes the attempt in progress.
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Notes a between-frames action that no UI element reports (ad-screen clicks, script
    /// actions); ignored while no attempt is recorded.
    void note(ReplayAction action);
    /// Ends the attempt in progress and writes it; nothing when none is.
    void finish();
    /// While paused (a replay plays in this run) nothing is recorded and no attempt starts.
    void setPaused(bool paused) { paused_ = paused; }
    /// True while an attempt is being recorded.
    bool recording() const { return recording_.has_value(); }
    /// The file the last finished attempt went to; empty if none.
    const std::string& lastFile() const { return lastFile_; }

    void beginFrame() override;
    void sceneLoaded(eng::Scene& scene) override;
    void render() override;

private:
    void observe(const eng::UiAction& action);
    void start(const eng::Scene& scene);

    eng::Engine& engine_;
    const eng::PreferencesStore& prefs_;
    ReplayRecorderDef def_;
    std::optional<Replay> recording_;
    /// The start as the frame that loads a scene found it, before the scene woke.
    Replay loadState_;
    ReplayFrame frame_;
    bool inFrame_ = false;
    bool paused_ = false;
    bool startedThisFrame_ = false;
    eng::Ticks elapsed_ = 0;
    int nextSecond_ = 1;
    std::string lastFile_;
};

/// The replay file name for an attempt started now: sortable by time, then the level.
std::string replayFileName(const Replay& replay);

}  // namespace app
