#pragma once
// The smaller levels of a texture, averaged on the CPU. A renderer uploads them itself
// rather than asking the driver to generate them: a software driver generates them by
// drawing into the texture, and from then on keeps treating it as a render target, so every
// later bind of it for sampling waits until all the drawing queued so far is done.

#include "engine/render/procedural_textures.h"

#include <vector>

namespace eng {

/// Every level below `base`, each half the size of the one before (at least 1x1), down to
/// 1x1. A pixel is the average of the 2x2 pixels it covers, wrapping at the edges as the
/// texture repeats. Empty when `base` is 1x1 or has no pixels.
std::vector<TextureImage> mipmapLevels(const TextureImage& base);

}  // namespace eng
