#include "tools/modelgen/catalogue.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace modelgen {

std::map<std::string, std::string> allModels() {
    std::map<std::string, std::string> out;
    addTrucks(out);
    addTrailers(out);
    addScenery(out);
    addProps(out);
    addLevelObjects(out);
    return out;
}

void commonMaterials(ModelDocument& doc, glm::vec4 paint) {
    doc.material("Paint", paint, 0.45f);
    doc.material("Chrome", {0.82f, 0.83f, 0.86f, 1}, 0.2f, 0.9f);
    doc.material("Dark", {0.16f, 0.16f, 0.17f, 1}, 0.7f);
    doc.material("Rubber", {0.07f, 0.07f, 0.075f, 1}, 0.95f);
    doc.material("Glass", {0.16f, 0.22f, 0.28f, 1}, 0.1f);
    doc.material("HeadLamp", {1.0f, 0.97f, 0.85f, 1}, 0.2f, 0.0f, {1.0f, 0.95f, 0.8f});
    doc.material("TailLamp", {0.85f, 0.08f, 0.06f, 1}, 0.3f, 0.0f, {0.8f, 0.05f, 0.03f});
    doc.material("Amber", {1.0f, 0.6f, 0.1f, 1}, 0.3f, 0.0f, {0.9f, 0.5f, 0.05f});
    doc.material("Steel", {0.55f, 0.56f, 0.58f, 1}, 0.5f, 0.6f);
    doc.material("Wood", {0.55f, 0.38f, 0.22f, 1}, 0.9f);
}

void wheel(Node& node, glm::vec3 center, float radius, float width) {
    const float h = width * 0.5f;
    const float rim = radius * 0.6f;
    // Each mesh is turned so the lathes' Y axis becomes the axle, then set back as it was.
    const glm::mat4 axle =
        glm::rotate(glm::translate(glm::mat4(1.0f), center), glm::radians(90.0f), {0, 0, 1});
    std::vector<std::pair<Mesh*, glm::mat4>> saved;
    auto placeOn = [&](Mesh& m) {
        saved.emplace_back(&m, m.place);
        m.place = m.place * axle;
    };
    Mesh& tyre = node["Rubber"];
    placeOn(tyre);
    // Tyre: a rounded band from the rim's edge out to the tread and back.
    lathe(tyre, {0, 0, 0},
          {{rim, -h},
           {radius * 0.92f, -h},
           {radius, -h * 0.6f},
           {radius, h * 0.6f},
           {radius * 0.92f, h},
           {rim, h}},
          16, true);
    Mesh& steel = node["Steel"];
    placeOn(steel);
    // Rim: a drum set in from the tyre's walls, dished on each face.
    lathe(steel, {0, 0, 0},
          {{0, -h * 0.75f},
           {rim * 0.8f, -h * 0.75f},
           {rim, -h * 0.9f},
           {rim, h * 0.9f},
           {rim * 0.8f, h * 0.75f},
           {0, h * 0.75f}},
          12);
    Mesh& chrome = node["Steel"];  // hub and nuts share the rim's material: one draw less a wheel
    for (float side : {-1.0f, 1.0f}) {
        const float face = side * h * 0.75f;
        // Hub cap and its wheel nuts.
        lathe(chrome, {0, face, 0}, {{rim * 0.35f, 0}, {rim * 0.3f, side * 0.06f}, {0, side * 0.09f}}, 8,
              true);
        for (int k = 0; k < 5; ++k) {
            const float a = static_cast<float>(k) * 1.2566f;
            box(chrome, {std::cos(a) * rim * 0.5f, face + side * 0.02f, std::sin(a) * rim * 0.5f},
                {0.05f, 0.04f, 0.05f});
        }
    }
    for (auto& [mesh, place] : saved) mesh->place = place;
}

}  // namespace modelgen
