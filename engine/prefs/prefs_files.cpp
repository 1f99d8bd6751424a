/*
 * Moves a store file and its SQLite companions to a name that none of them uses yet, and holds the
 * file-system checks that go with this. A move looks for a free name, renames the files one at a
 * time without replacing anything, then syncs the directory. The reason for a failed rename
 * travels in errno up to the exception, so no call that could change errno may come between them.
 */
#include "engine/prefs/prefs_files.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace eng::prefs_detail {

namespace {

// The empty suffix stands for the store file itself and must stay first, because moveAside renames
// in this order.
constexpr std::array<const char*, 4> kCompanions = {"", "-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.native() + suffix);
}

bool anyExists(const std::filesystem::path& base) {
    for (const char* companion : kCompanions) {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        if (std::filesystem::exists(std::filesystem::symlink_status(withSuffix(base, companion), ec)))
            return true;
    }
    return false;
}

[[noreturn]] void fail(const char* what, const std::filesystem::path& from, const std::filesystem::path& to) {
    throw std::filesystem::filesystem_error(what, from, to, std::error_code(errno, std::generic_category()));
}

}  // namespace

bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Only these two errors lead to the fallback; any other, EEXIST included, is left in errno for
    // the caller.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: check first (the target name was chosen free).
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void syncDirectory(const std::filesystem::path& dir) {
    // parent_path() of a bare file name is empty, and open() would reject an empty path.
    const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Best effort: a file system that cannot sync directories renames durably on its own.
    fsync(fd);
    close(fd);
}

std::string fileTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path moveAside(const std::filesystem::path& file, const std::string& tag,
                                const std::string& suffix) {
    for (int attempt = 1;; ++attempt) {
        // With tag "T" and suffix ".bak", the first try for "a.db" is "a.db.T.bak" and the second
        // "a.db.T-2.bak".
        const std::string numbered = attempt == 1 ? tag : tag + "-" + std::to_string(attempt);
        std::filesystem::path target = withSuffix(file, "." + numbered + suffix);
        if (anyExists(target)) continue;
        // The main file goes first, so that a clash on the new name leaves everything in
        // place. If a companion then cannot follow, the caller must not start a new store
        // under the old name: SQLite would replay the stale WAL into it.
        bool first = true;
        bool clash = false;
        for (const char* companion : kCompanions) {
            const auto from = withSuffix(file, companion);
            std::error_code ec;
            if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
            const auto to = withSuffix(target, companion);
            if (renameHook()) renameHook()(from);
            if (renameNoReplace(from, to)) {
                first = false;
                continue;
            }
            // A clash is retried under the next number only while nothing has moved; after the
            // first rename a new name would split the group, so the move throws instead.
            if (errno == EEXIST && first) {
                clash = true;
                break;
            }
            fail("cannot move the preferences store aside", from, to);
        }
        if (clash) continue;
        syncDirectory(file.parent_path());
        return target;
    }
}

bool storeFilesExist(const std::filesystem::path& file) { return anyExists(file); }

std::function<void(const std::filesystem::path&)>& renameHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

Status checkDirWritable(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return eng::fail("it is not a directory");
    // Creating and renaming entries needs both write and search permission; AT_EACCESS tests the
    // effective user, as real file operations do.
    if (faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return eng::fail(std::strerror(errno));
    return ok();
}

}  // namespace eng::prefs_detail
