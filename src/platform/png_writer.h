#pragma once
// Writing pictures as PNG files (screenshots, contact sheets, generated data).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace gemrake {

// The PNG file's bytes; empty when the picture cannot be encoded. Pixels are 0xAARRGGBB
// words, rows top to bottom.
std::vector<uint8_t> EncodePng(int width, int height, const uint32_t* argb, bool keepAlpha = true);

// The same written to a file, completely or not at all. Returns false when it cannot be
// written.
bool WritePng(const std::filesystem::path& file, int width, int height, const uint32_t* argb,
              bool keepAlpha = true);

}  // namespace gemrake
