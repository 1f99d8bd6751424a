#pragma once
// Textures the engine paints itself, by name, so materials can show a surface (and a
// scrolling offset) without image files: "stripes", "checker", "water", "asphalt",
// "arrows". Every pattern tiles seamlessly in both directions, so an offset that scrolls
// it never shows a seam. A renderer uploads the pixels once per name; a material refers
// to a pattern by naming it as its texture.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// Pixels in rows from the top, four bytes (red, green, blue, alpha) each.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// Bytes of the pixel at column x, row y (both wrap around).
    const std::uint8_t* pixel(int x, int y) const;
};

/// The pattern named `name`, painted anew, or nothing for a name that is not one.
std::optional<TextureImage> proceduralTexture(const std::string& name);
/// Every pattern's name, in the order listed above, then the truck decals (truck_decals.h).
const std::vector<std::string>& proceduralTextureNames();

}  // namespace eng
