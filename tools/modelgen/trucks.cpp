// The four trucks a player picks from, told apart by their build: cab over the engine or a
// long bonnet, sleeper or day cab, exhaust stacks, bull bar or roof light bar; each with its
// own paint and decal. The body (node "Body") and the wheels (nodes "Wheel...") are separate,
// so the playable truck's prefab draws the body once and each turning wheel on its own; the
// wheel alone is models/truck_wheel.glb.

#include "tools/modelgen/catalogue.h"

#include <fmt/format.h>

namespace modelgen {

namespace {

struct TruckStyle {
    int number = 1;
    bool longNose = false;
    bool sleeper = false;
    int stacks = 2;
    bool lightBar = false;
    bool roofFairing = false;
    glm::vec4 paint{0.8f, 0.12f, 0.1f, 1.0f};
};

// The playable truck's wheels (its prefab's WheelModels), with the wheel's size.
constexpr float kWheelRadius = 0.53f;
constexpr float kWheelWidth = 0.45f;
const glm::vec3 kWheelAt[] = {{-1.025f, 0.53f, 3.1f},  {1.025f, 0.53f, 3.1f},    {-1.025f, 0.53f, -1.05f},
                              {1.025f, 0.53f, -1.05f}, {-1.025f, 0.53f, -2.45f}, {1.025f, 0.53f, -2.45f}};
const char* const kWheelNames[] = {"WheelFrontLeft",   "WheelFrontRight", "WheelMiddleLeft",
                                   "WheelMiddleRight", "WheelRearLeft",   "WheelRearRight"};

/// Chassis, tanks, fifth wheel, mud flaps and rear lights: the same frame under every cab.
void frame(Node& body) {
    Mesh& dark = body["Dark"];
    for (float x : {-0.45f, 0.45f}) box(dark, {x, 1.0f, 0.1f}, {0.22f, 0.32f, 7.0f}, 0.03f);
    for (float z : {-3.2f, -1.8f, 0.0f, 1.8f}) box(dark, {0, 1.0f, z}, {1.0f, 0.14f, 0.18f});
    // Deck plate behind the cab and the fifth wheel on it.
    box(dark, {0, 1.2f, -1.9f}, {2.0f, 0.06f, 2.6f}, 0.02f);
    lathe(body["Chrome"], {0, 1.23f, -1.75f}, {{0, 0}, {0.62f, 0}, {0.62f, 0.1f}, {0.5f, 0.14f}, {0, 0.14f}},
          20);
    box(body["Dark"], {0, 1.38f, -2.15f}, {0.3f, 0.02f, 0.7f});
    // Mud guards over the rear axles and the flaps behind them.
    for (float x : {-1.025f, 1.025f}) {
        box(dark, {x, 1.18f, -1.75f}, {0.56f, 0.05f, 2.2f}, 0.02f);
        box(body["Dark"], {x, 0.62f, -3.05f}, {0.5f, 0.75f, 0.04f});
    }
    // Rear lamp bar.
    box(dark, {0, 0.95f, -3.45f}, {2.3f, 0.22f, 0.12f}, 0.02f);
    for (float x : {-0.95f, 0.95f}) {
        box(body["TailLamp"], {x, 0.95f, -3.52f}, {0.3f, 0.14f, 0.04f}, 0.01f);
        box(body["Amber"], {x * 0.7f, 0.95f, -3.52f}, {0.14f, 0.12f, 0.04f}, 0.01f);
    }
    // Fuel tanks hung on the frame's sides, with straps and caps.
    for (float x : {-0.95f, 0.95f}) {
        Mesh& chrome = body["Chrome"];
        tube(chrome, {x, 0.95f, 0.3f}, {x, 0.95f, 1.9f}, 0.33f, 18);
        for (float z : {0.6f, 1.6f}) tube(dark, {x, 0.95f, z - 0.04f}, {x, 0.95f, z + 0.04f}, 0.345f, 18);
        tube(dark, {x, 1.28f, 1.2f}, {x, 1.34f, 1.2f}, 0.08f, 10);
    }
}

/// Wing mirrors on arms from the cab's front corners at `z`, `y`, the cab `halfWidth` wide.
void mirrors(Node& body, float z, float y, float halfWidth) {
    for (float side : {-1.0f, 1.0f}) {
        pipe(body["Chrome"],
             {{side * halfWidth, y, z},
              {side * (halfWidth + 0.3f), y + 0.1f, z},
              {side * (halfWidth + 0.3f), y + 0.2f, z}},
             0.025f, 8);
        box(body["Dark"], {side * (halfWidth + 0.32f), y + 0.05f, z - 0.03f}, {0.08f, 0.5f, 0.24f}, 0.03f);
        box(body["Glass"], {side * (halfWidth + 0.32f), y + 0.05f, z - 0.1f}, {0.06f, 0.44f, 0.02f});
    }
}

/// Cab with windscreen, side windows, doors with handles and steps, from `back` to `front` (z).
void cab(Node& body, const TruckStyle& s, float back, float front, float floor, float roof) {
    Mesh& paint = body["Paint"];
    const float hw = 1.24f;
    box(paint, {0, (floor + roof) * 0.5f, (back + front) * 0.5f}, {2 * hw, roof - floor, front - back},
        0.14f);
    // Windscreen in two panes and the side windows over the doors.
    for (float x : {-0.54f, 0.54f})
        box(body["Glass"], {x, roof - 0.55f, front + 0.005f}, {1.0f, 0.75f, 0.04f}, 0.03f);
    box(body["Dark"], {0, roof - 0.55f, front + 0.01f}, {0.06f, 0.78f, 0.04f});
    const float doorFront = front - 0.15f, doorBack = std::max(back + 0.15f, front - 1.45f);
    for (float side : {-1.0f, 1.0f}) {
        box(body["Glass"], {side * (hw + 0.005f), roof - 0.55f, doorFront - 0.5f}, {0.04f, 0.65f, 0.85f},
            0.03f);
        // Door outline, handle and the steps under it.
        box(body["Dark"], {side * (hw + 0.004f), (floor + roof) * 0.5f - 0.1f, doorBack},
            {0.03f, roof - floor - 0.35f, 0.03f});
        box(body["Chrome"], {side * (hw + 0.02f), floor + 0.95f, doorBack + 0.2f}, {0.04f, 0.05f, 0.22f},
            0.01f);
        for (float y : {floor - 0.15f, floor - 0.5f})
            box(body["Dark"], {side * (hw - 0.12f), y, doorFront - 0.6f}, {0.3f, 0.05f, 0.6f}, 0.01f);
        // The decal on each door.
        box(body["Decal"], {side * (hw + 0.012f), floor + 0.5f, (doorFront + doorBack) * 0.5f},
            {0.02f, 0.6f, doorFront - doorBack - 0.1f});
    }
    mirrors(body, front - 0.1f, roof - 0.9f, hw);
    // Roof marker lamps, or a bar of lamps on the roof.
    if (s.lightBar) {
        box(body["Dark"], {0, roof + 0.12f, front - 0.25f}, {2.1f, 0.14f, 0.22f}, 0.04f);
        for (int i = 0; i < 6; ++i)
            tube(body["HeadLamp"], {-0.85f + 0.34f * static_cast<float>(i), roof + 0.12f, front - 0.14f},
                 {-0.85f + 0.34f * static_cast<float>(i), roof + 0.12f, front - 0.1f}, 0.07f, 10);
    } else {
        for (int i = 0; i < 5; ++i)
            box(body["Amber"], {-0.6f + 0.3f * static_cast<float>(i), roof + 0.03f, front - 0.1f},
                {0.12f, 0.06f, 0.08f}, 0.02f);
    }
    if (s.roofFairing)
        extrudeX(paint,
                 {{back + 0.2f, roof},
                  {front - 0.3f, roof},
                  {back + 0.5f, roof + 0.75f},
                  {back + 0.2f, roof + 0.75f}},
                 -hw + 0.05f, hw - 0.05f);
}

/// Stacks behind the cab at `z`, reaching `top`.
void stacks(Node& body, int count, float z, float top) {
    const float xs[] = {1.15f, -1.15f};
    for (int i = 0; i < count; ++i) {
        const float x = xs[i];
        pipe(body["Chrome"], {{x, 1.25f, z}, {x, top - 0.25f, z}, {x, top, z - 0.12f}}, 0.1f, 12);
        box(body["Chrome"], {x, top - 1.2f, z}, {0.26f, 0.9f, 0.26f}, 0.1f);
    }
}

void headlights(Node& body, float z, float y, float spread) {
    for (float side : {-1.0f, 1.0f}) {
        box(body["Chrome"], {side * spread, y, z}, {0.42f, 0.26f, 0.06f}, 0.04f);
        box(body["HeadLamp"], {side * spread, y, z + 0.03f}, {0.36f, 0.2f, 0.03f}, 0.03f);
        box(body["Amber"], {side * (spread + 0.3f), y, z + 0.02f}, {0.14f, 0.16f, 0.03f}, 0.02f);
    }
}

void cabOver(Node& body, const TruckStyle& s) {
    const float front = 3.9f, back = s.sleeper ? 0.85f : 1.85f;
    cab(body, s, back, front, 1.25f, 3.15f);
    // Grille, bumper and lamps under the windscreen.
    box(body["Dark"], {0, 1.75f, front + 0.02f}, {1.7f, 0.6f, 0.05f}, 0.03f);
    for (int i = 0; i < 5; ++i)
        box(body["Chrome"], {0, 1.5f + 0.12f * static_cast<float>(i), front + 0.05f}, {1.6f, 0.04f, 0.03f});
    box(body["Chrome"], {0, 1.05f, front + 0.1f}, {2.5f, 0.3f, 0.3f}, 0.08f);
    headlights(body, front + 0.04f, 1.42f, 0.88f);
    stacks(body, s.stacks, back - 0.2f, 3.8f);
}

void longNose(Node& body, const TruckStyle& s) {
    const float cabFront = 2.4f, back = s.sleeper ? 0.05f : 1.0f;
    cab(body, s, back, cabFront, 1.25f, 3.1f);
    Mesh& paint = body["Paint"];
    // Bonnet sloping to the grille, wings over the front wheels.
    extrudeX(paint,
             {{cabFront - 0.05f, 1.2f}, {4.05f, 1.2f}, {4.1f, 2.05f}, {3.7f, 2.3f}, {cabFront - 0.05f, 2.4f}},
             -0.95f, 0.95f);
    for (float side : {-1.0f, 1.0f})
        extrudeX(paint, {{2.45f, 1.05f}, {3.85f, 1.05f}, {3.95f, 1.25f}, {3.6f, 1.45f}, {2.7f, 1.45f}},
                 side < 0 ? -1.28f : 0.92f, side < 0 ? -0.92f : 1.28f);
    box(body["Chrome"], {0, 1.65f, 4.1f}, {1.4f, 0.8f, 0.06f}, 0.04f);
    for (int i = 0; i < 6; ++i)
        box(body["Dark"], {0, 1.35f + 0.12f * static_cast<float>(i), 4.13f}, {1.3f, 0.05f, 0.02f});
    box(body["Chrome"], {0, 1.0f, 4.2f}, {2.5f, 0.28f, 0.26f}, 0.08f);
    headlights(body, 3.95f, 1.35f, 1.05f);
    // Air filters on the bonnet's sides.
    for (float side : {-1.0f, 1.0f})
        tube(body["Chrome"], {side * 1.05f, 1.55f, 2.5f}, {side * 1.05f, 2.3f, 2.5f}, 0.16f, 12);
    stacks(body, s.stacks, back - 0.2f, 3.9f);
}

std::string truck(const TruckStyle& s) {
    ModelDocument doc("Truck");
    commonMaterials(doc, s.paint);
    doc.material("Decal", {1, 1, 1, 1}, 0.5f, 0.0f, {0, 0, 0}, fmt::format("truck_design_{}", s.number));
    Node& body = doc.root().child("Body");
    frame(body);
    if (s.longNose)
        longNose(body, s);
    else
        cabOver(body, s);
    for (size_t i = 0; i < std::size(kWheelAt); ++i)
        wheel(doc.root().child(kWheelNames[i], kWheelAt[i]), {0, 0, 0}, kWheelRadius, kWheelWidth);
    return doc.glb();
}

std::string bullBar() {
    ModelDocument doc("BullBar");
    commonMaterials(doc);
    Node& n = doc.root();
    // The guard stands in front of the bumper; its origin is the guard's centre.
    Mesh& chrome = n["Chrome"];
    pipe(chrome,
         {{-1.15f, -0.5f, 0},
          {-1.15f, 0.35f, 0},
          {-0.9f, 0.5f, 0},
          {0.9f, 0.5f, 0},
          {1.15f, 0.35f, 0},
          {1.15f, -0.5f, 0}},
         0.06f, 10);
    pipe(chrome, {{-1.15f, -0.1f, 0}, {1.15f, -0.1f, 0}}, 0.05f, 10);
    for (float x : {-0.45f, 0.45f}) pipe(chrome, {{x, -0.5f, 0}, {x, 0.5f, 0}}, 0.05f, 10);
    return doc.glb();
}

std::string loneWheel() {
    ModelDocument doc("Wheel");
    commonMaterials(doc);
    wheel(doc.root(), {0, 0, 0}, kWheelRadius, kWheelWidth);
    return doc.glb();
}

}  // namespace

void addTrucks(std::map<std::string, std::string>& out) {
    const TruckStyle styles[] = {
        {1, false, false, 2, false, false, {0.80f, 0.12f, 0.10f, 1}},
        {2, true, true, 2, true, false, {0.10f, 0.35f, 0.80f, 1}},
        {3, false, true, 1, true, true, {0.95f, 0.72f, 0.10f, 1}},
        {4, true, false, 1, false, false, {0.14f, 0.14f, 0.15f, 1}},
    };
    for (const TruckStyle& s : styles) out[fmt::format("truck_{}.glb", s.number)] = truck(s);
    out["truck_wheel.glb"] = loneWheel();
    out["bull_bar.glb"] = bullBar();
}

}  // namespace modelgen
