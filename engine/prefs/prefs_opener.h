#pragma once
// What to do when the preferences store opens: a fresh start, a damaged or unreadable
// file, a directory that cannot be written or that another process is using. Always ends with something
// usable: a store file, or values held in memory with a message saying progress will not be kept.

#include "engine/prefs/data_dir_lock.h"
#include "engine/prefs/prefs_database.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng::prefs_detail {

struct OpenedPrefs {
    std::filesystem::path file;
    /// The data directory's lock; null when the store runs in memory only.
    std::unique_ptr<DataDirLock> lock;
    /// Null when the store runs in memory only.
    std::unique_ptr<PrefsDatabase> db;
    std::map<std::string, int> values;
    /// One line per thing the player should know about, naming the file.
    std::vector<std::string> messages;
    /// For some messages, by index, the plainer words the player is told instead.
    std::map<std::size_t, std::string> plainNotices;
};

OpenedPrefs openPrefsFile(const std::filesystem::path& dir, const std::string& fileName, bool fresh,
                          int busyTimeoutMs);

}  // namespace eng::prefs_detail
