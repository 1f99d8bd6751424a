// The replay file's records. The start, one record a line:
//   build VERSION / binary DIGEST / content DIGEST / seed N / scene NAME / network none|carrier|lan /
//   ads auto|manual / max-frame SECONDS / static NAME VALUE / pref KEY N / start
// then per frame "f TICKS" followed by its records:
//   between the frames: click PATH, slide VALUE PATH, hold+ PATH, hold- PATH, ad-click ID,
//     ad-end complete|skip|close, drive on|off, touch TARGET
//   input events: k+ CODE, k- CODE, k1 CODE (pressed for one frame), pm X Y, pd X Y, pu X Y,
//     ra (release all), b+ GUID N, b- GUID N, ax GUID N VALUE, pr GUID (controller removed)
//   and after the frame: h SECOND DIGEST
// closed by "end FRAMES DIGEST". Paths, names and values run to the end of their line.
#include "app/automation/replay_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

using eng::fail;
using eng::InputEvent;
using eng::ok;
using eng::Result;
using eng::Status;

namespace {

// parseReplay uses this twice: to turn away a foreign file before anything else, and to find where
// the format version begins on the first line.
constexpr const char* kMagic = "truckgame replay";
/// Refuses files far larger than any attempt could make (an hour at 1000 frames a second).
constexpr std::uintmax_t kMaxReplayBytes = 512ull * 1024 * 1024;

/// FNV-1a, 64 bits: the closing digest of the file and the content digest.
class Fnv {
public:
    // Each call goes on from the digest so far, so adding "ab" and then "c" gives the same result
    // as adding "abc". The cast matters where char is signed: a byte of 0x80 or more would
    // otherwise be sign-extended and flip the upper 56 bits too.
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            value_ ^= static_cast<unsigned char>(c);
            value_ *= 0x100000001b3ull;
        }
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// Pads to 16 lower-case digits, so 255 becomes 00000000000000ff and digests can be compared as
// text.
std::string hex(std::uint64_t v) { return fmt::format("{:016x}", v); }

// These tags are the reverse of the kTags table in parseInput; a kind added to one must be added
// to the other, or its records cannot be read back.
const char* inputTag(InputEvent::Kind kind) {
    using K = InputEvent::Kind;
    switch (kind) {
        case K::KeyDown: return "k+";
        case K::KeyUp: return "k-";
        case K::ReleaseNextFrame: return "k1";
        case K::PointerMove: return "pm";
        case K::PointerDown: return "pd";
        case K::PointerUp: return "pu";
        case K::ReleaseAll: return "ra";
        case K::PadButtonDown: return "b+";
        case K::PadButtonUp: return "b-";
        case K::PadAxisMove: return "ax";
        case K::PadRemoved: return "pr";
    }
    return "?";
}

// Writes the fields in the order parseInput reads them: an axis event of device G, code 2, value
// 0.5 becomes "ax G 2 0.5". The device is read back as one word, so it must hold no space.
std::string inputLine(const InputEvent& e) {
    using K = InputEvent::Kind;
    const char* tag = inputTag(e.kind);
    switch (e.kind) {
        case K::KeyDown:
        case K::KeyUp:
        case K::ReleaseNextFrame: return fmt::format("{} {}", tag, e.code);
        case K::PointerMove:
        case K::PointerDown:
        case K::PointerUp: return fmt::format("{} {} {}", tag, e.position.x, e.position.y);
        case K::ReleaseAll: return tag;
        case K::PadButtonDown:
        case K::PadButtonUp: return fmt::format("{} {} {}", tag, e.device, e.code);
        case K::PadAxisMove: return fmt::format("{} {} {} {}", tag, e.device, e.code, e.value);
        case K::PadRemoved: return fmt::format("{} {}", tag, e.device);
    }
    return tag;
}

// A path comes last because the reader takes the whole rest of the line for it. That is why a
// slide puts its value first: "slide 0.25 /Menu/Music Volume" still splits into 0.25 and a path
// with a space.
std::string actionLine(const ReplayAction& a) {
    using K = ReplayAction::Kind;
    switch (a.kind) {
        case K::Click: return "click " + a.path;
        case K::Slide: return fmt::format("slide {} {}", a.value, a.path);
        case K::HoldDown: return "hold+ " + a.path;
        case K::HoldUp: return "hold- " + a.path;
        case K::AdClick: return fmt::format("ad-click {}", a.id);
        case K::AdEnd: return "ad-end " + a.path;
        // The switch travels in `id`; parseAction gives back 1 for "on" and 0 for "off".
        case K::Drive: return a.id != 0 ? "drive on" : "drive off";
        case K::Touch: return "touch " + a.path;
    }
    return "";
}

/// Reads one line's words after its tag, failing with what the record needs.
class LineReader {
public:
    // Keeps only a view of the text, so the line must outlive the reader.
    LineReader(std::string_view rest) : rest_(rest) {}

