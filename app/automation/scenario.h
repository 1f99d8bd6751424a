#pragma once
// The automation script driver: one command a line, run against a headless engine.
// Commands act between frames, as a player's clicks and keys would.

#include "engine/core/core.h"
#include "engine/core/result.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Layers the driver reaches through hooks, so it does not depend on them directly. A hook
/// fails with a message saying what went wrong; an unset hook makes its command fail as not
/// available.
struct ScenarioHooks {
    std::function<eng::Status(const std::string& tagOrComponent)> touch;
    std::function<eng::Status(bool on)> drive;
    std::function<eng::Status(const std::string& action)> ad;
    /// Writes a PNG of the current frame (windowed runs); fails, saying why, when it could not.
    /// The window loop sets it, as it does `click`.
    std::function<eng::Status(const std::string& file)> screenshot;
    std::function<eng::Status(const std::string& file)> dump;
    /// Clicks the button bound to Comp.Operation with the optional argument.
    std::function<eng::Status(const std::string& component, const std::string& operation,
                              const std::string* arg)>
        press;
    std::function<eng::Status(const std::string& component, const std::string& operation, float value)> slide;
    std::function<eng::Status(int key)> key;
    std::function<eng::Status(const std::string& level)> network;
    /// A player's mouse click at a point of the 1280x720 reference canvas (windowed runs);
    /// fails, saying why, when it could not.
    std::function<eng::Status(float x, float y)> click;
    /// Resizes the window to `width` x `height` screen pixels, or turns full screen on or off,
    /// and draws a frame at the new size (windowed runs); fails, saying why, when it could not.
    std::function<eng::Status(int width, int height)> resize;
    std::function<eng::Status(bool on)> fullScreen;
    std::function<eng::Status(const std::string& key, int value)> setPref;
    std::function<eng::Result<int>(const std::string& key)> getPref;
    /// The names of the events in the analytics store, oldest first.
    std::function<eng::Result<std::vector<std::string>>()> storedEvents;
};

/// The largest scenario file read (bytes); a larger one is refused before it is read whole.
inline constexpr size_t kMaxScenarioBytes = 1024 * 1024;

class ScenarioRunner {
public:
    ScenarioRunner(eng::Engine& engine, double frameSeconds, ScenarioHooks hooks);
    ~ScenarioRunner();

    /// Runs the script file at `path`; fails at the first command that fails, with
    /// "FILE:LINE: ..." naming it.
    [[nodiscard]] eng::Status runFile(const std::string& path);
    /// Runs script text; `label` names it in messages.
    [[nodiscard]] eng::Status runText(const std::string& text, const std::string& label);
    /// Advances one frame of the fixed frame time.
    void frame();

private:
    [[nodiscard]] eng::Status runCommand(const std::vector<std::string>& words, const std::string& rest);

    eng::Engine& engine_;
    double frameSeconds_;
    ScenarioHooks hooks_;
    std::shared_ptr<eng::MemoryLogSink> log_;
    /// Where the script asked for a load that has not run yet ("file:line: text").
    std::optional<std::string> loadLine_;
};

/// Splits a script line into words; a double-quoted word keeps its spaces.
std::vector<std::string> splitWords(const std::string& line);

}  // namespace app
