// instantiate: deep copies with children and components, references redirected inside
// the copy, copies woken at once.

#include "tests/engine/core/core_fixture.h"

#include <glm/gtc/quaternion.hpp>

namespace coretest {
namespace {

using eng::GameObject;
using eng::Ref;

/// Holds one field of every kind, references into and out of its own subtree.
class Linker final : public eng::Component {
    ENG_COMPONENT(Linker)
public:
    // The fixture points this at Body, a child of the object that holds the Linker, so a copy has
    // to redirect it.
    Ref<GameObject> target;
    Ref<Probe> probe;
    // Points at an object that is not part of the copied tree, so a copy has to keep the same
    // target.
    Ref<GameObject> outside;
    // Mixes the copied root, an outside object and an inactive child, so redirection is checked
    // element by element.
    std::vector<Ref<GameObject>> list;
    int count = 0;
    float level = 0.0f;
    bool flag = false;
    std::string text;
    glm::vec3 offset{0.0f};
    std::vector<std::string> words;

    // Hands over every data member by name and reference. A field added to the class needs an
    // entry here too, or code that works through reflect() will not see it.
    void reflect(eng::Fields& f) override {
        f.field("target", target).field("probe", probe).field("outside", outside).field("list", list);
        f.field("count", count).field("level", level).field("flag", flag).field("text", text);
        f.field("offset", offset).field("words", words);
    }
};

// Must stay out of the ComponentRegistry: the refusal test depends on instantiate() not knowing
// this type.
class Unregistered final : public eng::Component {
    ENG_COMPONENT(Unregistered)
};

class InstantiateTest : public CoreTest {
protected:
    InstantiateTest() {
        // Needed before any copy of Hazard is made, since instantiate() refuses component types
        // that are not registered.
        eng::ComponentRegistry::instance().add<Linker>();
        outside = &make("Outside");
        original = &make("Hazard");
        original->setTag("Hurdle");
        original->transform().setPosition({1, 2, 3});
        body = &make("Body", original);
        body->transform().setLocalPosition({0, 1, 0});
        body->transform().setLocalScale({2, 2, 2});
        spare = &make("Spare", original);
        // Switched off before its Probe is added, so that Probe is not woken during set-up and
        // neither is its copy until activated.
        spare->setActive(false);
        spare->addComponent<Probe>();
        bodyProbe = &body->addComponent<Probe>();
        bodyProbe->value = 42;
        linker = &original->addComponent<Linker>();
        linker->target = body;
        linker->probe = bodyProbe;
        linker->outside = outside;
        linker->list = {Ref<GameObject>(original), Ref<GameObject>(outside), Ref<GameObject>(spare)};
        linker->count = 7;
        linker->level = 0.5f;
        linker->flag = true;
        linker->text = "warning";
        linker->offset = {4, 5, 6};
        linker->words = {"a", "b"};
        // Runs the first frame of the originals, so that after the clear the journal holds only
        // what a test itself causes.
        step();
        journal().clear();
    }

    GameObject* outside = nullptr;
    GameObject* original = nullptr;
    GameObject* body = nullptr;
    GameObject* spare = nullptr;
    Probe* bodyProbe = nullptr;
    Linker* linker = nullptr;
};

TEST_F(InstantiateTest, CopiesTheTreeWithItsComponentsAndValues) {
    // A quarter turn about the Y axis. Together with the position (10, 0, 0) it differs from the
    // original's pose, so a copy that ignored the arguments would be noticed.
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    GameObject& copy = engine->instantiate(*original, {10, 0, 0}, turn);

    ASSERT_NE(&copy, original);
    EXPECT_EQ(copy.name(), "Hazard");
    EXPECT_EQ(copy.tag(), "Hurdle");
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.scene(), engine->activeScene());
    ASSERT_EQ(copy.childCount(), 2u);
    GameObject& copyBody = copy.child(0);
    GameObject& copySpare = copy.child(1);
    EXPECT_EQ(copyBody.name(), "Body");
    EXPECT_EQ(copySpare.name(), "Spare");
    EXPECT_FALSE(copySpare.activeSelf()) << "active flags are copied";

