/*
 * Runs an automation script line by line against the engine and stops at the first failure.
 * runFile loads the text under a size limit; runText strips comments, splits each line into words
 * and adds the file and line number to errors; runCommand looks the command up, parses its
 * arguments and calls its handler. Time moves only when a handler steps the engine through the
 * frame callback, so a requested load is checked after a later command has run it.
 */
#include "app/automation/scenario.h"

#include "app/automation/scenario_commands.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <utility>

namespace app {

using namespace eng;

namespace {

// Carriage return counts as blank because scripts are read in binary mode, where Windows line ends
// keep it.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

/// The text after the first `n` words, trimmed, with surrounding double quotes removed.
std::string restAfter(const std::string& line, int n) {
    // Works on the raw line rather than on split words, so inner spacing survives: for the line
    // say "a  b" with n = 1 the result is a  b with both blanks. A line with no more than n words
    // gives an empty string.
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return "";
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return "";
    }
    std::string rest = line.substr(pos);
    // Only one separating blank is dropped, unless the text is quoted.
    const auto b = rest.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    rest = rest.substr(b);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t'))
        rest.pop_back();
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return rest;
}

}  // namespace

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string w;
        // A quote is special only at the start of a word. In a "b c" it opens at 2 and closes at
        // 6, so 6 - 2 - 1 = 3 characters are taken; an unclosed quote runs to the end of the line,
        // and "" gives an empty word.
        if (line[i] == '"') {
            const auto end = line.find('"', i + 1);
            w = line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? line.size() : end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

ScenarioRunner::ScenarioRunner(Engine& engine, double frameSeconds, ScenarioHooks hooks)
    : engine_(engine), frameSeconds_(frameSeconds), hooks_(std::move(hooks)),
      log_(std::make_shared<MemoryLogSink>()) {
    // The sink stays registered for the runner's whole life, and command handlers reach it through
    // their context.
    Log::addSink(log_);
}

ScenarioRunner::~ScenarioRunner() { Log::removeSink(log_); }

void ScenarioRunner::frame() { engine_.step(frameSeconds_); }

Status ScenarioRunner::runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(fmt::format("{}: cannot open the scenario file", path));
    // Read at most one byte past the limit, so an endless file (/dev/zero) is refused
    // without being read whole.
    std::string text(kMaxScenarioBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() counts as an error, because a file shorter than the buffer normally ends the read
    // with eof and fail set.
    if (in.bad()) return fail(fmt::format("{}: cannot read the scenario file", path));
    // Cuts the zero padding off: a 300-byte file shrinks the buffer to 300. A file of exactly the
    // limit passes, and one byte more is refused.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScenarioBytes)
        return fail(fmt::format("{}: the scenario file is larger than {} bytes", path, kMaxScenarioBytes));
    return runText(text, path);
}

Status ScenarioRunner::runText(const std::string& text, const std::string& label) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // '#' starts a comment unless it sits inside double quotes.
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        // Past this check the line has at least one word, so words[0] is valid below and in
        // runCommand.
        if (trim(line).empty()) continue;
        const auto words = splitWords(line);
        Status done = ok();
        // An exception from a command becomes an ordinary failure, so it too is reported with its
        // file and line.
        try {
            done = runCommand(words, line);
        } catch (const std::exception& e) {
            done = fail(e.what());
        }
        if (!done) return fail(fmt::format("{}:{}: {}: {}", label, lineNo, trim(line), done.error()));
        // A load runs at the start of the next frame; when that frame has run and the scene
        // could not be loaded, the load's line fails with the scene's load error.
        if (words[0] == "load" && engine_.loadPending())
            loadLine_ = fmt::format("{}:{}: {}", label, lineNo, trim(line));
        if (loadLine_ && !engine_.loadPending()) {
            const std::string where = *std::exchange(loadLine_, std::nullopt);
            if (!engine_.lastLoadError().empty())
                return fail(fmt::format("{}: {}", where, engine_.lastLoadError()));
        }
        // A quit request ends the script early but counts as success.
        if (engine_.quitRequested()) break;
    }
    return ok();
}

Status ScenarioRunner::runCommand(const std::vector<std::string>& w, const std::string& line) {
    const ScenarioCommand* command = findScenarioCommand(w[0]);
    if (!command) return fail(fmt::format("unknown command '{}'", w[0]));
    const std::string usage = "usage: " + usageOf(*command);
    std::vector<ArgValue> args;
    for (size_t i = 0; i < command->arguments.size(); ++i) {
        const ArgSpec& argSpec = command->arguments[i];
        // Word 0 is the command itself, so argument i sits in word i + 1.
        const bool given = w.size() > i + 1;
        // Text arguments take the rest of the line, not a single word. A missing optional one is
        // still added, with present false, so args keeps one entry for each declared argument, in
        // order.
        if (argSpec.kind == ArgKind::Text || argSpec.kind == ArgKind::OptionalText) {
            if (!given && argSpec.kind == ArgKind::Text) return fail(usage);
            ArgValue v;
            v.text = restAfter(line, static_cast<int>(i + 1));
            v.present = given;
            args.push_back(std::move(v));
            continue;
        }
        if (!given) return fail(usage);
        auto v = parseArgument(argSpec, w[i + 1], frameSeconds_);
        if (!v) return fail(fmt::format("{}: {}; {}", argSpec.name, v.error(), usage));
        args.push_back(std::move(*v));
    }
    ScenarioContext context{engine_, hooks_, *log_, frameSeconds_, [this] { frame(); }};
    return command->handler(context, args);
}

}  // namespace app
