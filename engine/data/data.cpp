/*
 * Passes readScene to the engine as its scene-reading callback.
 */
#include "engine/data/data.h"

#include "engine/core/engine.h"

namespace eng {

void installSceneReader(Engine& engine) { engine.setSceneReader(readScene); }

}  // namespace eng
