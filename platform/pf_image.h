// Image files: decoding PNG (and the other formats stb_image reads) and writing PNG.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pf {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // bytes R, G, B, A, top row first
};

// False for no bytes or bytes that are no image it can read.
bool decodeImage(const void* bytes, size_t count, Image& out);

// Reads the size from the image's header alone, without decoding it: false for bytes that do not
// begin an image it can read. The first 64 bytes of a PNG are enough.
bool readImageSize(const void* bytes, size_t count, int& width, int& height);

// Writes width x height 0xAARRGGBB pixels, top row first, as a PNG file.
bool writePng(const std::string& path, int width, int height, const uint32_t* argb);

} // namespace pf
