#pragma once
// Writes Targa pictures: 32-bit (with alpha) or 24-bit true colour, plain or run-length.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gemrake::formats {

struct TgaOptions {
    bool rle = false;
    int bitsPerPixel = 32;  // 32 keeps alpha; 24 drops it
    bool topDown = false;   // rows stored top first (otherwise the usual bottom first)
};

// The file's bytes. Pixels are 0xAARRGGBB words, rows top to bottom.
std::vector<uint8_t> EncodeTga(int width, int height, const uint32_t* argb,
                               const TgaOptions& options = {});

// Writes a 32-bit picture atomically. False, with the reason in `error` when given,
// when it cannot be written.
bool WriteTga(const std::filesystem::path& file, int width, int height, const uint32_t* argb,
              bool rle, std::string* error = nullptr);
bool WriteTga(const std::filesystem::path& file, int width, int height, const uint32_t* argb,
              const TgaOptions& options, std::string* error = nullptr);

}  // namespace gemrake::formats
