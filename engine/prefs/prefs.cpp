#include "engine/prefs/prefs.h"

#include "engine/core/result.h"
#include "engine/prefs/prefs_opener.h"

#include <fmt/format.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <set>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace eng {

using prefs_detail::PrefsDatabase;

struct PreferencesStore::Impl {
    // Main-thread use is the rule; the lock makes a stray call from elsewhere harmless.
    mutable std::mutex mutex;
    std::filesystem::path file;
    std::unique_ptr<PrefsDatabase> db;  // null: in memory only
    std::map<std::string, int> values;
    // Keys whose latest value is not saved yet because a save failed; they go with the
    // next save, so a passing problem (a lock, a full disk) loses nothing.
    std::set<std::string> unsaved;
    bool saveFailing = false;
    // Open PrefsTransaction scopes; saving waits while any is open.
    int transactionDepth = 0;
    std::vector<std::string> messages;
    std::function<void(const std::string&)> log;
    std::function<void(const std::string&)> notify;
    // Held while the store lives: no other process writes this directory meanwhile.
    std::unique_ptr<prefs_detail::DataDirLock> lock;

    // Saves the unsaved keys; fails with the store's error. A save that fails is tried
    // once more after copying the log into the file and emptying it: a log grown past a
    // file-size limit or into the last free space of the disk is what most often keeps a
    // save out when the file itself would take it.
    [[nodiscard]] Status saveUnsaved() {
        if (!db || unsaved.empty()) return ok();
        std::vector<std::pair<std::string, int>> rows;
        rows.reserve(unsaved.size());
        for (const auto& key : unsaved) rows.emplace_back(key, values[key]);
        for (int attempt = 0;; ++attempt) {
            try {
                db->save(rows);
                unsaved.clear();
                return ok();
            } catch (const prefs_detail::SqliteError& error) {
                if (attempt > 0 || !db->checkpoint()) return fail(error.what());
            }
        }
    }

    // Before each save: a lock file removed or replaced under the running game no longer
    // keeps a second run out, so this store stops writing, as a second run would. Returns
    // the message to report, once.
    std::optional<std::string> stopIfLockLost() {
        if (!db || !lock || lock->stillHeld()) return std::nullopt;
        db.reset();
        const std::string lockFile = lock->file().string();
        lock.reset();
        unsaved.clear();
        return remember(
            fmt::format("Preferences store {} stops saving: the lock {} of its data folder was removed "
                        "or replaced while the game ran, so another run may be writing the store; "
                        "progress will not be kept from now on.",
                        file.string(), lockFile));
    }

    // Saves after a change (or the changes of one action); returns a message to report
    // when saving starts to fail, and when it works again after failing.
    std::optional<std::string> saveChange() {
        if (auto stopped = stopIfLockLost()) return stopped;
        std::string keys;
        for (const auto& key : unsaved) keys += fmt::format("{}\"{}\"", keys.empty() ? "" : ", ", key);
        const std::size_t count = unsaved.size();
        const Status saved = saveUnsaved();
        if (saved) {
            if (!std::exchange(saveFailing, false)) return std::nullopt;
            return remember(fmt::format(
                "Preferences store {} saves again: every change of this run is saved.", file.string()));
        }
        if (std::exchange(saveFailing, true)) return std::nullopt;
        return remember(fmt::format("Preferences store {} could not save {} ({}); {} for this run "
                                    "and saving is tried again with the next change.",
                                    file.string(), keys, saved.error(),
                                    count == 1 ? "the value holds" : "the values hold"));
    }

    // Last try when the store closes; what fails now is lost.
    std::optional<std::string> saveOnClose() {
        if (unsaved.empty()) return std::nullopt;
        if (auto stopped = stopIfLockLost()) return stopped;
        const Status saved = saveUnsaved();
        if (saved) return std::nullopt;
        return remember(
            fmt::format("Preferences store {} could not save its last changes ({} keys) before closing ({}); "
                        "they are lost.",
                        file.string(), unsaved.size(), saved.error()));
    }

    std::string remember(std::string message) {
        messages.push_back(message);
        return message;
    }

    /// Logs the message and tells the player `plain` if given, else the message.
    void report(const std::optional<std::string>& message, const std::string* plain = nullptr) const {
        if (!message) return;
        if (log) log(*message);
        if (notify) notify(plain ? *plain : *message);
    }
};

namespace {
std::atomic<PreferencesStore*> currentStore{nullptr};

// By default a write beyond the file-size limit (ulimit -f) ends the process with SIGXFSZ,
// in the middle of a save. Ignored, the write fails with EFBIG instead, and the store
// reports it like a full disk and keeps the values for this run. A handler the program
// installed itself is left alone.
void failWritesBeyondFileSizeLimit() {
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        (current.sa_flags & SA_SIGINFO) == 0)
        std::signal(SIGXFSZ, SIG_IGN);
}
}  // namespace

