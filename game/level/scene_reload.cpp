/*
 * Reloads whichever scene is active; a negative build index marks one that has to be loaded by
 * path.
 */
#include "game/level/scene_reload.h"

#include "engine/core/engine.h"

void reloadActiveScene() {
    eng::Engine& engine = eng::Engine::current();
    const eng::Scene& scene = eng::require(engine.activeScene(), "the active scene");
    if (scene.buildIndex >= 0)
        engine.loadScene(scene.buildIndex);
    else
        engine.loadScene(scene.path);
}
