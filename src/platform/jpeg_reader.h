#pragma once
// JPEG pictures (baseline and progressive, colour or grey), through libjpeg. Damaged
// or truncated data is refused rather than shown with grey filler.

#include "platform/image.h"

namespace gemrake {

bool LooksLikeJpeg(std::span<const uint8_t> bytes);
ImageResult DecodeJpeg(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide);

}  // namespace gemrake
