#include "engine/render/procedural_textures.h"

#include "engine/render/truck_decals.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace eng {

namespace {

constexpr int kSize = 128;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

/// Colour of a pattern at (u, v) in [0, 1): the painter of one pattern.
using Painter = std::function<glm::vec3(float u, float v, int x, int y)>;

/// Integer hash of a cell, 0..1: the same noise on every run and every machine.
float hashNoise(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

/// Smooth value noise on a grid of `cells` per side that wraps at the edge of the texture.
float tiledNoise(float u, float v, int cells) {
    const float fx = u * static_cast<float>(cells);
    const float fy = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = glm::smoothstep(0.0f, 1.0f, fx - static_cast<float>(x0));
    const float ty = glm::smoothstep(0.0f, 1.0f, fy - static_cast<float>(y0));
    auto at = [cells](int x, int y) {
        return hashNoise(((x % cells) + cells) % cells, ((y % cells) + cells) % cells);
    };
    const float top = glm::mix(at(x0, y0), at(x0 + 1, y0), tx);
    const float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return glm::mix(top, bottom, ty);
}

// Diagonal hazard stripes, yellow and near-black, four pairs across the tile.
glm::vec3 stripes(float u, float v, int, int) {
    const float band = std::fmod(u + v, 0.25f) / 0.25f;
    return band < 0.5f ? glm::vec3(0.95f, 0.78f, 0.10f) : glm::vec3(0.08f, 0.08f, 0.08f);
}

// Eight by eight black and white squares, as on a finish flag.
glm::vec3 checker(float, float, int x, int y) {
    const int cell = kSize / 8;
    return ((x / cell + y / cell) % 2 == 0) ? glm::vec3(0.95f) : glm::vec3(0.05f);
}

// Blue water with ripples: a few sine waves of whole periods across the tile, plus noise.
glm::vec3 water(float u, float v, int, int) {
    const float ripples = 0.5f + 0.25f * std::sin(kTau * (3.0f * u + 2.0f * v)) +
                          0.15f * std::sin(kTau * (5.0f * u - 3.0f * v)) + 0.10f * std::sin(kTau * 7.0f * v);
    const float shade = glm::clamp(0.7f * ripples + 0.3f * tiledNoise(u, v, 8), 0.0f, 1.0f);
    return glm::mix(glm::vec3(0.05f, 0.22f, 0.42f), glm::vec3(0.45f, 0.72f, 0.90f), shade * shade);
}

// Dark grey asphalt grain: fine noise over coarse patches.
glm::vec3 asphalt(float u, float v, int x, int y) {
    const float grain = hashNoise(x, y);
    const float patches = tiledNoise(u, v, 4);
    return glm::vec3(0.20f + 0.10f * patches + 0.08f * grain);
}

// White chevrons pointing along +u on dark grey, two rows of four: a conveyor belt or a
// direction sign, which shows clearly which way it scrolls.
glm::vec3 arrows(float u, float v, int, int) {
    const float cu = std::fmod(u * 4.0f, 1.0f);
    const float cv = std::fmod(v * 2.0f, 1.0f);
    const float across = std::abs(cv - 0.5f);   // 0 on the chevron's axis
    const float along = cu - (0.65f - across);  // the chevron's front leans back off-axis
    const bool onChevron = along < 0.0f && along > -0.22f && across < 0.38f;
    return onChevron ? glm::vec3(0.95f) : glm::vec3(0.15f, 0.15f, 0.17f);
}

struct Pattern {
    const char* name;
    Painter paint;
};

const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> all = {{"stripes", stripes},
                                             {"checker", checker},
                                             {"water", water},
                                             {"asphalt", asphalt},
                                             {"arrows", arrows}};
    return all;
}

std::uint8_t toByte(float c) {
    return static_cast<std::uint8_t>(std::lround(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

const std::uint8_t* TextureImage::pixel(int x, int y) const {
    const int px = ((x % width) + width) % width;
    const int py = ((y % height) + height) % height;
    return &rgba[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4];
}

std::optional<TextureImage> proceduralTexture(const std::string& name) {
    auto it =
        std::find_if(patterns().begin(), patterns().end(), [&](const Pattern& p) { return name == p.name; });
    Painter paint;
    if (it != patterns().end()) {
        paint = it->paint;
    } else if (glm::vec3 probe; paintTruckDecal(name, 0.0f, 0.0f, probe)) {
        paint = [name](float u, float v, int, int) {
            glm::vec3 c(0.0f);
            paintTruckDecal(name, u, v, c);
            return c;
        };
    } else {
        return std::nullopt;
    }
    TextureImage image;
    image.width = image.height = kSize;
    image.rgba.resize(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize;
            const float v = (static_cast<float>(y) + 0.5f) / kSize;
            const glm::vec3 c = paint(u, v, x, y);
            std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
            p[0] = toByte(c.r);
            p[1] = toByte(c.g);
            p[2] = toByte(c.b);
            p[3] = 255;
        }
    return image;
}

const std::vector<std::string>& proceduralTextureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Pattern& p : patterns()) out.emplace_back(p.name);
        out.insert(out.end(), truckDecalNames().begin(), truckDecalNames().end());
        return out;
    }();
    return names;
}

}  // namespace eng
