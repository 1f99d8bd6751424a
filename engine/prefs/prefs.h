#pragma once
// Preferences store: 32-bit integers by string key, kept in a SQLite file so that
// progress outlives the application. Reads come from memory (the file is read once when
// the store opens); every write is saved at once in its own committed transaction, or,
// inside a `PrefsTransaction`, together with the other writes of the same action.
//
// Opening never fails and never destroys data: a damaged or unreadable file (also an
// empty or short one, or one whose rows do not match their checksum) is moved aside with
// its -wal/-shm under a timestamped name and a new empty store is started; where nothing
// can be written, or another process already has the data directory (or its lock cannot be
// taken, or is removed while the game runs), the store runs in memory only and says that
// progress will not be kept. A damaged write-ahead log, which would cost the changes saved
// last, is told and a copy of it kept. What happened is reported once, in
// plain words naming the file, through `messages()` and the log function of the open
// options.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// Writes one preferences message line to standard error (the default log function).
void writePrefsMessageToStderr(const std::string& message);

/// How `PreferencesStore::open` treats the directory it is given.
struct PrefsOpenOptions {
    /// Start with an empty store. The previous file is not deleted: its write-ahead log is
    /// copied into it and it is renamed to "prefs.sqlite3.<YYYYmmdd-HHMMSS>.bak" (with its
    /// -wal/-shm beside it), so the kept copy holds every committed value. If the log
    /// cannot be copied in (a full disk), the file is left as it is and the run starts empty
    /// in memory, saying so: moving the file and its log apart could lose the log's values.
    bool fresh = false;
    /// Receives each message as it is reported while opening or saving. Empty: silent.
    std::function<void(const std::string&)> log = writePrefsMessageToStderr;
    /// How long a write waits for another process holding the file's write lock, in
    /// milliseconds, before it counts as failed (and is retried with the next write).
    int busyTimeoutMs = 2000;
    /// Receives what the player should be told of each message, in the window: the message
    /// itself, except for a store that could not be read and was moved aside, where it is a
    /// plain line without file names (the names are in the message given to `log`). Empty:
    /// nothing.
    std::function<void(const std::string&)> notify = {};
};

class PreferencesStore {
public:
    using OpenOptions = PrefsOpenOptions;

    /// Name of the store file inside the data directory.
    static constexpr const char* kFileName = "prefs.sqlite3";

    /// Opens (or creates) `dir`/prefs.sqlite3, creating `dir` and its parents, and holds
    /// the lock of `dir` (file "data.lock") while it lives: a second store opened on the
    /// same directory, by this or another process, reads the values but saves nothing.
    /// Always returns a usable store; see `messages()` and `persistent()` for what went
    /// wrong. Also makes a file-size limit (SIGXFSZ) fail a write instead of ending the
    /// process, unless the program handles that signal itself.
    static std::unique_ptr<PreferencesStore> open(const std::filesystem::path& dir, OpenOptions opts = {});
    /// A store that lives in memory only (unit tests, and the fallback of `Prefs`).
    static std::unique_ptr<PreferencesStore> openInMemory();

    /// Clears `current()` if it is this store.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    /// The stored value; 0 for a key that was never written. Keys are case-sensitive and
    /// may hold any bytes.
    int getInt(const std::string& key) const;
    /// Stores the value and saves it before returning. If saving fails (disk full, file
    /// locked by another process) the value still holds for this run, the failure is
    /// reported, and the save is tried again with the next write and on close; when one
    /// works again, that is reported once too.
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    /// Every key and value, ordered by key (for state dumps).
    std::map<std::string, int> all() const;

    /// Every message reported so far, oldest first. Empty when all went well.
    std::vector<std::string> messages() const;
    /// False when the store lives in memory only, so progress will not be kept.
    bool persistent() const;
    /// True while this store holds the lock of its data directory, so that the run may
    /// write other files there (its log); false for a second run on the directory.
    bool holdsDataDir() const;
    /// The store file; empty for an in-memory store.
    std::filesystem::path file() const;

    /// The store the game's code uses; null until `setCurrent`.
    static PreferencesStore* current();
    /// Does not take ownership; the store clears itself from here when destroyed.
    static void setCurrent(PreferencesStore* store);

    /// `$XDG_DATA_HOME/<folderName>`, else `$HOME/.local/share/<folderName>` (the home
    /// directory of the user's account if HOME is unset). A relative XDG_DATA_HOME is ignored.
    /// `folderName` is the game's (`EngineDef::dataFolderName`); empty raises
    /// std::invalid_argument.
    static std::filesystem::path defaultDataDir(const std::string& folderName);

private:
    friend class PrefsTransaction;
    struct Impl;
    explicit PreferencesStore(std::unique_ptr<Impl> impl);
    void beginTransaction();
    void endTransaction();
    std::unique_ptr<Impl> impl_;
};

/// Makes the writes of one action (a level completion, a purchase) one commit. While the
/// outermost scope is open, `setInt` changes the value at once, so reads inside the action
/// see it, but saving waits; when the scope closes, every key written is saved in one
/// transaction. A crash therefore keeps all of the action or none of it. Scopes nest: an
/// inner scope joins the outer one. Leaving the scope by an exception still saves what was
/// written, since those values already hold for this run. The store must outlive the scope.
///
///   {
///       const eng::PrefsTransaction purchase;
///       eng::Prefs::setInt("Coin", coins - price);
///       eng::Prefs::setInt("Truck1", 1);
///   } // saved here, both or neither
class PrefsTransaction {
public:
    /// Groups writes to the store the `Prefs` shorthands act on.
    PrefsTransaction();
    explicit PrefsTransaction(PreferencesStore& store);
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

private:
    PreferencesStore& store_;
};

/// Shorthands acting on `PreferencesStore::current()`. Without a current store they act on
/// an in-memory store made on first use, so code that runs before the store is set up (or
/// in tests) still works; its values are not kept.
struct Prefs {
    static int getInt(const std::string& key);
    static void setInt(const std::string& key, int value);
    static bool hasKey(const std::string& key);
};

}  // namespace eng
