#pragma once
// PNG screenshots of the GL back buffer (glReadPixels + stb_image_write). Internal to the
// back ends; needs a current GL context.

#include <string>

namespace eng {

/// Writes the `width` x `height` pixels of the frame drawn last to `file` as an RGB PNG,
/// top row first. Returns "" on success, else what went wrong.
std::string writeFramePng(const std::string& file, int width, int height);

}  // namespace eng
