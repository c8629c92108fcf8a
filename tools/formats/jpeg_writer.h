#pragma once
// Encodes JPEG pictures (alpha is dropped), for tests and data that want them.

#include <cstdint>
#include <vector>

namespace gemrake::formats {

// The file's bytes; empty when libjpeg refuses. Pixels are 0xAARRGGBB words, rows top
// to bottom.
std::vector<uint8_t> EncodeJpeg(int width, int height, const uint32_t* argb, int quality = 90,
                                bool progressive = false, bool grey = false);

}  // namespace gemrake::formats
