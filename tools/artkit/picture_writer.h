#pragma once
// Writing generated pictures in the formats the game reads.

#include <filesystem>
#include <string>

#include "artkit/image.h"

namespace gemrake::art {

enum class PictureFormat {
    DdsArgb,  // DirectDraw Surface, uncompressed A8R8G8B8
    DdsShipped,  // A8R8G8B8, or block-compressed when large (formats::ShippedFormat)
    DdsDxt1,  // DXT1 (1-bit alpha): opaque or cut-out pictures
    DdsDxt5,  // DXT5 (interpolated alpha): larger pictures with smooth edges
    Tga,      // Targa, 32-bit, uncompressed
    TgaRle,   // Targa, 32-bit, run-length encoded
    Png,      // for looking at (contact sheets); the game's own files are .dds / .tga
    Jpeg,     // opaque painted pictures (the comic pages), quality 90
};

// Encodes and writes the picture, creating folders; a file that already holds the same
// bytes is left alone. Returns an empty string or what went wrong.
std::string WritePicture(const std::filesystem::path& file, const Image& image,
                         PictureFormat format);

}  // namespace gemrake::art
