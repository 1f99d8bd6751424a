// The process-wide state of a run: GameRuntime sets each part in its order and puts back
// what it changed when it ends; a static that cannot be set is an error in the log.

#include "engine/core/application.h"
#include "engine/core/statics.h"
#include "engine/data/data.h"
#include "game/runtime/runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Keeps the lines written at error level only.
class ErrorLines final : public eng::LogSink {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    // Filtering happens here, so write can store whatever it is handed. The exact match on these
    // lines in a later test depends on lower levels being refused.
    bool accepts(eng::LogLevel level) const override { return level == eng::LogLevel::Error; }
    std::vector<std::string> lines;
};

// Bound by name as RuntimeTest.value and shared by several tests, so a test that relies on its
// starting value sets it first. At namespace scope it outlives every binding to it.
int runtimeTestValue = 0;

/// What the steps saw when they ran, in order.
std::vector<std::string> steps;

// The two callbacks do not run here. They are stored in the def and append to steps when a
// ScopedRuntime is built from it, so the order of the entries is the order of the start.
GameRuntimeDef recordingDef() {
    GameRuntimeDef def;
    def.contentRoot = std::string(TRUCK_TEST_FIXTURES);
    def.headless = true;
    def.reachability = eng::NetworkReachability::NotReachable;
    def.registerComponents = [] {
        // The content root, the application state and the store are in place by now.
        steps.push_back("register: content " +
                        std::string(eng::ContentRoot::path() == TRUCK_TEST_FIXTURES ? "set" : "unset") +
                        ", store " + (eng::PreferencesStore::current() ? "current" : "none"));
        // The name has to be bound by the time the statics are set, or the "7" below would end as
        // a "no static value" error.
        eng::Statics::bind("RuntimeTest.value", runtimeTestValue);
    };
    def.loadControls = [](const eng::PreferencesStore& store) {
        // Compares addresses, not contents: a second store holding equal values would be recorded
        // as another store.
        steps.push_back(std::string("controls: ") +
                        (&store == eng::PreferencesStore::current() ? "the current store" : "another store"));
    };
    // Values are given as text and parsed for the bound type, so "7" becomes the int 7.
    def.statics = {{"RuntimeTest.value", "7"}};
    return def;
}

TEST(GameRuntimeTest, SetsEveryPartInOrderAndPutsItBackWhenItEnds) {
    steps.clear();
    // Differs from the 7 in the def, so both the change and the later return to 3 are visible.
    runtimeTestValue = 3;
    const auto contentBefore = eng::ContentRoot::path();
    const bool headlessBefore = eng::Application::isHeadless();
    // Set to something other than the def's NotReachable; otherwise the check after the run could
    // not tell a restored value from one left behind.
    eng::Application::setInternetReachability(eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    eng::PreferencesStore* storeBefore = eng::PreferencesStore::current();
    {
        // The inner block ends the runtime at its brace, so the checks after it see the state once
        // the destructor has run.
        ScopedRuntime runtime(recordingDef());
        EXPECT_EQ(eng::ContentRoot::path(), TRUCK_TEST_FIXTURES);
        EXPECT_TRUE(eng::Application::isHeadless());
        EXPECT_EQ(eng::Application::internetReachability(), eng::NetworkReachability::NotReachable);
        EXPECT_EQ(eng::PreferencesStore::current(), &runtime.prefs());
        EXPECT_EQ(runtimeTestValue, 7);
        eng::log("a line while the runtime lives");
        EXPECT_EQ(runtime.log->count("a line while the runtime lives"), 1);
    }
    // An exact match: each callback ran once, with registration before the controls.
    EXPECT_THAT(steps, ElementsAre("register: content set, store current", "controls: the current store"));
    EXPECT_EQ(eng::ContentRoot::path(), contentBefore);
    EXPECT_EQ(eng::Application::isHeadless(), headlessBefore);
    EXPECT_EQ(eng::Application::internetReachability(),
              eng::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(eng::PreferencesStore::current(), storeBefore);
    EXPECT_EQ(runtimeTestValue, 3);
}

TEST(GameRuntimeTest, LeavesAloneWhatItIsNotGiven) {
    const auto contentBefore = eng::ContentRoot::path();
    const bool headlessBefore = eng::Application::isHeadless();
    {
        ScopedRuntime runtime;
        EXPECT_EQ(eng::ContentRoot::path(), contentBefore);
        EXPECT_EQ(eng::Application::isHeadless(), headlessBefore);
        // Even with an empty def there is a current store, and it starts with no keys.
        EXPECT_THAT(runtime.prefs().all(), IsEmpty());
        EXPECT_EQ(eng::PreferencesStore::current(), &runtime.prefs());
    }
}

TEST(GameRuntimeTest, AStaticThatCannotBeSetIsAnErrorInTheLog) {
    auto errors = std::make_shared<ErrorLines>();
    GameRuntimeDef def;
    // The sink is shared, so its lines can still be read after the runtime is gone.
    def.logSinks = {errors};
    def.statics = {{"RuntimeTest.noSuchValue", "1"}};
    { ScopedRuntime runtime(std::move(def)); }
    EXPECT_THAT(errors->lines,
                ElementsAre("The run's statics are not all set: no static value RuntimeTest.noSuchValue"));
}

TEST(GameRuntimeTest, SetStaticsNamesTheValueThatFails) {
    // Binds the value itself, so the test also works when run alone. With no ScopedRuntime here,
    // nothing puts the 4 set below back.
    eng::Statics::bind("RuntimeTest.value", runtimeTestValue);
    const eng::Status bad = GameRuntime::setStatics({{"RuntimeTest.value", "seven"}});
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), "'seven' is not a valid value for RuntimeTest.value");
    EXPECT_TRUE(GameRuntime::setStatics({{"RuntimeTest.value", "4"}}).ok());
    EXPECT_EQ(runtimeTestValue, 4);
}

}  // namespace
