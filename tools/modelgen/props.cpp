// Level objects and props: cones, barrels, crates, signs, the spike strip, the barrier's
// booth, boom and attendant, the finish gantry and flags, the yard gate and the fuel pump.
// Where a prefab's object has a scale of its own the model fills that object's unit box;
// the others are in metres.

#include "tools/modelgen/catalogue.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace modelgen {

namespace {

std::string cone() {
    ModelDocument doc("Cone");
    commonMaterials(doc, {1.0f, 0.42f, 0.05f, 1});
    doc.material("Reflector", {0.95f, 0.95f, 0.95f, 1}, 0.3f);
    Node& n = doc.root();
    box(n["Dark"], {0, 0.025f, 0}, {0.5f, 0.05f, 0.5f}, 0.02f);
    lathe(n["Paint"], {0, 0.05f, 0}, {{0.2f, 0}, {0.13f, 0.3f}, {0, 0.3f}}, 14);
    lathe(n["Reflector"], {0, 0.35f, 0}, {{0.13f, 0}, {0.09f, 0.16f}, {0, 0.16f}}, 14);
    lathe(n["Paint"], {0, 0.51f, 0}, {{0.09f, 0}, {0.03f, 0.2f}, {0, 0.2f}}, 14);
    return doc.glb();
}

/// The hurdle's barrel, 1.5 m across and 1.2 m high, centred on its middle: ribbed, with
/// a rim and a bung on its lid.
std::string barrel() {
    ModelDocument doc("Barrel");
    commonMaterials(doc, {0.2f, 0.35f, 0.7f, 1});
    Node& n = doc.root();
    lathe(n["Paint"], {0, -0.6f, 0},
          {{0, 0}, {0.7f, 0}, {0.72f, 0.05f}, {0.75f, 0.6f}, {0.72f, 1.15f}, {0.7f, 1.2f}, {0, 1.2f}}, 20,
          true);
    for (float y : {-0.3f, 0.3f}) tube(n["Steel"], {0, y - 0.03f, 0}, {0, y + 0.03f, 0}, 0.765f, 20);
    tube(n["Steel"], {0, 0.56f, 0}, {0, 0.62f, 0}, 0.72f, 20);
    tube(n["Dark"], {0.35f, 0.6f, 0}, {0.35f, 0.64f, 0}, 0.08f, 8);
    return doc.glb();
}

/// The crash block: wooden crates stacked 3 m wide, 2.8 m high and 1.5 m deep, its
/// origin on the ground under the stack's middle.
std::string crates() {
    ModelDocument doc("Crates");
    commonMaterials(doc);
    doc.material("Plank", {0.66f, 0.48f, 0.28f, 1}, 0.9f);
    Node& n = doc.root();
    auto crate = [&](glm::vec3 c, float s) {
        box(n["Wood"], c, glm::vec3(s), 0.02f);
        // Battens along every edge and a cross on the front and back.
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f}) {
                box(n["Plank"], c + glm::vec3(a, b, 0) * (s * 0.5f - 0.04f), {0.1f, 0.1f, s + 0.02f});
                box(n["Plank"], c + glm::vec3(a, 0, b) * (s * 0.5f - 0.04f), {0.1f, s + 0.02f, 0.1f});
                box(n["Plank"], c + glm::vec3(0, a, b) * (s * 0.5f - 0.04f), {s + 0.02f, 0.1f, 0.1f});
            }
    };
    crate({-0.75f, 0.7f, 0}, 1.4f);
    crate({0.75f, 0.7f, 0}, 1.4f);
    crate({0.05f, 2.1f, 0.05f}, 1.4f);
    return doc.glb();
}