    // Takes the next word and leaves the space after it in place: from " 12 34" it returns "12"
    // and keeps " 34". An empty rest is an error, which is how a missing field is noticed.
    [[nodiscard]] Result<std::string> word() {
        skipSpaces();
        if (rest_.empty()) return fail("a word is missing");
        // For the last word find gives npos, which min turns into the length of the rest.
        const size_t end = std::min(rest_.find(' '), rest_.size());
        std::string w(rest_.substr(0, end));
        rest_.remove_prefix(end);
        return w;
    }
    /// The rest of the line, which may hold spaces; never empty.
    [[nodiscard]] Result<std::string> tail() {
        // Only the leading spaces go; those inside or at the end belong to the name. The rest is
        // used up, so a later done() succeeds.
        skipSpaces();
        if (rest_.empty()) return fail("a name is missing");
        std::string t(rest_);
        rest_ = {};
        return t;
    }
    // The whole word has to be the number: "12x" fails instead of giving 12. The word is used up
    // even when the conversion fails.
    template <class Number>
    [[nodiscard]] Result<Number> number() {
        auto w = word();
        if (!w) return fail(w.error());
        Number n{};
        const char* first = w->data();
        const char* last = first + w->size();
        if constexpr (std::is_floating_point_v<Number>) {
            // std::from_chars for floats is missing from older standard libraries.
            char* end = nullptr;
            // strtod sets errno on a range error but does not clear it on success, so a value left
            // by an earlier call would make a good number fail.
            errno = 0;
            const double d = std::strtod(first, &end);
            if (end != last || errno != 0) return fail(fmt::format("'{}' is not a number", *w));
            n = static_cast<Number>(d);
        } else {
            // from_chars accepts no plus sign, and no minus sign for an unsigned type, so a seed
            // of "-1" is refused. A value too large for the type comes back as an error in `ec`.
            const auto [ptr, ec] = std::from_chars(first, last, n, 10);
            if (ec != std::errc() || ptr != last) return fail(fmt::format("'{}' is not a whole number", *w));
        }
        return n;
    }
    // Lets trailing spaces pass, but a further word is an error, so a record with too many fields
    // is not half read.
    [[nodiscard]] Status done() {
        skipSpaces();
        if (!rest_.empty()) return fail(fmt::format("unexpected '{}'", std::string(rest_)));
        return ok();
    }

private:
    void skipSpaces() {
        while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

// Takes upper and lower case and any length that fits 64 bits, so "ff" is 255. A "0x" prefix is
// refused: reading stops at the x, before the end of the word.
[[nodiscard]] Result<std::uint64_t> parseHex(const std::string& w) {
    std::uint64_t v = 0;
    const auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), v, 16);
    if (ec != std::errc() || ptr != w.data() + w.size() || w.empty())
        return fail(fmt::format("'{}' is not a hexadecimal digest", w));
    return v;
}

// parseReplay comes here last, after parseAction has declined the tag, so a tag missing from this
// table is unknown to the whole format.
[[nodiscard]] Result<InputEvent> parseInput(const std::string& tag, LineReader& in) {
    using K = InputEvent::Kind;
    static const std::pair<const char*, K> kTags[] = {
        {"k+", K::KeyDown},     {"k-", K::KeyUp},       {"k1", K::ReleaseNextFrame}, {"pm", K::PointerMove},
        {"pd", K::PointerDown}, {"pu", K::PointerUp},   {"ra", K::ReleaseAll},       {"b+", K::PadButtonDown},
        {"b-", K::PadButtonUp}, {"ax", K::PadAxisMove}, {"pr", K::PadRemoved}};
    const auto* found =
        std::find_if(std::begin(kTags), std::end(kTags), [&](auto& t) { return tag == t.first; });
    if (found == std::end(kTags)) return fail(fmt::format("unknown record '{}'", tag));
    InputEvent e;
    e.kind = found->second;
    switch (e.kind) {
        case K::KeyDown:
        case K::KeyUp:
        case K::ReleaseNextFrame: {
            auto code = in.number<int>();
            if (!code) return fail(code.error());
            e.code = *code;
            break;
        }
        case K::PointerMove:
        case K::PointerDown:
        case K::PointerUp: {
            auto x = in.number<float>();
            if (!x) return fail(x.error());
            auto y = in.number<float>();
            if (!y) return fail(y.error());
            e.position = {*x, *y};
            break;
        }
        case K::ReleaseAll: break;
        case K::PadButtonDown:
        case K::PadButtonUp:
        case K::PadAxisMove:
        case K::PadRemoved: {
            auto device = in.word();
            if (!device) return fail(device.error());
            e.device = *device;
            // The controller records share their first fields and stop at different points: "pr"
            // after the device, "b+" and "b-" after the code, and only "ax" goes on to a value.
            if (e.kind == K::PadRemoved) break;
            auto code = in.number<int>();
            if (!code) return fail(code.error());
            e.code = *code;
            if (e.kind != K::PadAxisMove) break;
            auto value = in.number<float>();
            if (!value) return fail(value.error());
            e.value = *value;
            break;
        }
    }
    // Refuses left-over words for every kind: "k+ 273 5" fails with "unexpected '5'".
    if (auto d = in.done(); !d) return fail(d.error());
    return e;
}

/// A between-frames record, or nullopt when `tag` names none.
[[nodiscard]] std::optional<Result<ReplayAction>> parseAction(const std::string& tag, LineReader& in) {
    using K = ReplayAction::Kind;
    // The result has two layers: nullopt means the tag belongs to no action, while an error inside
    // means that it does but its fields are bad. The caller must test the outer layer first.
    ReplayAction a;
    // Fills in the shared `a`, captured by reference, so fields set before the call are part of
    // the action it returns. The slide branch relies on this for its value.
    const auto withPath = [&](K kind) -> Result<ReplayAction> {
        a.kind = kind;
        auto path = in.tail();
        if (!path) return fail(path.error());
        a.path = *path;
        return a;
    };
    if (tag == "click") return withPath(K::Click);
    if (tag == "hold+") return withPath(K::HoldDown);
    if (tag == "hold-") return withPath(K::HoldUp);
    if (tag == "touch") return withPath(K::Touch);
    if (tag == "slide") {
        auto value = in.number<float>();
        if (!value) return Result<ReplayAction>(fail(value.error()));
        a.value = *value;
        return withPath(K::Slide);
    }
    if (tag == "ad-click") {
        a.kind = K::AdClick;
        auto id = in.number<int>();
        if (!id) return Result<ReplayAction>(fail(id.error()));
        a.id = *id;
        return Result<ReplayAction>(a);
    }
    if (tag == "ad-end") {
        // The ending is carried in `path`, and ReplayPlayback::perform compares it with the same
        // words. As the rest of the line is taken whole, "skip now" is refused too.
        auto end = withPath(K::AdEnd);
        if (end && end->path != "complete" && end->path != "skip" && end->path != "close")
            return Result<ReplayAction>(fail(fmt::format("'{}' is no end of an ad", end->path)));
        return end;
    }
    if (tag == "drive") {
        a.kind = K::Drive;
        auto on = in.word();
        if (!on) return Result<ReplayAction>(fail(on.error()));
        if (*on != "on" && *on != "off") return Result<ReplayAction>(fail("drive is on or off"));
        a.id = *on == "on" ? 1 : 0;
        return Result<ReplayAction>(a);
    }
    // No word has been taken from `in` by now, so parseInput can read the same record from its
    // beginning.
    return std::nullopt;
}

/// The start's records, by tag; false when `tag` is none of them.
[[nodiscard]] Result<bool> parseStartRecord(const std::string& tag, LineReader& in, Replay& r) {
    // Takes the whole rest of the line, so a scene name may hold spaces.
    const auto text = [&](std::string& into) -> Result<bool> {
        auto t = in.tail();
        if (!t) return fail(t.error());
        into = *t;
        return true;
    };
    // The records may come in any order. A repeated one replaces the earlier value, while each
    // "static" and "pref" adds another pair.
    if (tag == "build") return text(r.build);
    if (tag == "content") return text(r.content);
    if (tag == "binary") return text(r.binary);
    if (tag == "scene") return text(r.scene);
    if (tag == "network") return text(r.network);
    if (tag == "seed") {
        auto seed = in.number<std::uint64_t>();
        if (!seed) return fail(seed.error());
        r.seed = *seed;
        return true;
    }
    if (tag == "ads") {
        auto w = in.word();
        if (!w) return fail(w.error());
        if (*w != "auto" && *w != "manual") return fail("ads is auto or manual");
        r.adsAuto = *w == "auto";
        return true;
    }
    if (tag == "max-frame") {
        auto s = in.number<double>();
        if (!s) return fail(s.error());
        r.maxFrameSeconds = *s;
        return true;
    }
    if (tag == "static") {
        // The name ends at the first space and the value is all that follows: "static A.b two
        // words" gives "A.b" and "two words".
        auto name = in.word();
        if (!name) return fail(name.error());
        std::string value;
        if (auto t = text(value); !t) return t;
        r.statics.emplace_back(*name, value);
        return true;
    }
    if (tag == "pref") {
        auto key = in.word();
        if (!key) return fail(key.error());
        auto value = in.number<int>();
        if (!value) return fail(value.error());
        r.prefs.emplace_back(*key, *value);
        return true;
    }
    // Not an error at this level: parseReplay turns it into a message that names the line and the
    // tag.
    return false;
}

}  // namespace

