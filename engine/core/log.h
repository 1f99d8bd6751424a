#pragma once
// Debug log: plain lines, thread-safe, fanned out to any number of sinks
// (stdout, a file, an in-memory sink for tests and scenario checks).

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

/// Receives every log line. Called with the log's lock held: do not log from inside.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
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

/// Writes lines to standard output.
class StdoutLogSink final : public LogSink {
public:
    void write(const std::string& line) override;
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
    /// Writes one line to every sink.
    static void write(const std::string& line);
};

/// Formats and writes one debug log line.
template <typename... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
    Log::write(fmt::format(format, std::forward<Args>(args)...));
}
inline void log(const std::string& line) { Log::write(line); }

}  // namespace eng