/// The road sign's parts, each filling the unit box of its object in the prefab (the
/// objects' scales give the sizes and their colliders): node "Post", a round post, and node
/// "Board", the board in a dark frame whose face paints with the renderer's material (the
/// scrolling arrows).
std::string roadSign() {
    ModelDocument doc("RoadSign");
    commonMaterials(doc);
    Node& post = doc.root().child("Post");
    tube(post["Paint"], {0, -0.5f, 0}, {0, 0.5f, 0}, 0.45f, 10);
    lathe(post["Dark"], {0, 0.5f, 0}, {{0.5f, 0}, {0.5f, 0.01f}, {0, 0.02f}}, 10);
    Node& board = doc.root().child("Board");
    box(board["Dark"], {0, 0, -0.1f}, {1.03f, 1.08f, 0.8f}, 0.02f);
    box(board["Paint"], {0, 0, 0.05f}, {1.0f, 1.0f, 0.9f});
    return doc.glb();
}

/// The showroom's turntable: a round platform 7 m across with a bevelled rim and a ring of
/// lamps, its top at the origin.
std::string turntable() {
    ModelDocument doc("Turntable");
    commonMaterials(doc, {0.3f, 0.3f, 0.33f, 1});
    Node& n = doc.root();
    lathe(n["Paint"], {0, -0.3f, 0}, {{0, 0}, {3.6f, 0}, {3.6f, 0.2f}, {3.5f, 0.3f}, {0, 0.3f}}, 48);
    lathe(n["Steel"], {0, 0.0f, 0}, {{3.3f, 0}, {3.42f, 0}, {3.42f, 0.02f}, {3.3f, 0.02f}, {3.3f, 0}}, 48);
    for (int i = 0; i < 24; ++i) {
        const float a = 6.2832f * static_cast<float>(i) / 24.0f;
        box(n["HeadLamp"], {3.58f * std::cos(a), -0.12f, 3.58f * std::sin(a)}, {0.1f, 0.06f, 0.1f}, 0.02f);
    }
    return doc.glb();
}

/// The warning sign before a spike strip: a diamond board on a post; the board paints
/// with the renderer's material (hazard stripes).
std::string warningSign() {
    ModelDocument doc("WarningSign");
    commonMaterials(doc);
    Node& n = doc.root();
    tube(n["Steel"], {0, 0, 0}, {0, 2.85f, 0}, 0.06f, 10);
    // The painted face looks along -Z, to the traffic coming up to the strip.
    extrudeZ(n["Dark"], {{0, 2.0f}, {0.97f, 2.9f}, {0, 3.8f}, {-0.97f, 2.9f}}, 0.02f, 0.06f);
    extrudeZ(n["Paint"], {{0, 2.08f}, {0.89f, 2.9f}, {0, 3.72f}, {-0.89f, 2.9f}}, -0.02f, 0.02f);
    return doc.glb();
}

/// The spike strip, 8 m long: hinged plates with rows of steel spikes standing up.
std::string spikeStrip() {
    ModelDocument doc("SpikeStrip");
    commonMaterials(doc, {0.9f, 0.75f, 0.1f, 1});
    Node& n = doc.root();
    for (int i = 0; i < 16; ++i) {
        const float x = -3.75f + 0.5f * static_cast<float>(i);
        box(n[i % 2 ? "Dark" : "Paint"], {x, 0.04f, 0}, {0.46f, 0.08f, 0.7f}, 0.015f);
        if (i < 15) tube(n["Steel"], {x + 0.2f, 0.05f, -0.3f}, {x + 0.3f, 0.05f, -0.3f}, 0.03f, 6);
        for (float z : {-0.2f, 0.05f, 0.28f})
            for (float dx : {-0.12f, 0.12f})
                lathe(n["Chrome"], {x + dx, 0.08f, z + (i % 2 ? 0.06f : 0.0f)},
                      {{0.035f, 0}, {0.03f, 0.04f}, {0, 0.2f}}, 6);
    }
    return doc.glb();
}

