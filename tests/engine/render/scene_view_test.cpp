/*
 * Sets up small scenes and checks the SceneView that buildSceneView makes of them: which camera
 * looks, which meshes and lights are kept, in what order they come, and what colour, bounding
 * sphere, fog and backdrop ground they get. The scene tests share a fixture whose helpers create
 * objects in a fresh Engine. They set components and transforms first, then build the view, and
 * build it again after changing the scene. Only the ambient light lives outside the engine, so the
 * fixture resets it around each test. The last test needs no scene: it asks lightReaches directly
 * whether a light touches a sphere.
 */
#include "engine/core/core.h"
#include "engine/render/render.h"
#include "engine/render/scene_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace eng {
namespace {

class SceneViewTest : public ::testing::Test {
protected:
    // The ambient light is static and outlives the engine, and one test below changes it.
    // Resetting it on both sides keeps that change from leaking into other tests, whatever order
    // they run in.
    void SetUp() override { RenderSettings::setAmbientLight(RenderSettings::kDefaultAmbient); }
    void TearDown() override { RenderSettings::setAmbientLight(RenderSettings::kDefaultAmbient); }

    // Returns the component so that a test can go straight on to place, scale or disable the
    // object. With no material given, none is set, and the view then shows the mesh white and
    // untextured.
    MeshRenderer& mesh(const char* name, const char* primitive, Material* material = nullptr) {
        auto& r = engine.createObject(name).addComponent<MeshRenderer>();
        r.setMesh(primitive);
        if (material) r.setSharedMaterial(material);
        return r;
    }
    // The fixture keeps a share of the material as well as the caller, because mesh() passes on a
    // bare pointer that owns nothing.
    std::shared_ptr<Material> material(glm::vec4 colour) {
        auto m = std::make_shared<Material>();
        m->setColor(colour);
        materials.push_back(m);
        return m;
    }
    /// Where a world point lands in normalised device coordinates.
    static glm::vec3 ndc(const SceneView& v, glm::vec3 world) {
        // The w of the clip position is checked before the division: a point behind the camera has
        // a negative w, and dividing by it would mirror the point to coordinates that look valid.
        // The check is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value.
        const glm::vec4 clip = v.projection * v.view * glm::vec4(world, 1.0f);
        EXPECT_GT(clip.w, 0.0f) << "behind the camera";
        return glm::vec3(clip) / clip.w;
    }

