#include "game/runtime/runtime.h"

#include "engine/core/statics.h"
#include "engine/data/data.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/analytics_store.h"

#include <fmt/format.h>

using namespace eng;

GameRuntime::GameRuntime(GameRuntimeDef def) : def_(std::move(def)) {
    // 1. Content root.
    if (!def_.contentRoot.empty()) {
        previousContentRoot_ = ContentRoot::path();
        ContentRoot::set(def_.contentRoot);
    }
    // 2. Application state.
    if (def_.headless) {
        previousHeadless_ = Application::isHeadless();
        Application::setHeadless(*def_.headless);
    }
    if (def_.reachability) {
        previousReachability_ = Application::internetReachability();
        Application::setInternetReachability(*def_.reachability);
    }
    // 3. Log sinks, before the stores report anything.
    for (const auto& sink : def_.logSinks) Log::addSink(sink);
    // 4. Preferences store, as the current one.
    prefs_ = def_.dataDir.empty() ? PreferencesStore::openInMemory()
                                  : PreferencesStore::open(def_.dataDir, def_.prefsOptions);
    previousPrefs_ = PreferencesStore::current();
    PreferencesStore::setCurrent(prefs_.get());
    // 5. The log file and the analytics store, only in a data folder this run holds.
    const bool holdsDataDir = !def_.dataDir.empty() && prefs_->holdsDataDir();
    if (!def_.logFile.empty() && holdsDataDir) {
        auto file = std::make_shared<FileLogSink>(def_.logFile.string());
        if (file->ok()) {
            for (const auto& message : prefs_->messages()) file->write(message);
            Log::addSink(file);
            logFile_ = std::move(file);
        }
    }
    if (def_.analyticsStore && !def_.dataDir.empty())
        AnalyticsSdk::useStore(holdsDataDir ? AnalyticsSdk::AnalyticsStore::open(def_.dataDir)
                                            : AnalyticsSdk::AnalyticsStore::openInMemory());
    // 6. Component types, statics and actions.
    if (def_.registerComponents) def_.registerComponents();
    // 7. The player's controls, once every action is declared.
    if (def_.loadControls) def_.loadControls(*prefs_);
    // 8. Statics, bound by step 6: their earlier values are kept to be put back.
    for (const auto& [name, value] : def_.statics)
        if (auto before = Statics::get(name)) previousStatics_.emplace_back(name, *before);
    if (auto set = setStatics(def_.statics); !set)
        logError("The run's statics are not all set: {}", set.error());
}

GameRuntime::~GameRuntime() {
    for (auto it = previousStatics_.rbegin(); it != previousStatics_.rend(); ++it)
        if (auto back = setStatics({*it}); !back) logError("A static is not put back: {}", back.error());
    if (def_.analyticsStore && !def_.dataDir.empty()) AnalyticsSdk::useStore(nullptr);
    PreferencesStore::setCurrent(previousPrefs_);
    // Closed while the log sinks are still there, so a last save that fails is logged.
    prefs_.reset();
    if (logFile_) Log::removeSink(logFile_);
    for (auto it = def_.logSinks.rbegin(); it != def_.logSinks.rend(); ++it) Log::removeSink(*it);
    if (previousReachability_) Application::setInternetReachability(*previousReachability_);
    if (previousHeadless_) Application::setHeadless(*previousHeadless_);
    if (previousContentRoot_) ContentRoot::set(*previousContentRoot_);
}

Status GameRuntime::setStatics(const std::vector<StaticValue>& values) {
    for (const auto& [name, value] : values) {
        if (!Statics::has(name)) return fail(fmt::format("no static value {}", name));
        if (!Statics::set(name, value))
            return fail(fmt::format("'{}' is not a valid value for {}", value, name));
    }
    return ok();
}

ScopedRuntime::ScopedRuntime(GameRuntimeDef def) : runtime_(withLog(std::move(def), log)) {}

GameRuntimeDef ScopedRuntime::withLog(GameRuntimeDef def, const std::shared_ptr<MemoryLogSink>& log) {
    def.logSinks.insert(def.logSinks.begin(), log);
    return def;
}
