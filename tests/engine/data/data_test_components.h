#pragma once
// Small components and a fixture shared by the data module's tests. Their type names start
// with "Dt" so they cannot collide with other modules' test components in the registry.

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "support/status_assertions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::datatest {

/// Lifecycle calls of every test component, "Awake DtMover /World/Truck".
inline std::vector<std::string>& events() {
    static std::vector<std::string> list;
    return list;
}

inline int countEvents(const std::string& prefix) {
    int n = 0;
    for (auto& e : events())
        if (e.rfind(prefix, 0) == 0) ++n;
    return n;
}

class Recorder : public Component {
public:
    Recorder() { ++live(); }
    ~Recorder() override { --live(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    /// Test components currently in memory, to see that failed reads free what they made.
    static int& live() {
        static int n = 0;
        return n;
    }

    void Awake() override { record("Awake"); }
    void Start() override { record("Start"); }
    void OnDisable() override { record("OnDisable"); }
    void OnDestroy() override { record("OnDestroy"); }

private:
    void record(const char* what) {
        events().push_back(std::string(what) + " " + typeName() + " " + gameObject().path());
    }
};

/// One field of every plain kind.
class DtMover final : public Recorder {
    ENG_COMPONENT(DtMover)
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{0.0f};
    std::vector<float> weights;
    std::vector<glm::vec3> points;

    void reflect(Fields& f) override {
        f.field("flag", flag)
            .field("count", count)
            .field("speed", speed)
            .field("label", label)
            .field("size", size)
            .field("offset", offset)
            .field("tint", tint)
            .field("weights", weights)
            .field("points", points);
    }
};

/// A component some other component refers to by type; DtMover is not one.
class DtTarget final : public Recorder {
    ENG_COMPONENT(DtTarget)
};

/// References of every kind.
class DtLink final : public Recorder {
    ENG_COMPONENT(DtLink)
public:
    Ref<GameObject> target;
    Ref<DtMover> mover;
    Ref<DtTarget> marker;
    std::vector<Ref<GameObject>> targets;
    std::vector<Ref<GameObject>> Arrow;
    std::vector<int> numbers;
    std::string label;

    void reflect(Fields& f) override {
        f.field("target", target)
            .field("mover", mover)
            .field("marker", marker)
            .field("targets", targets)
            .field("Arrow", Arrow, {15})
            .field("numbers", numbers)
            .field("label", label);
    }
};

/// An asset type with its own loader, for the asset library's tests.
class DtClip final : public Asset {
public:
    static constexpr const char* kTypeName = "DtClip";
    std::string text;
};

/// An asset type nobody registers a loader for.
class DtSound final : public Asset {
public:
    static constexpr const char* kTypeName = "DtSound";
};

/// Holds asset references.
class DtAssetUser final : public Recorder {
    ENG_COMPONENT(DtAssetUser)
public:
    Ref<DataAsset> config;
    Ref<DtClip> clip;
    Ref<DtSound> sound;

    void reflect(Fields& f) override { f.field("config", config).field("clip", clip).field("sound", sound); }
};

inline void registerDataTestComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<DtMover>();
    r.add<DtTarget>();
    r.add<DtLink>();
    r.add<DtAssetUser>();
}

/// Content folder: tests/fixtures/data; a clean asset library; log lines kept in `sink`.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerDataTestComponents();
        events().clear();
        ContentRoot::set(fixtures());
        AssetLibrary::instance().clear();
        sink = std::make_shared<MemoryLogSink>();
        Log::addSink(sink);
    }
    void TearDown() override {
        AssetLibrary::instance().clear();
        ContentRoot::reset();
        Log::removeSink(sink);
    }
    static std::string fixtures() { return std::string(TRUCK_TEST_FIXTURES) + "/data"; }

    /// Reads a fixture scene, failing the test with the error if it does not load.
    static std::unique_ptr<Scene> mustRead(const std::string& path) {
        SceneLoadResult r = readScene({"Fixture", path});
        EXPECT_TRUE(testsupport::succeeded(r));
        if (!r) return nullptr;
        return std::move(*r);
    }

    std::shared_ptr<MemoryLogSink> sink;
};

/// Finds by path in a detached scene ("/World/Truck").
inline GameObject* findIn(const Scene& scene, const std::string& path) {
    const std::string p = path.substr(1);
    const auto slash = p.find('/');
    for (auto& r : scene.roots)
        if (r->name() == p.substr(0, slash))
            return slash == std::string::npos ? r.get() : r->find(p.substr(slash + 1));
    return nullptr;
}

}  // namespace eng::datatest
