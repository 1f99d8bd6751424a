// Level objects that lie on the ground or hang in the hall: the water pool, the drop point's
// pad and beacon, the hall's roof truss and its lamps. Where a game component moves or
// repaints a part (the water's scrolling surface, the beacon's colour) that part is a node of
// its own in material "Paint", so the renderer's material and texture offset reach it.

#include "tools/modelgen/catalogue.h"

#include <cmath>

namespace modelgen {

namespace {

/// The water pool, 17 m by 13 m: node "Basin", a dark bed inside a low kerb of stone, in
/// metres, all of plain colours so the basin is one draw; node "Surface", the water's sheet in
/// "Paint" (the water's material) filling its object's unit box, so the object's scale keeps
/// the surface's size and its texture scrolls on it.
std::string waterPool() {
    ModelDocument doc("WaterPool");
    commonMaterials(doc);
    doc.material("Kerb", {0.58f, 0.57f, 0.54f, 1}, 0.9f);
    doc.material("Bed", {0.05f, 0.12f, 0.2f, 1}, 0.9f);
    Node& basin = doc.root().child("Basin");
    box(basin["Bed"], {0, 0.03f, 0}, {16.0f, 0.04f, 12.0f});
    // The kerb stands just above the water (0.375 m) all round, its corners closed by the
    // long sides running the full length.
    constexpr float kerb = 0.5f, height = 0.42f;
    for (float side : {-1.0f, 1.0f}) {
        box(basin["Kerb"], {0, height * 0.5f, side * (6.0f + kerb * 0.5f)}, {17.0f, height, kerb});
        box(basin["Kerb"], {side * (8.0f + kerb * 0.5f), height * 0.5f, 0}, {kerb, height, 12.0f});
    }
    // A drain grate and a few stones on the bed, seen through the water.
    box(basin["Dark"], {5.5f, 0.06f, -3.5f}, {0.8f, 0.03f, 0.8f});
    for (int i = 0; i < 3; ++i) {
        const float a = 1.3f * static_cast<float>(i);
        sphere(basin["Kerb"], {-5.0f + 4.0f * static_cast<float>(i), 0.05f, 3.0f * std::sin(a)},
               0.2f + 0.06f * static_cast<float>(i % 2), 6);
    }
    Node& surface = doc.root().child("Surface");
    box(surface["Paint"], {0, 0, 0}, {1.0f, 1.0f, 1.0f});
    return doc.glb();
}

/// The drop point: node "Pad", a 10 m square painted on the ground, a green frame and target
/// ring on dark asphalt, all of plain colours so the pad is one draw; node "Beacon", a marker
/// pointing down at the pad, in "Paint" (the drop point's material).
std::string dropPoint() {
    ModelDocument doc("DropPoint");
    commonMaterials(doc);
    doc.material("Asphalt", {0.2f, 0.2f, 0.21f, 1}, 0.9f);
    doc.material("Marking", {0.1f, 0.9f, 0.3f, 1}, 0.6f);
    Node& pad = doc.root().child("Pad");
    box(pad["Asphalt"], {0, 0.02f, 0}, {9.2f, 0.04f, 9.2f});
    for (float side : {-1.0f, 1.0f}) {
        box(pad["Marking"], {0, 0.025f, side * 4.8f}, {10.0f, 0.05f, 0.4f});
        box(pad["Marking"], {side * 4.8f, 0.025f, 0}, {0.4f, 0.05f, 9.2f});
    }
    // The target: a ring and a dot in the middle, just proud of the asphalt.
    lathe(pad["Marking"], {0, 0.04f, 0}, {{2.6f, 0}, {3.0f, 0}, {3.0f, 0.012f}, {2.6f, 0.012f}, {2.6f, 0}},
          32);
    lathe(pad["Marking"], {0, 0.04f, 0}, {{0, 0}, {0.7f, 0}, {0.7f, 0.012f}, {0, 0.012f}}, 16);
    Node& beacon = doc.root().child("Beacon");
    lathe(beacon["Paint"], {0, -0.9f, 0},
          {{0, 0}, {0.25f, 0.35f}, {0.55f, 0.9f}, {0.5f, 1.2f}, {0.25f, 1.4f}, {0, 1.45f}}, 16, true);
    // A ring round its widest part, of the same paint, so the beacon stays one draw.
    lathe(beacon["Paint"], {0, 0, 0},
          {{0.62f, -0.05f}, {0.7f, 0}, {0.62f, 0.05f}, {0.56f, 0}, {0.62f, -0.05f}}, 20);
    return doc.glb();
}

/// A roof truss across the hall, its unit length along X stretched to the hall's width by its
/// object; 1.8 m deep, its bottom chord at the origin. A Warren truss: only its chords and
/// diagonals, each a flat bar whose depth lies in Y and Z, so stretching X lengthens the
/// panels and keeps the bars as thick as they are. All in "Paint" (the truss material): one
/// draw for every truss of a hall.
std::string hallTruss() {
    ModelDocument doc("HallTruss");
    commonMaterials(doc, {0.35f, 0.38f, 0.42f, 1});
    Mesh& m = doc.root()["Paint"];
    constexpr float depth = 1.8f;
    constexpr int panels = 16;
    constexpr float bar = 0.18f;  // the diagonals' depth, measured upright
    box(m, {0, depth, 0}, {1.0f, 0.3f, 0.3f});
    box(m, {0, 0, 0}, {1.0f, 0.25f, 0.25f});
    for (int i = 0; i < panels; ++i) {
        const float x0 = -0.5f + static_cast<float>(i) / panels, x1 = x0 + 1.0f / panels;
        // Up from one end of the panel to the other, then down again in the next.
        const float lowX = i % 2 ? x1 : x0, highX = i % 2 ? x0 : x1;
        extrudeZ(m, {{lowX, 0.0f}, {highX, depth - bar}, {highX, depth}, {lowX, bar}}, -0.08f, 0.08f);
    }
    return doc.glb();
}

/// A lamp of the hall mounted under a truss's bottom chord, its top at the origin: a long
/// fitting in "Paint" (the hall lamp's material) with its lens underneath giving off light;
/// plain colours, so the lamps of a hall are one draw, and a few dozen triangles, as a hall
/// hangs seventy of them.
std::string hallLamp() {
    ModelDocument doc("HallLamp");
    commonMaterials(doc);
    box(doc.root()["Paint"], {0, -0.07f, 0}, {1.5f, 0.14f, 0.64f});
    extrudeX(doc.root()["HeadLamp"], {{-0.32f, -0.14f}, {0.32f, -0.14f}, {0.24f, -0.24f}, {-0.24f, -0.24f}},
             -0.7f, 0.7f);
    return doc.glb();
}

}  // namespace

void addLevelObjects(std::map<std::string, std::string>& out) {
    out["water_pool.glb"] = waterPool();
    out["drop_point.glb"] = dropPoint();
    out["hall_truss.glb"] = hallTruss();
    out["hall_lamp.glb"] = hallLamp();
}

}  // namespace modelgen
