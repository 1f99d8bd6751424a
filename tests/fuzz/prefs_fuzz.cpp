// Preferences store files: the input is the store file of a data folder and, after a line
// "--prefs.sqlite3-wal--" if it has one, the write-ahead log beside it (what a crash leaves
// there). Opening must end with a usable store whatever the bytes (values read, or the file
// moved aside), and a value written afterwards must read back.

#include "fuzz_support.h"

#include "engine/prefs/prefs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// How the inputs opened, written to the log when the run ends.
struct Tally {
    long inputs = 0;
    long clean = 0;     // opened without a message
    long reported = 0;  // damage or another problem reported (and the file moved aside or left)
    ~Tally() {
        std::fprintf(stderr, "tally: store files tried: %ld, opened without a message: %ld, reported: %ld\n",
                     inputs, clean, reported);
    }
};

Tally tally;

// Parts the input into the store file and its log.
constexpr std::string_view kLogMarker = "\n--prefs.sqlite3-wal--\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = fuzz::scratchDir();
    fuzz::emptyFolder(dir);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find(kLogMarker);
    const std::string_view storeFile = input.substr(0, split);
    const auto write = [&](const std::string& name, std::string_view bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    write(eng::PreferencesStore::kFileName, storeFile);
    if (split != std::string_view::npos)
        write(std::string(eng::PreferencesStore::kFileName) + "-wal",
              input.substr(split + kLogMarker.size()));
    eng::PrefsOpenOptions options;
    options.log = {};
    options.busyTimeoutMs = 0;
    auto store = eng::PreferencesStore::open(dir, options);
    ++tally.inputs;
    ++(store->messages().empty() ? tally.clean : tally.reported);
    for (const auto& [key, value] : store->all())
        if (store->getInt(key) != value) std::abort();
    store->setInt("FuzzKey", 7);
    if (store->getInt("FuzzKey") != 7) std::abort();
    const bool saved = store->persistent();
    store.reset();
    // What a persistent store saved is there when it opens again, without a complaint.
    if (!saved) return 0;
    auto again = eng::PreferencesStore::open(dir, options);
    if (!again->persistent() || again->getInt("FuzzKey") != 7 || !again->messages().empty()) std::abort();
    return 0;
}
