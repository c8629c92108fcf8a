/*
 * Decodes DDS images into 32-bit ARGB pixels, either from DXT1, DXT3 or DXT5 compressed 4 x 4
 * blocks or from uncompressed layouts described by per-channel bit masks. DecodeDds checks the
 * signature, the 128-byte header, the size limit and the pixel-format flags, then hands compressed
 * data to DecodeBlocks, which runs DecodeBlock once per block, or widens each masked pixel through
 * Channel. FindDxtBlocks makes the same header checks without decoding and returns the raw block
 * bytes, which DecodeDxtBlock decodes one block at a time. Every failure comes back as
 * ImageResult::Fail with a message naming the problem.
 */
#include "platform/dds_reader.h"

#include <bit>
#include <cstring>

namespace gemrake {
namespace {

// Pixel data and compressed blocks start at this offset.
constexpr size_t kHeaderSize = 128;  // "DDS " and the 124-byte surface description

// Surface description flags.
constexpr uint32_t kPixelFormatAlphaPixels = 0x1;
constexpr uint32_t kPixelFormatAlphaOnly = 0x2;
constexpr uint32_t kPixelFormatFourCc = 0x4;
constexpr uint32_t kPixelFormatRgb = 0x40;
constexpr uint32_t kPixelFormatLuminance = 0x20000;

// Packs four characters as a little-endian 32-bit read of them yields, so FourCc('D','X','T','1')
// equals Le32 of the bytes "DXT1".
constexpr uint32_t FourCc(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
           uint32_t(uint8_t(d)) << 24;
}

// Assembles the value byte by byte, so neither host byte order nor alignment matters.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// One channel of a mask-described layout, widened to 8 bits with rounding.
struct Channel {
    // The mask, the bit position of its lowest set bit, and the largest value the channel holds.
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    // For mask 0xF800, shift is 11 and max is 0x1F; a zero mask leaves max at 0, which Extract
    // treats as an absent channel.
    explicit Channel(uint32_t m) : mask(m) {
        if (m != 0) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    uint32_t Extract(uint32_t pixel, uint32_t fallback) const {
        if (max == 0) {
            return fallback;
        }
        uint32_t v = (pixel & mask) >> shift;
        // Rescales 0..max to 0..255, rounding to nearest: a 5-bit value of 16 gives (16 * 255 +
        // 15) / 31 = 132. The 64-bit product keeps a full 32-bit mask from overflowing.
        return uint32_t((uint64_t(v) * 255 + max / 2) / max);
    }
};

// Only an exact match of the bit count and all four masks names a layout; anything else is
// DdsOtherMasks. The name changes decoding only for the two 32-bit layouts DecodeDds copies
// directly.
ImageFormat NameMaskLayout(uint32_t bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    struct Known {
        uint32_t bits, r, g, b, a;
        ImageFormat format;
    };
    static constexpr Known kKnown[] = {
        {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, ImageFormat::DdsA8R8G8B8},
        {32, 0xFF0000, 0xFF00, 0xFF, 0, ImageFormat::DdsX8R8G8B8},
        {32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, ImageFormat::DdsA8B8G8R8},
        {32, 0xFF, 0xFF00, 0xFF0000, 0, ImageFormat::DdsX8B8G8R8},
        {24, 0xFF0000, 0xFF00, 0xFF, 0, ImageFormat::DdsR8G8B8},
        {16, 0xF800, 0x07E0, 0x001F, 0, ImageFormat::DdsR5G6B5},
        {16, 0x7C00, 0x03E0, 0x001F, 0x8000, ImageFormat::DdsA1R5G5B5},
        {16, 0x7C00, 0x03E0, 0x001F, 0, ImageFormat::DdsX1R5G5B5},
        {16, 0x0F00, 0x00F0, 0x000F, 0xF000, ImageFormat::DdsA4R4G4B4},
        {16, 0x0F00, 0x00F0, 0x000F, 0, ImageFormat::DdsX4R4G4B4},
    };
    for (const Known& k : kKnown) {
        if (k.bits == bits && k.r == r && k.g == g && k.b == b && k.a == a) {
            return k.format;
        }
    }
    return ImageFormat::DdsOtherMasks;
}

using BlockKind = DxtKind;

// One 5:6:5 end point widened to 8 bits a channel by repeating its top bits.
void Widen565(int value, int rgb[3]) {
    // Repeating the top bits maps 0x1F to 0xFF and 0 to 0; a green of 0x20 gives 0x80 | 0x02 =
    // 0x82.
    int r = (value >> 11) & 0x1F, g = (value >> 5) & 0x3F, b = value & 0x1F;
    rgb[0] = (r << 3) | (r >> 2);
    rgb[1] = (g << 2) | (g >> 4);
    rgb[2] = (b << 3) | (b >> 2);
}

// Packs as 0xAARRGGBB.
uint32_t Argb(int alpha, const int rgb[3]) {
    return uint32_t(alpha) << 24 | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 |
           uint32_t(rgb[2]);
}

// The four colours a colour block's indices pick. The in-between colours are the end points'
// integer thirds (or, in a DXT1 block whose first end point is not the larger, their
// integer half and transparent black), formed in 8 bits as the reference decoder forms them,
// so the pictures come out as they always have.
void ColourCodes(const uint8_t* block, bool dxt1, uint32_t codes[4]) {
    // Both end points are little-endian 16-bit 5:6:5 values.
    int first = block[0] | block[1] << 8;
    int second = block[2] | block[3] << 8;
    int p[3], q[3], third[3], fourth[3];
    Widen565(first, p);
    Widen565(second, q);
    // The three-colour mode is chosen by comparing the raw 16-bit end points, not the widened
    // colours; DXT3 and DXT5 colour blocks always use four colours.
    bool threeColours = dxt1 && first <= second;
    for (int i = 0; i < 3; ++i) {
        // With end points 255 and 0, four-colour mode gives 170 and 85; three-colour mode gives
        // 127 and then 0.
        third[i] = threeColours ? (p[i] + q[i]) / 2 : (2 * p[i] + q[i]) / 3;
        fourth[i] = threeColours ? 0 : (p[i] + 2 * q[i]) / 3;
    }
    codes[0] = Argb(255, p);
    codes[1] = Argb(255, q);
    codes[2] = Argb(255, third);
    // In three-colour mode, code 3 is transparent black.
    codes[3] = Argb(threeColours ? 0 : 255, fourth);
}

// The eight alphas a DXT5 alpha block's indices pick: integer sevenths of the end points,
// or fifths with 0 and 255 when the first is not the larger.
void AlphaCodes(const uint8_t* block, int codes[8]) {
    // With a0 = 200 and a1 = 100, codes 2 onward are 185, 171, 157, 142, 128 and 114.
    int a0 = block[0], a1 = block[1];
    codes[0] = a0;
    codes[1] = a1;
    // Equal end points take this branch: four repeats of that value, then 0 and 255.
    if (a0 <= a1) {
        for (int i = 1; i < 5; ++i) {
            codes[1 + i] = ((5 - i) * a0 + i * a1) / 5;
        }
        codes[6] = 0;
        codes[7] = 255;
    } else {
        for (int i = 1; i < 7; ++i) {
            codes[1 + i] = ((7 - i) * a0 + i * a1) / 7;
        }
    }
}

// One 4 x 4 block into its 16 pixels, row by row.
void DecodeBlock(const uint8_t* block, BlockKind kind, uint32_t out[16]) {
    // DXT3 and DXT5 blocks are 16 bytes, with 8 bytes of alpha before the colour half.
    const uint8_t* colour = kind == BlockKind::Dxt1 ? block : block + 8;
    uint32_t codes[4];
    ColourCodes(colour, kind == BlockKind::Dxt1, codes);
    for (int i = 0; i < 16; ++i) {
        // Bytes 4..7 of the colour half hold one row each, two bits a pixel, leftmost pixel in the
        // lowest bits.
        out[i] = codes[(colour[4 + i / 4] >> (2 * (i % 4))) & 3];
    }
    // DXT3 stores 4 bits of alpha per pixel, low nibble first; repeating the nibble widens 0xA to
    // 0xAA.
    if (kind == BlockKind::Dxt3) {
        for (int i = 0; i < 16; ++i) {
            uint32_t nibble = (block[i / 2] >> (4 * (i % 2))) & 0xF;
            out[i] = (out[i] & 0x00FFFFFFu) | (nibble << 4 | nibble) << 24;
        }
    } else if (kind == BlockKind::Dxt5) {
        int alphas[8];
        AlphaCodes(block, alphas);
        // The sixteen 3-bit indices fill 48 bits in bytes 2..7; gathering them into one word makes
        // each index a plain shift, even one that spans two bytes.
        uint64_t indices = 0;
        for (int i = 0; i < 6; ++i) {
            indices |= uint64_t(block[2 + i]) << (8 * i);
        }
        for (int i = 0; i < 16; ++i) {
            out[i] = (out[i] & 0x00FFFFFFu) | uint32_t(alphas[(indices >> (3 * i)) & 7]) << 24;
        }
    }
}

ImageResult DecodeBlocks(std::span<const uint8_t> data, int width, int height, BlockKind kind,
                         ImageFormat format) {
    // Edge blocks count in full: a 10 x 6 image needs 3 x 2 = 6 blocks, 48 bytes in DXT1. Bytes
    // after them are never read.
    size_t blocks = size_t((width + 3) / 4) * size_t((height + 3) / 4);
    size_t blockBytes = kind == BlockKind::Dxt1 ? 8 : 16;
    if (data.size() < blocks * blockBytes) {
        return ImageResult::Fail("DDS: compressed data truncated (" + std::to_string(data.size()) +
                                 " of " + std::to_string(blocks * blockBytes) + " bytes)");
    }
    Image image{width, height, format, std::vector<uint32_t>(size_t(width) * size_t(height))};
    const uint8_t* block = data.data();
    for (int by = 0; by < height; by += 4) {
        // Blocks are read in row-major order, one step of blockBytes per block.
        for (int bx = 0; bx < width; bx += 4, block += blockBytes) {
            uint32_t pixels[16];
            DecodeBlock(block, kind, pixels);
            // Pixels of an edge block past the image's width or height are decoded and dropped.
            for (int y = 0; y < 4 && by + y < height; ++y) {
                uint32_t* row = &image.argb[size_t(by + y) * size_t(width) + size_t(bx)];
                for (int x = 0; x < 4 && bx + x < width; ++x) {
                    row[x] = pixels[y * 4 + x];
                }
            }
        }
    }
    return {std::move(image), {}};
}

}  // namespace

void DecodeDxtBlock(const uint8_t* block, DxtKind kind, uint32_t out[16]) {
    DecodeBlock(block, kind, out);
}

// Makes the same header checks as DecodeDds but also requires the FourCC flag, and reports failure
// as nullopt without a message. The returned span points into `bytes`.
std::optional<DxtBlocks> FindDxtBlocks(std::span<const uint8_t> bytes, int maxSide) {
    if (!LooksLikeDds(bytes) || bytes.size() < kHeaderSize) {
        return std::nullopt;
    }
    // Offsets from here on count from the start of the 124-byte description, after the signature.
    const uint8_t* h = bytes.data() + 4;
    if (Le32(h) != 124 || Le32(h + 72) != 32 || !(Le32(h + 76) & kPixelFormatFourCc)) {
        return std::nullopt;
    }
    uint32_t height = Le32(h + 8);
    uint32_t width = Le32(h + 12);
    // Height comes before width in the header; zero or oversized sides are refused before any byte
    // count is formed.
    if (width == 0 || height == 0 || width > uint32_t(maxSide) || height > uint32_t(maxSide)) {
        return std::nullopt;
    }
    DxtBlocks found;
    uint32_t fourCc = Le32(h + 80);
    // DXT2 and DXT4 share the block layouts of DXT3 and DXT5 and are read as them.
    if (fourCc == FourCc('D', 'X', 'T', '1')) {
        found.kind = DxtKind::Dxt1;
    } else if (fourCc == FourCc('D', 'X', 'T', '2') || fourCc == FourCc('D', 'X', 'T', '3')) {
        found.kind = DxtKind::Dxt3;
    } else if (fourCc == FourCc('D', 'X', 'T', '4') || fourCc == FourCc('D', 'X', 'T', '5')) {
        found.kind = DxtKind::Dxt5;
    } else {
        return std::nullopt;
    }
    found.width = int(width);
    found.height = int(height);
    size_t needed = size_t(found.BlocksPerRow()) * size_t((found.height + 3) / 4) *
                    DxtBlockBytes(found.kind);
    // The earlier size check keeps this subtraction from wrapping.
    if (bytes.size() - kHeaderSize < needed) {
        return std::nullopt;
    }
    found.blocks = bytes.subspan(kHeaderSize, needed);
    return found;
}

bool LooksLikeDds(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "DDS ", 4) == 0;
}

ImageResult DecodeDds(std::span<const uint8_t> bytes, int maxSide) {
    if (!LooksLikeDds(bytes)) {
        return ImageResult::Fail("DDS: no \"DDS \" signature");
    }
    if (bytes.size() < kHeaderSize) {
        return ImageResult::Fail("DDS: header truncated (" + std::to_string(bytes.size()) +
                                 " of 128 bytes)");
    }
    const uint8_t* h = bytes.data() + 4;
    if (Le32(h) != 124 || Le32(h + 72) != 32) {
        return ImageResult::Fail("DDS: header size fields are not 124 and 32");
    }
    uint32_t height = Le32(h + 8);
    uint32_t width = Le32(h + 12);
    if (width == 0 || height == 0 || width > uint32_t(maxSide) || height > uint32_t(maxSide)) {
        return ImageResult::Fail("DDS: unsupported size " + std::to_string(width) + " x " +
                                 std::to_string(height));
    }
    // The pixel format sits 72 bytes into the description: flags at +4, FourCC at +8, bit count at
    // +12, masks from +16 to +28.
    const uint8_t* pf = h + 72;
    uint32_t pfFlags = Le32(pf + 4);
    uint32_t fourCc = Le32(pf + 8);
    uint32_t bits = Le32(pf + 12);
    std::span<const uint8_t> data = bytes.subspan(kHeaderSize);
    int w = int(width), hgt = int(height);

    // When the FourCC flag is set, it is used even if RGB or luminance flags are set too.
    if (pfFlags & kPixelFormatFourCc) {
        if (fourCc == FourCc('D', 'X', 'T', '1')) {
            return DecodeBlocks(data, w, hgt, BlockKind::Dxt1, ImageFormat::DdsDxt1);
        }
        if (fourCc == FourCc('D', 'X', 'T', '2') || fourCc == FourCc('D', 'X', 'T', '3')) {
            return DecodeBlocks(data, w, hgt, BlockKind::Dxt3, ImageFormat::DdsDxt3);
        }
        if (fourCc == FourCc('D', 'X', 'T', '4') || fourCc == FourCc('D', 'X', 'T', '5')) {
            return DecodeBlocks(data, w, hgt, BlockKind::Dxt5, ImageFormat::DdsDxt5);
        }
        // The unknown code is quoted in the message with non-printable bytes shown as '?'; a zero
        // byte ends the name early.
        char name[5] = {char(fourCc), char(fourCc >> 8), char(fourCc >> 16), char(fourCc >> 24), 0};
        for (char& c : name) {
            if (c != 0 && (c < 32 || c > 126)) {
                c = '?';
            }
        }
        return ImageResult::Fail(std::string("DDS: unsupported compression \"") + name + "\"");
    }
    // The alpha-pixels flag on its own is not enough; one of RGB, luminance or alpha-only must be
    // set.
    if (!(pfFlags & (kPixelFormatRgb | kPixelFormatLuminance | kPixelFormatAlphaOnly))) {
        return ImageResult::Fail(
            "DDS: pixel format is neither RGB, luminance, alpha nor compressed");
    }
    // Only whole-byte pixels of 1 to 4 bytes are read.
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return ImageResult::Fail("DDS: unsupported " + std::to_string(bits) + " bits per pixel");
    }
    uint32_t rMask = Le32(pf + 16), gMask = Le32(pf + 20), bMask = Le32(pf + 24);
    // The alpha mask counts only when an alpha flag is set, so a layout whose flags name no alpha
    // decodes as opaque whatever that field holds.
    uint32_t aMask =
        (pfFlags & (kPixelFormatAlphaPixels | kPixelFormatAlphaOnly)) ? Le32(pf + 28) : 0;
    // Masks are cut to the pixel's width, 0xFFFF at 16 bits, so no mask bit lies outside the bytes
    // read for a pixel; at 32 bits the shift would be undefined, hence the guard.
    if (bits < 32) {
        uint32_t limit = (uint32_t(1) << bits) - 1;
        rMask &= limit;
        gMask &= limit;
        bMask &= limit;
        aMask &= limit;
    }
    bool luminance = (pfFlags & kPixelFormatLuminance) != 0;
    // Alpha-only means an alpha flag without RGB or luminance; such pixels come out white with the
    // mask's alpha.
    bool alphaOnly =
        (pfFlags & kPixelFormatAlphaOnly) && !(pfFlags & (kPixelFormatRgb | kPixelFormatLuminance));
    size_t bytesPerPixel = bits / 8;
    // Rows are packed; the pitch field is not trusted, as writers disagree on it.
    size_t rowBytes = size_t(w) * bytesPerPixel;
    size_t needed = rowBytes * size_t(hgt);
    if (data.size() < needed) {
        return ImageResult::Fail("DDS: pixel data truncated (" + std::to_string(data.size()) +
                                 " of " + std::to_string(needed) + " bytes)");
    }
    Channel r(rMask), g(gMask), b(bMask), a(aMask);
    // Luminance and alpha-only images are always named DdsOtherMasks, so they never take the copy
    // path below.
    Image image{w, hgt,
                luminance || alphaOnly ? ImageFormat::DdsOtherMasks
                                       : NameMaskLayout(bits, rMask, gMask, bMask, aMask),
                std::vector<uint32_t>(size_t(w) * size_t(hgt))};
    const uint8_t* src = data.data();
    // The common 32-bit layouts are the pixels already (little-endian words): copied whole.
    if (image.format == ImageFormat::DdsA8R8G8B8 || image.format == ImageFormat::DdsX8R8G8B8) {
        // X8R8G8B8 forces alpha to 255 whatever the fourth byte holds; A8R8G8B8 keeps that byte as
        // alpha.
        uint32_t fill = image.format == ImageFormat::DdsX8R8G8B8 ? 0xFF000000u : 0u;
        for (size_t i = 0; i < image.argb.size(); ++i, src += 4) {
            image.argb[i] = Le32(src) | fill;
        }
        return {std::move(image), {}};
    }
    // Every other layout builds a little-endian pixel from its 1 to 4 bytes and widens each
    // channel through its mask.
    for (size_t i = 0; i < image.argb.size(); ++i, src += bytesPerPixel) {
        uint32_t p = 0;
        for (size_t k = 0; k < bytesPerPixel; ++k) {
            p |= uint32_t(src[k]) << (8 * k);
        }
        // A missing alpha mask gives opaque 255; a missing colour mask gives 0 for that channel.
        // In R5G6B5, pixel 0xF800 becomes pure red.
        uint32_t av = a.Extract(p, 255);
        uint32_t rv, gv, bv;
        if (alphaOnly) {
            rv = gv = bv = 255;
        } else if (luminance) {
            // Luminance reads the red mask and copies it into all three colour channels.
            rv = gv = bv = r.Extract(p, 0);
        } else {
            rv = r.Extract(p, 0);
            gv = g.Extract(p, 0);
            bv = b.Extract(p, 0);
        }
        image.argb[i] = av << 24 | rv << 16 | gv << 8 | bv;
    }
    return {std::move(image), {}};
}

}  // namespace gemrake
