#include "engine/backends/gl_renderer.h"

#include <glm/gtc/type_ptr.hpp>

namespace eng {

void GlRenderer::drawModel(const SceneView& view, const DrawItem& item, unsigned localLights,
                           MeshDetail detail) {
    // The shape keeps the sizes of its model in metres; the object's scale stretches them.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const glm::vec3 scale(glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                          glm::length(glm::vec3(item.model[2])));
    const std::vector<ModelMaterial>& materials = item.shape->materials;
    const auto level = static_cast<size_t>(detail);
    for (const GlModelMeshes::Part& part : models_.parts(*item.shape)) {
        if (part.count[level] == 0) continue;
        const ModelMaterial& material = materials[part.material];
        const bool paint = material.name == kPaintMaterial;
        const glm::vec4 color = paint ? item.color : material.baseColor * glm::vec4(1, 1, 1, item.color.a);
        const std::string& texture = paint ? item.texture : material.texture;
        const GLuint tex = texture.empty() ? 0 : textureFor(texture);
        const LitProgram* lit = useProgram(view, tex != 0, localLights);
        if (!lit) return;
        const LitProgram& p = *lit;
        glUniformMatrix4fv(p.uModel, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(p.uNormal, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform4fv(p.uColor, 1, glm::value_ptr(color));
        if (tex) {
            const glm::vec2 offset = paint ? item.textureOffset : glm::vec2(0.0f);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, tex);
            glUniform1i(p.uTexture, 0);
            glUniform2fv(p.uTextureOffset, 1, glm::value_ptr(offset));
            glUniform3fv(p.uScale, 1, glm::value_ptr(scale));
        }
        glBindVertexArray(part.vao);
        glDrawElements(GL_TRIANGLES, part.count[level], GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(part.offset[level]));
        ++drawCalls_;
        triangles_ += part.count[level] / 3;
    }
}

}  // namespace eng