// Adds up the ticks before dividing, so that fractions of a second are not lost frame by frame: 90
// frames of 16667 microseconds make 1500030, which is 1 second.
int Replay::seconds() const {
    eng::Ticks total = 0;
    for (const ReplayFrame& f : frames) total += f.ticks;
    return static_cast<int>(total / eng::kTicksPerSecond);
}

// The layout is fixed, so equal replays give equal text. Within a frame the actions come before
// the input events and the digest last, the order in which playback goes through them.
std::string replayText(const Replay& r) {
    std::string out = fmt::format("{} {}\n", kMagic, kReplayFormatVersion);
    out += fmt::format("build {}\n", r.build);
    // Left out when there is no digest, because a tag without a value would not parse. The reader
    // then leaves `binary` empty, and replayMismatchLine skips that comparison.
    if (!r.binary.empty()) out += fmt::format("binary {}\n", r.binary);
    out += fmt::format("content {}\nseed {}\nscene {}\nnetwork {}\nads {}\nmax-frame {}\n", r.content, r.seed,
                       r.scene, r.network, r.adsAuto ? "auto" : "manual", r.maxFrameSeconds);
    for (const auto& [name, value] : r.statics) out += fmt::format("static {} {}\n", name, value);
    for (const auto& [key, value] : r.prefs) out += fmt::format("pref {} {}\n", key, value);
    out += "start\n";
    for (const ReplayFrame& f : r.frames) {
        out += fmt::format("f {}\n", f.ticks);
        for (const ReplayAction& a : f.actions) out += actionLine(a) + '\n';
        for (const InputEvent& e : f.input) out += inputLine(e) + '\n';
        if (f.hash) out += fmt::format("h {} {}\n", f.hash->second, hex(f.hash->value));
    }
    // Taken before the end line is added, so it covers everything up to and including the last
    // record's newline. parseReplay computes it over the same range; text added to `out` after
    // this point would break the match.
    Fnv digest;
    digest.add(out);
    out += fmt::format("end {} {}\n", r.frames.size(), hex(digest.value()));
    return out;
}

