/*
 * Builds a texture's chain of smaller levels by repeatedly averaging blocks of 2x2 pixels, each
 * level made from the one before. A 5x3 base gives 2x1 and then 1x1; the base itself is not in the
 * result.
 */
#include "engine/render/texture_mipmaps.h"

#include <algorithm>
#include <cstddef>

namespace eng {

namespace {

TextureImage halved(const TextureImage& from) {
    TextureImage to;
    to.width = std::max(1, from.width / 2);
    to.height = std::max(1, from.height / 2);
    to.rgba.resize(static_cast<size_t>(to.width) * static_cast<size_t>(to.height) * 4);
    // A side already 1 pixel wide is not halved: both samples on it are the same pixel.
    const int dx = from.width > 1 ? 1 : 0;
    // With a side above 1, `sx + 1` and `sy + 1` stay inside the source, since the target side is
    // half of it rounded down.
    const int dy = from.height > 1 ? 1 : 0;
    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x) {
            const int sx = x * 2, sy = y * 2;
            const std::uint8_t* a = from.pixel(sx, sy);
            const std::uint8_t* b = from.pixel(sx + dx, sy);
            const std::uint8_t* c = from.pixel(sx, sy + dy);
            const std::uint8_t* d = from.pixel(sx + dx, sy + dy);
            std::uint8_t* out =
                &to.rgba[(static_cast<size_t>(y) * static_cast<size_t>(to.width) + static_cast<size_t>(x)) *
                         4];
            // Adding 2 rounds to nearest: 1, 2, 2, 2 gives 9 / 4 = 2, and four times 255 still
            // gives 255.
            for (int k = 0; k < 4; ++k)
                out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    return to;
}

}  // namespace

std::vector<TextureImage> mipmapLevels(const TextureImage& base) {
    std::vector<TextureImage> levels;
    if (base.width <= 0 || base.height <= 0 || base.rgba.empty()) return levels;
    const TextureImage* last = &base;
    while (last->width > 1 || last->height > 1) {
        levels.push_back(halved(*last));
        // Taken anew after each push, because growing the vector may move the levels and leave the
        // old pointer dangling.
        last = &levels.back();
    }
    return levels;
}

}  // namespace eng