/// The barrier's booth: walls with windows, a door, a roof that overhangs.
std::string booth() {
    ModelDocument doc("Booth");
    commonMaterials(doc, {0.88f, 0.88f, 0.85f, 1});
    doc.material("Roof", {0.75f, 0.15f, 0.12f, 1}, 0.5f);
    Node& n = doc.root();
    box(n["Dark"], {0, 0.1f, 0}, {2.4f, 0.2f, 2.4f}, 0.03f);
    box(n["Paint"], {0, 1.45f, 0}, {2.2f, 2.5f, 2.2f}, 0.06f);
    box(n["Roof"], {0, 2.85f, 0}, {2.8f, 0.3f, 2.8f}, 0.08f);
    for (float side : {-1.0f, 1.0f}) {
        box(n["Glass"], {side * 1.11f, 1.85f, 0}, {0.04f, 1.0f, 1.6f}, 0.02f);
        box(n["Glass"], {0, 1.85f, side * 1.11f}, {1.6f, 1.0f, 0.04f}, 0.02f);
    }
    box(n["Dark"], {0.5f, 1.1f, -1.12f}, {0.8f, 1.9f, 0.04f});
    box(n["Amber"], {0, 3.1f, 0}, {0.3f, 0.2f, 0.3f}, 0.05f);
    return doc.glb();
}

/// The boom: an 11 m arm along X centred on the middle of its length, striped by the
/// renderer's material, with a counterweight and a lamp at the tip.
std::string boom() {
    ModelDocument doc("Boom");
    commonMaterials(doc);
    Node& n = doc.root();
    box(n["Paint"], {0, 0, 0}, {11.0f, 0.22f, 0.22f}, 0.06f);
    box(n["Dark"], {-5.6f, 0, 0}, {0.6f, 0.4f, 0.35f}, 0.06f);
    box(n["TailLamp"], {5.45f, 0.15f, 0}, {0.1f, 0.08f, 0.1f}, 0.02f);
    return doc.glb();
}

std::string boomPost() {
    ModelDocument doc("BoomPost");
    commonMaterials(doc, {0.9f, 0.8f, 0.1f, 1});
    Node& n = doc.root();
    // The post of 1.4 m is centred on its middle, as its object is.
    box(n["Paint"], {0, 0, 0}, {0.6f, 1.4f, 0.6f}, 0.08f);
    box(n["Dark"], {0, 0.72f, 0}, {0.5f, 0.06f, 0.5f}, 0.03f);
    tube(n["Steel"], {0, 0.5f, -0.32f}, {0, 0.5f, 0.32f}, 0.12f, 12);
    return doc.glb();
}

/// The barrier attendant, each part a node placed at its object in the prefab (the arm's
/// sleeve hangs from the shoulder, so the arm can wave).
std::string attendant() {
    ModelDocument doc("Attendant");
    commonMaterials(doc, {0.15f, 0.25f, 0.55f, 1});
    doc.material("Skin", {0.85f, 0.65f, 0.5f, 1}, 0.8f);
    doc.material("Vest", {1.0f, 0.75f, 0.1f, 1}, 0.6f);
    doc.material("Trousers", {0.15f, 0.15f, 0.2f, 1}, 0.8f);
    Node& root = doc.root();
    Node& legs = root.child("Legs");
    for (float x : {-0.11f, 0.11f}) {
        tube(legs["Trousers"], {x, -0.5f, 0}, {x, 0.5f, 0}, 0.1f, 10);
        box(legs["Dark"], {x, -0.46f, 0.05f}, {0.16f, 0.08f, 0.3f}, 0.03f);
    }
    Node& torso = root.child("Torso");
    box(torso["Paint"], {0, 0, 0}, {0.5f, 0.72f, 0.3f}, 0.1f);
    box(torso["Vest"], {0, 0.05f, 0}, {0.52f, 0.45f, 0.32f}, 0.08f);
    tube(torso["Paint"], {-0.26f, 0.28f, 0}, {-0.26f, -0.3f, 0}, 0.07f, 8);
    Node& head = root.child("Head");
    sphere(head["Skin"], {0, 0, 0}, 0.17f, 12);
    lathe(head["Paint"], {0, 0.06f, 0}, {{0.21f, 0}, {0.16f, 0.02f}, {0.16f, 0.12f}, {0, 0.14f}}, 12, true);
    Node& sleeve = root.child("Sleeve");
    tube(sleeve["Paint"], {0, 0.3f, 0}, {0, -0.25f, 0}, 0.07f, 8);
    sphere(sleeve["Skin"], {0, -0.3f, 0}, 0.06f, 8);
    return doc.glb();
}

