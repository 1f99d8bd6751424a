#pragma once
// Debug log: plain lines, thread-safe, fanned out to any number of sinks
// (stdout, a file, an in-memory sink for tests and scenario checks).
//
// Each line has a level. The lines are the same text at every level (scenario checks and
// tests compare the text); the level only decides which sinks take a line, so the console
// can show warnings and errors while the log file keeps everything.

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace eng {

/// How much a line matters: `Debug` is the game's own chatter (the default of `log`),
/// `Warning` something that did not work as the content or the machine asked (a missing clip,
/// no sound device), `Error` a failed step (an exception caught in a callback).
enum class LogLevel { Debug, Warning, Error };

/// Receives the log lines it accepts. Called with the log's lock held: do not log from inside.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
    /// What the log calls for each line the sink accepts; a sink that keeps the level
    /// overrides it, the others get `write`.
    virtual void writeAt(LogLevel /*level*/, const std::string& line) { write(line); }
    /// Whether lines of `level` go to this sink; every line by default.
    virtual bool accepts(LogLevel /*level*/) const { return true; }
};

/// Keeps every line in memory; `mark()` starts a new window for `containsSinceMark`.
class MemoryLogSink final : public LogSink {
public:
    void write(const std::string& line) override;
    std::vector<std::string> lines() const;
    std::vector<std::string> linesSinceMark() const;
    bool containsSinceMark(const std::string& line) const;
    /// Number of lines equal to `line` in the whole history.
    int count(const std::string& line) const;
    void mark();
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    size_t mark_ = 0;
};

/// Keeps the lines it takes, with their levels, to write them to the log later: for lines
/// logged before the sinks that should have them are set (a window opened ahead of the run
/// whose log file takes its lines). Remove it from the log before `handOn`, or the lines
/// come back to it.
class HeldLogSink final : public LogSink {
public:
    void write(const std::string& line) override { writeAt(LogLevel::Debug, line); }
    void writeAt(LogLevel level, const std::string& line) override;
    /// Writes the kept lines to the log's sinks as they are now, in order and at their
    /// levels, and forgets them. Not from inside a sink.
    void handOn();

private:
    std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

/// Writes lines of `minimum` level and above to standard output.
class StdoutLogSink final : public LogSink {
public:
    explicit StdoutLogSink(LogLevel minimum = LogLevel::Debug) : minimum_(minimum) {}
    void write(const std::string& line) override;
    bool accepts(LogLevel level) const override { return level >= minimum_; }

private:
    LogLevel minimum_;
};

/// Appends lines to a file, flushed per line so a crash loses nothing.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    void write(const std::string& line) override;
    bool ok() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

/// The process-wide debug log.
class Log {
public:
    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);
    static void clearSinks();
    /// Writes one line to every sink that accepts its level.
    static void write(LogLevel level, const std::string& line);
    static void write(const std::string& line) { write(LogLevel::Debug, line); }
};

/// Formats and writes one debug log line.
template <typename... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
    Log::write(fmt::format(format, std::forward<Args>(args)...));
}
inline void log(const std::string& line) { Log::write(line); }

/// Formats and writes one line at `Warning` level.
template <typename... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    Log::write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
/// Formats and writes one line at `Error` level.
template <typename... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    Log::write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace eng
