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

/// Grain in cells of 1/64 of the tile, 0..1. The cells are centred on the tile's edge, so the
/// last pixel and the first share one and the grain itself never makes a seam.
float cellGrain(float u, float v) {
    constexpr int cells = 64;
    auto cell = [](float t) { return static_cast<int>(std::floor(t * cells + 0.5f)) % cells; };
    return hashNoise(cell(u), cell(v));
}

/// Value noise summed over `octaves` doublings of `cells`, each half as strong: 0..1.
float fractalNoise(float u, float v, int cells, int octaves) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * tiledNoise(u, v, cells << i);
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// Meadow grass: dark and light greens in patches, dry yellow tufts and a fine blade grain.
glm::vec3 grass(float u, float v, int, int) {
    const glm::vec3 dark(0.20f, 0.40f, 0.13f), light(0.42f, 0.62f, 0.22f), dry(0.58f, 0.58f, 0.28f);
    glm::vec3 c = glm::mix(dark, light, fractalNoise(u, v, 4, 4));
    c = glm::mix(c, dry, 0.55f * glm::smoothstep(0.62f, 0.85f, tiledNoise(u + 0.37f, v, 3)));
    return c * (0.88f + 0.2f * cellGrain(u, v));
}

// Loose gravel: a grey-brown bed with light and dark stones.
glm::vec3 gravel(float u, float v, int, int) {
    glm::vec3 c = glm::vec3(0.50f, 0.47f, 0.42f) * (0.75f + 0.35f * fractalNoise(u, v, 8, 3));
    const float stone = cellGrain(u, v);
    if (stone > 0.82f) c = glm::mix(c, glm::vec3(0.74f, 0.71f, 0.66f), 0.45f);
    if (stone < 0.15f) c *= 0.78f;
    return c;
}

// Cast concrete slabs, two a tile each way: joints at the slab edges, faint stains.
glm::vec3 concrete(float u, float v, int, int) {
    glm::vec3 c = glm::vec3(0.64f, 0.63f, 0.60f) * (0.86f + 0.18f * fractalNoise(u, v, 4, 3));
    c *= 0.96f + 0.06f * cellGrain(u, v);
    const float ju = std::abs(std::fmod(u * 2.0f + 0.5f, 1.0f) - 0.5f);  // 0.5 on a joint
    const float jv = std::abs(std::fmod(v * 2.0f + 0.5f, 1.0f) - 0.5f);
    if (ju > 0.49f || jv > 0.49f) c *= 0.68f;
    return c;
}

// A two-lane road across its width: kerb stones at both sides, a white edge line inside each
// and a dashed centre line, two metres of paint and two of gap along a tile.
glm::vec3 road(float u, float v, int, int) {
    const float edge = std::min(v, 1.0f - v);
    if (edge < 0.035f) {
        const bool joint = std::fmod(u * 4.0f, 1.0f) < 0.04f;
        return glm::vec3(joint ? 0.45f : 0.72f) * (0.92f + 0.1f * cellGrain(u, v));
    }
    if (edge > 0.055f && edge < 0.07f) return glm::vec3(0.92f);
    if (std::abs(v - 0.5f) < 0.008f && std::abs(u - 0.5f) < 0.25f) return glm::vec3(0.92f);
    return glm::vec3(0.20f + 0.10f * tiledNoise(u, v, 4) + 0.08f * cellGrain(u, v));
}

// A lane painted on a hall's concrete floor: yellow lines along both sides, a white dashed
// middle.
glm::vec3 yardLane(float u, float v, int x, int y) {
    const float edge = std::min(v, 1.0f - v);
    if (edge > 0.03f && edge < 0.055f) return glm::vec3(0.92f, 0.76f, 0.12f);
    if (std::abs(v - 0.5f) < 0.008f && std::abs(u - 0.5f) < 0.25f) return glm::vec3(0.9f);
    return concrete(u, v, x, y) * 0.8f;
}

/// Where the lines of a right-angled corner lie on its square, in the square's (u, v) from the
/// inner corner (0, 0) to the outer one (1, 1): `outer` is the distance in from the two
/// outer edges, `inner` from the two inner ones (an edge line round the inner corner, where
/// the roads' inner sides meet), `middle` the distance from the quarter circle the middle line
/// turns on, and `dash` whether the middle line is painted there (two dashes round it).
struct CornerLines {
    float outer, inner, middle;
    bool dash;
};

CornerLines cornerLines(float u, float v) {
    const float angle = std::atan2(v, u) / (0.25f * kTau);  // 0..1 round the turn
    return {std::min(1.0f - u, 1.0f - v), std::max(u, v), std::abs(std::hypot(u, v) - 0.5f),
            std::fmod(angle * 2.0f, 1.0f) > 0.25f && std::fmod(angle * 2.0f, 1.0f) < 0.75f};
}

