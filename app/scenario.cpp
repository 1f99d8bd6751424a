/*
 * Runs a scenario script against a live engine, one command per line, and stops at the first
 * failure. The text of a file is cut into lines, stripped of comments and split into words, and
 * each line goes to one dispatcher that acts on the engine, checks its state or calls a hook
 * supplied by the host. Within the dispatcher an empty string means success and any other text is
 * the reason for failure, which is then reported with the script's label and line number. Time
 * moves in fixed steps, and a log sink held for the runner's lifetime feeds the log checks.
 */
#include "app/scenario.h"

#include "app/field_path.h"
#include "engine/core/statics.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace app {

using namespace eng;

namespace {

// Newlines are not in the set; callers pass single lines already cut by getline. A string of
// blanks alone gives "".
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

/// The text after the first `n` words, trimmed, with surrounding double quotes removed.
std::string restAfter(const std::string& line, int n) {
    // Words are cut at blanks with no regard to quotes, unlike in splitWords, so the arguments
    // skipped here must contain no blanks themselves. With n = 2, `press A.B "x y"` gives `x y`.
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
    // A line that ends after the skipped words gives the same result as an explicit `""`.
    if (b == std::string::npos) return "";
    rest = rest.substr(b);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    // Runs after the trailing blanks are gone, so the closing quote is the last character. Blanks
    // inside the quotes survive, which is how a script states text with outer spaces. Only one
    // pair is removed, and the size test leaves a lone quote as it is.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return rest;
}

// The whole string must be the number: "12a" stops after two characters and is refused, and an
// empty string throws inside stol and is refused too. `out` may already hold 12 by then, so use it
// only when this returns true.
bool parseInt(const std::string& s, long& out) {
    try {
        size_t used = 0;
        out = std::stol(s, &used);
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Same whole-string rule as parseInt, but exponents are accepted as well, so "1e-2" reads as 0.01.
bool parseFloat(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

Component* textComponentOf(GameObject* object) {
    if (!object) return nullptr;
    return object->getComponentByTypeName("Text");
}

/// Reads a scalar reflected field of a component by name.
std::optional<std::string> readFieldText(Component& c, const std::string& name) {
    // Builds the target by hand from the component in hand, without resolving a path as the
    // script's own arguments do. An unknown name or an array field gives nullopt, and each caller
    // picks its own fallback.
    Fields fields = reflectFields(c);
    const FieldInfo* f = fields.findField(name);
    if (!f || f->isArray) return std::nullopt;
    FieldTarget t;
    t.component = &c;
    t.field = *f;
    return t.scalarText();
}

// A command whose hook is empty fails instead of being skipped, so a script cannot pass with a
// step left out. The commands check their arguments first, so a malformed line gets its usage text
// even where the hook is absent.
std::string notAvailable(const std::string& command) {
    return fmt::format("command '{}' is not available in this build", command);
}

}  // namespace

// Quotes group only when they open a word: `a"b c"` gives `a"b` and `c"`. There is no escape for a
// quote inside quotes, and `""` yields an empty word rather than none.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            const auto end = line.find('"', i + 1);
            // For `"a b" c` the closing quote is at 4, so three characters from 1 are taken and
            // reading resumes at 5. An unclosed quote takes the rest of the line.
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
    : engine_(engine), frameSeconds_(frameSeconds), hooks_(std::move(hooks)), log_(std::make_shared<MemoryLogSink>()) {
    // Log lines are collected from here until the destructor removes the same sink, so
    // `expect-log` cannot see anything logged before the runner was built.
    Log::addSink(log_);
}

ScenarioRunner::~ScenarioRunner() { Log::removeSink(log_); }

// Every step has the same length, whatever the real time spent, so frame counts in a script do not
// depend on the machine's speed.
void ScenarioRunner::frame() { engine_.step(frameSeconds_); }

ScenarioResult ScenarioRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {false, fmt::format("{}: cannot open the scenario file", path)};
    std::stringstream ss;
    ss << in.rdbuf();
    return runText(ss.str(), path);
}

ScenarioResult ScenarioRunner::runText(const std::string& text, const std::string& label) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in a failure message matches the file.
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
        // Guarantees at least one word, which runCommand relies on when it reads w[0] unchecked.
        if (trim(line).empty()) continue;
        const auto words = splitWords(line);
        std::string failure;
        // An exception thrown by a command, or by a frame it runs, becomes an ordinary failure
        // carrying the script's line number.
        try {
            failure = runCommand(words, line);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (!failure.empty())
            return {false, fmt::format("{}:{}: {}: {}", label, lineNo, trim(line), failure)};
        // A quit request ends the script as passed, with the remaining lines not run.
        if (engine_.quitRequested()) break;
    }
    return {true, ""};
}

// Takes the line twice: `w` for single arguments, and the raw `line` for restAfter, where the last
// argument may contain blanks without quotes.
std::string ScenarioRunner::runCommand(const std::vector<std::string>& w, const std::string& line) {
    const std::string& cmd = w[0];
    auto need = [&](size_t n, const char* usage) -> std::string {
        // `n` counts the arguments after the command word, hence the one added. Surplus arguments
        // are not refused.
        if (w.size() < n + 1) return fmt::format("usage: {}", usage);
        return "";
    };

    if (cmd == "load") {
        if (auto e = need(1, "load SCENE"); !e.empty()) return e;
        long index = 0;
        // `load 3` goes by build index and `load Level3` by name. Quotes are already gone here, so
        // `load "3"` is an index too.
        if (parseInt(w[1], index))
            engine_.loadScene(static_cast<int>(index));
        else
            engine_.loadScene(w[1]);
        return "";
    }
    if (cmd == "frames") {
        long n = 0;
        if (w.size() < 2 || !parseInt(w[1], n) || n < 0) return "usage: frames N (N a whole number)";
        for (long i = 0; i < n && !engine_.quitRequested(); ++i) frame();
        return "";
    }
    if (cmd == "wait") {
        double s = 0;
        if (w.size() < 2 || !parseFloat(w[1], s) || s < 0) return "usage: wait SECONDS";
        // Rounds to the nearest whole frame: at 1/60 s a frame, 1 s is 60 frames, 0.01 s is one
        // and 0.005 s is none.
        const long n = std::lround(s / frameSeconds_);
        for (long i = 0; i < n && !engine_.quitRequested(); ++i) frame();
        return "";
    }
    if (cmd == "set-static") {
        if (auto e = need(2, "set-static Class.name VALUE"); !e.empty()) return e;
        // Checked separately so that a misspelt name and a refused value give different messages.
        if (!Statics::has(w[1])) return fmt::format("no static value {}", w[1]);
        if (!Statics::set(w[1], restAfter(line, 2))) return fmt::format("'{}' is not a valid value for {}", w[2], w[1]);
        return "";
    }
    if (cmd == "expect-static") {
        if (auto e = need(2, "expect-static Class.name VALUE"); !e.empty()) return e;
        auto v = Statics::get(w[1]);
        if (!v) return fmt::format("no static value {}", w[1]);
        const std::string want = restAfter(line, 2);
        // Compared as text, so `1.0` does not match `1`.
        if (*v != want) return fmt::format("expected {} to be '{}', found '{}'", w[1], want, *v);
        return "";
    }
    if (cmd == "expect-scene") {
        if (auto e = need(1, "expect-scene NAME"); !e.empty()) return e;
        // With no active scene the name found is empty, so a check for a named scene fails with a
        // message instead of reading a null scene.
        const std::string found = engine_.activeScene() ? engine_.activeScene()->name : "";
        if (found != w[1]) return fmt::format("expected scene '{}', found '{}'", w[1], found);
        return "";
    }
    if (cmd == "expect-active" || cmd == "expect-inactive") {
        if (auto e = need(1, "expect-active Comp.field"); !e.empty()) return e;
        std::string err;
        auto t = resolveField(engine_, w[1], err);
        if (!t) return err;
        GameObject* o = t->referencedObject();
        // Fails both commands: an object that is gone does not satisfy `expect-inactive`.
        if (!o) return fmt::format("{} refers to no live object", w[1]);
        const bool want = cmd == "expect-active";
        if (o->activeInHierarchy() != want)
            return fmt::format("expected {} ({}) to be {}, found {}", w[1], o->path(), want ? "active" : "inactive",
                               want ? "inactive" : "active");
        return "";
    }
    if (cmd == "expect-text") {
        if (auto e = need(1, "expect-text Comp.field TEXT"); !e.empty()) return e;
        std::string err;
        auto t = resolveField(engine_, w[1], err);
        if (!t) return err;
        Object* ref = t->referenced();
        Component* text = dynamic_cast<Component*>(ref);
        // The field may refer to the label itself or to something else on its object; in the
        // second case the object's Text component is used.
        if (!text || std::string(text->typeName()) != "Text") text = textComponentOf(t->referencedObject());
        if (!text) return fmt::format("{} refers to no text label", w[1]);
        // With no text given this is empty, so the command then checks for an empty label.
        const std::string want = restAfter(line, 2);
        const std::string found = readFieldText(*text, "text").value_or("");
        if (found != want) return fmt::format("expected text \"{}\", found \"{}\"", want, found);
        return "";
    }
    if (cmd == "expect-field") {
        if (auto e = need(2, "expect-field Comp.field VALUE"); !e.empty()) return e;
        std::string err;
        auto t = resolveField(engine_, w[1], err);
        if (!t) return err;
        const std::string want = restAfter(line, 2);
        const std::string found = t->scalarText();
        // Floats are compared as numbers within 0.001: for an expected 1.5, 1.5004 passes and
        // 1.502 fails. Other kinds must match as text. The kind test also has to come before the
        // cast to float below.
        if (t->field.kind == FieldKind::Float) {
            double wv = 0;
            if (!parseFloat(want, wv)) return fmt::format("'{}' is not a number", want);
            const double fv = *static_cast<float*>(t->element());
            if (std::fabs(fv - wv) > 0.001) return fmt::format("expected {} = {}, found {}", w[1], want, found);
            return "";
        }
        if (found != want) return fmt::format("expected {} = {}, found {}", w[1], want, found);
        return "";
    }
    if (cmd == "expect-interactable") {
        if (auto e = need(2, "expect-interactable Comp.field true|false"); !e.empty()) return e;
        if (w[2] != "true" && w[2] != "false") return "usage: expect-interactable Comp.field true|false";
        std::string err;
        auto t = resolveField(engine_, w[1], err);
        if (!t) return err;
        GameObject* o = t->referencedObject();
        Component* button = o ? o->getComponentByTypeName("Button") : nullptr;
        if (!button) return fmt::format("{} refers to no button", w[1]);
        // The "?" matches neither accepted word, so a button whose state cannot be read fails the
        // check either way.
        const std::string found = readFieldText(*button, "interactable").value_or("?");
        if (found != w[2]) return fmt::format("expected {} interactable {}, found {}", w[1], w[2], found);
        return "";
    }
    if (cmd == "mark") {
        log_->mark();
        return "";
    }
    if (cmd == "expect-log") {
        const std::string want = restAfter(line, 1);
        if (!log_->containsSinceMark(want)) {
            const auto since = log_->linesSinceMark();
            std::string recent;
            // Shows at most the last five lines: of eight, those from index 3 on. The size test
            // comes first because the subtraction is unsigned and would wrap for fewer than five.
            for (size_t i = since.size() > 5 ? since.size() - 5 : 0; i < since.size(); ++i)
                recent += "\n    " + since[i];
            return fmt::format("no log line \"{}\" since the last mark ({} lines; last ones:{})", want, since.size(),
                               recent.empty() ? " none" : recent);
        }
        return "";
    }
    if (cmd == "set-pref" || cmd == "expect-pref") {
        long v = 0;
        if (w.size() < 3 || !parseInt(w[2], v)) return fmt::format("usage: {} KEY N", cmd);
        if (cmd == "set-pref") {
            if (!hooks_.setPref) return notAvailable(cmd);
            return hooks_.setPref(w[1], static_cast<int>(v));
        }
        if (!hooks_.getPref) return notAvailable(cmd);
        // The hook fills this in; if it leaves the value alone, the preference is compared as 0.
        int found = 0;
        hooks_.getPref(w[1], found);
        if (found != v) return fmt::format("expected preference \"{}\" = {}, found {}", w[1], v, found);
        return "";
    }
    if (cmd == "press") {
        if (auto e = need(1, "press Comp.Operation [ARG]"); !e.empty()) return e;
        const auto dot = w[1].find('.');
        if (dot == std::string::npos) return "usage: press Comp.Operation [ARG]";
        if (!hooks_.press) return notAvailable(cmd);
        const std::string arg = restAfter(line, 2);
        // The hook gets null when no argument was written and a pointer to an empty string for
        // `""`, so it can tell the two apart. The pointer is valid only during the call.
        const bool hasArg = w.size() >= 3;
        return hooks_.press(w[1].substr(0, dot), w[1].substr(dot + 1), hasArg ? &arg : nullptr);
    }
    if (cmd == "slide") {
        double v = 0;
        // The word count is tested here as well, because this line reads w[1] before the usage
        // check below.
        const auto dot = w.size() >= 2 ? w[1].find('.') : std::string::npos;
        if (w.size() < 3 || dot == std::string::npos || !parseFloat(w[2], v))
            return "usage: slide Comp.Operation VALUE";
        if (!hooks_.slide) return notAvailable(cmd);
        return hooks_.slide(w[1].substr(0, dot), w[1].substr(dot + 1), static_cast<float>(v));
    }
    if (cmd == "key") {
        long k = 0;
        if (w.size() < 2 || !parseInt(w[1], k)) return "usage: key CODE";
        if (!hooks_.key) return notAvailable(cmd);
        return hooks_.key(static_cast<int>(k));
    }
    if (cmd == "network") {
        if (w.size() < 2 || (w[1] != "none" && w[1] != "carrier" && w[1] != "lan"))
            return "usage: network none|carrier|lan";
        if (!hooks_.network) return notAvailable(cmd);
        return hooks_.network(w[1]);
    }
    if (cmd == "touch") {
        if (auto e = need(1, "touch TAG|Comp"); !e.empty()) return e;
        if (!hooks_.touch) return notAvailable(cmd);
        return hooks_.touch(w[1]);
    }
    if (cmd == "drive") {
        if (w.size() < 2 || (w[1] != "on" && w[1] != "off")) return "usage: drive on|off";
        if (!hooks_.drive) return notAvailable(cmd);
        return hooks_.drive(w[1] == "on");
    }
    if (cmd == "ad") {
        if (w.size() < 2 || (w[1] != "complete" && w[1] != "skip" && w[1] != "close"))
            return "usage: ad complete|skip|close";
        if (!hooks_.ad) return notAvailable(cmd);
        return hooks_.ad(w[1]);
    }
    if (cmd == "dump") {
        if (auto e = need(1, "dump FILE"); !e.empty()) return e;
        if (!hooks_.dump) return notAvailable(cmd);
        // The file name is the rest of the line, so it may contain blanks without quotes;
        // `screenshot` reads its name the same way.
        return hooks_.dump(restAfter(line, 1));
    }
    if (cmd == "screenshot") {
        if (auto e = need(1, "screenshot FILE"); !e.empty()) return e;
        if (!hooks_.screenshot) return notAvailable(cmd);
        return hooks_.screenshot(restAfter(line, 1));
    }
    // A misspelt command fails the script rather than being passed over.
    return fmt::format("unknown command '{}'", cmd);
}

}  // namespace app
