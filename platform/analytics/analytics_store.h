#pragma once
// The analytics SDK's local store: events and user properties in a SQLite file in the
// game's data directory ("analytics.sqlite3"), each write committed before it returns so a
// crash loses nothing. Values go into the database only as bound parameters.
//
// A store file that cannot be opened is left untouched: the store then keeps this run's
// events in memory and says so once, naming the file.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace AnalyticsSdk {

/// One recorded event with its single string parameter.
struct StoredEvent {
    std::int64_t id = 0;
    std::string recordedAt;  ///< UTC, "YYYY-MM-DD HH:MM:SS"
    std::string name;
    std::string parameter;
    std::string value;
    /// "GameplayLevel_5Started RacingMode5_started=Started"
    std::string text() const;
};

struct UserProperty {
    std::string name;
    std::string value;
};

class AnalyticsStore {
public:
    static constexpr const char* kFileName = "analytics.sqlite3";

    /// Opens (or creates) `dir`/analytics.sqlite3; on failure, an in-memory store (see
    /// `message()`).
    static std::unique_ptr<AnalyticsStore> open(const std::filesystem::path& dir);
    static std::unique_ptr<AnalyticsStore> openInMemory();
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    void addEvent(const std::string& name, const std::string& parameter, const std::string& value);
    void setUserProperty(const std::string& name, const std::string& value);
    /// Oldest first.
    std::vector<StoredEvent> events() const;
    /// By name.
    std::vector<UserProperty> userProperties() const;

    /// The file; empty in memory.
    const std::filesystem::path& file() const { return file_; }
    /// Why the file could not be used; empty when all went well.
    const std::string& message() const { return message_; }

private:
    struct Impl;
    AnalyticsStore(std::unique_ptr<Impl> impl, std::filesystem::path file, std::string message);
    std::unique_ptr<Impl> impl_;
    std::filesystem::path file_;
    std::string message_;
};

}  // namespace AnalyticsSdk
