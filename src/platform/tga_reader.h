#pragma once
// Targa pictures: true colour (16, 24 and 32 bits) and 8-bit grey, stored plainly or
// run-length encoded, rows bottom-up or top-down, columns either way.

#include "platform/image.h"

namespace gemrake {

ImageResult DecodeTga(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide);

}  // namespace gemrake
