#pragma once
// Writing pictures as PNG files (screenshots, contact sheets).

#include <cstdint>
#include <filesystem>

namespace gemrake {

// Pixels are 0xAARRGGBB words, rows top to bottom. The file is written completely or
// not at all. Returns false when it cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const uint32_t* argb,
              bool keepAlpha = true);

}  // namespace gemrake
