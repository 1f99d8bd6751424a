/*
 * Assembles scene JSON from small pieces: free functions return component or placement entries,
 * and Obj collects them under its keys. The Obj setters write straight into the object's JSON and
 * return the same object, so calls chain. Adding a child copies its JSON as it stands, so an
 * object has to be complete before it goes into its parent.
 */
#include "tools/levelgen/scene_objects.h"

#include "tools/levelgen/course.h"

#include <cmath>

namespace levelgen {

json vec(glm::vec3 p) {
    // The + 0.0 turns a rounded -0 into 0.
    auto round = [](float x) { return std::round(static_cast<double>(x) * 1000.0) / 1000.0 + 0.0; };
    // Rounding is done in double so the decimal prints short: 0.1f widens to about 0.1000000015,
    // which becomes 100 thousandths and then the double 0.1.
    return json::array({round(p.x), round(p.y), round(p.z)});
}

Obj::Obj(const std::string& name) { j["name"] = name; }

Obj& Obj::tag(const std::string& t) {
    j["tag"] = t;
    return *this;
}

Obj& Obj::inactive() {
    j["active"] = false;
    return *this;
}

Obj& Obj::pos(glm::vec3 p) {
    j["position"] = vec(p);
    return *this;
}

Obj& Obj::rot(glm::vec3 r) {
    j["rotation"] = vec(r);
    return *this;
}

Obj& Obj::scale(glm::vec3 s) {
    j["scale"] = vec(s);
    return *this;
}

// The first push_back turns the missing key into an array, so an object without components gets no
// "components" key at all. Children work the same way.
Obj& Obj::comp(json c) {
    j["components"].push_back(std::move(c));
    return *this;
}

Obj& Obj::child(const Obj& o) {
    j["children"].push_back(o.j);
    return *this;
}

Obj& Obj::child(json raw) {
    j["children"].push_back(std::move(raw));
    return *this;
}

// The type goes in first to lead the entry; a field also called "type" would replace its value.
json component(const std::string& type, json fields) {
    json c;
    c["type"] = type;
    for (auto it = fields.begin(); it != fields.end(); ++it) c[it.key()] = it.value();
    return c;
}

json renderer(const std::string& material, const std::string& mesh) {
    return component("MeshRenderer", {{"mesh", mesh}, {"material", material}});
}

// Names repeat among the siblings: z 3.1 gives two "Front" wheels, the two negative z values four
// "Rear" ones.
Obj truckWheels() {
    Obj wheels("Wheels");
    for (float z : {3.1f, -1.05f, -2.45f})
        for (float x : {-1.025f, 1.025f})
            wheels.child(Obj(z > 0 ? "Front" : "Rear")
                             .pos({x, 0.53f, z})
                             .comp(modelRenderer("level_wheel", "models/truck_wheel.glb")));
    return wheels;
}

json modelRenderer(const std::string& material, const std::string& model, const std::string& node) {
    json fields{{"material", material}, {"model", model}};
    if (!node.empty()) fields["node"] = node;
    return component("MeshRenderer", fields);
}

json box(glm::vec3 size, glm::vec3 center, bool trigger) {
    return component("BoxCollider", {{"isTrigger", trigger}, {"center", vec(center)}, {"size", vec(size)}});
}

json text(const std::string& t) { return component("Text", {{"text", t}}); }

json sound(const std::string& clip, bool loop, bool playOnAwake) {
    return component("AudioSource", {{"clip", clip}, {"loop", loop}, {"playOnAwake", playOnAwake}});
}

json prefab(const std::string& file, const std::string& name) {
    json p;
    p["prefab"] = file;
    p["name"] = name;
    return p;
}

// A yaw of exactly 0 writes no rotation, so one already in the entry stays, while the position is
// always replaced.
json placed(json p, glm::vec3 position, float yaw) {
    p["position"] = vec(position);
    if (yaw != 0.0f) p["rotation"] = vec({0.0f, yaw, 0.0f});
    return p;
}

json include(const std::string& file) { return json{{"include", file}}; }

Obj band(const std::string& name, glm::vec2 a, glm::vec2 b, float width, const std::string& material,
         float y) {
    // The vec2 holds ground x and z, so its y component becomes the scene's z.
    const glm::vec2 d = b - a;
    const glm::vec2 mid = (a + b) * 0.5f;
    Obj o(name);
    o.pos({mid.x, y, mid.y}).rot({0.0f, yawOf(d), 0.0f}).scale({width, 0.04f, glm::length(d)});
    o.comp(renderer(material));
    return o;
}

Obj strip(const std::string& name, glm::vec2 a, glm::vec2 b, float width, const std::string& material,
          float y) {
    const glm::vec2 d = b - a;
    const glm::vec2 mid = (a + b) * 0.5f;
    Obj o(name);
    // The centre stays at the midpoint, so the added width is shared by both ends: 10 long and 2
    // wide gives a z scale of 12, 1 more at each end.
    o.pos({mid.x, y, mid.y}).rot({0.0f, yawOf(d), 0.0f}).scale({width, 0.04f, glm::length(d) + width});
    o.comp(renderer(material));
    return o;
}

}  // namespace levelgen
