#pragma once
// One process per data directory: an exclusive lock on a small file in the directory,
// held for as long as the preferences store is open. Two processes writing one store
// would each keep their own copy of the values in memory and overwrite each other's
// changes; the second one is told and writes nothing instead.

#include <filesystem>
#include <memory>
#include <string>

namespace eng::prefs_detail {

class DataDirLock {
public:
    /// The lock file inside the data directory. It holds the owner's process id, for
    /// messages; its existence alone means nothing (the lock is released when the
    /// process ends, however it ends).
    static constexpr const char* kFileName = "data.lock";

    enum class Outcome {
        Acquired,    ///< this process owns the directory
        Taken,       ///< another process owns it
        Unsupported  ///< the lock could not be tried (no lock file, no locking on this file system)
    };
    struct Attempt {
        Outcome outcome = Outcome::Unsupported;
        std::unique_ptr<DataDirLock> lock;  ///< set when acquired
        std::string detail;                 ///< why not: "process 1234", or the system error
    };

    /// Tries to take the lock without waiting.
    static Attempt tryAcquire(const std::filesystem::path& dir);

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace eng::prefs_detail