/// The finish gantry: two lattice towers 15 m apart, a truss across them and the checkered
/// banner hung from it; its origin on the ground under the middle.
std::string finishGantry() {
    ModelDocument doc("FinishGantry");
    commonMaterials(doc);
    doc.material("Checker", {1, 1, 1, 1}, 0.6f, 0.0f, {0, 0, 0}, "checker");
    Node& n = doc.root();
    for (float x : {-7.5f, 7.5f}) {
        for (float dx : {-0.25f, 0.25f})
            for (float dz : {-0.25f, 0.25f}) tube(n["Steel"], {x + dx, 0, dz}, {x + dx, 7.2f, dz}, 0.05f, 8);
        for (float y = 0.6f; y < 7.0f; y += 1.2f) {
            pipe(n["Steel"], {{x - 0.25f, y, -0.25f}, {x + 0.25f, y + 0.6f, -0.25f}}, 0.03f, 6);
            pipe(n["Steel"], {{x - 0.25f, y + 0.6f, 0.25f}, {x + 0.25f, y, 0.25f}}, 0.03f, 6);
        }
        box(n["Dark"], {x, 0.1f, 0}, {0.9f, 0.2f, 0.9f}, 0.03f);
    }
    for (float y : {7.0f, 7.5f})
        for (float z : {-0.2f, 0.2f}) tube(n["Steel"], {-7.7f, y, z}, {7.7f, y, z}, 0.06f, 8);
    for (float x = -7.0f; x < 7.1f; x += 1.0f)
        pipe(n["Steel"], {{x, 7.0f, 0.2f}, {x + 0.5f, 7.5f, 0.2f}, {x + 1.0f, 7.0f, 0.2f}}, 0.03f, 6);
    box(n["Checker"], {0, 6.4f, 0}, {14.0f, 1.1f, 0.08f});
    for (float x : {-6.0f, -2.0f, 2.0f, 6.0f})
        box(n["HeadLamp"], {x, 6.9f, 0.3f}, {0.3f, 0.15f, 0.15f}, 0.03f);
    return doc.glb();
}

/// A flag of `height` m with its cloth of `clothWidth` x `clothHeight` to one side (+X or -X).
std::string flag(float height, float clothWidth, float clothHeight, float side) {
    ModelDocument doc("Flag");
    commonMaterials(doc);
    doc.material("Checker", {1, 1, 1, 1}, 0.6f, 0.0f, {0, 0, 0}, "checker");
    Node& n = doc.root();
    tube(n["Steel"], {0, 0, 0}, {0, height, 0}, 0.07f, 10);
    sphere(n["Chrome"], {0, height + 0.08f, 0}, 0.1f, 10);
    // The cloth in three panels at small angles, as if it waved.
    const float w = clothWidth / 3.0f;
    for (int i = 0; i < 3; ++i) {
        const float x = side * (w * (static_cast<float>(i) + 0.5f) + 0.07f);
        box(n["Checker"], {x, height - clothHeight * 0.5f - 0.1f, (i % 2 ? 0.06f : -0.04f)},
            {w + 0.02f, clothHeight, 0.04f});
    }
    return doc.glb();
}

/// A wing of the yard gate: a 5.4 m x 1.8 m frame of tube with bars, centred on its middle.
std::string gatePanel() {
    ModelDocument doc("GatePanel");
    commonMaterials(doc, {0.85f, 0.75f, 0.15f, 1});
    Node& n = doc.root();
    const float hw = 2.65f, hh = 0.85f;
    pipe(n["Paint"], {{-hw, -hh, 0}, {hw, -hh, 0}, {hw, hh, 0}, {-hw, hh, 0}, {-hw, -hh, 0}}, 0.06f, 8);
    for (float x = -hw + 0.3f; x < hw; x += 0.3f) tube(n["Steel"], {x, -hh, 0}, {x, hh, 0}, 0.025f, 6);
    pipe(n["Paint"], {{-hw, -hh, 0}, {hw, hh, 0}}, 0.045f, 8);
    box(n["TailLamp"], {0, 0, 0.07f}, {0.5f, 0.3f, 0.02f});
    return doc.glb();
}

