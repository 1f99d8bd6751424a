#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/content.h"
#include "engine/data/json_file.h"
#include "engine/render/material_loader.h"
#include "engine/render/render.h"

namespace eng {

std::shared_ptr<Material> Material::clone() const {
    auto copy = std::make_shared<Material>();
    copy->color_ = color_;
    copy->texture_ = texture_;
    copy->textureOffset_ = textureOffset_;
    copy->setAssetName(assetName() + " (Instance)");
    return copy;
}

namespace render_detail {

namespace {

template <size_t N>
glm::vec<N, float> readVector(const nlohmann::json& doc, const char* key, const glm::vec<N, float>& fallback,
                              const std::string& label) {
    if (!doc.contains(key)) return fallback;
    const nlohmann::json& v = doc.at(key);
    if (!v.is_array() || v.size() != N)
        throw LoadError(fmt::format("{}: `{}` must be a list of {} numbers", label, key, N));
    glm::vec<N, float> out{};
    for (size_t i = 0; i < N; ++i) {
        if (!v[i].is_number())
            throw LoadError(fmt::format("{}: `{}`[{}] is a {}, not a number", label, key, i, jsonTypeName(v[i])));
        out[static_cast<int>(i)] = v[i].get<float>();
    }
    return out;
}

}  // namespace

std::shared_ptr<Asset> loadMaterial(const std::string& name, const std::filesystem::path& file) {
    const std::string label = ContentRoot::label(file);
    const nlohmann::json doc = readJsonFile(file, label);
    if (!doc.is_object()) throw LoadError(label + ": a material file holds one JSON object");
    auto material = std::make_shared<Material>();
    material->setAssetName(name);
    material->setColor(readVector<4>(doc, "color", material->color(), label));
    material->setTextureOffset(readVector<2>(doc, "textureOffset", material->textureOffset(), label));
    if (doc.contains("texture")) {
        if (!doc.at("texture").is_string()) throw LoadError(label + ": `texture` must be a string");
        material->setTexture(doc.at("texture").get<std::string>());
    }
    return material;
}

}  // namespace render_detail

}  // namespace eng
