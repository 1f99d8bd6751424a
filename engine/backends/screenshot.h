#pragma once
// PNG screenshots of the GL back buffer (glReadPixels + stb_image_write). Internal to the
// back ends; needs a current GL context.

#include "engine/core/result.h"

#include <string>

namespace eng {

/// Writes the `width` x `height` pixels of the frame drawn last to `file` as an RGB PNG,
/// top row first; what went wrong on failure.
[[nodiscard]] Status writeFramePng(const std::string& file, int width, int height);

}  // namespace eng
