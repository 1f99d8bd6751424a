#include "engine/backends/gl_renderer.h"

namespace eng {

void GlRenderer::addModelEntries(const SceneView& view, size_t index, std::vector<DrawEntry>& out,
                                 bool shadow) {
    // The shape keeps the sizes of its model in metres; the object's transform places and
    // stretches it, as it does a primitive.
    const DrawItem& item = view.items[index];
    const std::vector<ModelMaterial>& materials = item.shape->materials;
    const auto level = static_cast<size_t>(detailFor(view, item));
    const GlModelMeshes::Shape& uploaded = models_.shape(*item.shape);
    if (shadow) {
        // Depth alone: the model's parts joined, one batch for every object of that model.
        const GlMesh& whole = uploaded.whole.level(level);
        if (whole.count > 0) out.push_back({index, &whole, 0, item.color, glm::vec2(0.0f)});
        return;
    }
    // Lamps switched off draw through the vertex arrays that leave their light out.
    if (const GlMesh& tinted = uploaded.tinted.level(level, item.lampsLit); tinted.count > 0)
        out.push_back({index, &tinted, 0, glm::vec4(1, 1, 1, item.color.a), glm::vec2(0.0f)});
    for (const GlModelMeshes::Part& part : uploaded.parts) {
        const GlMesh& mesh = part.level(level, item.lampsLit);
        if (mesh.count == 0) continue;
        // The paint takes the item's own colour and texture, so one model shows each livery.
        const ModelMaterial& material = materials[part.material];
        const bool paint = material.name == kPaintMaterial;
        const std::string& texture = paint ? item.texture : material.texture;
        out.push_back({index, &mesh, texture.empty() ? 0 : textureFor(texture),
                       paint ? item.color : material.baseColor * glm::vec4(1, 1, 1, item.color.a),
                       paint ? item.textureOffset : glm::vec2(0.0f)});
    }
}

}  // namespace eng
