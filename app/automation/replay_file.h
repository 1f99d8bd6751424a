#pragma once
// A recorded level attempt: how the level started (build and content it was recorded with,
// the ad networks' seed, the hand-over values, the preferences), then every engine step from
// the level's load on: the real time it counted, what the player did between the frames
// (clicks, slider moves, touch-control presses, ad-screen clicks, script actions) and the
// input events it applied (keys, pointer, controllers), with a state digest once a second.
//
// The file is text, one record a line, so a reader can see what was played:
//
//     truckgame replay 1                 format and its version
//     build 0.9.0                        game version that recorded it
//     binary 77c1...                     digest of the executable that recorded it
//     content 3f2a...                    digest of the content folder it played
//     ...                                the start (see `Replay`), then "start"
//     f 16667                            a frame of 16667 microseconds; its records follow
//     k+ 273                             (see replay_file.cpp for every record)
//     h 1 9c0d...                        the state digest after this frame, for second 1
//     end 1234 5b1e...                   frame count and a digest of every byte before it
//
// The closing digest makes a cut or damaged file an error, never a replay that diverges.

#include "engine/core/result.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// What a player or a script did between two frames, made again before the frame it
/// preceded.
struct ReplayAction {
    enum class Kind {
        Click,     ///< `path`'s button clicked
        Slide,     ///< `path`'s slider moved to `value`
        HoldDown,  ///< `path`'s hold button (a touch control) pressed
        HoldUp,    ///< ... let go
        AdClick,   ///< the ad screen's button with click id `id`
        AdEnd,     ///< a script ended the full-screen ad: `path` is complete, skip or close
        Drive,     ///< the built-in driver taken on (`id` 1) or off (0)
        Touch,     ///< a script's `touch` of `path` (a tag or component type)
    };
    Kind kind = Kind::Click;
    std::string path;
    float value = 0.0f;
    int id = 0;
    friend bool operator==(const ReplayAction&, const ReplayAction&) = default;
};

/// The state digest stored after a frame: the whole second of the attempt it closes.
struct ReplayHash {
    int second = 0;
    std::uint64_t value = 0;
    friend bool operator==(const ReplayHash&, const ReplayHash&) = default;
};

struct ReplayFrame {
    /// Real time the frame counted (0 for the frame that loaded the level).
    eng::Ticks ticks = 0;
    std::vector<ReplayAction> actions;
    std::vector<eng::InputEvent> input;
    std::optional<ReplayHash> hash;
    friend bool operator==(const ReplayFrame&, const ReplayFrame&) = default;
};

/// Version of the file format this build writes and reads.
inline constexpr int kReplayFormatVersion = 1;

struct Replay {
    std::string build;             ///< game version that recorded it
    std::string binary;            ///< digest of the executable that recorded it
    std::string content;           ///< digest of the content folder (`contentDigest`)
    std::uint64_t seed = 1;        ///< the simulated ad networks' seed
    std::string scene;             ///< the level scene (build-list name or file)
    std::string network;           ///< reachability at the start: none, carrier or lan
    bool adsAuto = false;          ///< full-screen ads closed by themselves (`--ads auto`)
    double maxFrameSeconds = 0.0;  ///< the engine's frame-time limit (0: none)
    /// Every hand-over static and preference as the level's load found them.
    std::vector<std::pair<std::string, std::string>> statics;
    std::vector<std::pair<std::string, int>> prefs;
    std::vector<ReplayFrame> frames;

    /// The attempt's length in whole seconds of real frame time.
    int seconds() const;
    friend bool operator==(const Replay&, const Replay&) = default;
};

/// The replay as the file's text.
std::string replayText(const Replay& replay);
/// Writes `replay` to `file` (through a temporary beside it, so a reader never sees half).
[[nodiscard]] eng::Status writeReplay(const Replay& replay, const std::string& file);
/// Reads text made by `replayText`; fails naming `label`, the line and what is wrong (not a
/// replay, a newer format, a bad record, cut short, damaged).
[[nodiscard]] eng::Result<Replay> parseReplay(const std::string& text, const std::string& label);
/// Reads a replay file; fails naming the file and what is wrong.
[[nodiscard]] eng::Result<Replay> readReplay(const std::string& file);

/// A digest of every file below `folder` (names and bytes, in name order), so a replay
/// knows whether it meets the content it was recorded with. Empty when the folder cannot
/// be read.
std::string contentDigest(const std::string& folder);
/// A digest of the running executable's file, so a replay knows whether it meets the build
/// that recorded it even where the version number stayed the same. Made once per process;
/// empty when the file cannot be read.
const std::string& executableDigest();

}  // namespace app