std::string gatePost() {
    ModelDocument doc("GatePost");
    commonMaterials(doc, {0.45f, 0.45f, 0.47f, 1});
    Node& n = doc.root();
    // A 2.6 m post centred on its middle, with a cap and hinges.
    box(n["Paint"], {0, 0, 0}, {0.4f, 2.6f, 0.4f}, 0.06f);
    lathe(n["Dark"], {0, 1.3f, 0}, {{0.26f, 0}, {0.26f, 0.06f}, {0.1f, 0.16f}, {0, 0.18f}}, 12);
    for (float y : {-0.6f, 0.6f}) box(n["Dark"], {0, y, 0}, {0.46f, 0.1f, 0.46f});
    return doc.glb();
}

/// The fuel pump of the filling stops, its object's unit box: housing, display, nozzle and hose.
std::string fuelPump() {
    ModelDocument doc("FuelPump");
    commonMaterials(doc, {0.9f, 0.2f, 0.15f, 1});
    Node& n = doc.root();
    box(n["Paint"], {0, 0, 0}, {1.0f, 1.0f, 1.0f}, 0.08f);
    box(n["Glass"], {0, 0.25f, 0.505f}, {0.6f, 0.25f, 0.02f});
    box(n["Dark"], {0, -0.46f, 0}, {1.05f, 0.08f, 1.05f}, 0.02f);
    box(n["Dark"], {0.5f, 0.0f, 0.2f}, {0.06f, 0.2f, 0.1f});
    pipe(n["Rubber"], {{0.52f, 0.0f, 0.2f}, {0.6f, -0.3f, 0.1f}, {0.55f, -0.4f, -0.2f}}, 0.03f, 6);
    return doc.glb();
}

/// The fan's mast, 6 m, with the motor housing the rotor turns on at its top.
std::string fanMast() {
    ModelDocument doc("FanMast");
    commonMaterials(doc);
    Node& n = doc.root();
    box(n["Dark"], {0, 0.1f, 0}, {1.0f, 0.2f, 1.0f}, 0.04f);
    lathe(n["Steel"], {0, 0, 0}, {{0.3f, 0}, {0.18f, 6.0f}, {0, 6.0f}}, 10);
    n["Steel"].place =
        glm::rotate(glm::translate(glm::mat4(1.0f), {0, 6.2f, 0}), glm::radians(90.0f), {1, 0, 0});
    lathe(n["Steel"], {0, -0.3f, 0}, {{0, 0}, {0.35f, 0.05f}, {0.35f, 0.5f}, {0.2f, 0.7f}, {0, 0.72f}}, 12,
          true);
    return doc.glb();
}

/// The fan's rotor: four blades, twisted a little, round a hub, turning about Z.
std::string fanBlades() {
    ModelDocument doc("FanBlades");
    commonMaterials(doc, {0.9f, 0.9f, 0.92f, 1});
    Node& n = doc.root();
    for (int i = 0; i < 4; ++i) {
        Mesh& blade = n["Paint"];
        blade.place =
            turned({0, 0, 0}, {0, 0, 90.0f * static_cast<float>(i)}) * turned({0, 0, 0}, {0, 12, 0});
        extrudeZ(blade, {{0.2f, -0.12f}, {2.1f, -0.25f}, {2.15f, 0.05f}, {2.05f, 0.22f}, {0.2f, 0.12f}},
                 -0.03f, 0.03f);
    }
    n["Paint"].place = glm::mat4(1.0f);
    n["Dark"].place = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1, 0, 0});
    lathe(n["Dark"], {0, -0.15f, 0}, {{0, 0}, {0.3f, 0}, {0.3f, 0.15f}, {0.15f, 0.3f}, {0, 0.32f}}, 12, true);
    return doc.glb();
}

