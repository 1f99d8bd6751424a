/*
 * Fans each line out to the registered sinks under one process-wide lock, which also guards the
 * sink list. Log::write asks a sink whether it accepts the level before calling writeAt, which by
 * default passes just the text to write. The sinks that store lines have a lock of their own,
 * because their readers do not take the log's.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
// A function-local static is built on first use, so logging also works during static
// initialisation of other source files.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::shared_ptr<LogSink>>& sinks() {
    static std::vector<std::shared_ptr<LogSink>> s;
    return s;
}
}  // namespace

void MemoryLogSink::write(const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

std::vector<std::string> MemoryLogSink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> MemoryLogSink::linesSinceMark() const {
    std::lock_guard lock(mutex_);
    // The mark is an index into the history: with 5 lines and a mark at 3, the last two are
    // returned.
    return {lines_.begin() + static_cast<std::ptrdiff_t>(mark_), lines_.end()};
}

bool MemoryLogSink::containsSinceMark(const std::string& line) const {
    std::lock_guard lock(mutex_);
    return std::find(lines_.begin() + static_cast<std::ptrdiff_t>(mark_), lines_.end(), line) != lines_.end();
}

int MemoryLogSink::count(const std::string& line) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

void MemoryLogSink::mark() {
    std::lock_guard lock(mutex_);
    mark_ = lines_.size();
}

void MemoryLogSink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    // A mark left beyond the emptied list would put the window's start past its end.
    mark_ = 0;
}

void HeldLogSink::writeAt(LogLevel level, const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(level, line);
}

void HeldLogSink::handOn() {
    std::vector<std::pair<LogLevel, std::string>> lines;
    {
        // The lines are swapped out so that this lock is released before Log::write takes the
        // log's. Logging takes the two in the opposite order, so holding both here could deadlock.
        std::lock_guard lock(mutex_);
        lines.swap(lines_);
    }
    for (const auto& [level, line] : lines) Log::write(level, line);
}

void StdoutLogSink::write(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Append mode keeps earlier content. A failed open leaves a null handle, which ok() reports and
// write ignores.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::write(const std::string& line) {
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(sinkMutex());
    sinks().push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(sinkMutex());
    auto& s = sinks();
    // Removes every entry for this sink, even if it was added more than once.
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void Log::clearSinks() {
    std::lock_guard lock(sinkMutex());
    sinks().clear();
}

void Log::write(LogLevel level, const std::string& line) {
    // Held across all sinks, so lines from several threads reach each sink in the same order.
    std::lock_guard lock(sinkMutex());
    for (auto& sink : sinks())
        if (sink->accepts(level)) sink->writeAt(level, line);
}

}  // namespace eng
