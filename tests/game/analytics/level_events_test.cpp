// Level analytics: the facade's level operations build the event texts, write the "level"
// key and read it back, and record through the analytics SDK into its store and the debug log.

#include "../monetization/ads_world.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/analytics/firebase_analytics.h"
#include "game/analytics/log_events.h"
#include "game/state/hand_over.h"
#include "platform/analytics/analytics_sdk.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace ads_testing;

/// The scene with the analytics object, its set-up completed.
struct AnalyticsWorld : AdsWorld {
    AnalyticsWorld() {
        start();
        engine.createObject("Analytics").addComponent<FirebaseAnalytics>();
        // Set-up does not finish inside addComponent: the AnalyticsSetUp test below finds
        // collection still off right after the add and on after the same half second. Without the
        // wait, events would be held back and storedEvents() would not show them.
        seconds(0.5);
    }
    // The texts are copied out inside the callback, so tests compare plain strings and keep no
    // reference into the store.
    std::vector<std::string> storedEvents() {
        std::vector<std::string> out;
        AnalyticsSdk::withStore([&](AnalyticsSdk::AnalyticsStore& s) {
            for (const auto& e : s.events()) out.push_back(e.text());
        });
        return out;
    }
    std::string userProperty(const std::string& name) {
        // The marker keeps a property that was never set apart from one stored as empty text.
        // Should a name be listed twice, the later entry wins.
        std::string value = "<unset>";
        AnalyticsSdk::withStore([&](AnalyticsSdk::AnalyticsStore& s) {
            for (const auto& p : s.userProperties())
                if (p.name == name) value = p.value;
        });
        return value;
    }
};

TEST(LevelEvents, StartWithFourReportsLevelFiveEverywhere) {
    AnalyticsWorld w;
    // The operation takes a zero-based value and reports value + 1, so 4 becomes level 5 in the
    // preference key, the user property and the event text alike.
    w.facade().levelstrt(4);
    EXPECT_EQ(eng::Prefs::getInt("level"), 5);
    EXPECT_EQ(w.userProperty("RacingMode5_started"), "Started");
    EXPECT_EQ(w.storedEvents(),
              (std::vector<std::string>{"GameplayLevel_5Started RacingMode5_started=Started"}));
    EXPECT_EQ(w.logCount("GameplayLevel_5Started"), 1);
}

/// One level operation with a passed value and the event it records.
struct EventCase {
    const char* name;
    // A member pointer lets one test body drive the start, complete and fail operations.
    void (MyPkgManager::*operation)(int);
    int value;
    const char* event;
    // A start leaves value + 1 here while complete and fail leave the passed value: 9 gives 10
    // after a start but 9 after a completion.
    int levelKey;  ///< "level" afterwards
};

// gtest finds this by argument-dependent lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

