// Field and operation reflection: one table per component, in declared order, that
// loaders, copies and scripts read and write through.

#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using eng::FieldKind;
using eng::OpArg;

// An asset type of the test's own, giving the reflected table something to refer to besides
// objects and components.
class Material final : public eng::Asset {
public:
    static constexpr const char* kTypeName = "Material";
};

// Has one member for each field kind the table can describe here, two arrays, and operations with
// each form of argument. `reflect` is the sole link between these members and their names.
class Gadget final : public eng::Component {
    ENG_COMPONENT(Gadget)
public:
    bool on = false;
    int count = 0;
    float speed = 0;
    std::string label;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 tint{0};
    eng::Ref<eng::GameObject> target;
    eng::Ref<Probe> probe;
    eng::Ref<Material> material;
    std::vector<eng::Ref<eng::GameObject>> levels;
    std::vector<float> weights;

    // Filled by the operations, so a test can see which one ran and with what argument; it is not
    // reflected.
    std::vector<std::string> calls;
    void Pause() { calls.push_back("Pause"); }
    void Select(std::string s) { calls.push_back("Select " + s); }
    // Takes its string by const reference where `Select` takes it by value; both must register as
    // string operations.
    void Choose(const std::string& s) { calls.push_back("Choose " + s); }
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v)); }

    // The order of these calls is the order of the table, which the first test compares row by
    // row.
    void reflect(eng::Fields& f) override {
        f.field("on", on).field("count", count).field("speed", speed).field("label", label);
        f.field("size", size).field("offset", offset).field("tint", tint);
        f.field("target", target).field("probe", probe).field("material", material);
        // The 10 is recorded as the field's `minLength`; `levels` itself stays empty here.
        f.field("levels", levels, {10}).field("weights", weights);
        f.op("Pause", &Gadget::Pause).op("Select", &Gadget::Select).op("Choose", &Gadget::Choose);
        f.op("SetVolume", &Gadget::SetVolume);
    }
};

using FieldsTest = CoreTest;

TEST_F(FieldsTest, ListsFieldsInDeclaredOrderWithTheirKinds) {
    // Reflection works on a bare component with no object behind it. The table points into `g`, so
    // `g` must outlive `f`.
    Gadget g;
    eng::Fields f = eng::reflectFields(g);
    struct Row {
        const char* name;
        FieldKind kind;
        bool isArray;
        const char* refType;
    };
    const Row expected[] = {
        {"on", FieldKind::Bool, false, ""},
        {"count", FieldKind::Int, false, ""},
        {"speed", FieldKind::Float, false, ""},
        {"label", FieldKind::String, false, ""},
        {"size", FieldKind::Vec2, false, ""},
        {"offset", FieldKind::Vec3, false, ""},
        {"tint", FieldKind::Color, false, ""},
        {"target", FieldKind::Object, false, "GameObject"},
        {"probe", FieldKind::Component, false, "Probe"},
        {"material", FieldKind::Asset, false, "Material"},
        {"levels", FieldKind::Object, true, "GameObject"},
        {"weights", FieldKind::Float, true, ""},
    };
    // Stops the test on a mismatch, because the loop below indexes both lists by the same `i`.
    ASSERT_EQ(f.fields().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const eng::FieldInfo& info = f.fields()[i];
        SCOPED_TRACE(info.name);
        EXPECT_EQ(info.name, expected[i].name);
        EXPECT_EQ(info.kind, expected[i].kind);
        EXPECT_EQ(info.isArray, expected[i].isArray);
        EXPECT_EQ(info.refType, expected[i].refType);
    }
    EXPECT_EQ(f.findField("levels")->minLength, 10u);
    EXPECT_EQ(f.findField("missing"), nullptr);
    EXPECT_STREQ(eng::fieldKindName(FieldKind::Vec3), "vector of 3 numbers");
}