// The target is touched only by the rename at the end, so if writing fails, an earlier replay of
// that name stays as it was.
Status writeReplay(const Replay& replay, const std::string& file) {
    const std::filesystem::path path(file);
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, opening the file below
    // fails and reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temporary = path.string() + ".part";
    {
        // Binary mode keeps each newline as one byte, so the file holds exactly the bytes the
        // digest was made from. The enclosing block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return fail(fmt::format("{}: cannot be written", file));
        out << replayText(replay);
        // Pushes the buffered bytes out now, so that a full disk shows in the check below; an
        // error met in the stream's destructor would go unnoticed.
        out.flush();
        if (!out) return fail(fmt::format("{}: writing failed", file));
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) return fail(fmt::format("{}: cannot be written: {}", file, ec.message()));
    return ok();
}

Result<Replay> parseReplay(const std::string& text, const std::string& label) {
    const auto at = [&](size_t line, const std::string& what) {
        return fail(fmt::format("{}:{}: {}", label, line, what));
    };
    // The closing line holds the digest of every byte before it.
    const size_t lastStart = text.empty() ? 0 : text.rfind('\n', text.size() - 2);
    // The search skips the closing newline and finds the one before it. In "a\nend 0 x\n", 10
    // characters long, it starts at index 8 and finds index 1, so the end line starts at 2. Text
    // of a single line starts at 0.
    const size_t endStart = lastStart == std::string::npos ? 0 : lastStart + 1;
    // Tested before the end line, so that some other file is called no replay rather than one cut
    // short.
    if (!text.starts_with(kMagic)) return fail(fmt::format("{}: not a replay file", label));
    if (!text.ends_with('\n') || text.compare(endStart, 4, "end ") != 0)
        return fail(fmt::format("{}: cut short: it has no end line", label));
    // Holds only the text before the end line, so the loop never meets "end" as a record.
    std::istringstream lines(text.substr(0, endStart));
    Replay r;
    size_t number = 0;
    bool started = false;
    // Points into r.frames, which may move its elements when it grows. Only an "f" record adds a
    // frame, and it sets this pointer again at once.
    ReplayFrame* frame = nullptr;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // A record without fields, such as "ra", has no space; the tag is then the whole line and
        // the reader gets an empty rest.
        const size_t space = std::min(line.find(' '), line.size());
        const std::string tag = line.substr(0, space);
        LineReader in(std::string_view(line).substr(space));
        // The magic text itself holds a space, so `tag` is only its first word here. The version
        // is read from what follows the whole text.
        if (number == 1) {
            if (line.rfind(kMagic, 0) != 0) return fail(fmt::format("{}: not a replay file", label));
            LineReader version(std::string_view(line).substr(std::string_view(kMagic).size()));
            auto v = version.number<int>();
            if (!v) return at(number, "the format version is missing");
            // Only the exact version is accepted, older ones included. This comes before any other
            // record is read, so another format is named as such and not reported as a bad record.
            if (*v != kReplayFormatVersion)
                return fail(fmt::format("{}: replay format {} (this build reads format {})", label, *v,
                                        kReplayFormatVersion));
            continue;
        }
        if (!started) {
            if (tag == "start") {
                started = true;
                continue;
            }
            auto known = parseStartRecord(tag, in, r);
            if (!known) return at(number, fmt::format("{}: {}", tag, known.error()));
            if (!*known) return at(number, fmt::format("unknown record '{}' before the start", tag));
            continue;
        }
        if (tag == "f") {
            auto ticks = in.number<eng::Ticks>();
            // Zero is allowed, as the frame that loaded the level counts no time.
            if (!ticks || *ticks < 0) return at(number, "a frame needs its time in microseconds");
            if (auto d = in.done(); !d) return at(number, d.error());
            frame = &r.frames.emplace_back();
            frame->ticks = *ticks;
            continue;
        }
        if (!frame) return at(number, fmt::format("'{}' comes before the first frame", tag));
        if (tag == "h") {
            auto second = in.number<int>();
            if (!second) return at(number, second.error());
            auto digest = in.word();
            if (!digest) return at(number, digest.error());
            auto value = parseHex(*digest);
            if (!value) return at(number, value.error());
            // Belongs to the frame opened last, which is why the writer puts it after that frame's
            // other records.
            frame->hash = ReplayHash{*second, *value};
            continue;
        }
        // The outer test asks whether the tag is an action at all, the inner one whether it was
        // read well. The double dereference goes through both layers.
        if (auto action = parseAction(tag, in)) {
            if (!*action) return at(number, fmt::format("{}: {}", tag, action->error()));
            frame->actions.push_back(**action);
            continue;
        }
        auto event = parseInput(tag, in);
        if (!event) return at(number, event.error());
        frame->input.push_back(*event);
    }
    if (!started) return fail(fmt::format("{}: cut short: the start has no end", label));
    // Skips "end" and drops the closing newline, 4 characters in all: from "end 0 x\n" the reader
    // gets " 0 x".
    LineReader end(std::string_view(text).substr(endStart + 3, text.size() - endStart - 4));
    auto count = end.number<size_t>();
    auto digest = end.word();
    if (!count || !digest) return at(number + 1, "the end line needs the frame count and a digest");
    auto stored = parseHex(*digest);
    if (!stored) return at(number + 1, stored.error());
    Fnv actual;
    // Checked after the records, so a damaged line that no longer parses is reported by its
    // number, and the digest catches damage that still reads as valid records.
    actual.add(std::string_view(text).substr(0, endStart));
    if (actual.value() != *stored)
        return fail(fmt::format("{}: damaged: its content does not match the digest on its end line", label));
    if (*count != r.frames.size())
        return fail(
            fmt::format("{}: damaged: {} frames where its end line says {}", label, r.frames.size(), *count));
    // Playback needs a scene to load; the other start records may be absent and then keep their
    // defaults.
    if (r.scene.empty()) return fail(fmt::format("{}: no scene is named at its start", label));
    return r;
}

