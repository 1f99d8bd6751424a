#pragma once
// Helpers for the preferences store tests: a temporary directory per test, raw access to
// store files (to plant damage and to check what is really on disk), and running a piece
// of a test as a user without root's rights.

#include "engine/prefs/prefs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fnmatch.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace prefs_test {

namespace fs = std::filesystem;

/// A fresh directory per test, removed (permissions restored first) when the test ends.
struct TempDir : testsupport::TempDir {
    TempDir() : testsupport::TempDir("prefs-test") {}
};

/// Open options that collect the store's messages instead of printing them.
struct Collected {
    std::vector<std::string> lines;
    eng::PreferencesStore::OpenOptions options(bool fresh = false) {
        eng::PreferencesStore::OpenOptions opts;
        opts.fresh = fresh;
        opts.log = [this](const std::string& line) { lines.push_back(line); };
        return opts;
    }
};

inline std::string readBytes(const fs::path& file) {
    std::string bytes;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return bytes;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
    std::fclose(in);
    return bytes;
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Runs fixed SQL on a file through SQLite directly (creating it), to plant test cases.
inline void execRaw(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

/// What a store file really holds, read through SQLite without the store's code.
inline std::map<std::string, int> readRaw(const fs::path& file) {
    std::map<std::string, int> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << file;
        return values;
    }
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << file << ": " << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            values[std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)))] =
                sqlite3_column_int(rows, 1);
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return values;
}

/// What the main file of a store holds by itself, ignoring any write-ahead log beside it.
inline std::map<std::string, int> readRawFileAlone(const fs::path& file) {
    const fs::path copy = file.native() + ".alone";
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    auto values = readRaw(copy);
    std::error_code ec;
    for (const char* companion : {"", "-wal", "-shm"}) fs::remove(copy.native() + companion, ec);
    return values;
}

/// Holds a read transaction on a store file, as a reader in another process would: while
/// it lives no checkpoint copies later commits into the file, so they stay in the log alone.
class LogReader {
public:
    explicit LogReader(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    ~LogReader() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    LogReader(const LogReader&) = delete;
    LogReader& operator=(const LogReader&) = delete;

private:
    sqlite3* db_ = nullptr;
};

/// Names of the entries of `dir` that match the shell pattern `pattern`.
inline std::vector<std::string> namesMatching(const fs::path& dir, const std::string& pattern) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

/// What a store looked like in a process that could not report through GoogleTest.
struct Outcome {
    bool persistent = false;
    std::map<std::string, int> values;
    std::vector<std::string> messages;

    static Outcome of(const eng::PreferencesStore& store) {
        return {store.persistent(), store.all(), store.messages()};
    }
    std::string serialize() const {
        std::ostringstream out;
        out << persistent << '\n';
        for (const auto& [key, value] : values) out << "v " << key << ' ' << value << '\n';
        for (const auto& message : messages) out << "m " << message << '\n';
        return out.str();
    }
    static Outcome parse(const std::string& text) {
        Outcome outcome;
        std::istringstream in(text);
        std::string line;
        std::getline(in, line);
        outcome.persistent = line == "1";
        while (std::getline(in, line)) {
            if (line.rfind("v ", 0) == 0) {
                const auto space = line.rfind(' ');
                outcome.values[line.substr(2, space - 2)] = std::stoi(line.substr(space + 1));
            } else if (line.rfind("m ", 0) == 0) {
                outcome.messages.push_back(line.substr(2));
            }
        }
        return outcome;
    }
};

/// The account that file permissions are checked for in `runUnprivileged`.
inline constexpr uid_t kNobody = 65534;

/// True if this process is root and so can read and write everywhere.
inline bool isRoot() { return geteuid() == 0; }

/// Everything a child writes into the pipe end `fd` until it closes it; closes `fd`.
inline std::string readAllAndClose(int fd) {
    std::string bytes;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return bytes;
}

/// Runs `body` where file permissions apply: in this process when not root, else in a
/// child process that drops to the "nobody" account (which must be able to reach the
/// files: the test makes their directories accessible).
inline Outcome runUnprivileged(const std::function<Outcome()>& body) {
    if (!isRoot()) return body();
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string report = "0\nm child could not drop root rights\n";
        if (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0)
            report = body().serialize();
        std::size_t written = 0;
        while (written < report.size()) {
            const ssize_t n = write(channel[1], report.data() + written, report.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    const std::string report = readAllAndClose(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged part crashed";
    return Outcome::parse(report);
}

/// Lets the "nobody" account of `runUnprivileged` reach `dir` (and write in it, if asked).
inline void openUpFor(const fs::path& dir, bool writable) {
    fs::permissions(dir, writable ? fs::perms::all : fs::perms(0755), fs::perm_options::replace);
}

}  // namespace prefs_test
