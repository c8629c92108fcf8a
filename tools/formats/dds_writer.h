#pragma once
// Writes DirectDraw Surface pictures (one mipmap level) in the layouts the game reads.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gemrake::formats {

enum class DdsFormat {
    kA8R8G8B8,  // 32-bit with alpha: exact
    kX8R8G8B8,  // 32-bit, alpha dropped
    kA8B8G8R8,  // 32-bit with red and blue swapped in memory
    kR8G8B8,    // 24-bit
    kR5G6B5,    // 16-bit, no alpha
    kA1R5G5B5,  // 16-bit, alpha is 0 below 128, else 255
    kX1R5G5B5,
    kA4R4G4B4,
    kDxt1,  // block compressed; alpha is 0 below 128, else 255
    kDxt3,
    kDxt5,
};

// How the data set ships a picture asked for as 32-bit: a large one (kLargePictureTexels
// and more) made of whole 4 x 4 blocks block-compressed, as DXT1 when every pixel is
// opaque and DXT5 otherwise, so it takes an eighth or a quarter of the room on disk and
// stays compressed on the graphics device; the rest 32-bit and exact.
inline constexpr int kLargePictureTexels = 256 * 256;
DdsFormat ShippedFormat(int width, int height, const uint32_t* argb);

// The file's bytes. Pixels are 0xAARRGGBB words, rows top to bottom.
std::vector<uint8_t> EncodeDds(int width, int height, const uint32_t* argb, DdsFormat format);

// Writes the file atomically (a crash leaves the old file or none). False, with the
// reason in `error` when given, when it cannot be written.
bool WriteDds(const std::filesystem::path& file, int width, int height, const uint32_t* argb,
              DdsFormat format, std::string* error = nullptr);

}  // namespace gemrake::formats
