#include "engine/backends/screenshot.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace eng {

Status writeFramePng(const std::string& file, int width, int height) {
    if (width <= 0 || height <= 0)
        return fail(fmt::format("cannot write '{}': the window has no pixels", file));
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
        return fail(fmt::format("cannot write '{}': reading the frame failed (GL error {:#x})", file, e));

    // GL's rows start at the bottom; a PNG's at the top.
    std::vector<unsigned char> swap(row);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = pixels.data() + static_cast<size_t>(top) * row;
        unsigned char* b = pixels.data() + static_cast<size_t>(bottom) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The PNG is made in memory and written here, so a failed write (a full disk, a folder
    // that is not there) is reported rather than lost in the encoder's own file handling.
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 3, pixels.data(), static_cast<int>(row)))
        return fail(fmt::format("cannot write '{}': encoding the PNG failed", file));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return fail(fmt::format("cannot write '{}': {}", file, std::strerror(errno)));
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) return fail(fmt::format("cannot write '{}': {}", file, std::strerror(errno)));
    return ok();
}

}  // namespace eng