    // The copy stands where it was asked to; children keep their local pose.
    const glm::vec3 p = copy.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
    // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
    // without comparing the four components one by one.
    EXPECT_NEAR(glm::dot(copy.transform().rotation(), turn), 1.0f, 1e-5);
    EXPECT_EQ(copyBody.transform().localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(copyBody.transform().localScale(), glm::vec3(2, 2, 2));

    Linker* l = copy.getComponent<Linker>();
    ASSERT_NE(l, nullptr);
    // A separate object is required: if both pointers were the same, the value checks below would
    // pass without anything having been copied.
    ASSERT_NE(l, linker);
    EXPECT_EQ(l->count, 7);
    EXPECT_EQ(l->level, 0.5f);
    EXPECT_TRUE(l->flag);
    EXPECT_EQ(l->text, "warning");
    EXPECT_EQ(l->offset, glm::vec3(4, 5, 6));
    EXPECT_EQ(l->words, (std::vector<std::string>{"a", "b"}));
    Probe* copyProbe = copyBody.getComponent<Probe>();
    ASSERT_NE(copyProbe, nullptr);
    EXPECT_NE(copyProbe, bodyProbe);
    EXPECT_EQ(copyProbe->value, 42);

    // The original is untouched.
    EXPECT_EQ(linker->target.get(), body);
    EXPECT_EQ(original->transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointAtTheCopiesAndOutsideStay) {
    GameObject& copy = engine->instantiate(*original);
    Linker& l = *copy.getComponent<Linker>();
    // The original's target was Body, its first child, so the copy's target must be the first
    // child of the copy.
    EXPECT_EQ(l.target.get(), &copy.child(0));
    EXPECT_EQ(l.probe.get(), copy.child(0).getComponent<Probe>());
    EXPECT_EQ(l.outside.get(), outside);
    ASSERT_EQ(l.list.size(), 3u);
    // The original list was Hazard, Outside, Spare. Hazard and Spare become the copy and its
    // second child, while Outside keeps its place and its identity.
    EXPECT_EQ(l.list[0].get(), &copy);
    EXPECT_EQ(l.list[1].get(), outside);
    EXPECT_EQ(l.list[2].get(), &copy.child(1));
    // Called without a position, instantiate() leaves the copy where the original stands, at (1,
    // 2, 3).
    EXPECT_EQ(copy.transform().position(), original->transform().position());
}

TEST_F(InstantiateTest, CopyWakesInsideTheCallAndStartsInTheNextStartPhase) {
    // This overload takes a parent. The original itself is used, so the copy becomes a child of
    // the very object it was made from, and copying must not go on to include the copy.
    GameObject& copy = engine->instantiate(*original, original);
    // Only the active part of the copy wakes; the inactive Spare waits for activation.
    EXPECT_EQ(journal(), (Entries{"Body.Awake", "Body.OnEnable"}));
    EXPECT_EQ(copy.parent(), original);
    EXPECT_EQ(copy.path(), "/Hazard/Hazard");
    step();
    EXPECT_EQ(journalOf({"Start"}), (Entries{"Body.Start"}));
    EXPECT_EQ(countOf("Body.Update"), 2) << "the original and the copy";
    // Index 1 is the copy's Spare. The original Spare stays inactive, so the single Awake counted
    // next belongs to the copy.
    copy.child(1).setActive(true);
    EXPECT_EQ(countOf("Spare.Awake"), 1);
}

TEST_F(InstantiateTest, CopyMadeInUpdateGetsNoUpdateBeforeItsStart) {
    GameObject* copy = nullptr;
    probe("Spawner").on("Update", [&](Probe&) {
        // The null check makes one copy only, although Update runs again in the second frame.
        // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
        if (!copy) copy = &engine->instantiate(*body, {0, 0, 5}, glm::quat(1, 0, 0, 0));
    });
    journal().clear();
    step();
    // The one Body.Update belongs to the original. Body.Awake comes after Spawner.Update because
    // the copy is woken from inside that callback; it gets no Start or Update in this frame, and
    // its Start follows in the next.
    EXPECT_EQ(journalOf({"Awake", "Start", "Update"}),
              (Entries{"Spawner.Start", "Body.Update", "Spawner.Update", "Body.Awake"}));
    journal().clear();
    step();
    EXPECT_EQ(journalOf({"Start"}), (Entries{"Body.Start"}));
}

TEST_F(InstantiateTest, DetachedTemplateIsNeverActiveButItsCopiesAre) {
    // The template and its child are owned by these shared pointers rather than by a scene, so
    // both have to stay in scope while copies are made.
    auto templ = std::make_shared<GameObject>("Coin");
    templ->setTag("coin");
    auto glintOwner = std::make_shared<GameObject>("Glint");
    GameObject& glint = *glintOwner;
    glint.setParent(templ.get(), false);
    Probe& p = glint.addComponent<Probe>();
    p.value = 3;
    EXPECT_FALSE(glint.activeInHierarchy());
    EXPECT_TRUE(journal().empty()) << "a template is never woken";

    GameObject& a = engine->instantiate(*templ, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject& b = engine->instantiate(*templ, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    // One Awake and OnEnable pair per copy. The coin roots carry no Probe and so leave no entries.
    EXPECT_EQ(journal(), (Entries{"Glint.Awake", "Glint.OnEnable", "Glint.Awake", "Glint.OnEnable"}));
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.child(0).getComponent<Probe>()->value, 3);
    // Only the two copies are found: the template has the same tag but belongs to no scene.
    EXPECT_EQ(engine->findAllWithTag("coin"), (std::vector<GameObject*>{&a, &b}));
    EXPECT_FALSE(p.hasAwoken());
}

TEST_F(InstantiateTest, UnregisteredComponentTypeIsRefusedWithoutAddingAnything) {
    GameObject& odd = make("Odd");
    // Placed on a child, so the root alone gives no sign of the problem and the error has to name
    // the path /Odd/Child.
    make("Child", &odd).addComponent<Unregistered>();
    const size_t roots = engine->roots().size();
    try {
        engine->instantiate(odd);
        FAIL() << "copying an unregistered type must raise";
    } catch (const eng::EngineError& e) {
        EXPECT_STREQ(e.what(), "cannot copy Unregistered on /Odd/Child: its type is not registered");
    }
    // An unchanged number of roots shows that the failed call left no partial copy in the scene.
    EXPECT_EQ(engine->roots().size(), roots);
}

TEST_F(InstantiateTest, DestroyedOriginalOrParentIsANullReference) {
    // No step() may come between this and the calls below: the memory of a destroyed object is
    // released at the end of the frame, and until then Body can still be passed by reference.
    engine->destroy(*body);
    const size_t roots = engine->roots().size();
    EXPECT_THROW(engine->instantiate(*body), eng::NullReference);
    EXPECT_THROW(engine->instantiate(*original, body), eng::NullReference);
    EXPECT_EQ(engine->roots().size(), roots);
    // Only Spare is left, so the refused copy was not attached to Hazard either.
    EXPECT_EQ(original->childCount(), 1u);
}

TEST_F(InstantiateTest, DestroyedPartsAreNotCopied) {
    engine->destroy(*spare);
    engine->destroy(*bodyProbe);
    GameObject& copy = engine->instantiate(*original);
    EXPECT_EQ(copy.childCount(), 1u);
    EXPECT_EQ(copy.child(0).getComponent<Probe>(), nullptr);
    // The original reference led to the destroyed Probe, so the copy's reference must read null as
    // well.
    EXPECT_EQ(copy.getComponent<Linker>()->probe.get(), nullptr);
}

}  // namespace
}  // namespace coretest