// The square where a road turns through a right angle, over its whole face: the kerb and the
// edge line of the road's outer side round two edges, the inner edge line round the inner
// corner, the dashed middle line on a quarter circle between them, so the straight pieces
// that stop at its edges run on into it.
glm::vec3 roadCorner(float u, float v, int, int) {
    const CornerLines l = cornerLines(u, v);
    // The kerb's lip, where it meets the road, catches the light.
    const float kerb = std::min(l.outer, l.inner);
    if (kerb < 0.035f)
        return kerb < 0.031f ? glm::vec3(0.72f) * (0.92f + 0.1f * cellGrain(u, v)) : glm::vec3(0.86f);
    if ((l.outer > 0.055f && l.outer < 0.07f) || (l.inner > 0.055f && l.inner < 0.07f))
        return glm::vec3(0.92f);
    if (l.middle < 0.008f && l.dash) return glm::vec3(0.92f);
    return glm::vec3(0.20f + 0.10f * tiledNoise(u, v, 4) + 0.08f * cellGrain(u, v));
}

// The square where a hall's lane turns through a right angle: its yellow side lines round the
// outer edges and the inner corner, the white dashed middle on a quarter circle.
glm::vec3 yardLaneCorner(float u, float v, int x, int y) {
    const CornerLines l = cornerLines(u, v);
    if ((l.outer > 0.03f && l.outer < 0.055f) || (l.inner > 0.03f && l.inner < 0.055f))
        return glm::vec3(0.92f, 0.76f, 0.12f);
    if (l.middle < 0.008f && l.dash) return glm::vec3(0.9f);
    return concrete(u, v, x, y) * 0.8f;
}

// A parking bay over its whole face: a yellow frame on dark asphalt, hatched at both ends.
glm::vec3 bay(float u, float v, int x, int y) {
    const float frame = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
    const glm::vec3 yellow(0.95f, 0.80f, 0.12f);
    if (frame < 0.045f) return yellow;
    if ((u < 0.14f || u > 0.86f) && std::fmod(u + v + 1.0f, 0.1f) < 0.035f) return yellow;
    return asphalt(u, v, x, y) * 0.9f;
}

// Cloud density, light where clouds are thick, for a sky that keeps the densest part as
// cloud (more of it in a storm) and samples only the red channel.
glm::vec3 clouds(float u, float v, int, int) {
    const float n = fractalNoise(u, v, 4, 5);
    return glm::vec3(glm::clamp((n - 0.3f) / 0.4f, 0.0f, 1.0f));
}

// Corrugated metal sheeting for a hall's roof and walls: ribs along u, faint weathering.
glm::vec3 metalSheet(float u, float v, int x, int y) {
    const float rib = 0.5f + 0.5f * std::sin(kTau * 16.0f * v);
    glm::vec3 c = glm::vec3(0.60f, 0.63f, 0.66f) * (0.8f + 0.2f * rib);
    c *= 0.9f + 0.14f * fractalNoise(u, v, 4, 2) + 0.03f * hashNoise(x, y);
    return c;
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
    TextureFit fit = TextureFit::Metres;
    int size = kSize;  // pixels a side; fine lines across a wide road need more
};

const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> all = {
        {"stripes", stripes},
        {"checker", checker},
        {"water", water},
        {"asphalt", asphalt},
        {"arrows", arrows},
        {"grass", grass},
        {"gravel", gravel},
        {"concrete", concrete},
        {"road", road, TextureFit::AcrossWidth, 2 * kSize},
        {"yard_lane", yardLane, TextureFit::AcrossWidth, 2 * kSize},
        {"road_corner", roadCorner, TextureFit::WholeFace, 2 * kSize},
        {"yard_lane_corner", yardLaneCorner, TextureFit::WholeFace, 2 * kSize},
        {"bay", bay, TextureFit::WholeFace, 2 * kSize},
        {"clouds", clouds},
        {"metal_sheet", metalSheet}};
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
    const int size = it != patterns().end() ? it->size : kSize;
    image.width = image.height = size;
    image.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            const glm::vec3 c = paint(u, v, x, y);
            std::uint8_t* p =
                &image
                     .rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            p[0] = toByte(c.r);
            p[1] = toByte(c.g);
            p[2] = toByte(c.b);
            p[3] = 255;
        }
    return image;
}

TextureFit textureFitFor(const std::string& name) {
    auto it =
        std::find_if(patterns().begin(), patterns().end(), [&](const Pattern& p) { return name == p.name; });
    return it == patterns().end() ? TextureFit::Metres : it->fit;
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
