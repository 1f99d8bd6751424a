// The frame: phase order, error containment, destroy, snapshots, notifications from
// other threads.

#include "tests/engine/core/core_fixture.h"

#include <stdexcept>
#include <thread>

namespace coretest {
namespace {

using eng::GameObject;
using eng::Ref;

/// Journals the engine-system hooks as "System.<hook>".
class PhaseRecorder final : public eng::EngineSystem {
public:
    void beginFrame() override { journal().push_back("System.input"); }
    // Checks that physics is handed the fixed step of 0.02 s, then journals the call so its place
    // after the FixedUpdate callbacks can be compared.
    void fixedStep(double dt) override {
        EXPECT_DOUBLE_EQ(dt, 0.02);
        journal().push_back("System.physics");
    }
    void render() override { journal().push_back("System.render"); }
    void sceneLoaded(eng::Scene& scene) override { journal().push_back("System.sceneLoaded:" + scene.name); }
};

// The body runs at once up to its first `co_await`, so the first note is written inside
// `startSequence`. The second comes a frame later, after the Updates and before the LateUpdates.
eng::Sequence noteAfterNextFrame(Probe& p) {
    p.note("sequenceBegin");
    co_await eng::nextFrame();
    p.note("sequenceStep");
}

using FrameTest = CoreTest;

// One probe queues work by each deferring route (delayed call, main-thread post, sequence), so the
// two expected lists fix where each kind falls between the phases. The whole journal is compared,
// so an extra or missing callback fails too.
TEST_F(FrameTest, PhasesRunInFrameOrder) {
    CodeScenes scenes;
    scenes.define("Level", [](eng::Scene& s) {
        Probe& a = CodeScenes::object(s, "A").addComponent<Probe>();
        // Hooks are installed while the scene is still being built; Awake runs later, during the
        // load, and finds them in place.
        a.on("Awake", [](Probe& p) {
            p.invoke([&p] { p.note("invokedFromAwake"); }, 0.0);
            // Posted during Awake but delivered in the same frame, after the Starts and before the
            // first Update.
            eng::Engine::current().postToMainThread([&p] { p.note("posted"); });
            p.startSequence(noteAfterNextFrame(p));
        });
        a.on("Start", [](Probe& p) { p.invoke([&p] { p.note("invokedFromStart"); }, 0.0); });
        CodeScenes::object(s, "B").addComponent<Probe>();
    });
    // The reader lambda points back at `scenes`, so `scenes` must stay alive for as long as a
    // frame may load from it.
    restart({{{"Level", "level"}}, scenes.reader()});
    // Has to follow `restart`, which replaces the engine: a system added earlier would belong to
    // the discarded one.
    engine->addSystem(std::make_shared<PhaseRecorder>());
    // This only requests the load. The journal is cleared right after it, yet Awake still shows up
    // there, behind the input hook of the next step.
    engine->loadScene("Level");
    journal().clear();

    engine->step(0.02);
    // The load frame has no elapsed time, hence no fixed step; a delay-0 call made in Awake
    // or Start waits for every Start and Update of this frame.
    EXPECT_EQ(journal(), (Entries{"System.input", "A.Awake", "A.sequenceBegin", "A.OnEnable", "B.Awake",
                                  "B.OnEnable", "System.sceneLoaded:Level", "A.Start", "B.Start", "A.posted",
                                  "A.Update", "B.Update", "A.invokedFromAwake", "A.invokedFromStart",
                                  "A.LateUpdate", "B.LateUpdate", "System.render"}));

    journal().clear();
    engine->postToMainThread([] { journal().push_back("Thread.posted"); });
    // Now 0.02 s has elapsed, which makes exactly one fixed step due; both FixedUpdates come
    // before the physics hook, and the sequence resumes between Update and LateUpdate.
    engine->step(0.02);
    EXPECT_EQ(journal(), (Entries{"System.input", "A.FixedUpdate", "B.FixedUpdate", "System.physics",
                                  "Thread.posted", "A.Update", "B.Update", "A.sequenceStep", "A.LateUpdate",
                                  "B.LateUpdate", "System.render"}));
}

TEST_F(FrameTest, InvokeWithZeroDelayFromAwakeOrStartRunsAfterEveryStartAndUpdate) {
    CodeScenes scenes;
    scenes.define("Level", [](eng::Scene& s) {
        for (const char* name : {"First", "Second", "Third"})
            CodeScenes::object(s, name).addComponent<Probe>();
        // Roots keep the order in which they were built, so index 0 is "First" and index 2 is
        // "Third".
        s.roots[0]->getComponent<Probe>()->on("Awake",
                                              [](Probe& p) { p.invoke([&p] { p.note("deferred"); }, 0.0); });
        // The latest component in order defers from Start, so every other Start has run before it.
        Probe& third = *s.roots[2]->getComponent<Probe>();
        // Set before the load, so the order is already known when the engine first sorts the
        // callbacks.
        third.order = 5;
        third.on("Start", [](Probe& p) { p.invoke([&p] { p.note("deferred"); }, 0.0); });
    });
    restart({{{"Level", "level"}}, scenes.reader()});
    engine->loadScene("Level");
    step();
    // Deferred calls run in the order they were made: the one from First's Awake precedes the one
    // from Third's Start, and both wait behind Third.Update.
    EXPECT_EQ(journalOf({"Start", "Update", "deferred"}),
              (Entries{"First.Start", "Second.Start", "Third.Start", "First.Update", "Second.Update",
                       "Third.Update", "First.deferred", "Third.deferred"}));
    journal().clear();
    step(3);
    EXPECT_EQ(journalOf({"deferred"}), Entries{}) << "a deferred call runs once";
}

// The inner call is made while deferred calls are being run. Holding it back for a frame means
// that a zero-delay call which keeps renewing itself cannot trap the engine in one frame.
TEST_F(FrameTest, DeferredCallMadeByADeferredCallWaitsForTheNextFrame) {
    Probe& p = probe("P");
    p.invoke(
        [&p] {
            p.note("outer");
            p.invoke([&p] { p.note("inner"); }, 0.0);
        },
        0.0);
    step();
    EXPECT_EQ(journalOf({"outer", "inner"}), (Entries{"P.outer"}));
    step();
    EXPECT_EQ(journalOf({"outer", "inner"}), (Entries{"P.outer", "P.inner"}));
}

// --- errors inside callbacks -----------------------------------------------------------------

class CallbackErrorTest : public CoreTest, public ::testing::WithParamInterface<const char*> {};

// Runs once per callback name. Two probes share the faulty object and a third sits on a sibling,
// which shows that the error stops neither the rest of the object nor the rest of the scene.
TEST_P(CallbackErrorTest, IsLoggedWithComponentAndPathAndEndsOnlyThatCall) {
    const std::string callback = GetParam();
    GameObject& root = make("Root");
    // Components on an active object wake as soon as they are added, before `on` could install a
    // hook. Keeping the parent inactive delays Awake and OnEnable until `setActive(true)` below.
    root.setActive(false);
    GameObject& faulty = make("Faulty", &root);
    faulty.addComponent<Probe>().on(callback, [](Probe&) { throw std::runtime_error("boom"); });
    // Both probes sit on one object and would journal under the same name; the label tells their
    // entries apart.
    faulty.addComponent<Probe>().label = "Next";
    make("After", &root).addComponent<Probe>();

    root.setActive(true);
    // Frames of 0.02 s match the fixed step, so FixedUpdate gets its turn within these two frames.
    step(2, 0.02);
    // Destroying the root brings on OnDisable and OnDestroy, the last two callbacks in the table.
    engine->destroy(root);
    step();

    EXPECT_TRUE(logged("Error in Probe." + callback + " on /Root/Faulty: boom")) << allLogs();
    const Entries& j = journal();
    // A probe journals the callback before running its hook, so the entry exists even though the
    // hook threw. Searching onwards from it, not from the beginning, proves that the others ran
    // after the failure.
    const auto failed = std::find(j.begin(), j.end(), "Faulty." + callback);
    ASSERT_NE(failed, j.end());
    EXPECT_NE(std::find(failed, j.end(), "Next." + callback), j.end())
        << "the next component on the object still runs";
    EXPECT_NE(std::find(failed, j.end(), "After." + callback), j.end()) << "the next object still runs";
    // The failing component itself carries on with its other callbacks.
    EXPECT_EQ(countOf("Faulty.OnDestroy"), 1);
}

// Each name serves three times: as the hook's key, as the ending of the journal entry and as part
// of the expected log text.
INSTANTIATE_TEST_SUITE_P(Callbacks, CallbackErrorTest,
                         ::testing::Values("Awake", "OnEnable", "Start", "FixedUpdate", "Update",
                                           "LateUpdate", "OnDisable", "OnDestroy"));

// Start is not retried after it throws: four frames give one Start entry and one logged error.
// Update is counted four times because the failing call in frame 2 was journaled before it threw.
TEST_F(FrameTest, FailedStartCountsAsStartedAndUpdateKeepsRunning) {
    Probe& p = probe("Shaky");
    p.on("Start", [](Probe&) { throw std::runtime_error("no panel"); });
    p.on("Update", [](Probe&) {
        if (eng::Time::frameCount() == 2) throw std::runtime_error("bad frame");
    });
    step(4);
    EXPECT_EQ(countOf("Shaky.Start"), 1);
    EXPECT_EQ(countOf("Shaky.Update"), 4);
    EXPECT_EQ(logs->count("Error in Probe.Start on /Shaky: no panel"), 1);
    EXPECT_EQ(logs->count("Error in Probe.Update on /Shaky: bad frame"), 1);
    EXPECT_TRUE(p.hasStarted());
}

// What goes wrong (table) × where it goes wrong (table): each is logged with the
// component, its object's path and the failure, and ends only that step.
struct Failure {
    // Becomes the first half of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(Probe&)> fail;
    // A fragment to look for in the log line, not the complete text; for standard library
    // exceptions it is a piece of the library's own wording.
    const char* message;
};
struct Context {
    const char* name;
    // Installs or queues `fail` at one place in the frame and returns; the failure itself happens
    // in a later step.
    std::function<void(eng::Engine&, Probe&, std::function<void(Probe&)>)> arrange;
    const char* prefix;
};

// Waiting a frame first moves the failure out of `startSequence` and into a step of the engine.
// `fail` is taken by value so that the coroutine keeps its own copy after the caller has returned.
eng::Sequence failingSequence(Probe& p, std::function<void(Probe&)> fail) {
    co_await eng::nextFrame();
    fail(p);
    p.note("unreached");
}

// The last row throws a plain int, which a handler for `std::exception` alone would let through;
// it has no message to show, so the log says "unknown error".
const Failure kFailures[] = {
    {"NullReference", [](Probe&) { (void)eng::Ref<GameObject>()->name(); },
     "null reference: GameObject is missing or destroyed"},
    {"ChildIndexPastTheEnd", [](Probe& p) { (void)p.gameObject().child(5); },
     "child index 5 out of range on /Worker (it has 0)"},
    {"FailedParse", [](Probe&) { (void)std::stoi("three"); }, "stoi"},
    {"IndexPastAnArray", [](Probe&) { (void)std::vector<int>(2).at(7); }, "which is 7"},
    {"NotAStandardException", [](Probe&) { throw 42; }, "unknown error"},
};

const Context kContexts[] = {
    {"Update",
     [](eng::Engine&, Probe& p, auto fail) {
         // The hook stays installed, so this context fails on each of the three later frames,
         // whereas the other contexts fail once. `fail` is captured by copy because the hook
         // outlives `arrange`.
         p.on("Update", [fail](Probe& self) {
             fail(self);
             self.note("unreached");
         });
     },
     "Error in Probe.Update on /Worker: "},
    {"SequenceStep", [](eng::Engine&, Probe& p, auto fail) { p.startSequence(failingSequence(p, fail)); },
     "Error in sequence of Probe on /Worker: "},
    {"DeferredCall",
     [](eng::Engine&, Probe& p, auto fail) {
         p.invoke(
             [&p, fail] {
                 fail(p);
                 p.note("unreached");
             },
             0.0);
     },
     "Error in deferred call of Probe on /Worker: "},
    {"MainThreadNotification",
     [](eng::Engine& e, Probe& p, auto fail) {
         // A posted function belongs to no component, so the expected prefix names neither a
         // component nor a path.
         e.postToMainThread([&p, fail] {
             fail(p);
             p.note("unreached");
         });
     },
     "Error in main-thread notification: "},
};

class StepErrorTest : public CoreTest, public ::testing::WithParamInterface<std::tuple<Failure, Context>> {};

TEST_P(StepErrorTest, IsCaughtLoggedAndEndsOnlyThatStep) {
    const auto& [failure, context] = GetParam();
    Probe& worker = probe("Worker");
    probe("Bystander");
    // One clean frame first, so both probes are started before anything goes wrong; it also
    // accounts for the fourth Update in the counts below.
    step();
    context.arrange(*engine, worker, failure.fail);
    step(3);

    EXPECT_TRUE(logged(std::string(context.prefix))) << allLogs();
    bool found = false;
    // Prefix and message must be on the same line: finding them in two separate lines would not
    // show that this failure was reported for this place.
    for (const std::string& line : logs->lines())
        if (line.starts_with(context.prefix) && line.find(failure.message) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "expected '" << context.prefix << "..." << failure.message << "' in\n" << allLogs();
    EXPECT_EQ(countOf("Worker.unreached"), 0);
    EXPECT_EQ(countOf("Bystander.Update"), 4);
    EXPECT_EQ(countOf("Worker.Update"), 4) << "the component itself keeps updating";
}

// Five failures in four contexts make 20 cases, with names such as "FailedParseInDeferredCall".
INSTANTIATE_TEST_SUITE_P(Cases, StepErrorTest,
                         ::testing::Combine(::testing::ValuesIn(kFailures), ::testing::ValuesIn(kContexts)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "In" +
                                    std::get<1>(param.param).name;
                         });

// The return value tells the caller whether the function completed; the exception goes to the log
// under the given label and does not leave `guarded`.
TEST_F(FrameTest, GuardedReportsFailureAndSwallowsIt) {
    EXPECT_TRUE(engine->guarded("button Pause", [] {}));
    EXPECT_FALSE(engine->guarded("button Pause", [] { throw eng::NullReference("PausePanel"); }));
    EXPECT_TRUE(logged("Error in button Pause: null reference: PausePanel"));
}

// --- destroy -------------------------------------------------------------------------------

struct DelayCase {
    const char* name;
    bool wholeObject;
    // Seconds of scaled game time, so the frames needed are delay × 60 / timeScale with the
    // default step.
    double delay;
    float timeScale;
    int expectedFrames;  ///< frames stepped before OnDestroy; 0 = inside the call
};

class DestroyDelayTest : public CoreTest, public ::testing::WithParamInterface<DelayCase> {};

// Counts frames until OnDestroy shows up in the journal. The checks go by name and not through
// `p`, whose memory may be gone once the frame has ended.
TEST_P(DestroyDelayTest, TargetIsDestroyedWhenTheScaledDelayHasPassed) {
    const DelayCase& c = GetParam();
    Probe& p = probe("Target");
    step();
    engine->setTimeScale(c.timeScale);
    if (c.wholeObject)
        engine->destroy(p.gameObject(), c.delay);
    else
        engine->destroy(p, c.delay);

    int frames = 0;
    // The limit turns a target that is never destroyed into a failed comparison instead of an
    // endless loop.
    while (countOf("Target.OnDestroy") == 0 && frames < 1000) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, c.expectedFrames);
    EXPECT_EQ(countOf("Target.OnDestroy"), 1);
    // Destroying just the component leaves its object in the scene, where `find` still reaches it.
    EXPECT_EQ(engine->find("Target") != nullptr, !c.wholeObject);
}

// At half speed a frame advances game time by 1/120 s, so a delay of 1 s takes 120 frames; at full
// speed 2.5 s takes 150.
INSTANTIATE_TEST_SUITE_P(Cases, DestroyDelayTest,
                         ::testing::Values(DelayCase{"ObjectAtOnce", true, 0.0, 1.0f, 0},
                                           DelayCase{"ComponentAtOnce", false, 0.0, 1.0f, 0},
                                           DelayCase{"ObjectAfterHalfASecond", true, 0.5, 1.0f, 30},
                                           DelayCase{"ComponentAfterOneSecond", false, 1.0, 1.0f, 60},
                                           DelayCase{"ObjectAfterTwoAndAHalf", true, 2.5, 1.0f, 150},
                                           DelayCase{"FollowsTimeScale", true, 1.0, 0.5f, 120}),
                         CaseName());

// The second call destroys the object at once while the first is still pending. Sixty frames go
// well past the 0.5 s mark, and the late request must find nothing left to do.
TEST_F(FrameTest, DelayedDestroyOfADestroyedTargetDoesNothing) {
    Probe& p = probe("Target");
    engine->destroy(p.gameObject(), 0.5);
    engine->destroy(p.gameObject());
    step(60);
    EXPECT_EQ(countOf("Target.OnDestroy"), 1);
}

TEST_F(FrameTest, DestroyedObjectGetsNoFurtherCallbacksInTheSameFrame) {
    Probe& victim = probe("Victim");
    probe("Killer").on("Update", [&](Probe&) {
        // The frame check also keeps the hook from touching `victim` again in frame 3, when the
        // reference may no longer be valid.
        if (eng::Time::frameCount() == 2) engine->destroy(victim.gameObject());
    });
    step(3);
    EXPECT_EQ(journalOf({"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
              (Entries{"Victim.Update", "Killer.Update", "Victim.LateUpdate", "Killer.LateUpdate",  // frame 1
                       "Victim.Update", "Killer.Update", "Victim.OnDisable", "Victim.OnDestroy",
                       "Killer.LateUpdate",  // frame 2
                       "Killer.Update", "Killer.LateUpdate"}));
}

TEST_F(FrameTest, DestroyingAParentDisablesThenDestroysTheWholeSubtree) {
    GameObject& root = make("Root");
    root.addComponent<Probe>();
    GameObject& child = make("Child", &root);
    child.addComponent<Probe>();
    GameObject& off = make("Off", &child);
    // Must be switched off before the probe is added; otherwise the probe would wake and then be
    // owed OnDisable and OnDestroy.
    off.setActive(false);
    off.addComponent<Probe>();
    Ref<GameObject> toOff = &off;
    journal().clear();
    engine->destroy(root);
    // The never-woken component gets nothing; the others are disabled first, then destroyed.
    EXPECT_EQ(journal(), (Entries{"Root.OnDisable", "Child.OnDisable", "Root.OnDestroy", "Child.OnDestroy"}));
    EXPECT_EQ(toOff.get(), nullptr);
}

// Chaos updates first and changes the set of components in every way during that pass. Those
// removed or switched off are skipped although their turn was still to come, and the one added
// waits for the next frame.
TEST_F(FrameTest, PhasesIterateASnapshot) {
    Probe& chaos = probe("Chaos");
    Probe& victim = probe("Victim");
    probe("Sleeper");
    step();
    journal().clear();

    Ref<GameObject> newcomer;
    chaos.on("Update", [&](Probe& self) {
        if (eng::Time::frameCount() != 2) return;
        engine->destroy(victim);
        engine->find("Sleeper")->setActive(false);
        newcomer = &engine->createObject("Newcomer");
        // Awake and OnEnable run inside this call, but Start and Update do not come until the next
        // frame.
        newcomer->addComponent<Probe>();
        engine->destroy(self);
        self.note("stillUsable");  // the memory lives until the end of the frame
    });
    step();
    EXPECT_EQ(
        journalOf({"Awake", "OnEnable", "Update", "LateUpdate", "OnDisable", "OnDestroy", "stillUsable"}),
        (Entries{"Chaos.Update", "Victim.OnDisable", "Victim.OnDestroy", "Sleeper.OnDisable",
                 "Newcomer.Awake", "Newcomer.OnEnable", "Chaos.OnDisable", "Chaos.OnDestroy",
                 "Chaos.stillUsable"}));
    journal().clear();
    step();
    // Only Newcomer is left to update: the probes on Chaos and Victim are destroyed, and Sleeper's
    // object is inactive.
    EXPECT_EQ(journalOf({"Start", "Update"}), (Entries{"Newcomer.Start", "Newcomer.Update"}));
}

// --- notifications from other threads --------------------------------------------------------

TEST_F(FrameTest, NotificationsPostedFromAnotherThreadRunInPostedOrder) {
    std::vector<int> seen;
    std::thread sdk([&] {
        for (int i = 0; i < 200; ++i) engine->postToMainThread([&seen, i] { seen.push_back(i); });
    });
    // Joining before the step means that all 200 posts are queued before any runs, and that `seen`
    // is touched by the main thread alone.
    sdk.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs before the next frame";
    step();
    ASSERT_EQ(seen.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
}

TEST_F(FrameTest, NotificationsPostedWhileFramesRunAreAllDeliveredInOrder) {
    constexpr int kCount = 5000;
    std::vector<int> seen;
    const std::thread::id mainThread = std::this_thread::get_id();
    // A plain bool is enough, as it is written only by the notifications, which are expected to
    // run on the main thread.
    bool allOnMain = true;
    std::thread sdk([&] {
        for (int i = 0; i < kCount; ++i)
            engine->postToMainThread([&, i] {
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                seen.push_back(i);
            });
    });
    // Steps while the other thread is still posting, so queueing and delivery overlap. The frame
    // limit keeps a lost notification from hanging the test.
    for (int frames = 0; frames < 10'000'000 && static_cast<int>(seen.size()) < kCount; ++frames) step();
    sdk.join();
    // Delivers whatever was posted after the last frame of the loop, and would also reveal a
    // notification that runs twice.
    step();
    ASSERT_EQ(seen.size(), static_cast<size_t>(kCount));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(allOnMain);
}

// --- suspended frames ------------------------------------------------------------------------

/// Holds the game suspended while `on`, and journals its hooks as "Holder.<hook>".
class SuspendingSystem final : public eng::EngineSystem {
public:
    bool on = false;
    void beginFrame() override { journal().push_back("Holder.input"); }
    void fixedStep(double) override { journal().push_back("Holder.physics"); }
    void render() override { journal().push_back("Holder.render"); }
    // Asked of the system by the engine; flipping `on` between steps is how the tests suspend and
    // resume the game.
    bool suspendsGame() const override { return on; }
};

// `wait` and `what` are taken by value because the coroutine uses them after the caller's
// temporaries are gone; `p` is a reference and must outlive the wait.
eng::Sequence noteAfter(Probe& p, eng::Wait wait, std::string what) {
    co_await wait;
    p.note(what);
}

TEST_F(FrameTest, ASuspendedFrameRunsOnlyRealTimeWorkAndTheGameGoesOnWhereItWas) {
    auto holder = std::make_shared<SuspendingSystem>();
    engine->addSystem(holder);
    Probe& a = probe("A");
    step(6);  // 0.1 s of game time
    // One pending wait of each kind. Only the real-time one can finish during the 60 suspended
    // frames, since its 0.5 s is up after about 30 of them.
    a.startSequence(noteAfter(a, eng::waitRealtime(0.5), "realtime"));
    a.startSequence(noteAfter(a, eng::waitSeconds(0.5), "scaled"));
    a.startSequence(noteAfter(a, eng::nextFrame(), "nextFrame"));
    a.invoke([&a] { a.note("invoked"); }, 0.5);
    const eng::Ticks time = engine->timeTicks();
    const eng::Ticks realTime = engine->unscaledTimeTicks();
    const auto frames = engine->frameCount();

    holder->on = true;
    probe("Late");  // created while suspended: starts only when the game goes on
    journal().clear();
    engine->postToMainThread([] { journal().push_back("Thread.posted"); });
    step(60);  // one second of real time
    EXPECT_TRUE(engine->suspended());
    EXPECT_EQ(engine->timeTicks(), time) << "game time stands still";
    EXPECT_EQ(engine->deltaTicks(), 0);
    // Ticks are microseconds. A frame rounds to 16,667, and 60 of those would make 1,000,020, so
    // the exact million shows that rounding errors do not build up.
    EXPECT_EQ(engine->unscaledTimeTicks(), realTime + 1'000'000) << "real time goes on";
    EXPECT_EQ(engine->frameCount(), frames + 60);
    // Each frame samples input and renders; the posted notification and the real-time wait
    // run; nothing of the game does.
    EXPECT_EQ(countOf("Holder.input"), 60);
    EXPECT_EQ(countOf("Holder.render"), 60);
    EXPECT_EQ(journalOf({"posted", "realtime", "scaled", "nextFrame", "invoked", "Start", "Update",
                         "LateUpdate", "FixedUpdate", "physics"}),
              (Entries{"Thread.posted", "A.realtime"}));

    holder->on = false;
    journal().clear();
    step();
    EXPECT_FALSE(engine->suspended());
    // One frame is 16,666.67 ticks, and the carried fraction decides which way it rounds; hence
    // the tolerance of one tick.
    EXPECT_NEAR(static_cast<double>(engine->timeTicks() - time), 16'667.0, 1.0)
        << "the game goes on where it was";
    EXPECT_EQ(journalOf({"Start", "Update", "nextFrame"}),
              (Entries{"Late.Start", "A.Update", "Late.Update", "A.nextFrame"}));
}

TEST_F(FrameTest, AfterASuspensionScaledWaitsAndDeferredCallsCountOnlyGameTime) {
    auto holder = std::make_shared<SuspendingSystem>();
    engine->addSystem(holder);
    Probe& a = probe("A");
    step();
    a.startSequence(noteAfter(a, eng::waitSeconds(0.5), "scaled"));
    a.startSequence(noteAfter(a, eng::nextFrame(), "nextFrame"));
    a.invoke([&a] { a.note("invoked"); }, 0.5);
    // 15 frames are 0.25 s of game time, which leaves another 0.25 s, or 15 frames, to run after
    // the suspension.
    step(15);  // a quarter of the wait
    EXPECT_EQ(countOf("A.nextFrame"), 1);
    holder->on = true;
    journal().clear();
    // Ten seconds of real time, far longer than the 0.5 s that either wait needs.
    step(600);
    EXPECT_TRUE(journalOf({"Start", "Update", "LateUpdate", "FixedUpdate", "scaled", "invoked"}).empty());
    EXPECT_EQ(countOf("Holder.physics"), 0);
    holder->on = false;
    // With the 15 frames before the suspension this makes 29, or about 0.483 s; the next step is
    // the 30th and completes the 0.5 s.
    step(14);
    EXPECT_EQ(countOf("A.scaled"), 0);
    EXPECT_EQ(countOf("A.invoked"), 0);
    step();
    EXPECT_EQ(countOf("A.scaled"), 1) << "0.5 s of game time, however long the suspension";
    EXPECT_EQ(countOf("A.invoked"), 1);
    EXPECT_EQ(countOf("A.Update"), 15);
    // 16 frames before the suspension make 0.267 s, which is 13 steps of 0.02 s; 31 frames in all
    // make 0.517 s, which is 25. The difference is 12, while the suspended ten seconds would have
    // added 500.
    EXPECT_EQ(countOf("Holder.physics"), 12) << "no fixed steps owed for the time suspended";
}

// --- quitting and shutdown -------------------------------------------------------------------

TEST_F(FrameTest, QuitFinishesTheFrameInProgress) {
    // Quits in the middle of the Update phase, ahead of Later, whose LateUpdate then shows that
    // the remaining phases still ran.
    probe("Quitter").on("Update", [&](Probe&) { engine->quit(); });
    probe("Later");
    step();
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(countOf("Later.LateUpdate"), 1);
}

TEST_F(FrameTest, ShutdownDisablesAndDestroysEveryObject) {
    probe("Scene1");
    GameObject& keeper = probe("Keeper").gameObject();
    engine->dontDestroyOnLoad(keeper);
    step();
    journal().clear();
    engine->shutdown();
    // Scene objects go first and the kept one last. Each root is disabled and destroyed before the
    // next is touched.
    EXPECT_EQ(journalOf({"OnDisable", "OnDestroy"}),
              (Entries{"Scene1.OnDisable", "Scene1.OnDestroy", "Keeper.OnDisable", "Keeper.OnDestroy"}));
    EXPECT_TRUE(engine->roots().empty());
}

}  // namespace
}  // namespace coretest
