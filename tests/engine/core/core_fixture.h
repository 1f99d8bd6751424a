#pragma once
// Shared pieces of the engine core tests: a component that journals its callbacks as
// "Object.Callback", scenes built in code for the engine's scene reader, and a fixture
// that runs an engine with the debug log captured.

#include "engine/core/core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace coretest {

using Entries = std::vector<std::string>;

/// Every callback of every Probe, in the order they ran.
inline Entries& journal() {
    static Entries entries;
    return entries;
}

/// The journal restricted to the given callback names (the part after the dot).
inline Entries journalOf(std::initializer_list<const char*> callbacks) {
    const std::set<std::string> keep(callbacks.begin(), callbacks.end());
    Entries out;
    for (const std::string& e : journal()) {
        const auto dot = e.rfind('.');
        if (dot != std::string::npos && keep.count(e.substr(dot + 1))) out.push_back(e);
    }
    return out;
}

/// The journal without one callback (typically the frame-rate dependent FixedUpdate).
inline Entries journalWithout(const std::string& callback) {
    Entries out;
    for (const std::string& e : journal())
        if (e.substr(e.rfind('.') + 1) != callback) out.push_back(e);
    return out;
}

inline int countOf(const std::string& entry) {
    return static_cast<int>(std::count(journal().begin(), journal().end(), entry));
}

namespace {
/// Prints a table row by its `name` member in test output, instead of its bytes.
template <typename Row>
requires requires(const Row& r) { std::string(r.name); }
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
}  // namespace

/// Names a parameterised case after its `name` member.
struct CaseName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& param) const {
        return param.param.name;
    }
};

/// Records each callback as "<label>.<Callback>" (label defaults to the object's name),
/// then runs the hook installed for that callback, if any.
class Probe : public eng::Component {
    ENG_COMPONENT(Probe)
public:
    using Hook = std::function<void(Probe&)>;

    std::string label;
    int order = 0;
    /// A reflected field so copies made by `instantiate` carry it.
    int value = 0;
    std::map<std::string, Hook> hooks;

    Probe& on(const std::string& callback, Hook hook) {
        hooks[callback] = std::move(hook);
        return *this;
    }
    std::string name() const { return label.empty() ? gameObject().name() : label; }
    /// Adds "<label>.<what>" to the journal.
    void note(const std::string& what) const { journal().push_back(name() + "." + what); }

    int executionOrder() const override { return order; }
    void reflect(eng::Fields& f) override {
        f.field("label", label).field("order", order).field("value", value);
    }

    void Awake() override { run("Awake"); }
    void OnEnable() override { run("OnEnable"); }
    void Start() override { run("Start"); }
    void FixedUpdate() override { run("FixedUpdate"); }
    void Update() override { run("Update"); }
    void LateUpdate() override { run("LateUpdate"); }
    void OnDisable() override { run("OnDisable"); }
    void OnDestroy() override { run("OnDestroy"); }

private:
    void run(const char* callback) {
        note(callback);
        auto it = hooks.find(callback);
        if (it != hooks.end()) {
            Hook hook = it->second;  // the hook may replace itself
            hook(*this);
        }
    }
};

/// Scenes made in code, served to the engine as its scene reader by build-list name.
class CodeScenes {
public:
    /// Fills a fresh scene: add objects with `object(scene, name, parent)`.
    using Builder = std::function<void(eng::Scene&)>;

    void define(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

    eng::SceneReader reader() {
        return [this](const eng::BuildEntry& entry) {
            ++reads;
            auto it = builders_.find(entry.name);
            if (it == builders_.end())
                return eng::SceneLoadResult(eng::fail("no scene is defined as '" + entry.name + "'"));
            auto scene = std::make_unique<eng::Scene>();
            it->second(*scene);
            return eng::SceneLoadResult(std::move(scene));
        };
    }

    /// A detached object: a root of `scene`, or a child of `parent` when given.
    static eng::GameObject& object(eng::Scene& scene, const std::string& name,
                                   eng::GameObject* parent = nullptr) {
        auto o = std::make_shared<eng::GameObject>(name);
        eng::GameObject& ref = *o;
        if (parent)
            o->setParent(parent, false);
        else
            scene.roots.push_back(o);
        return ref;
    }

    int reads = 0;

private:
    std::map<std::string, Builder> builders_;
};

/// Runs an engine on an empty scene named "Test", with the log captured and the journal cleared.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        journal().clear();
        eng::Log::addSink(logs);
        eng::ComponentRegistry::instance().add<Probe>();
        restart({});
    }
    ~CoreTest() override {
        engine.reset();
        eng::Log::removeSink(logs);
    }

    /// Replaces the engine with a fresh one built from `config`, on an empty scene.
    void restart(eng::EngineDef config) {
        engine.reset();
        engine = std::make_unique<eng::Engine>(std::move(config));
        auto scene = std::make_unique<eng::Scene>();
        scene->name = "Test";
        engine->adoptScene(std::move(scene));
    }

    eng::GameObject& make(const std::string& name, eng::GameObject* parent = nullptr) {
        return engine->createObject(name, parent);
    }
    Probe& probe(const std::string& name, eng::GameObject* parent = nullptr) {
        return make(name, parent).addComponent<Probe>();
    }

    void step(int frames = 1, double seconds = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) engine->step(seconds);
    }

    /// True if some log line contains `text`.
    bool logged(const std::string& text) const {
        for (const std::string& line : logs->lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::string allLogs() const {
        std::string s;
        for (const std::string& line : logs->lines()) s += line + "\n";
        return s;
    }

    std::shared_ptr<eng::MemoryLogSink> logs = std::make_shared<eng::MemoryLogSink>();
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace coretest