TEST_F(FieldsTest, WritesThroughTheTableReachTheMembers) {
    Gadget g;
    eng::Fields f = eng::reflectFields(g);
    *static_cast<int*>(f.findField("count")->at(0)) = 5;
    *static_cast<std::string*>(f.findField("label")->at(0)) = "go";
    const eng::FieldInfo& weights = *f.findField("weights");
    // Resize before calling `at`: growing the vector can move its elements, and a pointer taken
    // earlier would be left dangling. The new elements start at zero.
    weights.resize(3);
    *static_cast<float*>(weights.at(2)) = 0.5f;
    EXPECT_EQ(g.count, 5);
    EXPECT_EQ(g.label, "go");
    EXPECT_EQ(g.weights, (std::vector<float>{0, 0, 0.5f}));
    EXPECT_EQ(weights.size(), 3u);
    EXPECT_EQ(f.findField("count")->size(), 1u) << "a scalar is an array of one";

    eng::GameObject& o = make("O");
    // Assigning through the common base lets code set a reference without knowing its target type
    // at compile time.
    static_cast<eng::RefBase*>(f.findField("target")->at(0))->assign(&o);
    EXPECT_EQ(g.target.get(), &o);
}

// Covers each reference kind with a fitting and an unfitting candidate. Null is accepted, since a
// reference may be empty, and an array field judges a candidate as one of its elements.
TEST_F(FieldsTest, ReferenceFieldsAcceptOnlyTheirType) {
    Gadget g;
    eng::Fields f = eng::reflectFields(g);
    eng::GameObject& o = make("O");
    Probe& p = o.addComponent<Probe>();
    auto material = std::make_shared<Material>();
    struct Row {
        const char* field;
        eng::Object* candidate;
        bool accepted;
    };
    for (const Row& r : {Row{"target", &o, true}, Row{"target", &p, false}, Row{"probe", &p, true},
                         Row{"probe", &o, false}, Row{"material", material.get(), true},
                         Row{"material", &o, false}, Row{"levels", &o, true}, Row{"probe", nullptr, true}})
        EXPECT_EQ(f.findField(r.field)->accepts(r.candidate), r.accepted) << r.field;
}

TEST_F(FieldsTest, OperationsByNameWithTheirArgument) {
    Gadget g;
    eng::Fields f = eng::reflectFields(g);
    struct Row {
        const char* op;
        OpArg arg;
        std::string text;
        float value;
        const char* call;
    };
    const Row rows[] = {{"Pause", OpArg::None, "", 0, "Pause"},
                        {"Select", OpArg::String, "Level7", 0, "Select Level7"},
                        {"Choose", OpArg::String, "Outdoor", 0, "Choose Outdoor"},
                        {"SetVolume", OpArg::Float, "", 0.25f, "SetVolume 0.250000"}};
    for (const Row& r : rows) {
        const eng::OpInfo* op = f.findOp(r.op);
        ASSERT_NE(op, nullptr) << r.op;
        EXPECT_EQ(op->arg, r.arg) << r.op;
        // Text and number are both passed each time, and the operation uses the one that its `arg`
        // names: "SetVolume" ignores the text and receives 0.25, which `std::to_string` prints
        // with six decimals.
        op->call(r.text, r.value);
        EXPECT_EQ(g.calls.back(), r.call);
    }
    // An unknown name gives null, so callers have to check before they call.
    EXPECT_EQ(f.findOp("Resume"), nullptr);
}

// --- the registry --------------------------------------------------------------------------

TEST_F(FieldsTest, RegistryMakesComponentsByTypeName) {
    auto& registry = eng::ComponentRegistry::instance();
    registry.add<Gadget>();
    EXPECT_TRUE(registry.has("Gadget"));
    EXPECT_FALSE(registry.has("Gizmo"));
    auto made = registry.create("Gadget");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->typeName(), "Gadget");
    // The type name is only text; the cast proves that the object really is a Gadget.
    EXPECT_NE(dynamic_cast<Gadget*>(made.get()), nullptr);
    // `made` is still alive here, so a second component cannot have been given the same address by
    // chance.
    EXPECT_NE(registry.create("Gadget"), made) << "a new component every time";
    EXPECT_EQ(registry.create("Gizmo"), nullptr);
    const auto names = registry.names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Gadget"), names.end());
}

}  // namespace
}  // namespace coretest
