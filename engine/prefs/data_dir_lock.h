#pragma once
// One process per data directory: an exclusive lock on a small file in the directory,
// held for as long as the preferences store is open. Two processes writing one store
// would each keep their own copy of the values in memory and overwrite each other's
// changes; the second one is told and writes nothing instead.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace eng::prefs_detail {

class DataDirLock {
public:
    /// The lock file inside the data directory. It holds the owner's process id, for
    /// messages; its existence alone means nothing (the lock is released when the
    /// process ends, however it ends).
    static constexpr const char* kFileName = "data.lock";

    enum class Outcome {
        Acquired,  ///< this process owns the directory
        Taken,     ///< another process owns it
        Failed     ///< the lock could not be taken (the lock file is a link or a folder, no locking)
    };
    struct Attempt {
        Outcome outcome = Outcome::Failed;
        std::unique_ptr<DataDirLock> lock;  ///< set when acquired
        std::string detail;                 ///< why not: "process 1234", or the system error
    };

    /// Tries to take the lock without waiting.
    static Attempt tryAcquire(const std::filesystem::path& dir);

    /// False once the lock file this lock is on is no longer the directory's lock file
    /// (removed or replaced): a run started after that takes a lock of its own on the new
    /// file, so this one no longer keeps others out.
    bool stillHeld() const;
    /// The lock file's path.
    const std::filesystem::path& file() const { return file_; }

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    DataDirLock(int fd, std::filesystem::path file) : fd_(fd), file_(std::move(file)) {}
    int fd_;
    std::filesystem::path file_;
};

}  // namespace eng::prefs_detail
