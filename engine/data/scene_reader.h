#pragma once
// Reads scene files into complete, detached object trees for the engine to wake.
//
// A scene file (JSON; keys are the registered field names):
//   {"settings": {"ambient": [r,g,b,a], ...},            copied to Scene::settings
//    "objects": [OBJ, ...]}
// OBJ is one of
//   {"name": "Truck", "tag": "Player", "active": true,
//    "position": [x,y,z], "rotation": [pitch,yaw,roll] (degrees), "scale": [x,y,z],
//    "components": [{"type": "TypeName", "enabled": true, "<field>": value, ...}],
//    "children": [OBJ, ...]}
//   {"include": "levels/mode1/level_03.json"}    splices that file's "objects" list here
//   {"prefab": "prefabs/truck.json", "name"/"tag"/"active"/"position"/"rotation"/"scale": ...,
//    "fields": {"TypeName": {"<field>": value}},  overrides on the prefab root's components
//    "children": [OBJ, ...]}                       extra children after the prefab's own
// A prefab file is {"object": OBJ}; an include file is {"objects": [OBJ, ...]}. Include and
// prefab paths are relative to the content folder.
//
// Field values: true/false, integers, numbers (integers accepted), strings, [x,y], [x,y,z],
// [r,g,b,a], and arrays of those for array fields. References:
//   object field     a path: "/A/B" from the scene's roots; a relative path ("Body/Wheel",
//                    "." for the root itself) from the root of the prefab instance whose file
//                    holds the value, or from the scene's roots outside prefab files; null;
//                    or {"prefab": "prefabs/x.json"}, a template object from the asset library
//   component field  the path of an object; the field gets its first component of the
//                    field's type (or {"prefab": ...}: the template root's component)
//   asset field      an asset name, loaded through the asset library
// References are resolved after every object exists, so they may point forward. Children
// may share a name; a path picks the first.
//
// Any mistake fails the whole read with one message naming file, object path and field,
// e.g. "content/scenes/gameplay.json: /Canvas/PausePanel: component Button: field `target`:
// no object at path 'Canvas/Missing'". Nothing is half-built: the result is a complete scene
// or none.

#include "engine/core/scene.h"

#include <nlohmann/json.hpp>

#include <string>

namespace eng {

/// How deep objects, includes and prefabs may nest in one read, counted together and
/// across the templates that fields name. Each level is a few calls deep in the reader
/// (and the woken hierarchy is walked the same way), so deeper content is a load error
/// ("objects, includes and prefabs nested more than 256 levels deep") instead of running
/// out of stack. JSON values nest at most kMaxJsonDepth (1024) levels in any content file.
inline constexpr int kMaxSceneNesting = 256;

/// How many objects one read may make, counting those that includes and prefabs splice in.
/// The largest real scene (GamePlay, every level included) has about 3,500; a few files that
/// each include the next twice multiply past any memory, so the read stops with a load error
/// ("more than 200000 objects") as soon as the count passes this, long before memory runs out.
inline constexpr size_t kMaxSceneObjects = 200'000;

/// Reads the scene file `entry.path` (relative to the content folder, or absolute).
/// Matches `SceneReader`. Objects are created detached: no lifecycle runs until the engine
/// attaches the scene.
[[nodiscard]] SceneLoadResult readScene(const BuildEntry& entry);

/// Reads a scene document that is already parsed; `fileLabel` names it in messages.
/// Includes and prefabs still come from the content folder.
[[nodiscard]] SceneLoadResult readSceneJson(const nlohmann::json& document, const std::string& fileLabel);

}  // namespace eng
