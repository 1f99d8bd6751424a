/*
 * Chooses the material and model shape a renderer draws with. The first call to material() clones
 * the shared material for this renderer, and renderedMaterial() then prefers that clone. The clone
 * counts only while the shared material is the one it was made from.
 */
#include "engine/core/log.h"
#include "engine/render/render.h"

namespace eng {

void MeshRenderer::setSharedMaterial(Material* material) {
    shared_ = Ref<Material>(material);
    // Setting the same material again also drops the instance, and with it the changes made to it.
    instance_.reset();
    instanceSource_ = nullptr;
}

Material& MeshRenderer::material() {
    Material* shared = shared_.get();
    // The scene loader writes `material` through reflection, bypassing the setter: an
    // instance made from an earlier shared material no longer applies.
    if (instance_ && instanceSource_ != shared) instance_.reset();
    if (!instance_) {
        if (!shared) throw NullReference("MeshRenderer on " + gameObject().path() + " has no material");
        instance_ = shared->clone();
        instanceSource_ = shared;
    }
    return *instance_;
}

const Material* MeshRenderer::renderedMaterial() const {
    Material* shared = shared_.get();
    // Being const, this passes over an outdated instance and leaves it for material() to replace.
    if (instance_ && instanceSource_ == shared) return instance_.get();
    return shared;
}

const ModelShape* MeshRenderer::modelShape() const {
    const Model* m = model_.get();
    return m ? m->shape(node_) : nullptr;
}

void MeshRenderer::Awake() {
    // A null shape can also mean no model is set, which is no cause for a warning, so the model is
    // checked first.
    if (model_.get() && !modelShape())
        logWarning("MeshRenderer on {}: model '{}' has no node '{}'; nothing is drawn", gameObject().path(),
                   model_->assetName(), node_);
}

void MeshRenderer::reflect(Fields& f) {
    f.field("mesh", mesh_);
    f.field("material", shared_);
    f.field("model", model_);
    f.field("node", node_);
    f.field("lampsLit", lampsLit_);
}

}  // namespace eng
