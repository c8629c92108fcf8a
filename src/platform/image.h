#pragma once
// Decoded pictures: what the picture readers (DDS, TGA, PNG, JPEG) give the texture
// loader. Every reader takes the file's bytes and returns either the picture as
// 0xAARRGGBB pixels or the reason it was refused; no reader reads past the bytes it
// was given, whatever they contain.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gemrake {

// Largest picture side accepted by default. Game pictures are far smaller; the cap keeps
// a damaged header from asking for gigabytes.
inline constexpr int kMaxImageSide = 8192;

// The layout the picture was stored in (for logs and tests; the pixels are always
// 32-bit ARGB).
enum class ImageFormat : uint8_t {
    Unknown,
    DdsA8R8G8B8,
    DdsX8R8G8B8,
    DdsA8B8G8R8,
    DdsX8B8G8R8,
    DdsR8G8B8,
    DdsR5G6B5,
    DdsA1R5G5B5,
    DdsX1R5G5B5,
    DdsA4R4G4B4,
    DdsX4R4G4B4,
    DdsOtherMasks,  // any other uncompressed layout described by bit masks
    DdsDxt1,
    DdsDxt3,
    DdsDxt5,
    Tga24,
    Tga32,
    Tga16,
    TgaGray8,
    Png,
    Jpeg,
    TgaColorMapped,  // 8- or 16-bit indices into a colour map, plain or run-length
};

// The block compressions a DDS picture may keep all the way to the device.
enum class DxtKind : uint8_t { Dxt1, Dxt3, Dxt5 };

// Bytes of one 4 x 4 block.
constexpr size_t DxtBlockBytes(DxtKind kind) {
    return kind == DxtKind::Dxt1 ? 8 : 16;
}

struct Image {
    int width = 0;
    int height = 0;
    ImageFormat format = ImageFormat::Unknown;
    std::vector<uint32_t> argb;  // rows top to bottom, width * height pixels

    uint32_t At(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

// A picture, or the reason it was refused.
struct ImageResult {
    std::optional<Image> image;
    std::string error;

    explicit operator bool() const { return image.has_value(); }
    static ImageResult Fail(std::string reason) { return {std::nullopt, std::move(reason)}; }
};

// Recognises the format by its contents (DDS, PNG and JPEG by their signatures; what is
// none of them is read as TGA, which has none) and decodes it.
ImageResult DecodeImage(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide);

}  // namespace gemrake
