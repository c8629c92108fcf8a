/*
 * Writes single-level DDS pictures from 0xAARRGGBB pixels. ShippedFormat picks a format from size
 * and alpha. EncodeDds writes the magic and the 124-byte header, describing pixels either by a
 * four-character code or by LayoutOf's bit masks. It then either reorders the pixels to RGBA and
 * block-compresses them with squish, or narrows each pixel through Pack into little-endian words.
 * WriteDds checks the size before encoding and writing through WriteBytes.
 */
#include "formats/dds_writer.h"

#include <squish.h>

#include "formats/write_helpers.h"

namespace gemrake::formats {
namespace {

// Bit count and channel masks, written into the pixel format and used by Pack; a zero mask means
// the channel is absent.
struct Layout {
    uint32_t bits, r, g, b, a;
};

Layout LayoutOf(DdsFormat format) {
    switch (format) {
        case DdsFormat::kA8R8G8B8:
            return {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
        case DdsFormat::kX8R8G8B8:
            return {32, 0xFF0000, 0xFF00, 0xFF, 0};
        case DdsFormat::kA8B8G8R8:
            return {32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000};
        case DdsFormat::kR8G8B8:
            return {24, 0xFF0000, 0xFF00, 0xFF, 0};
        case DdsFormat::kR5G6B5:
            return {16, 0xF800, 0x07E0, 0x001F, 0};
        case DdsFormat::kA1R5G5B5:
            return {16, 0x7C00, 0x03E0, 0x001F, 0x8000};
        case DdsFormat::kX1R5G5B5:
            return {16, 0x7C00, 0x03E0, 0x001F, 0};
        case DdsFormat::kA4R4G4B4:
            return {16, 0x0F00, 0x00F0, 0x000F, 0xF000};
        // Block-compressed formats land here; their size comes from squish, so these zeros are
        // never used as a pixel size.
        default:
            return {0, 0, 0, 0, 0};
    }
}

// Narrows an 8-bit channel into the mask's bits, rounding to the nearest level.
uint32_t Pack(uint32_t value, uint32_t mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = __builtin_ctz(mask);
    uint32_t max = mask >> shift;
    // For 200 into 0xF800: shift 11, max 31, (200 * 31 + 127) / 255 = 24, stored as 24 << 11.
    return ((value * max + 127) / 255) << shift;
}

}  // namespace

DdsFormat ShippedFormat(int width, int height, const uint32_t* argb) {
    // The area uses int arithmetic; pictures below the threshold, or not made of whole 4 x 4
    // blocks, stay exact 32-bit.
    if (width * height < kLargePictureTexels || width % 4 != 0 || height % 4 != 0) {
        return DdsFormat::kA8R8G8B8;
    }
    size_t pixels = size_t(width) * size_t(height);
    for (size_t i = 0; i < pixels; ++i) {
        // A single pixel with alpha below 0xFF is enough to need DXT5.
        if (argb[i] >> 24 != 0xFF) {
            return DdsFormat::kDxt5;
        }
    }
    return DdsFormat::kDxt1;
}

std::vector<uint8_t> EncodeDds(int width, int height, const uint32_t* argb, DdsFormat format) {
    bool compressed =
        format == DdsFormat::kDxt1 || format == DdsFormat::kDxt3 || format == DdsFormat::kDxt5;
    int squishFlags = format == DdsFormat::kDxt1   ? squish::kDxt1
                      : format == DdsFormat::kDxt3 ? squish::kDxt3
                                                   : squish::kDxt5;
    Layout layout = LayoutOf(format);
    size_t pixels = size_t(width) * size_t(height);
    // For 256 x 256, DXT1 takes 8 bytes per 4 x 4 block, 64 * 64 * 8 = 32768, while R5G6B5 takes 2
    // bytes per pixel, 131072.
    size_t dataSize = compressed
                          ? size_t(squish::GetStorageRequirements(width, height, squishFlags))
                          : pixels * (layout.bits / 8);

    ByteWriter out;
    out.Bytes("DDS ", 4);
    out.U32(124);
    out.U32(0x1 | 0x2 | 0x4 | 0x1000 |
            (compressed ? 0x80000 : 0x8));  // caps, height, width, format, pitch/size
    out.U32(uint32_t(height));
    out.U32(uint32_t(width));
    // Matches the flag above: the whole compressed size, or one row's bytes; width 100 in R8G8B8
    // gives 300.
    out.U32(compressed ? uint32_t(dataSize) : uint32_t(width) * (layout.bits / 8));
    out.U32(0);  // depth
    out.U32(0);  // mipmap count
    // Reserved words that keep the pixel format at its fixed offset.
    for (int i = 0; i < 11; ++i) {
        out.U32(0);
    }
    out.U32(32);  // pixel format size
    if (compressed) {
        // Flag 0x4 says a four-character code follows; the five zero words pad the pixel format to
        // its 32 bytes.
        out.U32(0x4);
        out.Bytes(format == DdsFormat::kDxt1   ? "DXT1"
                  : format == DdsFormat::kDxt3 ? "DXT3"
                                               : "DXT5",
                  4);
        for (int i = 0; i < 5; ++i) {
            out.U32(0);
        }
    } else {
        // 0x40 marks mask-described colour, and 0x1 is added only when the layout has an alpha
        // mask.
        out.U32(0x40 | (layout.a ? 0x1 : 0));
        out.U32(0);
        out.U32(layout.bits);
        out.U32(layout.r);
        out.U32(layout.g);
        out.U32(layout.b);
        out.U32(layout.a);
    }
    out.U32(0x1000);  // caps: texture
    // The caps words and the last reserved word complete the 124-byte header.
    for (int i = 0; i < 4; ++i) {
        out.U32(0);
    }

    if (compressed) {
        // squish reads bytes in R, G, B, A order, so each word is split into that order.
        std::vector<uint8_t> rgba(pixels * 4);
        for (size_t i = 0; i < pixels; ++i) {
            uint32_t p = argb[i];
            rgba[i * 4 + 0] = uint8_t(p >> 16);
            rgba[i * 4 + 1] = uint8_t(p >> 8);
            rgba[i * 4 + 2] = uint8_t(p);
            rgba[i * 4 + 3] = uint8_t(p >> 24);
        }
        std::vector<uint8_t> blocks(dataSize);
        squish::CompressImage(rgba.data(), width, height, blocks.data(), squishFlags);
        out.Bytes(blocks.data(), blocks.size());
    } else {
        for (size_t i = 0; i < pixels; ++i) {
            uint32_t p = argb[i];
            uint32_t v = Pack((p >> 16) & 0xFF, layout.r) | Pack((p >> 8) & 0xFF, layout.g) |
                         Pack(p & 0xFF, layout.b) | Pack(p >> 24, layout.a);
            // Low byte first, so R8G8B8 stores blue, green, red.
            for (uint32_t k = 0; k < layout.bits / 8; ++k) {
                out.U8(uint8_t(v >> (8 * k)));
            }
        }
    }
    return out.Take();
}

bool WriteDds(const std::filesystem::path& file, int width, int height, const uint32_t* argb,
              DdsFormat format, std::string* error) {
    // Sizes outside 1 to 65535 are refused before any encoding.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
        if (error) {
            *error = "bad picture size";
        }
        return false;
    }
    return WriteBytes(file, EncodeDds(width, height, argb, format), error);
}

}  // namespace gemrake::formats
