// The trailers (a box trailer and a tanker), the lens of their lit tail lamps and the traffic
// trucks. Each trailer's origin is its prefab's: the middle of its length on the ground, the
// kingpin at the front (+Z).

#include "tools/modelgen/catalogue.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace modelgen {

namespace {

constexpr float kTrailerHalfLength = 6.0f;

/// Frame, two rear axles with mud flaps, lamps: the running gear of both; the landing legs
/// go to `legs`, a node of their own, which the rig winds up when it couples.
void runningGear(Node& n, Node& legs) {
    Mesh& dark = n["Dark"];
    for (float x : {-0.5f, 0.5f})
        box(dark, {x, 0.8f, 0}, {0.2f, 0.35f, 2 * kTrailerHalfLength - 0.2f}, 0.03f);
    for (float z = -5.5f; z <= 5.6f; z += 1.1f) box(dark, {0, 0.95f, z}, {2.4f, 0.08f, 0.12f});
    // Landing legs with feet, and their crank.
    for (float x : {-0.75f, 0.75f}) {
        box(legs["Steel"], {x, 0.45f, 3.6f}, {0.14f, 0.75f, 0.14f}, 0.02f);
        box(legs["Dark"], {x, 0.06f, 3.6f}, {0.32f, 0.08f, 0.32f}, 0.02f);
    }
    tube(legs["Steel"], {-0.75f, 0.55f, 3.6f}, {0.75f, 0.55f, 3.6f}, 0.03f, 8);
    tube(legs["Steel"], {-1.0f, 0.55f, 3.6f}, {-0.75f, 0.55f, 3.6f}, 0.02f, 6);
    // Axles under the rear, wheels twinned on each side.
    for (float z : {-3.7f, -4.8f}) {
        tube(dark, {-1.1f, 0.55f, z}, {1.1f, 0.55f, z}, 0.07f, 10);
        for (float x : {-0.98f, 0.98f}) wheel(n, {x, 0.55f, z}, 0.55f, 0.5f);
    }
    // Side guards, mud flaps behind the axles, rear bumper with lamps.
    for (float side : {-1.0f, 1.0f}) {
        box(n["Steel"], {side * 1.2f, 0.6f, 0}, {0.04f, 0.12f, 5.5f});
        box(n["Rubber"], {side * 0.98f, 0.55f, -5.45f}, {0.6f, 0.7f, 0.04f});
    }
    box(dark, {0, 0.6f, -5.9f}, {2.3f, 0.18f, 0.15f}, 0.02f);
    for (float side : {-1.0f, 1.0f}) {
        box(n["TailLamp"], {side * 0.95f, 0.78f, -5.98f}, {0.32f, 0.14f, 0.04f}, 0.01f);
        box(n["Amber"], {side * 0.6f, 0.78f, -5.98f}, {0.14f, 0.12f, 0.04f}, 0.01f);
        for (float z = -4.5f; z <= 5.0f; z += 2.4f)
            box(n["Amber"], {side * 1.3f, 1.0f, z}, {0.04f, 0.08f, 0.12f});
    }
}

std::string boxTrailer() {
    ModelDocument doc("BoxTrailer");
    commonMaterials(doc, {0.92f, 0.92f, 0.9f, 1});
    // The body and the landing legs are nodes of their own, so the rig moves the legs alone.
    Node& n = doc.root().child("Body");
    runningGear(n, doc.root().child("LandingLegs"));
    // The box, its corner posts, the ribs along its sides and a rail at roof and floor.
    box(n["Paint"], {0, 2.45f, 0}, {2.56f, 2.9f, 11.96f}, 0.06f);
    Mesh& steel = n["Steel"];
    for (float side : {-1.0f, 1.0f}) {
        for (float z = -5.4f; z <= 5.5f; z += 0.6f)
            box(steel, {side * 1.29f, 2.45f, z}, {0.03f, 2.8f, 0.08f});
        box(steel, {side * 1.3f, 1.05f, 0}, {0.06f, 0.12f, 12.0f}, 0.02f);
        box(steel, {side * 1.3f, 3.88f, 0}, {0.06f, 0.08f, 12.0f}, 0.02f);
        for (float z : {-5.97f, 5.97f}) box(steel, {side * 1.25f, 2.45f, z}, {0.1f, 2.95f, 0.1f}, 0.02f);
    }
    // Rear doors: two panels, hinges on the outside edges and the lock bars.
    for (float side : {-1.0f, 1.0f}) {
        box(n["Paint"], {side * 0.62f, 2.45f, -6.0f}, {1.2f, 2.8f, 0.05f}, 0.02f);
        for (float y : {1.4f, 2.45f, 3.5f}) box(n["Dark"], {side * 1.15f, y, -6.04f}, {0.18f, 0.08f, 0.03f});
        for (float x : {0.25f, 0.95f})
            tube(steel, {side * x, 1.15f, -6.05f}, {side * x, 3.75f, -6.05f}, 0.025f, 8);
    }
    return doc.glb();
}

std::string tanker() {
    ModelDocument doc("TankerTrailer");
    commonMaterials(doc, {0.85f, 0.86f, 0.88f, 1});
    // The body and the landing legs are nodes of their own, so the rig moves the legs alone.
    Node& n = doc.root().child("Body");
    runningGear(n, doc.root().child("LandingLegs"));
    // A round tank with domed ends, lying along Z.
    Mesh& tank = n["Paint"];
    tank.place = glm::rotate(glm::translate(glm::mat4(1.0f), {0, 2.3f, 0}), glm::radians(90.0f), {1, 0, 0});
    std::vector<glm::vec2> profile{{0, -5.6f}};
    for (int i = 1; i <= 4; ++i) {
        const float a = 1.5708f * static_cast<float>(i) / 4.0f;
        profile.push_back({1.25f * std::sin(a), -5.0f - 0.6f * std::cos(a)});
    }
    for (int i = 3; i >= 0; --i) {
        const float a = 1.5708f * static_cast<float>(i) / 4.0f;
        profile.push_back({1.25f * std::sin(a), 5.0f + 0.6f * std::cos(a)});
    }
    lathe(tank, {0, 0, 0}, profile, 24, true);
    tank.place = glm::mat4(1.0f);
    // Bands round the tank and the cradles it sits on.
    for (float z : {-3.5f, -1.2f, 1.2f, 3.5f}) {
        Mesh& steel = n["Steel"];
        steel.place =
            glm::rotate(glm::translate(glm::mat4(1.0f), {0, 2.3f, z}), glm::radians(90.0f), {1, 0, 0});
        tube(steel, {0, -0.04f, 0}, {0, 0.04f, 0}, 1.27f, 24);
        steel.place = glm::mat4(1.0f);
        box(n["Dark"], {0, 1.15f, z}, {1.8f, 0.3f, 0.25f}, 0.03f);
    }
    // Walkway on top with hand rails, hatches and a ladder at the rear.
    box(n["Steel"], {0, 3.6f, 0}, {0.7f, 0.05f, 9.0f});
    for (float x : {-0.4f, 0.4f}) {
        pipe(n["Chrome"], {{x, 3.6f, -4.5f}, {x, 4.2f, -4.3f}, {x, 4.2f, 4.3f}, {x, 3.6f, 4.5f}}, 0.03f, 8);
        for (float z = -3.0f; z <= 3.1f; z += 1.5f) tube(n["Chrome"], {x, 3.6f, z}, {x, 4.2f, z}, 0.025f, 6);
    }
    for (float z : {-2.8f, 0.0f, 2.8f})
        lathe(n["Dark"], {0, 3.5f, z}, {{0, 0}, {0.3f, 0}, {0.3f, 0.22f}, {0.22f, 0.26f}, {0, 0.26f}}, 14);
    for (float x : {-0.25f, 0.25f}) tube(n["Steel"], {x, 1.0f, -5.7f}, {x, 3.6f, -5.7f}, 0.03f, 6);
    for (float y = 1.3f; y < 3.6f; y += 0.35f)
        tube(n["Steel"], {-0.25f, y, -5.7f}, {0.25f, y, -5.7f}, 0.02f, 6);
    // Outlet valves under the tank, each with a hand wheel.
    for (float z : {-2.0f, 0.0f, 2.0f}) {
        tube(n["Steel"], {0, 1.05f, z}, {0, 0.75f, z}, 0.09f, 10);
        tube(n["Steel"], {0, 0.75f, z}, {1.1f, 0.75f, z}, 0.07f, 10);
        n["TailLamp"].place =
            glm::rotate(glm::translate(glm::mat4(1.0f), {1.12f, 0.75f, z}), glm::radians(90.0f), {0, 0, 1});
        lathe(n["TailLamp"], {0, 0, 0},
              {{0.12f, -0.02f}, {0.16f, -0.02f}, {0.16f, 0.02f}, {0.12f, 0.02f}, {0.12f, -0.02f}}, 12);
        n["TailLamp"].place = glm::mat4(1.0f);
    }
    return doc.glb();
}

/// A rigid box truck of the traffic: the box paints with the renderer's material.
std::string trafficTruck() {
    ModelDocument doc("TrafficTruck");
    commonMaterials(doc, {0.3f, 0.45f, 0.65f, 1});
    doc.material("Cab", {0.92f, 0.92f, 0.9f, 1}, 0.5f);
    Node& n = doc.root();
    Mesh& dark = n["Dark"];
    for (float x : {-0.5f, 0.5f}) box(dark, {x, 0.8f, 0.3f}, {0.2f, 0.3f, 7.8f}, 0.03f);
    box(n["Paint"], {0, 2.15f, -1.0f}, {2.56f, 2.5f, 6.0f}, 0.08f);
    for (float side : {-1.0f, 1.0f})
        for (float z = -3.8f; z <= 1.9f; z += 0.95f)
            box(n["Steel"], {side * 1.29f, 2.15f, z}, {0.03f, 2.4f, 0.06f});
    // Cab over the engine, with windscreen, grille, lamps and mirrors.
    box(n["Cab"], {0, 1.85f, 3.0f}, {2.46f, 1.9f, 1.9f}, 0.16f);
    box(n["Glass"], {0, 2.35f, 3.96f}, {2.1f, 0.7f, 0.04f}, 0.04f);
    for (float side : {-1.0f, 1.0f}) {
        box(n["Glass"], {side * 1.235f, 2.35f, 3.2f}, {0.04f, 0.6f, 0.9f}, 0.03f);
        box(n["HeadLamp"], {side * 0.85f, 1.35f, 3.97f}, {0.4f, 0.2f, 0.04f}, 0.03f);
        pipe(n["Chrome"], {{side * 1.23f, 2.1f, 3.8f}, {side * 1.5f, 2.2f, 3.8f}}, 0.025f, 6);
        box(n["Dark"], {side * 1.52f, 2.25f, 3.78f}, {0.07f, 0.4f, 0.2f}, 0.02f);
        box(n["TailLamp"], {side * 1.0f, 0.95f, -4.02f}, {0.3f, 0.15f, 0.04f}, 0.01f);
    }
    box(dark, {0, 1.55f, 3.97f}, {1.4f, 0.35f, 0.04f}, 0.02f);
    box(dark, {0, 0.95f, 4.0f}, {2.4f, 0.3f, 0.22f}, 0.06f);
    box(dark, {0, 0.95f, -4.0f}, {2.3f, 0.2f, 0.12f}, 0.02f);
    for (float z : {3.0f, -2.6f})
        for (float x : {-1.0f, 1.0f}) wheel(n, {x, 0.55f, z}, 0.55f, 0.45f);
    return doc.glb();
}

/// The lit lens laid over a trailer's tail lamp while the lights burn, filling its object's
/// unit box: the lens in "Paint" (the lamp's glowing material) standing out of a dark bezel
/// towards -Z, the trailer's rear.
std::string tailLampLens() {
    ModelDocument doc("TailLampLens");
    commonMaterials(doc);
    Node& n = doc.root();
    box(n["Dark"], {0, 0, 0.1f}, {1.0f, 1.0f, 0.8f});
    box(n["Paint"], {0, 0, -0.2f}, {0.86f, 0.76f, 0.6f});
    return doc.glb();
}

}  // namespace

void addTrailers(std::map<std::string, std::string>& out) {
    out["box_trailer.glb"] = boxTrailer();
    out["tanker_trailer.glb"] = tanker();
    out["traffic_truck.glb"] = trafficTruck();
    out["tail_lamp_lens.glb"] = tailLampLens();
}

}  // namespace modelgen
