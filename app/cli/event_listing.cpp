/*
 * Prints an analytics store as text, checking for the file before opening it and for a store
 * message before reading events.
 */
#include "app/cli/event_listing.h"

#include "platform/analytics/analytics_store.h"

#include <fmt/format.h>

namespace app {

int listStoredEvents(const std::filesystem::path& dataDir, std::ostream& out) {
    using AnalyticsSdk::AnalyticsStore;
    const auto file = dataDir / AnalyticsStore::kFileName;
    std::error_code ec;
    // With `ec` passed, a failed lookup doesn't throw; it counts as no file and returns 0.
    if (!std::filesystem::exists(file, ec)) {
        out << fmt::format("no analytics events stored in {}\n", dataDir.string());
        return 0;
    }
    auto store = AnalyticsStore::open(dataDir);
    // Any message ends the listing before an event is printed.
    if (!store->message().empty()) {
        out << store->message() << '\n';
        return 1;
    }
    const auto events = store->events();
    for (const auto& e : events)
        out << fmt::format("{}  {}  {}={}\n", e.recordedAt, e.name, e.parameter, e.value);
    out << fmt::format("{} event{} in {}\n", events.size(), events.size() == 1 ? "" : "s", file.string());
    return 0;
}

}  // namespace app
