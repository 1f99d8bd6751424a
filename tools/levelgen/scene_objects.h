#pragma once
// Building scene-file JSON: objects, components, prefab placements and includes, in the form
// the engine's scene loader reads (content/scenes/*.json). Keys keep the order they are set
// in, so the files read in a stable order.

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <string>

namespace levelgen {

using json = nlohmann::ordered_json;

/// [x, y, z] rounded to millimetres, so whole millimetres print short ("0.1").
json vec(glm::vec3 p);

/// A scene object under construction.
struct Obj {
    json j;
    explicit Obj(const std::string& name);
    Obj& tag(const std::string& t);
    Obj& inactive();
    Obj& pos(glm::vec3 p);
    /// Euler angles in degrees.
    Obj& rot(glm::vec3 r);
    Obj& scale(glm::vec3 s);
    Obj& comp(json c);
    Obj& child(const Obj& o);
    /// A child given as raw JSON: a prefab placement or an include.
    Obj& child(json raw);
};

/// A component entry: its type and fields, in the order given.
json component(const std::string& type, json fields = json::object());
json renderer(const std::string& material, const std::string& mesh = "box");
/// The six wheels of a truck model standing in for the player's (models/truck_N.glb draws
/// the body), each its own object as on the player's truck.
Obj truckWheels();
/// A mesh renderer drawing the model at `model` (content path) or its node `node`, its
/// paint in `material`.
json modelRenderer(const std::string& material, const std::string& model, const std::string& node = "");
/// A box collider `size` wide around `center` (metres, object-local).
json box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f), bool trigger = false);
json text(const std::string& t);
json sound(const std::string& clip, bool loop = false, bool playOnAwake = false);

/// A placement of the prefab file `file` (below content/) named `name`.
json prefab(const std::string& file, const std::string& name);
/// The placement moved to `position`, turned `yaw` degrees about the vertical axis.
json placed(json p, glm::vec3 position, float yaw = 0.0f);
/// An entry that splices in the objects of another scene file.
json include(const std::string& file);

/// A flat visual strip from exactly a to b, `width` wide, its top face's middle `y` above
/// the ground.
Obj band(const std::string& name, glm::vec2 a, glm::vec2 b, float width, const std::string& material,
         float y = 0.02f);
/// A flat visual strip from a to b (a wall's footing), `width` wide, slightly above y = 0,
/// running on half its width past both ends.
Obj strip(const std::string& name, glm::vec2 a, glm::vec2 b, float width, const std::string& material,
          float y = 0.02f);

}  // namespace levelgen