/// The route arrow: a flat arrow 4 m up pointing along +Z, a shaft and a head.
std::string routeArrow() {
    ModelDocument doc("RouteArrow");
    commonMaterials(doc);
    Node& n = doc.root();
    extrudeY(n["Paint"], {{-0.4f, -2.5f}, {0.4f, -2.5f}, {0.4f, 0.4f}, {-0.4f, 0.4f}}, 3.85f, 4.15f);
    extrudeY(n["Paint"], {{-1.3f, 0.4f}, {1.3f, 0.4f}, {0, 2.5f}}, 3.85f, 4.15f);
    extrudeY(n["Dark"], {{-0.45f, -2.55f}, {0.45f, -2.55f}, {0.45f, 0.35f}, {-0.45f, 0.35f}}, 3.8f, 3.85f);
    return doc.glb();
}

/// A coin 1.2 m across facing along Z: a raised rim and a boss in the middle.
std::string coin() {
    ModelDocument doc("Coin");
    commonMaterials(doc, {1.0f, 0.8f, 0.2f, 1});
    Node& n = doc.root();
    n["Paint"].place = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1, 0, 0});
    lathe(n["Paint"], {0, 0, 0},
          {{0, -0.05f},
           {0.3f, -0.06f},
           {0.45f, -0.04f},
           {0.5f, -0.08f},
           {0.6f, -0.07f},
           {0.6f, 0.07f},
           {0.5f, 0.08f},
           {0.45f, 0.04f},
           {0.3f, 0.06f},
           {0, 0.05f}},
          20);
    return doc.glb();
}

/// The goal marker's parts, each filling the unit box of its object (whose scale gives its
/// size and collider): node "Post", a round post with dark bands; node "Beam", a box girder;
/// node "Board", a sign board in a frame with a yellow arrow pointing down on its face (-Z).
std::string goalMarker() {
    ModelDocument doc("GoalMarker");
    commonMaterials(doc, {0.95f, 0.95f, 0.2f, 1});
    doc.material("Arrow", {1.0f, 0.8f, 0.1f, 1}, 0.5f);
    Node& post = doc.root().child("Post");
    tube(post["Paint"], {0, -0.5f, 0}, {0, 0.5f, 0}, 0.45f, 12);
    for (float y : {-0.3f, 0.0f, 0.3f}) tube(post["Dark"], {0, y - 0.02f, 0}, {0, y + 0.02f, 0}, 0.47f, 12);
    Node& beam = doc.root().child("Beam");
    box(beam["Paint"], {0, 0, 0}, {1.0f, 1.0f, 1.0f});
    box(beam["Dark"], {0, -0.45f, 0}, {1.0f, 0.1f, 1.02f});
    Node& board = doc.root().child("Board");
    box(board["Dark"], {0, 0, 0}, {1.0f, 1.0f, 1.0f});
    box(board["Paint"], {0, 0, 0}, {1.04f, 1.04f, 0.8f});
    extrudeZ(board["Arrow"], {{-0.14f, 0.0f}, {0.14f, 0.0f}, {0.14f, 0.44f}, {-0.14f, 0.44f}}, -0.7f, -0.5f);
    extrudeZ(board["Arrow"], {{-0.36f, 0.0f}, {0.36f, 0.0f}, {0.0f, -0.4f}}, -0.7f, -0.5f);
    return doc.glb();
}