void writePrefsMessageToStderr(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

PreferencesStore::PreferencesStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PreferencesStore::~PreferencesStore() {
    PreferencesStore* self = this;
    // Clears the pointer only if it still names this store. A failed exchange overwrites its first
    // argument, hence the local copy of the pointer.
    currentStore.compare_exchange_strong(self, nullptr);
    std::optional<std::string> message;
    {
        std::lock_guard lock(impl_->mutex);
        message = impl_->saveOnClose();
    }
    impl_->report(message);
}

std::unique_ptr<PreferencesStore> PreferencesStore::open(const std::filesystem::path& dir, OpenOptions opts) {
    failWritesBeyondFileSizeLimit();
    auto opened = prefs_detail::openPrefsFile(dir, kFileName, opts.fresh, opts.busyTimeoutMs);
    auto impl = std::make_unique<Impl>();
    impl->file = std::move(opened.file);
    impl->lock = std::move(opened.lock);
    impl->db = std::move(opened.db);
    impl->values = std::move(opened.values);
    impl->messages = std::move(opened.messages);
    impl->log = std::move(opts.log);
    impl->notify = std::move(opts.notify);
    for (std::size_t i = 0; i < impl->messages.size(); ++i) {
        const auto plain = opened.plainNotices.find(i);
        impl->report(impl->messages[i], plain == opened.plainNotices.end() ? nullptr : &plain->second);
    }
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(std::move(impl)));
}

std::unique_ptr<PreferencesStore> PreferencesStore::openInMemory() {
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(std::make_unique<Impl>()));
}

int PreferencesStore::getInt(const std::string& key) const {
    std::lock_guard lock(impl_->mutex);
    const auto found = impl_->values.find(key);
    // Looking up with find keeps a read from adding the key, which would make hasKey true for it.
    return found == impl_->values.end() ? 0 : found->second;
}

void PreferencesStore::setInt(const std::string& key, int value) {
    std::optional<std::string> message;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->values[key] = value;
        if (impl_->db) {
            impl_->unsaved.insert(key);
            if (impl_->transactionDepth == 0) message = impl_->saveChange();
        }
    }
    // Reported outside the lock so that the log function may read the store.
    impl_->report(message);
}

void PreferencesStore::beginTransaction() {
    std::lock_guard lock(impl_->mutex);
    ++impl_->transactionDepth;
}

void PreferencesStore::endTransaction() {
    std::optional<std::string> message;
    {
        std::lock_guard lock(impl_->mutex);
        if (--impl_->transactionDepth == 0 && impl_->db) message = impl_->saveChange();
    }
    impl_->report(message);
}

bool PreferencesStore::hasKey(const std::string& key) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->values.count(key) != 0;
}

std::map<std::string, int> PreferencesStore::all() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->values;
}

std::vector<std::string> PreferencesStore::messages() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->messages;
}

bool PreferencesStore::persistent() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->db != nullptr;
}

bool PreferencesStore::holdsDataDir() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lock != nullptr && impl_->lock->stillHeld();
}

std::filesystem::path PreferencesStore::file() const {
    std::lock_guard lock(impl_->mutex);
    // The path may be set although no database is open, so the database decides whether it is
    // given out.
    return impl_->db ? impl_->file : std::filesystem::path();
}

PreferencesStore* PreferencesStore::current() { return currentStore.load(); }

void PreferencesStore::setCurrent(PreferencesStore* store) { currentStore.store(store); }

std::filesystem::path PreferencesStore::defaultDataDir(const std::string& folderName) {
    if (folderName.empty()) throw std::invalid_argument("the game's data folder has no name");
    // The XDG base directory rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / folderName;
    }
    // An empty HOME counts as unset and falls through to the account's entry.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / folderName;
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr)
        return std::filesystem::path(account->pw_dir) / ".local" / "share" / folderName;
    // With no home directory known, the result is relative to the working directory.
    return std::filesystem::path(folderName);
}

namespace {
PreferencesStore& target() {
    if (PreferencesStore* store = PreferencesStore::current()) return *store;
    static const std::unique_ptr<PreferencesStore> fallback = PreferencesStore::openInMemory();
    return *fallback;
}
}  // namespace

PrefsTransaction::PrefsTransaction() : PrefsTransaction(target()) {}

PrefsTransaction::PrefsTransaction(PreferencesStore& store) : store_(store) { store_.beginTransaction(); }

PrefsTransaction::~PrefsTransaction() { store_.endTransaction(); }

int Prefs::getInt(const std::string& key) { return target().getInt(key); }

void Prefs::setInt(const std::string& key, int value) { target().setInt(key, value); }

bool Prefs::hasKey(const std::string& key) { return target().hasKey(key); }

}  // namespace eng