Result<Replay> readReplay(const std::string& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return fail(fmt::format("{}: cannot be read: {}", file, ec.message()));
    // Checked before reading, because the whole file is held in memory as text.
    if (size > kMaxReplayBytes) return fail(fmt::format("{}: too large for a replay ({} bytes)", file, size));
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(fmt::format("{}: cannot be read", file));
    std::ostringstream text;
    text << in.rdbuf();
    return parseReplay(text.str(), file);
}

std::string contentDigest(const std::string& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error-code forms do not throw; the first failure ends the loop with `ec` set.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // A walk that broke off gives no digest at all, rather than one over only some of the files.
    if (ec || files.empty()) return "";
    // The directory walk has no fixed order, and the digest depends on the order of its bytes.
    std::sort(files.begin(), files.end());
    Fnv digest;
    for (const auto& file : files) {
        // The name is taken relative to the folder and with forward slashes, so the same content
        // gives the same digest wherever it is installed, while renaming a file changes it.
        digest.add(std::filesystem::relative(file, folder, ec).generic_string());
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        digest.add(bytes.str());
    }
    return hex(digest.value());
}

// Reads the executable through Linux's /proc/self/exe. The result is kept from the first call on,
// an empty one included, so a failed read is not tried again.
const std::string& executableDigest() {
    static const std::string digest = [] {
        std::ifstream in("/proc/self/exe", std::ios::binary);
        if (!in) return std::string();
        std::ostringstream bytes;
        bytes << in.rdbuf();
        Fnv fnv;
        fnv.add(bytes.str());
        return hex(fnv.value());
    }();
    return digest;
}

}  // namespace app