/// The conveyor's parts: node "Frame", in metres, its origin half a metre under the belt's
/// underside: side rails on braced legs, rollers across under the belt and a drum at each end;
/// node "Belt", filling its object's unit box, the band in "Paint" (the belt's scrolling
/// material) between rubber edges; node "Crate", filling its object's unit box, one wooden
/// crate with battens.
std::string conveyor() {
    ModelDocument doc("Conveyor");
    commonMaterials(doc);
    doc.material("Plank", {0.66f, 0.48f, 0.28f, 1}, 0.9f);
    Node& frame = doc.root().child("Frame");
    constexpr float halfLength = 7.0f, railX = 1.1f;
    for (float side : {-1.0f, 1.0f}) {
        box(frame["Paint"], {side * railX, 0.42f, 0}, {0.12f, 0.3f, 2 * halfLength}, 0.03f);
        for (float z = -6.0f; z <= 6.1f; z += 4.0f) {
            box(frame["Dark"], {side * 1.05f, -0.05f, z}, {0.1f, 0.9f, 0.1f}, 0.02f);
            box(frame["Dark"], {side * 1.05f, -0.48f, z}, {0.24f, 0.04f, 0.24f});
        }
    }
    // Cross braces between each pair of legs, and a stretcher along each side.
    for (float z = -6.0f; z <= 6.1f; z += 4.0f)
        pipe(frame["Dark"], {{-1.05f, -0.4f, z}, {1.05f, 0.25f, z}}, 0.025f, 6);
    for (float side : {-1.0f, 1.0f})
        tube(frame["Dark"], {side * 1.05f, -0.3f, -6.0f}, {side * 1.05f, -0.3f, 6.0f}, 0.03f, 6);
    for (float z = -6.4f; z <= 6.41f; z += 0.8f)
        tube(frame["Steel"], {-1.02f, 0.45f, z}, {1.02f, 0.45f, z}, 0.05f, 8);
    for (float z : {-halfLength + 0.12f, halfLength - 0.12f}) {
        tube(frame["Steel"], {-1.04f, 0.45f, z}, {1.04f, 0.45f, z}, 0.1f, 12);
        box(frame["Dark"], {0, 0.45f, z}, {2.3f, 0.12f, 0.12f});
    }
    Node& belt = doc.root().child("Belt");
    box(belt["Paint"], {0, 0, 0}, {0.92f, 1.0f, 1.0f});
    for (float side : {-1.0f, 1.0f}) box(belt["Rubber"], {side * 0.48f, 0.02f, 0}, {0.04f, 1.04f, 1.0f});
    Node& crate = doc.root().child("Crate");
    box(crate["Wood"], {0, 0, 0}, {1.0f, 1.0f, 1.0f});
    for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f}) {
            box(crate["Plank"], glm::vec3(a, b, 0) * 0.47f, {0.08f, 0.08f, 1.02f});
            box(crate["Plank"], glm::vec3(a, 0, b) * 0.47f, {0.08f, 1.02f, 0.08f});
            box(crate["Plank"], glm::vec3(0, a, b) * 0.47f, {1.02f, 0.08f, 0.08f});
        }
    return doc.glb();
}

}  // namespace

void addProps(std::map<std::string, std::string>& out) {
    out["cone.glb"] = cone();
    out["barrel.glb"] = barrel();
    out["crates.glb"] = crates();
    out["road_sign.glb"] = roadSign();
    out["warning_sign.glb"] = warningSign();
    out["spike_strip.glb"] = spikeStrip();
    out["booth.glb"] = booth();
    out["boom.glb"] = boom();
    out["boom_post.glb"] = boomPost();
    out["attendant.glb"] = attendant();
    out["finish_gantry.glb"] = finishGantry();
    out["flag_approach.glb"] = flag(6.0f, 1.8f, 1.2f, 1.0f);
    out["flag_finish.glb"] = flag(8.0f, 3.2f, 2.2f, -1.0f);
    out["gate_panel.glb"] = gatePanel();
    out["gate_post.glb"] = gatePost();
    out["fuel_pump.glb"] = fuelPump();
    out["turntable.glb"] = turntable();
    out["fan_mast.glb"] = fanMast();
    out["fan_blades.glb"] = fanBlades();
    out["route_arrow.glb"] = routeArrow();
    out["coin.glb"] = coin();
    out["goal_marker.glb"] = goalMarker();
    out["conveyor.glb"] = conveyor();
}

}  // namespace modelgen
