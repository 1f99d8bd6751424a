#include "engine/prefs/data_dir_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::prefs_detail {

namespace {

std::string readOwner(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return "another process";
    std::string owner(text, static_cast<std::size_t>(n));
    owner.erase(owner.find_last_not_of(" \n") + 1);
    if (owner.empty() || owner.find_first_not_of("0123456789") != std::string::npos) return "another process";
    return "process " + owner;
}

void writeOwner(int fd) {
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        // Only informative: a failed write leaves the message without a process id.
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
}

}  // namespace

DataDirLock::Attempt DataDirLock::tryAcquire(const std::filesystem::path& dir) {
    Attempt attempt;
    const std::filesystem::path file = dir / kFileName;
    // flock locks belong to the open file: released when the process ends, and not shared
    // with programs this process starts (close-on-exec).
    // Never waits in open: a named pipe put in its place would otherwise block the start.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    // A lock file this account may only read (made by another account) locks as well:
    // flock needs no write access. Only the owner's process id is then not written.
    if (fd < 0 && errno == EACCES) fd = open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        attempt.detail = std::strerror(errno);
        return attempt;
    }
    // Only a regular file is a lock file: anything else in its place was not made by the game.
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        attempt.detail = "it is not a regular file";
        close(fd);
        return attempt;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            attempt.outcome = Outcome::Taken;
            attempt.detail = readOwner(fd);
        } else {
            attempt.detail = std::strerror(error);
        }
        close(fd);
        return attempt;
    }
    writeOwner(fd);
    attempt.outcome = Outcome::Acquired;
    attempt.lock = std::unique_ptr<DataDirLock>(new DataDirLock(fd, file));
    return attempt;
}

bool DataDirLock::stillHeld() const {
    struct stat held {};
    struct stat named {};
    if (fstat(fd_, &held) != 0 || lstat(file_.c_str(), &named) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

DataDirLock::~DataDirLock() { close(fd_); }

}  // namespace eng::prefs_detail
