// Preferences store files: the input is the store file of a data folder. Opening must end
// with a usable store whatever the bytes (values read, or the file moved aside), and a
// value written afterwards must read back.

#include "fuzz_support.h"

#include "engine/prefs/prefs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = fuzz::scratchDir();
    fuzz::emptyFolder(dir);
    {
        std::ofstream out(dir / eng::PreferencesStore::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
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
