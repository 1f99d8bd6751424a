#include "engine/prefs/prefs_opener.h"

#include "engine/prefs/prefs_files.h"

#include <fmt/format.h>

namespace eng::prefs_detail {

namespace {

// Falls back to a store in memory. Unless the player asked for a fresh start, the values
// that can still be read from the file are used for this run, so progress shows even
// when it cannot be saved.
OpenedPrefs inMemory(OpenedPrefs result, const std::string& problem, bool readExisting) {
    std::size_t loaded = 0;
    if (readExisting && std::filesystem::exists(result.file)) {
        try {
            result.values = PrefsDatabase::readValues(result.file);
            loaded = result.values.size();
        } catch (const PrefsOpenError&) {
            result.values.clear();
        }
    }
    std::string message =
        fmt::format("Preferences store {} cannot be used ({}); ", result.file.string(), problem);
    if (loaded > 0)
        message +=
            fmt::format("its {} stored values are used for this run, but progress will not be kept.", loaded);
    else
        message += "progress will not be kept this run.";
    result.messages.push_back(std::move(message));
    result.db.reset();
    result.lock.reset();
    return result;
}

// Moves the store file aside with everything it holds: its write-ahead log is copied into
// it first, so a crash between the renames of the file and of its log leaves the kept copy
// whole. (Without that, the committed changes still in the log would stay behind under
// the old name, apart from their file.) A file that is not even a database is not opened
// for that: SQLite would take an empty or short one for a new database and delete its
// log, which may hold all there is; the log is moved with the file as it is. So is a
// damaged log, which SQLite would cut at the damage. Returns how the copy went.
CheckpointResult checkpointBeforeMove(const std::filesystem::path& file) {
    if (!PrefsDatabase::looksLikeDatabase(file) || PrefsDatabase::logDamage(file))
        return CheckpointResult::NotAStore;
    return PrefsDatabase::checkpointForMove(file);
}

// Keeps a copy of a damaged log beside the store before SQLite cuts it at the damage, so
// that what it held after the damage can still be looked for. Returns the copy's name, or
// why there is none.
std::string keepDamagedLog(const std::filesystem::path& file, const std::string& stamp) {
    const std::filesystem::path log = PrefsDatabase::logOf(file);
    for (int attempt = 1;; ++attempt) {
        const std::string numbered = attempt == 1 ? stamp : stamp + "-" + std::to_string(attempt);
        const std::filesystem::path copy(log.native() + ".damaged-" + numbered);
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(copy, ec))) continue;
        if (!std::filesystem::copy_file(log, copy, ec))
            return fmt::format("no copy of it could be kept: {}", ec.message());
        syncDirectory(file.parent_path());
        return fmt::format("a copy of it was kept as {}", copy.string());
    }
}

// A log or journal without its store file is what an interrupted move leaves behind. It is
// moved aside as well, so that SQLite does not play it into the new store made under the
// old name.
void moveOrphansAside(OpenedPrefs& result, const std::string& stamp) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(result.file, ec)) ||
        !storeFilesExist(result.file))
        return;
    try {
        const auto kept = moveAside(result.file, "orphan-" + stamp, "");
        result.messages.push_back(fmt::format("Preferences store {}: files left without their store by an "
                                              "interrupted move were kept as {}-wal/-shm.",
                                              result.file.string(), kept.string()));
    } catch (const std::filesystem::filesystem_error&) {
        // Left in place; opening the new store reports what SQLite makes of them.
    }
}

const char* describe(PrefsFault fault) {
    return fault == PrefsFault::Damaged ? "is damaged" : "cannot be read";
}

}  // namespace

