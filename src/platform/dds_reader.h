#pragma once
// DirectDraw Surface pictures: uncompressed layouts described by bit masks (32, 24, 16
// and 8 bits per pixel, with or without alpha, luminance) and the DXT1, DXT3 and DXT5
// block compressions. Only the top mipmap level is read.

#include "platform/image.h"

namespace gemrake {

bool LooksLikeDds(std::span<const uint8_t> bytes);
ImageResult DecodeDds(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide);

}  // namespace gemrake
