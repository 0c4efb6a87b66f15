// Screenshots and test captures: the frame read back from the GPU, written as a PNG.

#include <cstddef>

#include "platform/gl/gl_renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace gl {

bool write_png(const std::string& path, const std::vector<std::uint8_t>& rgba, glm::ivec2 size,
               std::string& error) {
    if (size.x <= 0 || size.y <= 0 ||
        rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
        error = "cannot write " + path + ": the pixels do not make a " + std::to_string(size.x) + " x " +
                std::to_string(size.y) + " RGBA image";
        return false;
    }
    if (stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) == 0) {
        error = "cannot write " + path + ": the file could not be created or filled";
        return false;
    }
    return true;
}

}  // namespace gl
