#pragma once
// Plays a recorded level attempt (replay_file.h) back: a run of its own, started as the
// recording found the level (its scene, hand-over values, preferences, reachability and ad
// seed) with its stores in a temporary folder, so a replay never changes the player's coins
// or progress. Each recorded frame is made again in order: its between-frames actions, its
// input events, one engine step of the time it counted; after a frame that stored a state
// digest the digest of the played state is compared with it.

#include "app/automation/replay_file.h"
#include "app/cli/game_app.h"
#include "app/cli/options.h"
#include "engine/core/result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// The first second whose state differs from the recording.
struct ReplayMismatch {
    int second = 0;
    std::uint64_t recorded = 0;
    std::uint64_t played = 0;
};

class ReplayPlayback {
public:
    /// Reads `options.replay` and sets its run up (a window's run when `options.headless`
    /// is false). Fails with one line: the file's error, or that it was recorded by another
    /// build or with other content and so would not play back the same.
    [[nodiscard]] static eng::Result<std::unique_ptr<ReplayPlayback>> open(const RunOptions& options,
                                                                           const eng::EngineDef& game);
    /// Plays `file` again inside `game`'s own run (the window's "Replay"): the recording's
    /// preferences and statics are put back and its level scene loads in the first frame
    /// played. Its recorder, if any, records nothing until the playback ends. Fails with one
    /// line as `open` does.
    [[nodiscard]] static eng::Result<std::unique_ptr<ReplayPlayback>> inRun(GameApp& game,
                                                                            const std::string& file);
    ~ReplayPlayback();
    ReplayPlayback(const ReplayPlayback&) = delete;
    ReplayPlayback& operator=(const ReplayPlayback&) = delete;

    GameApp& game() { return *game_; }
    eng::Engine& engine() { return game_->engine(); }
    const Replay& replay() const { return replay_; }
    const std::string& file() const { return file_; }

    /// True when every frame has been played, or a digest differed.
    bool finished() const { return next_ >= replay_.frames.size() || mismatch_.has_value(); }
    /// Plays the next recorded frame and checks its digest, if it stored one.
    void playFrame();
    /// Plays every frame that is left.
    void playToEnd();
    /// Seconds of real frame time the next frame counts (0 when finished).
    double nextFrameSeconds() const;
    /// The frames played so far.
    size_t framesPlayed() const { return next_; }

    const std::optional<ReplayMismatch>& mismatch() const { return mismatch_; }
    int checkedSeconds() const { return checked_; }
    /// One line saying how the playback went: every digest matched, or the first second
    /// that differs.
    std::string summary() const;
    /// 0 when every digest matched, else 1.
    int exitCode() const { return mismatch_ ? 1 : 0; }

private:
    ReplayPlayback(std::string file, Replay replay) : file_(std::move(file)), replay_(std::move(replay)) {}
    [[nodiscard]] eng::Status start(RunOptions options, const eng::EngineDef& game);
    /// Puts the recording's preferences, statics and ad seed in place.
    [[nodiscard]] eng::Status setUp();
    void perform(const ReplayAction& action);

    std::string file_;
    Replay replay_;
    std::filesystem::path dataDir_;
    std::unique_ptr<GameApp> owned_;
    GameApp* game_ = nullptr;
    size_t next_ = 0;
    int checked_ = 0;
    std::optional<ReplayMismatch> mismatch_;
    /// The statics as they were before the recording's were set, put back at the end.
    std::vector<std::pair<std::string, std::string>> previousStatics_;
};

/// Whether `replay` can be played back by this build on `content` (the digest of the content
/// folder in use): empty when it can, else the one line that says why not.
std::string replayMismatchLine(const std::string& file, const Replay& replay, const std::string& content);

/// `--replay FILE --headless`: plays it back, prints the summary; returns the exit code.
int runReplayHeadless(const RunOptions& options, const eng::EngineDef& game);

}  // namespace app
