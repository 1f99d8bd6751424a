#pragma once
// File moves for the preferences store: a store file is never deleted or overwritten,
// only renamed aside together with SQLite's companion files (-wal, -shm, -journal), so
// that the kept copy still opens with everything it had.

#include "engine/core/result.h"

#include <filesystem>
#include <functional>
#include <string>

namespace eng::prefs_detail {

/// Local time as "YYYYmmdd-HHMMSS", for the names of files moved aside.
std::string fileTimestamp();

/// Renames `file` to "<file>.<tag><suffix>" and its companions to that name plus "-wal",
/// "-shm", "-journal". If the name is taken, "-2", "-3" ... go after the tag. Returns the
/// new path of `file`; throws std::filesystem::filesystem_error if anything cannot be
/// moved. Never replaces an existing file.
std::filesystem::path moveAside(const std::filesystem::path& file, const std::string& tag,
                                const std::string& suffix);

/// rename() that never replaces an existing target: false with errno EEXIST if it exists.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

/// Makes the renames and creations in `dir` durable (fsync of the directory).
void syncDirectory(const std::filesystem::path& dir);

/// Called by `moveAside` just before each file it renames, with the file's path. Empty in
/// the game; tests set it to end the process at every point of a move.
std::function<void(const std::filesystem::path&)>& renameHook();

/// True if `file` or one of its companions exists.
bool storeFilesExist(const std::filesystem::path& file);

/// Success if files can be created and renamed in `dir`, else a failure saying why not.
[[nodiscard]] Status checkDirWritable(const std::filesystem::path& dir);

}  // namespace eng::prefs_detail
