#pragma once
// Every model of the game, built from the parametric parts: file name below content/models/
// and the .glb bytes. Sizes are in metres, +Y up, +Z forward, each model's origin on the
// ground under the object that draws it.

#include "tools/modelgen/model_document.h"

#include <map>
#include <string>

namespace modelgen {

/// File name (below content/models/) to the model's .glb bytes, for every model.
std::map<std::string, std::string> allModels();

// The groups allModels gathers; each adds its models to `out`.
void addTrucks(std::map<std::string, std::string>& out);
void addTrailers(std::map<std::string, std::string>& out);
void addScenery(std::map<std::string, std::string>& out);
void addProps(std::map<std::string, std::string>& out);
void addLevelObjects(std::map<std::string, std::string>& out);

/// Declares the materials most models share: "Paint" (taken from the drawing renderer),
/// "Chrome", "Dark", "Rubber", "Glass", "HeadLamp", "TailLamp", "Amber", "Steel", "Wood".
void commonMaterials(ModelDocument& doc, glm::vec4 paint = {0.8f, 0.8f, 0.8f, 1.0f});

/// A wheel with its axle along X, centred on `center`: tyre, rim, hub and nuts.
void wheel(Node& node, glm::vec3 center, float radius, float width);

}  // namespace modelgen
