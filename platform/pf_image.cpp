// Image decoding and PNG writing through stb_image and stb_image_write.
#include "platform/pf_image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>

namespace pf {

// Turns encoded image bytes into RGBA pixels, reads an image's size on its own, and writes packed
// 32-bit pixels out as PNG. stb_image takes its length as an int, so larger byte counts are
// refused before the cast. When decoding fails, the caller's image keeps what it held.
bool decodeImage(const void* bytes, size_t count, Image& out) {
    if (!bytes || count == 0 || count > static_cast<size_t>(INT_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(count), &w,
                                            &h, &channels, 4);
    if (!pixels) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

bool readImageSize(const void* bytes, size_t count, int& width, int& height) {
    if (!bytes || count == 0 || count > static_cast<size_t>(INT_MAX)) return false;
    int channels = 0;
    return stbi_info_from_memory(static_cast<const stbi_uc*>(bytes), static_cast<int>(count), &width, &height,
                                 &channels) != 0;
}

bool writePng(const std::string& path, int width, int height, const uint32_t* argb) {
    if (!argb || width <= 0 || height <= 0) return false;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The writer wants bytes in the order R, G, B, A, and taking them out by shifts gives that on
    // a machine of either byte order: 0x80FF4000 becomes FF, 40, 00, 80.
    for (size_t i = 0; i < rgba.size() / 4; ++i) {
        const uint32_t c = argb[i];
        rgba[i * 4] = static_cast<uint8_t>(c >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(c >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(c);
        rgba[i * 4 + 3] = static_cast<uint8_t>(c >> 24);
    }
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

} // namespace pf
