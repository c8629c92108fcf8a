#pragma once
// PNG pictures of every colour type and depth, through libpng.

#include "platform/image.h"

namespace gemrake {

bool LooksLikePng(std::span<const uint8_t> bytes);
ImageResult DecodePng(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide);

}  // namespace gemrake
