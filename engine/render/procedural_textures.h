#pragma once
// Textures the engine paints itself, by name, so materials can show a surface (and a
// scrolling offset) without image files: "stripes", "checker", "water", "asphalt",
// "arrows", "grass", "gravel", "concrete", "road", "yard_lane", "road_corner",
// "yard_lane_corner", "bay", "clouds", "metal_sheet".
// Every pattern tiles seamlessly in both directions, so an offset that scrolls it never shows
// a seam. A renderer uploads the pixels once per name; a material refers to a pattern by
// naming it as its texture.
//
// Most patterns repeat every few metres of a surface. A painted road or bay instead lies
// across the whole width of its face (its lines sit at the road's edges however wide it is),
// or over the whole face: its TextureFit says which.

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

/// How a pattern lies on a face: repeated in metres along both axes, fitted once across the
/// face's width (its v axis) and repeated in metres along it, or fitted once over the face.
enum class TextureFit { Metres, AcrossWidth, WholeFace };

/// The fit of the pattern named `name`; Metres for a name that is not one.
TextureFit textureFitFor(const std::string& name);

/// The pattern named `name`, painted anew, or nothing for a name that is not one.
std::optional<TextureImage> proceduralTexture(const std::string& name);
/// Every pattern's name, in the order listed above, then the truck decals (truck_decals.h).
const std::vector<std::string>& proceduralTextureNames();

}  // namespace eng
