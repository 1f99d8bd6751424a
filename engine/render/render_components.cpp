#include "engine/core/registry.h"
#include "engine/data/assets.h"
#include "engine/render/material_loader.h"
#include "engine/render/model.h"
#include "engine/render/render.h"

namespace eng {

void registerRenderComponents() {
    auto& registry = ComponentRegistry::instance();
    registry.add<MeshRenderer>();
    registry.add<Camera>();
    registry.add<Light>();
    registry.add<ParticleSystem>();
    registry.add<RainShelter>();
    AssetLibrary::instance().registerType(Material::kTypeName, render_detail::loadMaterial);
    // Models are named by their path inside the content folder, extension included.
    AssetLibrary::instance().registerType(Model::kTypeName, loadModel, "", "");
}

}  // namespace eng