OpenedPrefs openPrefsFile(const std::filesystem::path& dir, const std::string& fileName, bool fresh,
                          int busyTimeoutMs) {
    OpenedPrefs result;
    result.file = dir / fileName;

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return inMemory(std::move(result),
                        fmt::format("the directory {} cannot be created: {}", dir.string(), ec.message()),
                        false);
    if (const Status writable = checkDirWritable(dir); !writable)
        return inMemory(std::move(result),
                        fmt::format("the directory {} is not writable: {}", dir.string(), writable.error()),
                        !fresh);

    auto attempt = DataDirLock::tryAcquire(dir);
    if (attempt.outcome == DataDirLock::Outcome::Taken)
        return inMemory(
            std::move(result),
            fmt::format("its data folder {} is in use by {} running the game", dir.string(), attempt.detail),
            !fresh);
    // Without the lock another run could write the same store unseen, and each would
    // overwrite the other's progress: the store then writes nothing, as a second run.
    if (attempt.outcome == DataDirLock::Outcome::Failed)
        return inMemory(std::move(result),
                        fmt::format("the lock {} of its data folder cannot be taken: {}",
                                    (dir / DataDirLock::kFileName).string(), attempt.detail),
                        !fresh);
    result.lock = std::move(attempt.lock);

    const std::string stamp = fileTimestamp();
    moveOrphansAside(result, stamp);
    if (fresh && storeFilesExist(result.file)) {
        // A log that could not be copied into its file would be apart from it for a moment
        // during the move, and a crash then would leave the kept copy without it: the store
        // is left as it is instead.
        if (checkpointBeforeMove(result.file) == CheckpointResult::Failed)
            return inMemory(std::move(result),
                            "it could not be moved aside for a fresh start: its write-ahead log could not be "
                            "copied into it first, so it was left as it is",
                            false);
        try {
            const auto kept = moveAside(result.file, stamp, ".bak");
            result.messages.push_back(
                fmt::format("Preferences store {} was kept as {}; starting with an empty store.",
                            result.file.string(), kept.string()));
        } catch (const std::filesystem::filesystem_error& error) {
            return inMemory(
                std::move(result),
                fmt::format("it could not be moved aside for a fresh start: {}", error.code().message()),
                false);
        }
    }

    // A damaged log costs the changes saved last: told, and kept, never silent.
    const auto onLogDamage = [&result, &stamp](const std::string& damage) {
        const std::string kept = keepDamagedLog(result.file, stamp);
        result.plainNotices[result.messages.size()] =
            "Your latest progress may be missing: a damaged save file was read as far as it could be.\n"
            "The damaged file was kept aside.";
        result.messages.push_back(
            fmt::format("Preferences store {}: its write-ahead log {} is damaged ({}), so the "
                        "changes saved last may be missing; {}.",
                        result.file.string(), PrefsDatabase::logOf(result.file).string(), damage, kept));
    };
    PrefsFault fault{};
    std::string reason;
    try {
        result.db = PrefsDatabase::open(result.file, busyTimeoutMs, onLogDamage);
        result.values = result.db->initialValues();
        return result;
    } catch (const PrefsOpenError& error) {
        fault = error.fault();
        reason = error.what();
    }
    if (fault != PrefsFault::Damaged && fault != PrefsFault::Unreadable)
        return inMemory(std::move(result), reason, !fresh);

    // Only a file that cannot be used is moved, and only aside: the player (or a
    // developer) may still recover something from it.
    std::filesystem::path aside;
    try {
        checkpointBeforeMove(result.file);
        aside = moveAside(result.file, "corrupt-" + stamp, "");
    } catch (const std::filesystem::filesystem_error& error) {
        return inMemory(std::move(result),
                        fmt::format("it {} ({}) and could not be moved aside: {}; it was left as it is",
                                    describe(fault), reason, error.code().message()),
                        false);
    }
    const std::string what = fmt::format("Preferences store {} {} ({}); it was moved aside to {}",
                                         result.file.string(), describe(fault), reason, aside.string());
    try {
        result.db = PrefsDatabase::open(result.file, busyTimeoutMs);
        result.values = result.db->initialValues();
        result.plainNotices[result.messages.size()] =
            "Your saved progress could not be read, so the game starts afresh.\nThe old file was kept aside.";
        result.messages.push_back(what + " and a new empty store was started.");
    } catch (const PrefsOpenError& error) {
        result.db.reset();
        result.values.clear();
        result.plainNotices[result.messages.size()] =
            "Your saved progress could not be read and was kept aside.\nProgress will not be saved this run.";
        result.messages.push_back(
            fmt::format("{}, but a new store could not be started ({}); progress will not be "
                        "kept this run.",
                        what, error.what()));
    }
    return result;
}

}  // namespace eng::prefs_detail
