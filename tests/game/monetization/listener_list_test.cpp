// Listener lists: (object, operation) pairs called in the order added, removed by an equal
// pair, safe to change while raised, and never calling a destroyed object.

#include "engine/core/core.h"
#include "game/monetization/listener_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Listeners append to this shared record, and the tests compare it with the exact sequence of
// calls they expect. The fixture empties it before each test and supplies an engine, a list and
// make(), which creates a real component on its own object. That lets a test destroy a listener
// the way the game would.
std::vector<std::string> calls;

class Listener : public eng::Component {
    ENG_COMPONENT(Listener)
public:
    std::string name;
    // Null until make() sets it. RemoveSelf dereferences it, so a listener created any other way
    // cannot use that operation.
    ListenerList<std::string>* list = nullptr;
    void A(std::string arg) { calls.push_back(name + ".A(" + arg + ")"); }
    void B(std::string arg) { calls.push_back(name + ".B(" + arg + ")"); }
    // Changes the list from inside raise(), the case the list has to survive.
    void RemoveSelf(std::string) {
        calls.push_back(name + ".RemoveSelf");
        list->remove(*this, &Listener::RemoveSelf);
    }
};

class ListenerListTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Listener& make(const std::string& name) {
        auto& l = engine.createObject(name).addComponent<Listener>();
        l.name = name;
        l.list = &list;
        return l;
    }
    eng::Engine engine;
    ListenerList<std::string> list;
};

TEST_F(ListenerListTest, CallsPairsInTheOrderAddedWithTheArgument) {
    Listener& x = make("x");
    Listener& y = make("y");
    list.add(y, &Listener::B);
    list.add(x, &Listener::A);
    list.add(y, &Listener::A);
    list.raise("admob");
    EXPECT_EQ(calls, (std::vector<std::string>{"y.B(admob)", "x.A(admob)", "y.A(admob)"}));
}

// An equal pair may be added twice and is then called twice. One removal takes out one of them, so
// x.A still runs once.
TEST_F(ListenerListTest, RemovingAnEqualPairTakesOutOnlyTheFirstSuchPair) {
    Listener& x = make("x");
    Listener& y = make("y");
    list.add(x, &Listener::A);
    list.add(x, &Listener::A);
    list.add(x, &Listener::B);
    list.add(y, &Listener::A);
    list.remove(x, &Listener::A);
    list.remove(y, &Listener::B);  // never added: nothing
    list.raise("u");
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A(u)", "x.B(u)", "y.A(u)"}));
}

TEST_F(ListenerListTest, AnEmptyListCallsNothing) {
    list.raise("u");
    EXPECT_TRUE(calls.empty());
}

TEST_F(ListenerListTest, AListenerMayRemoveItselfWhileRaisedAndTheRestStillRun) {
    Listener& x = make("x");
    Listener& y = make("y");
    list.add(x, &Listener::RemoveSelf);
    list.add(y, &Listener::A);
    // Removing x during this call must not make the list skip y, the next entry.
    list.raise("1");
    list.raise("2");
    EXPECT_EQ(calls, (std::vector<std::string>{"x.RemoveSelf", "y.A(1)", "y.A(2)"}));
}

TEST_F(ListenerListTest, ADestroyedObjectIsNeverCalled) {
    Listener& x = make("x");
    Listener& y = make("y");
    list.add(x, &Listener::A);
    list.add(y, &Listener::A);
    engine.destroy(x.gameObject());
    // Destruction is deferred to the next step, so x still occupies memory here but must already
    // be passed over. The second raise covers the time after it is freed.
    list.raise("u");
    engine.step(1.0 / 60);  // frees it
    list.raise("v");
    EXPECT_EQ(calls, (std::vector<std::string>{"y.A(u)", "y.A(v)"}));
}

}  // namespace
