#pragma once
// Stands in for the start-up scene's service set-up: in its first frame it loads the scene
// with the next build index (the front end), as the start-up scene does once its services
// are up.

#include "engine/core/core.h"

class StartupLoader final : public eng::Component {
    ENG_COMPONENT(StartupLoader)
public:
    void Start() override {
        const eng::Scene* scene = eng::Engine::current().activeScene();
        eng::Engine::current().loadScene(scene ? scene->buildIndex + 1 : 1);
    }
};