/// The hand-over mode a level event is recorded in: the texts do not depend on it.
struct ModeCase {
    const char* name;
    int mode;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// Six operation cases times two modes give twelve tests, each expecting the same text in both
// modes.
class LevelEventNames : public ::testing::TestWithParam<std::tuple<EventCase, ModeCase>> {
protected:
    // The mode is static and outlives the test's world, so it is put back to 0 or the next test in
    // the process would inherit it.
    void TearDown() override { HandOver::mode = 0; }
};

TEST_P(LevelEventNames, NamesParameterAndValueFollowTheLevelNumber) {
    const auto& [event, mode] = GetParam();
    AnalyticsWorld w;
    HandOver::mode = mode.mode;
    (w.facade().*event.operation)(event.value);
    // Comparing the whole list also fails on an extra event, not just on a wrong text.
    EXPECT_EQ(w.storedEvents(), (std::vector<std::string>{event.event}));
    EXPECT_EQ(eng::Prefs::getInt("level"), event.levelKey);
    // The log is searched for the event name alone, the part before the first space:
    // "GameplayLevel_1Failed RacingMode1_Failed=Failed" is cut to "GameplayLevel_1Failed".
    EXPECT_EQ(w.logCount(std::string(event.event).substr(0, std::string(event.event).find(' '))), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, LevelEventNames,
    ::testing::Combine(
        ::testing::Values(EventCase{"StartOfTheFirst", &MyPkgManager::levelstrt, 0,
                                    "GameplayLevel_1Started RacingMode1_started=Started", 1},
                          EventCase{"StartOfTheTenth", &MyPkgManager::levelstrt, 9,
                                    "GameplayLevel_10Started RacingMode10_started=Started", 10},
                          EventCase{"CompleteOfTheFirst", &MyPkgManager::levelComplete, 0,
                                    "GameplayLevel_1Complete RacingMode1_Complete=Completed", 0},
                          EventCase{"CompleteOfTheTenth", &MyPkgManager::levelComplete, 9,
                                    "GameplayLevel_10Complete RacingMode10_Complete=Completed", 9},
                          EventCase{"FailOfTheFirst", &MyPkgManager::levelFailed, 0,
                                    "GameplayLevel_1Failed RacingMode1_Failed=Failed", 0},
                          EventCase{"FailOfTheFourth", &MyPkgManager::levelFailed, 3,
                                    "GameplayLevel_4Failed RacingMode4_Failed=Failed", 3}),
        ::testing::Values(ModeCase{"Outdoor", 1}, ModeCase{"Indoor", 2})),
    [](const auto& p) { return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name; });

TEST(LevelEvents, StartAndEndOfOneLevelCarryTheSameNumber) {
    AnalyticsWorld w;
    w.facade().levelstrt(2);
    // The start above left 3 in "level". The completion must take its number from the argument, 2
    // + 1 = 3; adding one to the stored key would report level 4.
    w.facade().levelComplete(2);
    w.facade().levelstrt(3);
    w.facade().levelFailed(3);
    EXPECT_EQ(w.storedEvents(),
              (std::vector<std::string>{"GameplayLevel_3Started RacingMode3_started=Started",
                                        "GameplayLevel_3Complete RacingMode3_Complete=Completed",
                                        "GameplayLevel_4Started RacingMode4_started=Started",
                                        "GameplayLevel_4Failed RacingMode4_Failed=Failed"}));
}

class AnalyticsSetUp : public ::testing::TestWithParam<int> {};

/// Keeps the lines of error level only, as the console's sink takes the lines that matter.
class ErrorLines final : public eng::LogSink {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    bool accepts(eng::LogLevel level) const override { return level == eng::LogLevel::Error; }
    std::vector<std::string> lines;
};

TEST_P(AnalyticsSetUp, CollectionIsEnabledWhateverTheDependencyCheckFound) {
    AdsWorld w;
    w.start();
    // The status is set before the component exists, so that its set-up finds it.
    AnalyticsSdk::setDependencyStatus(GetParam());
    // Shared ownership lets the test read the collected lines after the log has let go of the
    // sink.
    const auto errors = std::make_shared<ErrorLines>();
    eng::Log::addSink(errors);
    // An event recorded before the check completes is kept until collection is on.
    FirebaseAnalytics::Event("Early", "p", "v");
    w.engine.createObject("Analytics").addComponent<FirebaseAnalytics>();
    EXPECT_FALSE(AnalyticsSdk::analyticsCollectionEnabled());
    // Two records wait although the test sends one event; the other does not appear among the
    // stored events checked at the end.
    EXPECT_EQ(AnalyticsSdk::heldRecords(), 2u);
    w.seconds(0.5);
    EXPECT_TRUE(AnalyticsSdk::analyticsCollectionEnabled());
    EXPECT_EQ(AnalyticsSdk::heldRecords(), 0u);
    const std::string error =
        "Error: Could not resolve all analytics dependencies: " + std::to_string(GetParam());
    // Status 0 must log no error; status 2 must log one line ending in ": 2", and collection is
    // switched on all the same.
    EXPECT_EQ(w.logCount(error), GetParam() == 0 ? 0 : 1);
    // A failed check is an error: the console shows it.
    eng::Log::removeSink(errors);
    EXPECT_EQ(errors->lines, GetParam() == 0 ? std::vector<std::string>{} : std::vector<std::string>{error});
    std::vector<std::string> stored;
    AnalyticsSdk::withStore([&](AnalyticsSdk::AnalyticsStore& s) {
        for (const auto& e : s.events()) stored.push_back(e.text());
    });
    // The held event reaches the store once collection is on, even after a failed check.
    EXPECT_EQ(stored, (std::vector<std::string>{"Early p=v"}));
}

INSTANTIATE_TEST_SUITE_P(Statuses, AnalyticsSetUp, ::testing::Values(0, 2));

TEST(LogEvents, CallsOnTheSinkHaveNoEffectAndNoOutput) {
    AdsWorld w;
    // Counted after the world is built, so lines logged by its construction do not matter.
    const size_t before = w.log->lines().size();
    LogEvents& sink = LogEvents::Instance();
    EXPECT_EQ(&sink, &LogEvents::Instance());
    sink.EventStarted("A", "b", "c");
    sink.EventCompleted("A", "b", "c");
    sink.EventFailed("A", "b", "c");
    sink.Event("A", "b", "c");
    EXPECT_EQ(w.log->lines().size(), before);
    // This world has no analytics component to switch collection on, so an event passed on to the
    // SDK would show up here as a held record.
    EXPECT_EQ(AnalyticsSdk::heldRecords(), 0u);
}

}  // namespace
