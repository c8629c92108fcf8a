/*
 * Decodes a Targa file into an Image of 0xAARRGGBB pixels. It checks the 18-byte header, reads any
 * colour map into ARGB entries, and unpacks the pixel data, plain or run-length, into a row-major
 * stream in file order. It then reorders rows and columns so the result runs top-down and left to
 * right. Each failure returns ImageResult::Fail with a message naming the cause. Lengths are
 * checked against the remaining bytes before every read and before the pixel buffer is allocated.
 */
#include "platform/tga_reader.h"

#include <algorithm>

namespace gemrake {
namespace {

constexpr size_t kHeaderSize = 18;

enum TgaType : uint8_t {
    kColorMapped = 1,
    kTrueColor = 2,
    kGray = 3,
    kRleColorMapped = 9,
    kRleTrueColor = 10,
    kRleGray = 11,
};

// Little-endian 16-bit read, the byte order of every TGA header field.
uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Converts one stored pixel, whose colour bytes run blue first, to 0xAARRGGBB.
uint32_t ToArgb(const uint8_t* p, int bytesPerPixel, bool gray) {
    switch (bytesPerPixel) {
        case 1:
            // One byte is a grey level copied into red, green and blue, so 0x40 becomes
            // 0xFF404040.
            return 0xFF000000u | uint32_t(p[0]) * 0x010101u;
        case 2: {
            if (gray) {  // grey with alpha
                return uint32_t(p[1]) << 24 | uint32_t(p[0]) * 0x010101u;
            }
            // A1R5G5B5: the attribute bit is the alpha.
            uint16_t v = Le16(p);
            // Widens a 5-bit channel to 8 bits by repeating its top bits in the low ones: 31 gives
            // 255 and 16 gives 132.
            auto widen = [](uint32_t c) { return (c << 3) | (c >> 2); };
            uint32_t a = (v & 0x8000) ? 0xFFu : 0u;
            return a << 24 | widen((v >> 10) & 31) << 16 | widen((v >> 5) & 31) << 8 |
                   widen(v & 31);
        }
        case 3:
            // Three bytes are blue, green, red; the alpha is set opaque.
            return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        default:
            return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
}

}  // namespace

ImageResult DecodeTga(std::span<const uint8_t> bytes, int maxSide) {
    if (bytes.size() < kHeaderSize) {
        return ImageResult::Fail("TGA: header truncated (" + std::to_string(bytes.size()) +
                                 " of 18 bytes)");
    }
    const uint8_t* h = bytes.data();
    uint8_t idLength = h[0];
    uint8_t colorMapType = h[1];
    uint8_t type = h[2];
    // Offset 3 holds the first map entry, 5 the entry count, 7 the entry size, 12 and 14 the
    // picture size, 16 the bits per pixel and 17 the descriptor.
    uint16_t mapLength = Le16(h + 5);
    uint8_t mapEntryBits = h[7];
    int width = Le16(h + 12);
    int height = Le16(h + 14);
    int bits = h[16];
    uint8_t descriptor = h[17];

    bool rle = type == kRleTrueColor || type == kRleGray || type == kRleColorMapped;
    bool gray = type == kGray || type == kRleGray;
    bool mapped = type == kColorMapped || type == kRleColorMapped;
    if (type != kTrueColor && type != kRleTrueColor && !gray && !mapped) {
        return ImageResult::Fail("TGA: unknown picture type " + std::to_string(type));
    }
    // Type 0 means no colour map and 1 means one is present; the colour-mapped types require 1.
    if (colorMapType > 1 || (mapped && colorMapType != 1)) {
        return ImageResult::Fail("TGA: bad colour map type " + std::to_string(colorMapType));
    }
    bool bitsOk = mapped ? (bits == 8 || bits == 16)
                  : gray ? (bits == 8 || bits == 16)
                         : (bits == 15 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) {
        return ImageResult::Fail("TGA: unsupported " + std::to_string(bits) + " bits per pixel");
    }
    if (mapped && mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 &&
        mapEntryBits != 32) {
        return ImageResult::Fail("TGA: unsupported colour map entries of " +
                                 std::to_string(mapEntryBits) + " bits");
    }
    if (width == 0 || height == 0 || width > maxSide || height > maxSide) {
        return ImageResult::Fail("TGA: unsupported size " + std::to_string(width) + " x " +
                                 std::to_string(height));
    }
    // Rounds up, so 15 bits take two bytes.
    int bytesPerPixel = (bits + 7) / 8;
    // Pixel data follows the id field and, whenever one is present, the colour map, even for
    // picture types that do not use it.
    size_t offset = kHeaderSize + idLength;
    const size_t mapOffset = offset;
    const int bytesPerEntry = (mapEntryBits + 7) / 8;
    if (colorMapType == 1) {
        offset += size_t(mapLength) * size_t(bytesPerEntry);
    }
    // Passing this check also proves the whole colour map lies inside the file, so the entry reads
    // below need no bounds test.
    if (offset > bytes.size()) {
        return ImageResult::Fail("TGA: header fields run past the end of the file");
    }
    // A colour-mapped picture's pixels are indices into the map, which starts at entry
    // `firstEntry`; an index outside it has no colour.
    std::vector<uint32_t> colours;
    const uint16_t firstEntry = Le16(h + 3);
    if (mapped) {
        colours.resize(mapLength);
        for (size_t i = 0; i < mapLength; ++i) {
            const uint8_t* entry = bytes.data() + mapOffset + i * size_t(bytesPerEntry);
            colours[i] = ToArgb(entry, bytesPerEntry, false);
            // A 15-bit entry is read as two bytes, but its top bit is not an alpha bit.
            if (mapEntryBits == 15) {
                colours[i] |= 0xFF000000u;  // no attribute bit: opaque
            }
        }
    }
    bool badIndex = false;
    auto pixel = [&](const uint8_t* p) -> uint32_t {
        if (!mapped) {
            return ToArgb(p, bytesPerPixel, gray);
        }
        // With firstEntry 16 and 240 entries, index 20 reads colours[4], while index 10 or 256
        // sets badIndex.
        uint32_t index = bytesPerPixel == 1 ? p[0] : Le16(p);
        if (index < firstEntry || index - firstEntry >= colours.size()) {
            badIndex = true;
            // Decoding continues, and the flag rejects the picture once the data is read.
            return 0;
        }
        return colours[index - firstEntry];
    };
    const uint8_t* src = bytes.data() + offset;
    const uint8_t* end = bytes.data() + bytes.size();
    size_t pixels = size_t(width) * size_t(height);

    // Every packet gives at most 128 pixels, so the data must hold at least this much;
    // checked before allocating, so a tiny file cannot ask for a huge picture.
    size_t minimum =
        rle ? (pixels + 127) / 128 * size_t(1 + bytesPerPixel) : pixels * size_t(bytesPerPixel);
    // A 256 x 256 run-length picture at 3 bytes a pixel, for instance, needs at least 512 packets
    // of 4 bytes, 2048 bytes in all.
    if (size_t(end - src) < minimum) {
        return ImageResult::Fail("TGA: pixel data truncated");
    }

    std::vector<uint32_t> stream(pixels);
    if (!rle) {
        for (size_t i = 0; i < pixels; ++i, src += bytesPerPixel) {
            stream[i] = pixel(src);
        }
    } else {
        size_t i = 0;
        while (i < pixels) {
            if (src >= end) {
                return ImageResult::Fail("TGA: run-length data truncated");
            }
            uint8_t packet = *src++;
            // The low seven bits give 1 to 128 pixels.
            size_t count = size_t(packet & 0x7F) + 1;
            // A packet may not carry pixels beyond the last one of the picture.
            if (count > pixels - i) {
                return ImageResult::Fail("TGA: run-length packet runs past the end of the picture");
            }
            // With the high bit set, one pixel value is repeated count times; with it clear, count
            // literal pixels follow.
            if (packet & 0x80) {
                if (end - src < bytesPerPixel) {
                    return ImageResult::Fail("TGA: run-length data truncated");
                }
                std::fill_n(stream.begin() + long(i), count, pixel(src));
                src += bytesPerPixel;
            } else {
                if (size_t(end - src) < count * size_t(bytesPerPixel)) {
                    return ImageResult::Fail("TGA: run-length data truncated");
                }
                for (size_t k = 0; k < count; ++k, src += bytesPerPixel) {
                    stream[i + k] = pixel(src);
                }
            }
            i += count;
        }
    }

    if (badIndex) {
        return ImageResult::Fail("TGA: a pixel's colour index lies outside the colour map");
    }

    ImageFormat format = mapped       ? ImageFormat::TgaColorMapped
                         : gray       ? ImageFormat::TgaGray8
                         : bits == 32 ? ImageFormat::Tga32
                         : bits == 24 ? ImageFormat::Tga24
                                      : ImageFormat::Tga16;
    // Bit 5 means the top row is stored first and bit 4 means right to left. TGA's default is
    // bottom-up, so output row y reads stream row height-1-y unless bit 5 is set.
    bool topDown = (descriptor & 0x20) != 0;
    bool rightToLeft = (descriptor & 0x10) != 0;
    if (!topDown || rightToLeft) {
        Image image{width, height, format, std::vector<uint32_t>(pixels)};
        for (int y = 0; y < height; ++y) {
            int srcRow = topDown ? y : height - 1 - y;
            const uint32_t* row = &stream[size_t(srcRow) * size_t(width)];
            uint32_t* out = &image.argb[size_t(y) * size_t(width)];
            if (rightToLeft) {
                std::reverse_copy(row, row + width, out);
            } else {
                std::copy(row, row + width, out);
            }
        }
        return {std::move(image), {}};
    }
    // Already in output order, the stream is moved into the image without copying.
    return {Image{width, height, format, std::move(stream)}, {}};
}

}  // namespace gemrake