    // GoogleTest makes a new fixture object for each test, so each one starts with an empty scene.
    Engine engine;
    std::vector<std::shared_ptr<Material>> materials;
};

// Covers both ways of having no live camera: first there is none in the scene, then there is one
// whose component is disabled.
TEST_F(SceneViewTest, WithoutALiveCameraOnlyTheSkyIsDrawn) {
    mesh("Box", "box");
    SceneView v = buildSceneView(engine, 16.0f / 9.0f);
    EXPECT_FALSE(v.hasCamera);
    auto& camera = engine.createObject("Camera").addComponent<Camera>();
    camera.setEnabled(false);
    EXPECT_FALSE(buildSceneView(engine, 1.0f).hasCamera);
}

// The two cameras stand far apart, so the eye position tells which one was chosen. The higher
// depth is given to the camera created second.
TEST_F(SceneViewTest, TheHighestDepthCameraLooksAlongItsForwardAxis) {
    GameObject& low = engine.createObject("Low");
    low.addComponent<Camera>().setDepth(0);
    low.transform().setPosition({100, 0, 0});
    GameObject& high = engine.createObject("High");
    high.addComponent<Camera>().setDepth(5);
    high.transform().setPosition({0, 2, -10});

    SceneView v = buildSceneView(engine, 16.0f / 9.0f);
    ASSERT_TRUE(v.hasCamera);
    EXPECT_EQ(v.eye, glm::vec3(0, 2, -10));
    // Straight ahead is the middle of the screen; world +X is to the right, +Y up.
    const glm::vec3 ahead = ndc(v, {0, 2, 0});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(ndc(v, {1, 2, 0}).x, 0.0f);
    EXPECT_GT(ndc(v, {0, 3, 0}).y, 0.0f);
    // Nearer is smaller depth.
    EXPECT_LT(ndc(v, {0, 2, -5}).z, ahead.z);

    // Turned 90 degrees about Y, the camera looks along world +X.
    high.transform().setEulerAngles({0, 90, 0});
    // From the eye at (0, 2, -10) the point (10, 2, -10) lies 10 m along +X, so it must land in
    // the middle of the screen if a positive turn about Y takes +Z to +X.
    v = buildSceneView(engine, 1.0f);
    const glm::vec3 side = ndc(v, {10, 2, -10});
    EXPECT_NEAR(side.x, 0.0f, 1e-4f);
    EXPECT_NEAR(side.y, 0.0f, 1e-4f);
}

TEST_F(SceneViewTest, LiveMeshesAreDrawnInTheirMaterialColourOpaqueFirst) {
    engine.createObject("Camera").addComponent<Camera>();
    auto red = material({1, 0, 0, 1});
    auto glass = material({0, 0, 1, 0.5f});
    // The glass is created first and is nearest, at z 3 against 5 and 8, yet it must come last:
    // its alpha of 0.5 puts it after the opaque items.
    mesh("Glass", "sphere", glass.get()).transform().setPosition({0, 0, 3});
    MeshRenderer& body = mesh("Body", "box", red.get());
    body.transform().setPosition({0, 1, 5});
    mesh("Plain", "plane").transform().setPosition({0, -1, 8});
    // This box and the next stay at the origin, around the camera, where a live box would be
    // drawn. What leaves them out is their state: one has its whole object inactive, the other
    // just its renderer disabled.
    mesh("Hidden", "box").gameObject().setActive(false);
    mesh("Off", "box").setEnabled(false);

    SceneView v = buildSceneView(engine, 1.0f);
    ASSERT_EQ(v.items.size(), 3u);
    EXPECT_EQ(v.items[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(v.items[0].primitive, Primitive::Box);
    // Column 3 of a glm matrix holds the translation, so this is the object's world position.
    EXPECT_EQ(glm::vec3(v.items[0].model[3]), glm::vec3(0, 1, 5));
    EXPECT_EQ(v.items[1].color, glm::vec4(1));  // no material: white
    EXPECT_EQ(v.items[1].primitive, Primitive::Plane);
    EXPECT_EQ(v.items[2].color, glm::vec4(0, 0, 1, 0.5f));  // transparent last
    EXPECT_EQ(v.items[2].primitive, Primitive::Sphere);

    // A renderer's own instance is what shows; the shared material keeps its colour.
    body.material().setColor({0, 1, 0, 1});
    v = buildSceneView(engine, 1.0f);
    EXPECT_EQ(v.items[0].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(red->color(), glm::vec4(1, 0, 0, 1));
}

TEST_F(SceneViewTest, ItemsCarryTheirMaterialsMainTextureAndItsOffset) {
    engine.createObject("Camera").addComponent<Camera>();
    auto water = material({1, 1, 1, 1});
    water->setTexture("water");
    MeshRenderer& scrolled = mesh("Scrolled", "box", water.get());
    // The depths of 5, 6 and 7 fix the order of the opaque items, nearest first, so that the
    // indexes below stand for Scrolled, Still and Plain.
    scrolled.transform().setPosition({0, 0, 5});
    mesh("Still", "box", water.get()).transform().setPosition({0, 0, 6});
    mesh("Plain", "box").transform().setPosition({0, 0, 7});

    // A scrolling renderer moves its own instance's offset; the other keeps the shared one.
    scrolled.material().setTextureOffset({0.25f, 0.0f});
    SceneView v = buildSceneView(engine, 1.0f);
    ASSERT_EQ(v.items.size(), 3u);
    EXPECT_EQ(v.items[0].texture, "water");
    EXPECT_EQ(v.items[0].textureOffset, glm::vec2(0.25f, 0.0f));
    EXPECT_EQ(v.items[1].texture, "water");
    EXPECT_EQ(v.items[1].textureOffset, glm::vec2(0.0f));
    EXPECT_EQ(v.items[2].texture, "");  // no material: untextured
}

TEST_F(SceneViewTest, EachItemCarriesASphereAroundItsWholeMesh) {
    engine.createObject("Camera").addComponent<Camera>();
    MeshRenderer& box = mesh("Box", "box");
    box.transform().setPosition({1, 2, 10});
    box.transform().setLocalScale({2, 4, 4});
    MeshRenderer& post = mesh("Post", "cylinder");  // 2 m tall: reaches 1 m up and down
    post.transform().setPosition({0, 0, 20});
    post.transform().setEulerAngles({0, 0, 90});

    const SceneView v = buildSceneView(engine, 1.0f);
    ASSERT_EQ(v.items.size(), 2u);
    EXPECT_EQ(v.items[0].center, glm::vec3(1, 2, 10));
    EXPECT_NEAR(v.items[0].radius, 3.0f, 1e-5f);  // half the diagonal of 2 x 4 x 4
    EXPECT_NEAR(v.items[1].center.z, 20.0f, 1e-5f);
    // The sphere goes round the corners of the mesh's bounding box, not round the cylinder itself.
    // The half sizes are 0.5, 1 and 0.5, so the radius is sqrt(0.25 + 1 + 0.25) = sqrt(1.5). The
    // quarter turn must not change it.
    EXPECT_NEAR(v.items[1].radius, std::sqrt(1.5f), 1e-5f);  // turned, the same size
}

TEST_F(SceneViewTest, OnlyItemsReachingIntoTheViewVolumeAreDrawn) {
    // The camera at the origin looks along +Z, 60 degrees up and down, clipping at 1000 m.
    engine.createObject("Camera").addComponent<Camera>();
    struct Case {
        const char* name;
        glm::vec3 position;
        float scale;
        bool drawn;
    };
    // A box of scale s has a sphere of radius 0.866 s. At scale 30 that is about 26 m, which
    // reaches from z -10 past the eye, and from z 1010 back to 984, inside the far clip at 1000.
    // At scale 1 the same two positions stay outside.
    const Case cases[] = {
        {"Ahead", {0, 0, 10}, 1, true},
        {"AroundTheEye", {0, 0, 0}, 1, true},
        {"Behind", {0, 0, -10}, 1, false},
        {"BehindButLargeEnoughToReachIn", {0, 0, -10}, 30, true},
        {"FarOutToTheSide", {200, 0, 10}, 1, false},
        {"JustInsideTheFarClip", {0, 0, 999}, 1, true},
        {"BeyondTheFarClip", {0, 0, 1010}, 1, false},
        {"StraddlingTheFarClip", {0, 0, 1010}, 30, true},
    };
    for (const Case& c : cases) {
        MeshRenderer& r = mesh(c.name, "box");
        r.transform().setPosition(c.position);
        r.transform().setLocalScale(glm::vec3(c.scale));
    }
    const SceneView v = buildSceneView(engine, 1.0f);
    for (const Case& c : cases) {
        // The centre alone does not tell the cases apart, as two pairs share a position and differ
        // in scale. The radius of 0.866 times the scale falls between the two bounds for the right
        // case only.
        const bool drawn = std::any_of(v.items.begin(), v.items.end(), [&](const DrawItem& i) {
            return i.center == c.position && i.radius > c.scale * 0.8f && i.radius < c.scale;
        });
        EXPECT_EQ(drawn, c.drawn) << c.name;
    }
}

TEST_F(SceneViewTest, FromInsideAnEnclosedShelterNothingWhollyOutsideItIsDrawn) {
    // A hall 40 m wide and deep, its box from the floor's top (y 0) to 10 m, all ahead of the
    // camera at its middle.
    GameObject& hall = engine.createObject("Hall");
    hall.transform().setPosition({0, 5, 20});
    hall.transform().setLocalScale({40, 10, 40});
    RainShelter& shelter = hall.addComponent<RainShelter>();
    shelter.setEnclosed(true);
    GameObject& eye = engine.createObject("Camera");
    eye.addComponent<Camera>();
    eye.transform().setPosition({0, 5, 5});
    struct Case {
        const char* name;
        glm::vec3 position, scale;
        bool drawn;
    };
    // The hall spans x -20 to 20, y 0 to 10 and z 0 to 40. The floor's top at 0 and the roof's
    // underside at 10 just touch it, so they must stay. The land's top is at -0.12, so it must go,
    // although its bounding sphere of some 283 m swallows the whole hall: a test by spheres alone
    // would keep it. The tree starts at z 58.5, beyond the far wall.
    const Case cases[] = {
        {"Truck", {0, 1, 15}, {2, 2, 6}, true},
        {"FloorWhoseTopIsTheBoxsBottom", {0, -0.05f, 20}, {40, 0.1f, 40}, true},
        {"LandJustUnderTheFloor", {0, -0.17f, 20}, {400, 0.1f, 400}, false},
        {"TreeBeyondTheFarWall", {0, 4, 60}, {3, 8, 3}, false},
        {"WallStraddlingTheSide", {20, 5, 20}, {0.6f, 10, 40}, true},
        {"RoofJustAboveTheBox", {0, 10.2f, 20}, {40, 0.4f, 40}, true},
    };
    for (const Case& c : cases) {
        MeshRenderer& r = mesh(c.name, "box");
        r.transform().setPosition(c.position);
        r.transform().setLocalScale(c.scale);
    }
    auto drawn = [](const SceneView& v, const Case& c) {
        // Items are matched by their centre, so each case needs a position of its own.
        return std::any_of(v.items.begin(), v.items.end(),
                           [&](const DrawItem& i) { return i.center == c.position; });
    };
    SceneView v = buildSceneView(engine, 1.0f);
    EXPECT_TRUE(v.enclosed);
    for (const Case& c : cases) EXPECT_EQ(drawn(v, c), c.drawn) << c.name;

    // From outside the hall, or with a shelter that is not closed, everything in view is drawn
    // with the sky and ground behind it.
    for (bool outside : {true, false}) {
        eye.transform().setPosition(outside ? glm::vec3(0, 5, -30) : glm::vec3(0, 5, 5));
        // Each pass breaks just one of the two conditions. In the first the shelter stays enclosed
        // and the eye moves out; in the second the eye is back inside and the shelter is opened.
        shelter.setEnclosed(outside);
        v = buildSceneView(engine, 1.0f);
        EXPECT_FALSE(v.enclosed) << (outside ? "outside" : "open shelter");
        for (const Case& c : cases)
            EXPECT_TRUE(drawn(v, c)) << c.name << (outside ? " outside" : " open shelter");
    }
}

TEST_F(SceneViewTest, OpaqueItemsComeNearestFirstAndTransparentOnesFarthestFirst) {
    GameObject& eye = engine.createObject("Camera");
    eye.addComponent<Camera>();
    eye.transform().setPosition({0, 0, -10});
    auto glass = material({0, 0, 1, 0.5f});
    // Scene order differs from depth order on purpose; depth is along the view, not sideways.
    for (float z : {30.0f, 5.0f, 20.0f})
        mesh("Glass", "sphere", glass.get()).transform().setPosition({0, 0, z});
    for (float z : {40.0f, 0.0f, 10.0f}) mesh("Wall", "box").transform().setPosition({0, 0, z});
    mesh("Aside", "box").transform().setPosition({8, 0, 12});

    const SceneView v = buildSceneView(engine, 1.0f);
    std::vector<float> depths;
    for (const DrawItem& i : v.items) depths.push_back(i.center.z);
    // The boxes come by rising z and the spheres after them by falling z. Near opaque items first
    // let the depth test reject what they hide; blending needs what lies behind to be drawn
    // already. The z ranges of the two groups overlap, so one sort by depth alone could not give
    // this order.
    EXPECT_EQ(depths, (std::vector<float>{0, 10, 12, 40, 30, 20, 5}));
    for (size_t i = 0; i < v.items.size(); ++i) EXPECT_EQ(v.items[i].color.a < 1.0f, i >= 4) << i;
}

TEST_F(SceneViewTest, ShiningLightsAndTheAmbientLightAreRead) {
    RenderSettings::setAmbientLight({0.1f, 0.2f, 0.3f, 1.0f});
    GameObject& sun = engine.createObject("Sun");
    Light& sunLight = sun.addComponent<Light>();
    // The light's type is set through its reflected fields. The field's address comes back
    // untyped, so the cast must name the field's real type: the compiler cannot check it.
    Fields f = reflectFields(sunLight);
    *static_cast<std::string*>(f.findField("lightType")->at(0)) = "Directional";
    sunLight.setColor({1, 1, 0.5f, 1});
    sunLight.setIntensity(2);
    sun.transform().setEulerAngles({90, 0, 0});  // pointing straight down
    GameObject& lamp = engine.createObject("Lamp");
    lamp.addComponent<Light>();
    lamp.transform().setPosition({1, 2, 3});
    engine.createObject("Off").addComponent<Light>().setEnabled(false);

    SceneView v = buildSceneView(engine, 1.0f);
    EXPECT_EQ(v.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
    ASSERT_EQ(v.lights.size(), 2u);
    EXPECT_EQ(v.lights[0].kind, LightItem::Kind::Directional);
    EXPECT_NEAR(v.lights[0].direction.y, -1.0f, 1e-5f);
    // The intensity is already multiplied into the colour: (1, 1, 0.5) times 2.
    EXPECT_EQ(v.lights[0].color, glm::vec3(2, 2, 1));
    EXPECT_EQ(v.lights[1].kind, LightItem::Kind::Point);
    EXPECT_EQ(v.lights[1].position, glm::vec3(1, 2, 3));
    // A cosine of -1 means a half angle of 180 degrees: the lamp shines all round.
    EXPECT_EQ(v.lights[1].cosHalfAngle, -1.0f);
}

TEST_F(SceneViewTest, LocalLightsThatCannotReachTheViewAreLeftOutAndTheNearestKept) {
    engine.createObject("Camera").addComponent<Camera>();  // at the origin, looking along +Z
    auto light = [&](const char* name, glm::vec3 position, float range) {
        GameObject& o = engine.createObject(name);
        Light& l = o.addComponent<Light>();
        Fields f = reflectFields(l);
        *static_cast<float*>(f.findField("range")->at(0)) = range;
        o.transform().setPosition(position);
        return &l;
    };
    // Ten lamps ahead, scene order farthest first, so keeping the nearest is seen to reorder.
    for (int i = 10; i >= 1; --i) light("Lamp", {0, 0, 5.0f * static_cast<float>(i)}, 3);
    // With a range of 3 this lamp reaches from z -5 to -2, still behind the eye. The next one
    // reaches from -2 to 1, and so into the view.
    light("BehindOutOfReach", {0, 0, -5}, 3);
    light("BehindReachingIn", {0, 0, -2}, 3);
    Light* sun = light("Sun", {0, 50, 0}, 1);
    *static_cast<std::string*>(reflectFields(*sun).findField("lightType")->at(0)) = "Directional";

    const SceneView v = buildSceneView(engine, 1.0f);
    ASSERT_EQ(v.lights.size(), 1u + kMaxLocalLights);
    EXPECT_EQ(v.lights[0].kind, LightItem::Kind::Directional);  // directional lights always count
    std::vector<float> z;
    for (size_t i = 1; i < v.lights.size(); ++i) z.push_back(v.lights[i].position.z);
    // Eleven local lights reach the view and eight are kept, so the lamps at 40, 45 and 50 drop
    // out. The lamp behind the eye comes first, being 2 m away.
    EXPECT_EQ(z, (std::vector<float>{-2, 5, 10, 15, 20, 25, 30, 35}));

    // Without a camera nothing is left out: there is no view to judge by.
    engine.destroy(Camera::rendering(engine)->gameObject());
    engine.step(1.0 / 60);
    // All are counted: ten lamps ahead, two behind and the sun, beyond the limit on local lights
    // too.
    EXPECT_EQ(buildSceneView(engine, 1.0f).lights.size(), 13u);
}

TEST_F(SceneViewTest, TheBackdropGroundLiesJustBelowTheLowestMeshButNotFarBelowZero) {
    // An empty scene counts as reaching down to 0, and the ground lies 0.02 below that. No camera
    // is needed for it.
    EXPECT_NEAR(buildSceneView(engine, 1.0f).groundY, -0.02f, 1e-5f);
    MeshRenderer& stand = mesh("Stand", "box");
    stand.transform().setPosition({0, -1.3f, 0});
    stand.transform().setLocalScale({7, 0.2f, 7});
    // Counted as tall as the 2 m cylinder: the box's -1.3 - 0.2 = -1.5.
    EXPECT_NEAR(buildSceneView(engine, 1.0f).groundY, -1.52f, 1e-4f);
    // The pit reaches down to about -81, but the depth is held at -5 before the 0.02 is taken off.
    mesh("Pit", "box").transform().setPosition({0, -80, 0});
    EXPECT_NEAR(buildSceneView(engine, 1.0f).groundY, -5.02f, 1e-4f);
}

// Distance fog fades into the sky's horizon outdoors; seen from under a shelter (a hall) there
// is no sky to fade into and no fog, or the hall's far walls read as a pale band. A hall of
// 100 x 16 x 300 m, stretched and turned as a level may place it, the eye just inside and
// just outside each of its faces.
TEST_F(SceneViewTest, FogThinsWithTheFarClipAndStopsUnderAShelter) {
    GameObject& hall = engine.createObject("Hall");
    hall.addComponent<RainShelter>();
    hall.transform().setPosition({50, 8, 200});
    hall.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    hall.transform().setLocalScale({100, 16, 300});  // turned: 300 m along x, 100 m along z
    GameObject& eye = engine.createObject("Eye");
    eye.addComponent<Camera>();
    // The density is set so that density times distance gives kFogAtFarClip at the camera's far
    // clip of 1000 m.
    const float outdoors = kFogAtFarClip / 1000.0f;
    const struct {
        glm::vec3 at;
        float fog;
    } cases[] = {
        {{50, 6, 200}, 0.0f},       {{-99, 6, 200}, 0.0f},     {{199, 15.9f, 249}, 0.0f},
        {{-101, 6, 200}, outdoors}, {{201, 6, 200}, outdoors}, {{50, 16.1f, 200}, outdoors},
        {{50, 6, 251}, outdoors},   {{50, 6, 149}, outdoors},
    };
    // Turned, the hall spans x -100 to 200, y 0 to 16 and z 150 to 250. Ignoring the turn would
    // give x 0 to 100 and z 50 to 350, which would put the eye at x -99 outside and the one at z
    // 251 inside, so the eye has to be tested in the hall's own space.
    for (const auto& c : cases) {
        eye.transform().setPosition(c.at);
        EXPECT_FLOAT_EQ(buildSceneView(engine, 1.0f).fogDensity, c.fog)
            << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
    hall.setActive(false);
    // This is the spot of the first case, which had no fog while the hall was active.
    eye.transform().setPosition({50, 6, 200});
    EXPECT_FLOAT_EQ(buildSceneView(engine, 1.0f).fogDensity, outdoors) << "a shelter that is gone";
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(LightReachTest, ALocalLightReachesOnlySpheresWithinItsRangeAndCone) {
    LightItem point;
    point.kind = LightItem::Kind::Point;
    point.position = {0, 0, 0};
    point.range = 10.0f;
    // The copy takes over the position and the range of 10, so the spot differs from the point
    // light just by its cone.
    LightItem spot = point;
    spot.kind = LightItem::Kind::Spot;
    spot.direction = {0, 0, 1};
    spot.cosHalfAngle = std::cos(glm::radians(25.0f));
    LightItem sun;
    sun.kind = LightItem::Kind::Directional;

    struct Case {
        const char* what;
        const LightItem* light;
        glm::vec3 center;
        float radius;
        bool reaches;
    };
    // A sphere counts as reached when its edge is, not its centre: 11 - 2 = 9 is within the range
    // of 10, 13 - 2 = 11 is not. The centre (5, 0, 5) lies 45 degrees off the axis, 20 outside the
    // 25 degree cone and 7.07 m from the light, so the cone's side is 7.07 * sin(20) = 2.4 m away:
    // a radius of 0.5 misses it and 3 reaches in.
    const Case cases[] = {
        {"point: sphere well inside the range", &point, {3, 0, 0}, 1.0f, true},
        {"point: centre beyond the range, edge inside", &point, {11, 0, 0}, 2.0f, true},
        {"point: whole sphere beyond the range", &point, {13, 0, 0}, 2.0f, false},
        {"point: light inside the sphere", &point, {0.5f, 0, 0}, 1.0f, true},
        {"spot: on the axis within range", &spot, {0, 0, 8}, 0.5f, true},
        {"spot: on the axis beyond range", &spot, {0, 0, 12}, 0.5f, false},
        {"spot: behind the light", &spot, {0, 0, -5}, 1.0f, false},
        {"spot: beside the cone", &spot, {5, 0, 5}, 0.5f, false},
        {"spot: beside the cone but large enough to reach into it", &spot, {5, 0, 5}, 3.0f, true},
        {"spot: just inside the cone's edge", &spot, {std::tan(glm::radians(20.0f)) * 6, 0, 6}, 0.1f, true},
        {"spot: light inside the sphere", &spot, {0, 0, -0.5f}, 1.0f, true},
        {"sun: anywhere", &sun, {1000, 0, 1000}, 0.1f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(lightReaches(*c.light, c.center, c.radius), c.reaches) << c.what;
}

}  // namespace
}  // namespace eng
