#pragma once
// The data module in one include: the content folder, scene files, the asset library, and
// the hook-up of scene reading to the engine.

#include "engine/data/assets.h"
#include "engine/data/content.h"
#include "engine/data/data_asset.h"
#include "engine/data/scene_reader.h"

namespace eng {

class Engine;

/// Makes `engine` read scenes with `readScene` (files below the content folder).
void installSceneReader(Engine& engine);

}  // namespace eng
