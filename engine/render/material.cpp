/*
 * Copies materials, guards their texture slots by property name and builds them from JSON files.
 * The loader starts from a default material and overwrites what the file gives, so a key left out
 * keeps its default. A value of the wrong type or length raises LoadError with the file's label in
 * front, and no material is returned.
 */
#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/content.h"
#include "engine/data/json_file.h"
#include "engine/render/material_loader.h"
#include "engine/render/render.h"

namespace eng {

std::shared_ptr<Material> Material::clone() const {
    // Colour and slots are copied into the new material, so setting them on the copy leaves this
    // one as it was. The suffix is added on each call, so a clone of a clone carries it twice.
    auto copy = std::make_shared<Material>();
    copy->color_ = color_;
    copy->textures_ = textures_;
    copy->setAssetName(assetName() + " (Instance)");
    return copy;
}

const Material::TextureSlot& Material::slot(const std::string& property) const {
    auto it = textures_.find(property);
    if (it == textures_.end())
        throw EngineError(fmt::format("material '{}' has no texture property '{}'", assetName(), property));
    return it->second;
}

void Material::setTextureOffset(const std::string& property, const glm::vec2& offset) {
    slot(property);  // raises for a property the material lacks
    // Indexing the map would quietly add a slot for an unknown name, so the check has to come
    // first.
    textures_[property].offset = offset;
}

std::vector<std::string> Material::textureProperties() const {
    std::vector<std::string> names;
    for (const auto& [name, slot] : textures_) names.push_back(name);
    return names;
}

namespace render_detail {

namespace {

template <size_t N>
glm::vec<N, float> readVector(const nlohmann::json& doc, const char* key, const glm::vec<N, float>& fallback,
                              const std::string& label) {
    // Only a missing key falls back; an explicit null is present, is no array and so raises below.
    if (!doc.contains(key)) return fallback;
    const nlohmann::json& v = doc.at(key);
    // The length must match exactly: a `color` of [1, 0, 0] is refused, as N is 4 there, rather
    // than filled up with an alpha.
    if (!v.is_array() || v.size() != N)
        throw LoadError(fmt::format("{}: `{}` must be a list of {} numbers", label, key, N));
    glm::vec<N, float> out{};
    for (size_t i = 0; i < N; ++i) {
        if (!v[i].is_number())
            throw LoadError(
                fmt::format("{}: `{}`[{}] is a {}, not a number", label, key, i, jsonTypeName(v[i])));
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
    if (doc.contains("textures")) {
        const nlohmann::json& textures = doc.at("textures");
        if (!textures.is_object())
            throw LoadError(label + ": `textures` must be an object of texture properties by name");
        for (const auto& [property, entry] : textures.items()) {
            // Stands in for the file label below, so a bad offset is reported with its property as
            // well as its file.
            const std::string where = fmt::format("{}: `textures`.{}", label, property);
            if (!entry.is_object()) throw LoadError(where + " must be an object with `texture` and `offset`");
            std::string texture;
            if (entry.contains("texture")) {
                if (!entry.at("texture").is_string()) throw LoadError(where + ": `texture` must be a string");
                texture = entry.at("texture").get<std::string>();
            }
            // Runs even when the entry names no texture, so an entry with just an offset still
            // defines its property. It must come before the offset, whose setter raises for a
            // property the material lacks.
            material->setTexture(property, texture);
            material->setTextureOffset(property, readVector<2>(entry, "offset", glm::vec2(0.0f), where));
        }
    }
    return material;
}

}  // namespace render_detail

}  // namespace eng
