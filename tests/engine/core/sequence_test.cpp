// Timed sequences and deferred calls: waits on the scaled and real clocks, and the owner
// rules (stopped for good when the owner's object is deactivated or destroyed, not when
// the component is disabled), including sequences that deactivate or destroy their owner.

#include "tests/engine/core/core_fixture.h"

#include <stdexcept>

namespace coretest {
namespace {

using eng::GameObject;
using eng::Sequence;

/// Lives in a coroutine frame and reports when the frame is freed.
struct FrameGuard {
    // The label is held by value, so the destructor can report without reading the Probe, which
    // may be on its way out when the frame is freed.
    explicit FrameGuard(std::string name) : label(std::move(name)) {}
    // A copy would add a second frameFreed entry from its own destructor, and the tests compare
    // exact counts of that entry to tell one release from none or two.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    ~FrameGuard() { journal().push_back(label + ".frameFreed"); }
    std::string label;
};

// Notes one tick inside startSequence and one more per frame after that, so n frames give n + 1
// ticks. It has no end of its own: a frameFreed entry from it means that something stopped the
// sequence.
Sequence ticker(Probe& p) {
    FrameGuard guard{p.name()};
    for (;;) {
        p.note("tick");
        co_await eng::nextFrame();
    }
}

// The wait is a by-value parameter and so lives in the coroutine frame. The caller may pass a
// temporary, and the same routine serves every kind of wait.
Sequence waitThenNote(Probe& p, eng::Wait wait) {
    co_await wait;
    p.note("done");
}

using SequenceTest = CoreTest;

TEST_F(SequenceTest, BodyRunsAtOnceUpToItsFirstWait) {
    Probe& p = probe("P");
    // The probe comes in as a parameter rather than a capture. Captures stay in the lambda object,
    // not in the coroutine frame, while parameters are kept in the frame across waits.
    auto steps = [](Probe& self) -> Sequence {
        self.note("first");
        co_await eng::waitSeconds(1);
        self.note("second");
    };
    p.startSequence(steps(p));
    // The first note is there before any frame has run, so startSequence itself carries the body
    // to its first wait.
    EXPECT_EQ(journalOf({"first", "second"}), (Entries{"P.first"}));
    EXPECT_EQ(engine->runningSequenceCount(), 1u);
    // A step without a frame time lasts 1/60 s, so 60 of them make up the 1 s wait, and the body
    // resumes and finishes on the last one.
    step(60);
    EXPECT_EQ(journalOf({"first", "second"}), (Entries{"P.first", "P.second"}));
    EXPECT_EQ(engine->runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, RunsWhileTheComponentIsDisabledAndStopsForGoodWhenItsObjectIsDeactivated) {
    Probe& p = probe("Owner");
    p.startSequence(ticker(p));
    step(2);
    // One tick from the start plus one for each of the two frames.
    EXPECT_EQ(countOf("Owner.tick"), 3);

    p.setEnabled(false);
    step(2);
    EXPECT_EQ(countOf("Owner.tick"), 5) << "disabling the component does not stop its sequences";

    // The object is inactive for two frames, then active and enabled for two more. The count has
    // to stay at 5 through both spans: the first shows that the sequence stopped, the second that
    // it isn't picked up again.
    p.gameObject().setActive(false);
    step(2);
    p.gameObject().setActive(true);
    p.setEnabled(true);
    step(2);
    EXPECT_EQ(countOf("Owner.tick"), 5) << "reactivation does not resume a stopped sequence";
    // Exactly one release: the frame is neither kept for a later reactivation nor freed a second
    // time.
    EXPECT_EQ(countOf("Owner.frameFreed"), 1);
    EXPECT_EQ(engine->runningSequenceCount(), 0u);
}

struct OwnerCase {
    const char* name;
    std::function<void(eng::Engine&, Probe&)> act;
    // True when the act must end the owner's sequence and free its frame, false when ticking must
    // go on.
    bool stops;
};

class SequenceOwnerTest : public CoreTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(SequenceOwnerTest, FollowsTheOwnersObject) {
    // The owner gets a parent so that the cases which deactivate or destroy the parent have one to
    // act on.
    GameObject& root = make("Root");
    Probe& p = probe("Owner", &root);
    p.startSequence(ticker(p));
    step(2);
    GetParam().act(*engine, p);
    // Counted after the act and before the next frame, so the comparison covers just the three
    // frames that follow. A surviving ticker adds exactly 3, a stopped one adds nothing.
    const int before = countOf("Owner.tick");
    step(3);
    EXPECT_EQ(countOf("Owner.tick"), GetParam().stops ? before : before + 3);
    // A ticker that goes on is still suspended in its loop here, so its guard has not reported
    // yet.
    EXPECT_EQ(countOf("Owner.frameFreed"), GetParam().stops ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceOwnerTest,
    ::testing::Values(
        OwnerCase{"ComponentDisabled", [](eng::Engine&, Probe& p) { p.setEnabled(false); }, false},
        OwnerCase{"OtherComponentDestroyed",
                  [](eng::Engine& e, Probe& p) { e.destroy(p.gameObject().addComponent<Probe>()); }, false},
        OwnerCase{"ObjectDeactivated", [](eng::Engine&, Probe& p) { p.gameObject().setActive(false); }, true},
        OwnerCase{"ParentDeactivated",
                  [](eng::Engine&, Probe& p) { p.gameObject().parent()->setActive(false); }, true},
        OwnerCase{"DeactivatedAndReactivated",
                  [](eng::Engine&, Probe& p) {
                      // Both calls come between two frames, so the object is active again when the
                      // next one runs. The sequence must therefore be stopped by the deactivation
                      // itself; a check of the active state once per frame would see no change and
                      // let it go on.
                      p.gameObject().setActive(false);
                      p.gameObject().setActive(true);
                  },
                  true},
        OwnerCase{"ReparentedUnderAnInactiveObject",
                  [](eng::Engine& e, Probe& p) {
                      // The owner's own active flag is not touched here. It becomes inactive
                      // through its new parent, which was already inactive before the move, so
                      // reparenting has to apply the stop rule as well.
                      GameObject& hidden = e.createObject("Hidden");
                      hidden.setActive(false);
                      p.gameObject().setParent(&hidden);
                  },
                  true},
        OwnerCase{"ComponentDestroyed", [](eng::Engine& e, Probe& p) { e.destroy(p); }, true},
        OwnerCase{"ObjectDestroyed", [](eng::Engine& e, Probe& p) { e.destroy(p.gameObject()); }, true},
        OwnerCase{"ParentDestroyed", [](eng::Engine& e, Probe& p) { e.destroy(*p.gameObject().parent()); },
                  true}),
    CaseName());

// A sequence that deactivates or destroys its own owner: the running step finishes, the
// sequence never resumes, and its frame is freed once the step has suspended.
struct SelfCase {
    const char* name;
    std::function<void(eng::Engine&, Probe&)> act;
};

// Harms its owner in the middle of a step. With atOnce the act runs in the first step, inside
// startSequence, before that call has returned; otherwise it runs when the sequence is resumed
// from a wait. The act is taken by value so that it stays in the frame across the wait.
Sequence harmOwner(Probe& p, std::function<void(eng::Engine&, Probe&)> act, bool atOnce) {
    FrameGuard guard{p.name()};
    // At 1/60 s a frame this is 6 frames, so a sequence started in frame 1 acts in frame 7. The 10
    // frames of the test leave room for a wrong resume to show.
    if (!atOnce) co_await eng::waitSeconds(0.1);
    act(eng::Engine::current(), p);
    // The probe is used again after it may have been destroyed or deactivated. The engine must
    // keep the component and this coroutine frame usable until the running step suspends.
    p.note("stepGoesOn");
    // The step suspends here. The stopped sequence has to be freed at this point instead of being
    // queued for the next frame, so the note below must not appear.
    co_await eng::nextFrame();
    p.note("resumed");
}

// Like harmOwner, but with no wait after the act: the body runs to its end although the sequence
// has been stopped. Stopping and finishing both call for the frame to be released, and it must
// still happen once.
Sequence harmOwnerAndFinish(Probe& p, std::function<void(eng::Engine&, Probe&)> act) {
    FrameGuard guard{p.name()};
    co_await eng::nextFrame();
    act(eng::Engine::current(), p);
    p.note("stepGoesOn");
}

// Shared by both self-harm tests. Every row must end the running sequence, whether through its
// object, an ancestor, its component or a direct stop, so the tests need no expected result per
// row.
const SelfCase kSelfCases[] = {
    {"DeactivatesItsObject", [](eng::Engine&, Probe& p) { p.gameObject().setActive(false); }},
    {"DeactivatesItsParent", [](eng::Engine&, Probe& p) { p.gameObject().parent()->setActive(false); }},
    {"DestroysItsObject", [](eng::Engine& e, Probe& p) { e.destroy(p.gameObject()); }},
    {"DestroysItsComponent", [](eng::Engine& e, Probe& p) { e.destroy(p); }},
    {"DestroysItsRoot", [](eng::Engine& e, Probe& p) { e.destroy(p.gameObject().root()); }},
    {"DeactivatesThenDestroys",
     [](eng::Engine& e, Probe& p) {
         // Two reasons to stop arrive within one step. The second must cope with a sequence that
         // is already marked as stopped, without freeing its frame twice.
         p.gameObject().setActive(false);
         e.destroy(p.gameObject());
     }},
    {"StopsItself", [](eng::Engine&, Probe& p) { p.stopAllSequences(); }},
};

class SequenceSelfHarmTest : public CoreTest,
                             public ::testing::WithParamInterface<std::tuple<SelfCase, bool>> {};

TEST_P(SequenceSelfHarmTest, EndsCleanly) {
    // Structured bindings can't be captured by name before C++20, so the lambda below takes copies
    // of them through init-captures.
    const auto& [c, atOnce] = GetParam();
    GameObject& truck = make("Truck");
    Probe& p = probe("Owner", &truck);
    bool started = false;
    p.on("Update", [&, act = c.act, once = atOnce](Probe& self) {
        // Some rows leave the owner active, such as the one that stops its own sequences, and its
        // Update then runs again on later frames. Without the flag a new sequence would start each
        // time and the counts of 1 would fail.
        if (started) return;
        started = true;
        self.startSequence(harmOwner(self, act, once));
    });
    step(10);
    // Together the counts say that the step was finished, was not followed by another, and that
    // its frame was released once. The running count then shows that the engine keeps no entry for
    // it.
    EXPECT_EQ(countOf("Owner.stepGoesOn"), 1);
    EXPECT_EQ(countOf("Owner.resumed"), 0);
    EXPECT_EQ(countOf("Owner.frameFreed"), 1);
    EXPECT_EQ(engine->runningSequenceCount(), 0u);
}

// The fixture's bool is not read here, so each row runs twice with the same steps.
TEST_P(SequenceSelfHarmTest, EndsCleanlyWhenTheStepIsItsLast) {
    const auto& c = std::get<0>(GetParam());
    GameObject& truck = make("Truck");
    Probe& p = probe("Owner", &truck);
    // Started outside a frame. The first wait moves the act into the next frame, where the engine
    // is resuming sequences, and the routine returns in that same step.
    p.startSequence(harmOwnerAndFinish(p, c.act));
    step(5);
    EXPECT_EQ(countOf("Owner.stepGoesOn"), 1);
    EXPECT_EQ(countOf("Owner.frameFreed"), 1);
    EXPECT_EQ(engine->runningSequenceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SequenceSelfHarmTest,
                         ::testing::Combine(::testing::ValuesIn(kSelfCases), ::testing::Bool()),
                         [](const auto& param) {
                             // Combine yields each row once per bool, and GoogleTest needs unique
                             // names within a suite, so the bool has to be part of the name.
                             return std::string(std::get<0>(param.param).name) +
                                    (std::get<1>(param.param) ? "InItsFirstStep" : "InALaterStep");
                         });

TEST_F(SequenceTest, FrameIsFreedWhileItsOwnerStillExists) {
    // Locals of a stopped sequence may refer to their component when they are destroyed, so
    // the frame must go before the component's memory does, even when the owner is
    // destroyed after the sequence phase.
    static std::vector<bool> ownerAliveAtFree;
    // A local class can't use automatic variables of the function around it, which is why the list
    // is static. It outlives the test and has to be emptied in case the test is repeated in one
    // process.
    ownerAliveAtFree.clear();
    struct Watch {
        eng::RefBase owner;
        // Runs when the coroutine frame is freed and records whether the reference still finds its
        // component at that moment.
        ~Watch() { ownerAliveAtFree.push_back(owner.isSet()); }
    };
    auto watched = [](Probe& self) -> Sequence {
        Watch w{eng::RefBase(&self)};
        for (;;) co_await eng::nextFrame();
    };
    // One owner is destroyed in Update and one in LateUpdate, so the order of release is checked
    // at two points of the frame.
    for (const char* phase : {"Update", "LateUpdate"}) {
        Probe& p = probe(std::string("In") + phase);
        p.startSequence(watched(p));
        p.on(phase, [this](Probe& self) {
            if (eng::Time::frameCount() == 3) engine->destroy(self.gameObject());
        });
    }
    // The destruction comes in frame 3. The fourth frame gives the engine time to complete it
    // before the list is read.
    step(4);
    // Two entries mean that both frames were freed, and both must have seen a living owner.
    EXPECT_EQ(ownerAliveAtFree, (std::vector<bool>{true, true}));
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    GameObject& off = make("Off");
    Probe& p = off.addComponent<Probe>();
    off.setActive(false);
    // The frame holds a copy of its parameters, so the count shows whether it was freed.
    auto holder = [](Probe& self, std::shared_ptr<int>) -> Sequence {
        self.note("tick");
        co_await eng::nextFrame();
    };
    auto token = std::make_shared<int>(0);
    // Calling the lambda creates a suspended coroutine, and startSequence decides whether to run
    // it. The id 0 stands for a sequence that was not started.
    EXPECT_EQ(p.startSequence(holder(p, token)), 0u);
    EXPECT_EQ(countOf("Off.tick"), 0);
    // While the coroutine existed its frame held a second reference to the token. A count of 1
    // leaves just the local one.
    EXPECT_EQ(token.use_count(), 1) << "the refused coroutine is freed at once";
    EXPECT_TRUE(logged("Sequence of Probe on /Off couldn't be started because its object is inactive"));
}

TEST_F(SequenceTest, SameRoutineMayRunManyTimesAtOnce) {
    Probe& p = probe("Coin");
    // Each call makes a coroutine frame of its own, so the three waits are independent. All of
    // them end after 30 frames of 1/60 s, which is 0.5 s.
    for (int i = 0; i < 3; ++i) p.startSequence(waitThenNote(p, eng::waitSeconds(0.5)));
    step(30);
    EXPECT_EQ(countOf("Coin.done"), 3);
}

TEST_F(SequenceTest, StoppingOneSequenceLeavesTheOthers) {
    Probe& p = probe("P");
    Probe& other = probe("Other");
    const eng::SequenceId first = p.startSequence(ticker(p));
    p.startSequence(waitThenNote(p, eng::waitSeconds(0.5)));
    other.startSequence(ticker(other));
    // Stopped before a frame has run, so this ticker keeps the single tick from its start. The id
    // must pick out one of two sequences on the same component.
    p.stopSequence(first);
    step(30);
    EXPECT_EQ(countOf("P.tick"), 1);
    EXPECT_EQ(countOf("P.done"), 1);
    // The first tick plus 30 frames. Stopping a sequence of P must not touch those of another
    // component.
    EXPECT_EQ(countOf("Other.tick"), 31);
    p.startSequence(ticker(p));
    p.stopAllSequences();
    step();
    // One release from the ticker stopped by id, one from the ticker stopped with all the rest.
    // The waiting routine carries no guard and had already ended.
    EXPECT_EQ(countOf("P.frameFreed"), 2);
    // What still runs is the ticker on Other, since stopAllSequences covers one component.
    EXPECT_EQ(engine->runningSequenceCount(), 1u);
}

TEST_F(SequenceTest, FailingStepEndsOnlyItsSequence) {
    Probe& p = probe("P");
    auto failing = [](Probe&) -> Sequence {
        // A label of its own keeps this release apart from the ticker on the same probe, which
        // would report as P.
        FrameGuard guard{"Failing"};
        co_await eng::nextFrame();
        throw eng::NullReference("AudioSource is missing or destroyed");
    };
    p.startSequence(failing(p));
    // Shares its owner with the failing sequence, to show that an exception doesn't stop the
    // others on that component.
    p.startSequence(ticker(p));
    step(3);
    EXPECT_TRUE(
        logged("Error in sequence of Probe on /P: null reference: AudioSource is missing or destroyed"))
        << allLogs();
    EXPECT_EQ(countOf("Failing.frameFreed"), 1);
    // One tick at the start and three frames, including the frame in which the other sequence
    // threw.
    EXPECT_EQ(countOf("P.tick"), 4);
}

TEST_F(SequenceTest, FailingStepNamesItsOwnerWhereItIsNowOrWasLast) {
    GameObject& truck = make("Truck");
    Probe& p = probe("Trailer");
    auto failLater = [](Probe& self, bool destroyFirst) -> Sequence {
        co_await eng::nextFrame();
        // The exception leaves the step after its owner was destroyed, so the log has to name an
        // object that is already marked as gone.
        if (destroyFirst) eng::Engine::current().destroy(self.gameObject());
        throw std::runtime_error("hitch failed");
    };
    p.startSequence(failLater(p, false));
    // Moved between the start and the failure. The log must show /Truck/Trailer, so the path can't
    // be one noted at the start.
    p.gameObject().setParent(&truck);
    step();
    EXPECT_TRUE(logged("Error in sequence of Probe on /Truck/Trailer: hitch failed")) << allLogs();
    p.startSequence(failLater(p, true));
    step();
    // Both failures give the same text, so the expected count of 2 includes the one checked above.
    EXPECT_EQ(logs->count("Error in sequence of Probe on /Truck/Trailer: hitch failed"), 2) << allLogs();
}

// --- waits ----------------------------------------------------------------------------------

struct WaitCase {
    const char* name;
    eng::Wait wait;
    float timeScale;
    double frameSeconds;
    int expectedFrames;  ///< frames from the one that started the wait to the one it ends in; -1: never
};

class SequenceWaitTest : public CoreTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SequenceWaitTest, EndsOnTheFrameItShould) {
    const WaitCase& c = GetParam();
    engine->setTimeScale(c.timeScale);
    std::int64_t startFrame = 0, doneFrame = 0;
    Probe& p = probe("Waiter");
    p.on("Update", [&](Probe& self) {
        // Starting inside Update of frame 2 puts the wait in the middle of a running frame, as
        // game code would, with one whole frame already on the clock.
        if (eng::Time::frameCount() == 2) {
            startFrame = eng::Time::frameCount();
            self.startSequence(waitThenNote(self, c.wait));
        }
    });
    // The limit lies well above the longest expected wait of 432 frames. For the case that must
    // not end, all 1000 frames run.
    for (int i = 0; i < 1000 && countOf("Waiter.done") == 0; ++i) {
        step(1, c.frameSeconds);
        if (countOf("Waiter.done") == 1 && doneFrame == 0) doneFrame = eng::Time::frameCount();
    }
    if (c.expectedFrames < 0) {
        EXPECT_EQ(countOf("Waiter.done"), 0) << "ended after " << doneFrame - startFrame << " frames";
    } else {
        ASSERT_EQ(countOf("Waiter.done"), 1);
        EXPECT_EQ(doneFrame - startFrame, c.expectedFrames);
    }
}

// Expected frames for a scaled wait are seconds times frame rate divided by time scale: 2 s at 60
// fps and scale 0.5 gives 240, 1 s at scale 0.2 gives 300. Real-time waits leave the scale out.
// Zero and negative waits still take 1 frame, since a wait doesn't resume in the frame that
// started it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceWaitTest,
    ::testing::Values(WaitCase{"TwoSecondsAt60Fps", eng::waitSeconds(2), 1.0f, 1.0 / 60, 120},
                      WaitCase{"OneSecondAt30Fps", eng::waitSeconds(1), 1.0f, 1.0 / 30, 30},
                      WaitCase{"HalfSecondAt50Fps", eng::waitSeconds(0.5), 1.0f, 1.0 / 50, 25},
                      WaitCase{"ThreeSecondsAt144Fps", eng::waitSeconds(3), 1.0f, 1.0 / 144, 432},
                      WaitCase{"FollowsHalfTimeScale", eng::waitSeconds(2), 0.5f, 1.0 / 60, 240},
                      WaitCase{"FollowsDoubleTimeScale", eng::waitSeconds(2), 2.0f, 1.0 / 60, 60},
                      WaitCase{"FinishLineSlowMotion", eng::waitSeconds(1), 0.2f, 1.0 / 60, 300},
                      WaitCase{"StopsAtTimeScaleZero", eng::waitSeconds(2), 0.0f, 1.0 / 60, -1},
                      WaitCase{"ZeroResumesNextFrame", eng::waitSeconds(0), 1.0f, 1.0 / 60, 1},
                      WaitCase{"ZeroResumesNextFrameEvenAtTimeScaleZero", eng::waitSeconds(0), 0.0f, 1.0 / 60,
                               1},
                      WaitCase{"NegativeCountsAsZero", eng::waitSeconds(-1), 1.0f, 1.0 / 60, 1},
                      WaitCase{"NextFrame", eng::nextFrame(), 1.0f, 1.0 / 60, 1},
                      WaitCase{"NextFrameAtTimeScaleZero", eng::nextFrame(), 0.0f, 1.0 / 60, 1},
                      WaitCase{"RealtimeIgnoresTimeScaleZero", eng::waitRealtime(2), 0.0f, 1.0 / 60, 120},
                      WaitCase{"RealtimeIgnoresSlowMotion", eng::waitRealtime(1), 0.2f, 1.0 / 60, 60},
                      WaitCase{"RealtimeIgnoresFastMotion", eng::waitRealtime(1), 3.0f, 1.0 / 60, 60}),
    CaseName());

TEST_F(SequenceTest, ScaledWaitPausesWhileTimeScaleIsZero) {
    Probe& p = probe("Waiter");
    step();
    p.startSequence(waitThenNote(p, eng::waitSeconds(2)));
    // Half of the 2 s wait passes here. The 500 frames at scale zero must add nothing to it, so 60
    // more frames are owed afterwards: 59 are not enough and the next one ends it.
    step(60);
    engine->setTimeScale(0);
    step(500);
    EXPECT_EQ(countOf("Waiter.done"), 0);
    engine->setTimeScale(1);
    step(59);
    EXPECT_EQ(countOf("Waiter.done"), 0);
    step();
    EXPECT_EQ(countOf("Waiter.done"), 1);
}

TEST_F(SequenceTest, WaitsChainOnTheClockNotOnFrameCounts) {
    // Two waits of 1 s in a row end 2 s after the start, whatever the frame rate.
    Probe& p = probe("P");
    auto twice = [](Probe& self) -> Sequence {
        co_await eng::waitSeconds(1);
        self.note("one");
        co_await eng::waitSeconds(1);
        self.note("two");
    };
    step();
    p.startSequence(twice(p));
    // One frame short of 2 s. The first wait ended on frame 60 and the second began there; if
    // either lost part of a frame, the last note would come later than frame 120.
    step(119, 1.0 / 60);
    EXPECT_EQ(journalOf({"one", "two"}), (Entries{"P.one"}));
    step();
    EXPECT_EQ(journalOf({"one", "two"}), (Entries{"P.one", "P.two"}));
}

// --- deferred calls ---------------------------------------------------------------------------

class Lamp final : public eng::Component {
    ENG_COMPONENT(Lamp)
public:
    int lit = 0;
    void Light() { ++lit; }
    // Registers the method under the name that invoke looks up. A name without such an entry is
    // reported in the log.
    void reflect(eng::Fields& f) override { f.op("Light", &Lamp::Light); }
};

struct DeferredCase {
    const char* name;
    std::function<void(eng::Engine&, Probe&)> act;
    // Whether the pending call must still be made after the act.
    bool runs;
};

class DeferredOwnerTest : public CoreTest, public ::testing::WithParamInterface<DeferredCase> {};

TEST_P(DeferredOwnerTest, FollowsTheSameOwnerRuleAsSequences) {
    Probe& p = probe("Owner");
    step();
    // The callback refers to the probe by reference, so once the component is destroyed the call
    // must be dropped rather than made.
    p.invoke([&p] { p.note("called"); }, 1.0);
    // The act comes half way through the 1 s delay. The 60 frames after it reach 1.5 s in all, so
    // a call that is still pending would have run by then.
    step(30);
    GetParam().act(*engine, p);
    step(60);
    EXPECT_EQ(countOf("Owner.called"), GetParam().runs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeferredOwnerTest,
    ::testing::Values(
        DeferredCase{"Untouched", [](eng::Engine&, Probe&) {}, true},
        DeferredCase{"ComponentDisabled", [](eng::Engine&, Probe& p) { p.setEnabled(false); }, true},
        DeferredCase{"ObjectDeactivated", [](eng::Engine&, Probe& p) { p.gameObject().setActive(false); },
                     false},
        DeferredCase{"DeactivatedAndReactivated",
                     [](eng::Engine&, Probe& p) {
                         // As with sequences, the deactivation cancels the call at once, and being
                         // active again at the next frame doesn't restore it.
                         p.gameObject().setActive(false);
                         p.gameObject().setActive(true);
                     },
                     false},
        DeferredCase{"ComponentDestroyed", [](eng::Engine& e, Probe& p) { e.destroy(p); }, false},
        DeferredCase{"ObjectDestroyed", [](eng::Engine& e, Probe& p) { e.destroy(p.gameObject()); }, false}),
    CaseName());

TEST_F(SequenceTest, DeferredCallsUseScaledTime) {
    Probe& p = probe("P");
    step();
    p.invoke([&p] { p.note("called"); }, 1.0);
    // 59 of the 60 frames in 1 s. The 300 frames at scale zero don't count, so a single frame at
    // normal scale is then enough.
    step(59);
    EXPECT_EQ(countOf("P.called"), 0);
    engine->setTimeScale(0);
    step(300);
    EXPECT_EQ(countOf("P.called"), 0);
    engine->setTimeScale(1);
    step();
    EXPECT_EQ(countOf("P.called"), 1);
}

TEST_F(SequenceTest, InvokeByOperationName) {
    Lamp& lamp = make("Lamp").addComponent<Lamp>();
    step();
    lamp.invoke("Light", 0.5);
    // 0.5 s is 30 frames, so the operation must not have run after 29 and must have run after the
    // next.
    step(29);
    EXPECT_EQ(lamp.lit, 0);
    step();
    EXPECT_EQ(lamp.lit, 1);

    // An unknown name raises nothing here. It shows up as a log entry that names the component,
    // its path and the operation.
    lamp.invoke("Switch", 0.0);
    step();
    EXPECT_TRUE(logged("invoke: Lamp on /Lamp has no operation 'Switch' without argument"));
}

}  // namespace
}  // namespace coretest
