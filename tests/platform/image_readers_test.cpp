// The picture readers against damaged files: every one is refused with a reason, and
// none reads outside the bytes it was given (the sanitizer build checks that).

#include <gtest/gtest.h>
#include <squish.h>

#include <cstring>

#include "formats/dds_writer.h"
#include "formats/jpeg_writer.h"
#include "formats/tga_writer.h"
#include "platform/dds_reader.h"
#include "platform/file_system.h"
#include "platform/image.h"
#include "platform/jpeg_reader.h"
#include "platform/png_reader.h"
#include "platform/png_writer.h"
#include "platform/tga_reader.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

using formats::DdsFormat;

// Builds a w x h picture row by row, with alpha, red and green bytes that vary with position and a
// fixed blue byte, so a swapped row or channel changes the pixels a reader returns.
std::vector<uint32_t> Gradient(int w, int h) {
    std::vector<uint32_t> p(size_t(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p[size_t(y * w + x)] =
                uint32_t((x * 255 / w) << 24 | (y * 40) << 16 | (x * 20) << 8 | 0x40);
        }
    }
    return p;
}

// The PNG writer writes to a file, so the picture goes through a temporary folder and is read back
// before that folder is removed at return; the read is dereferenced without a check.
std::vector<uint8_t> PngBytes(int w, int h, const std::vector<uint32_t>& pixels) {
    test::TempDir dir;
    EXPECT_TRUE(WritePng(dir / "p.png", w, h, pixels.data(), true));
    return *ReadBinaryFile(dir / "p.png");
}

// Writes little-endian; at() throws on a bad offset, so a wrong case fails the test instead of
// writing past the buffer.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.at(at + size_t(i)) = uint8_t(v >> (8 * i));
    }
}

TEST(PngReader, ReadsColourAndAlphaExactly) {
    // 13 x 7 gives rows whose size is not a power of two, and the comparison covers alpha as well
    // as colour.
    std::vector<uint32_t> pixels = Gradient(13, 7);
    ImageResult r = DecodeImage(PngBytes(13, 7, pixels));
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.image->format, ImageFormat::Png);
    EXPECT_EQ(r.image->argb, pixels);
}

TEST(ImageReaders, EveryTruncationIsRefusedOrComplete) {
    const int w = 12, h = 9;
    std::vector<uint32_t> pixels = Gradient(w, h);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool mayEndEarly;  // PNG and JPEG may not need their closing chunk or marker
    };
    std::vector<Case> cases = {
        {"dds argb", formats::EncodeDds(w, h, pixels.data(), DdsFormat::kA8R8G8B8), false},
        {"dds 565", formats::EncodeDds(w, h, pixels.data(), DdsFormat::kR5G6B5), false},
        {"dds rgb", formats::EncodeDds(w, h, pixels.data(), DdsFormat::kR8G8B8), false},
        {"dds dxt1", formats::EncodeDds(w, h, pixels.data(), DdsFormat::kDxt1), false},
        {"dds dxt3", formats::EncodeDds(w, h, pixels.data(), DdsFormat::kDxt3), false},
        {"dds dxt5", formats::EncodeDds(w, h, pixels.data(), DdsFormat::kDxt5), false},
        {"tga", formats::EncodeTga(w, h, pixels.data(), {false, 32, false}), false},
        {"tga rle", formats::EncodeTga(w, h, pixels.data(), {true, 24, true}), false},
        {"png", PngBytes(w, h, pixels), true},
        {"jpeg", formats::EncodeJpeg(w, h, pixels.data(), 90, false, false), true},
        {"jpeg progressive", formats::EncodeJpeg(w, h, pixels.data(), 90, true, false), true},
    };
    for (const Case& c : cases) {
        ImageResult full = DecodeImage(c.bytes);
        ASSERT_TRUE(full) << c.name << ": " << full.error;
        // n stops one short of the full size, so every proper prefix, including the empty one, is
        // tried.
        for (size_t n = 0; n < c.bytes.size(); ++n) {
            // A copy of exactly n bytes, so the sanitizer sees any read past them.
            std::vector<uint8_t> cut(c.bytes.begin(), c.bytes.begin() + long(n));
            ImageResult r = DecodeImage(cut);
            // Only PNG and JPEG may succeed early, and then only with the very same pixels as the
            // complete file; every refusal must still carry a reason.
            if (r) {
                EXPECT_TRUE(c.mayEndEarly) << c.name << " accepted with " << n << " bytes";
                EXPECT_EQ(r.image->argb, full.image->argb) << c.name << " " << n;
            } else {
                EXPECT_FALSE(r.error.empty());
            }
        }
    }
}

TEST(DdsReader, RefusesBrokenHeadersWithAReason) {
    std::vector<uint32_t> pixels = Gradient(4, 4);
    const std::vector<uint8_t> good = formats::EncodeDds(4, 4, pixels.data(), DdsFormat::kA8R8G8B8);
    struct Case {
        const char* name;
        size_t offset;  // where the header gets a new 32-bit value
        uint32_t value;
        const char* reason;
    };
    // Offsets follow the 4-byte magic: 4 is the header's own size field, 12 and 16 are height and
    // width, 80 the pixel-format flags and 88 its bit count; each reason is matched as a substring
    // of the error.
    const Case cases[] = {
        {"size field", 4, 100, "header size"},
        {"zero height", 12, 0, "size"},
        {"huge width", 16, 100000, "size"},
        {"unknown compression", 80, 0x4, "compression"},  // four-cc flag with no DXT code
        {"odd bit count", 88, 12, "bits per pixel"},
        {"no pixel kind", 80, 0, "neither"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = good;
        Put32(b, c.offset, c.value);
        ImageResult r = DecodeDds(b);
        ASSERT_FALSE(r) << c.name;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
    // Dropping the last pixel byte leaves the header intact, so only the size check can refuse it.
    std::vector<uint8_t> b = good;
    b.pop_back();
    EXPECT_NE(DecodeDds(b).error.find("truncated"), std::string::npos);
}

// Compressed pictures decode exactly as the compressor library's own decoder decodes them:
// random blocks go through both colour modes of DXT1 and both alpha tables of DXT5.
TEST(DdsReader, CompressedBlocksDecodeAsTheCompressorsDecoder) {
    // A 64-pixel side makes 16 x 16 blocks of 4 x 4 pixels.
    constexpr int kSide = 64, kBlocksInRow = kSide / 4;
    const std::pair<DdsFormat, int> kinds[] = {{DdsFormat::kDxt1, squish::kDxt1},
                                               {DdsFormat::kDxt3, squish::kDxt3},
                                               {DdsFormat::kDxt5, squish::kDxt5}};
    std::vector<uint32_t> pixels = Gradient(kSide, kSide);
    uint32_t seed = 12345;
    for (auto [format, flags] : kinds) {
        std::vector<uint8_t> b = formats::EncodeDds(kSide, kSide, pixels.data(), format);
        size_t blockBytes = format == DdsFormat::kDxt1 ? 8 : 16;
        // For DXT1, 128 header bytes plus 256 blocks of 8 bytes is 2176; DXT3 and DXT5 use 16-byte
        // blocks, giving 4224.
        ASSERT_EQ(b.size(), 128 + size_t(kBlocksInRow * kBlocksInRow) * blockBytes);
        // Every block byte is replaced by the top byte of a linear congruential step; the seed
        // carries over between kinds, so each kind gets different blocks while runs stay
        // repeatable.
        for (size_t i = 128; i < b.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            b[i] = uint8_t(seed >> 24);
        }
        ImageResult r = DecodeDds(b);
        ASSERT_TRUE(r) << r.error;
        for (int block = 0; block < kBlocksInRow * kBlocksInRow; ++block) {
            uint8_t rgba[64];
            // squish yields the block's 16 pixels as RGBA bytes, row by row, which the next lines
            // repack as ARGB.
            squish::Decompress(rgba, &b[128 + size_t(block) * blockBytes], flags);
            int bx = block % kBlocksInRow * 4, by = block / kBlocksInRow * 4;
            for (int i = 0; i < 16; ++i) {
                const uint8_t* p = &rgba[4 * i];
                uint32_t expected = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 |
                                    uint32_t(p[1]) << 8 | uint32_t(p[2]);
                // For block 17, bx = 17 % 16 * 4 = 4 and by = 17 / 16 * 4 = 4; pixel 5 is row 1,
                // column 1 of the block, so index 5 * 64 + 5 = 325.
                ASSERT_EQ(r.image->argb[size_t((by + i / 4) * kSide + bx + i % 4)], expected)
                    << "flags " << flags << ", block " << block << ", pixel " << i;
            }
        }
    }
}

TEST(DdsReader, ReadsLuminanceAndTrustsNoPitch) {
    std::vector<uint32_t> pixels = Gradient(3, 2);
    std::vector<uint8_t> b = formats::EncodeDds(3, 2, pixels.data(), DdsFormat::kA8R8G8B8);
    // The pixels still match, so the reader works out row sizes from width and format rather than
    // from offset 20.
    Put32(b, 20, 999);  // a wrong pitch is ignored
    ImageResult r = DecodeDds(b);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.image->argb, pixels);

    // 8-bit luminance: one byte a pixel, grey.
    std::vector<uint8_t> l(b.begin(), b.begin() + 128);
    Put32(l, 80, 0x20000);
    Put32(l, 88, 8);
    Put32(l, 92, 0xFF);
    for (uint8_t v : {0, 50, 100, 150, 200, 255}) {
        l.push_back(v);
    }
    ImageResult lr = DecodeDds(l);
    ASSERT_TRUE(lr) << lr.error;
    // Pixel (1, 0) is the second byte, 50 = 0x32, spread over red, green and blue with full alpha;
    // (2, 1) is the sixth byte, 255.
    EXPECT_EQ(lr.image->At(1, 0), 0xFF323232u);
    EXPECT_EQ(lr.image->At(2, 1), 0xFFFFFFFFu);
}

TEST(TgaReader, RefusesBrokenFilesWithAReason) {
    std::vector<uint32_t> pixels = Gradient(4, 4);
    const std::vector<uint8_t> good = formats::EncodeTga(4, 4, pixels.data(), {true, 32, false});
    struct Case {
        const char* name;
        size_t offset;
        uint8_t value;
        const char* reason;
    };
    // Offset 2 is the image type, 1 the colour-map type, 0 the ID length, 12 and 16 the width and
    // bits per pixel; an ID of 255 bytes runs past this small file.
    const Case cases[] = {
        {"colour mapped", 2, 1, "colour map"},   {"unknown type", 2, 42, "type"},
        {"bits", 16, 7, "bits per pixel"},       {"zero width", 12, 0, "size"},
        {"id past end", 0, 255, "past the end"}, {"colour map type", 1, 7, "colour map"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = good;
        b[c.offset] = c.value;
        // Width is two bytes at 12 and 13, and the 4-pixel width lives in the low byte, so both
        // must be zeroed.
        if (std::strcmp(c.name, "zero width") == 0) {
            b[13] = 0;
        }
        ImageResult r = DecodeTga(b);
        ASSERT_FALSE(r) << c.name;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
    // A run that would write past the last pixel.
    std::vector<uint8_t> run(good.begin(), good.begin() + 18);
    run.push_back(0x80 | 20);
    run.insert(run.end(), {1, 2, 3, 4});
    EXPECT_NE(DecodeTga(run).error.find("past the end"), std::string::npos);
    // A tiny file claiming a huge picture is refused before anything is allocated.
    std::vector<uint8_t> huge = good;
    // Width and height both become 65535 while the pixel data stays that of a 4 x 4 picture.
    huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
    EXPECT_FALSE(DecodeTga(huge, 65535));
}

TEST(TgaReader, ReadsRowOrdersAndSixteenBitColour) {
    // 2 x 2, 16-bit A1R5G5B5, stored right to left and top down.
    std::vector<uint8_t> b(18, 0);
    // Type 2 is uncompressed true colour, 2 x 2 at 16 bits; the descriptor's 0x20 and 0x10 set
    // top-down and right-to-left order, and its low bits give one alpha bit.
    b[2] = 2;
    b[12] = 2;
    b[14] = 2;
    b[16] = 16;
    b[17] = 0x20 | 0x10 | 1;
    auto px = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    // 0x801F has the alpha bit and a full blue field, so it becomes 0xFF0000FF; 0x7C00 has full
    // red with alpha clear, so it becomes 0x00FF0000.
    px(0x801F);  // top row, right pixel: opaque blue
    px(0x7C00);  // top row, left pixel: transparent red
    px(0x83E0);  // bottom row, right: opaque green
    px(0xFFFF);  // bottom row, left: opaque white
    ImageResult r = DecodeTga(b);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.image->At(0, 0), 0x00FF0000u);
    EXPECT_EQ(r.image->At(1, 0), 0xFF0000FFu);
    EXPECT_EQ(r.image->At(0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(r.image->At(1, 1), 0xFF00FF00u);
}

// A 3 x 2 picture of 8-bit indices into a colour map of three entries that starts at
// index 10, stored bottom row first: plain (type 1) or run-length (type 9).
std::vector<uint8_t> ColourMappedTga(bool rle, int entryBits) {
    std::vector<uint8_t> b(18, 0);
    // The two ID bytes 0xAB 0xCD follow the header and must be skipped before the map.
    b[0] = 2;  // an ID field, skipped
    b[1] = 1;
    b[2] = rle ? 9 : 1;
    b[3] = 10;  // first entry
    b[5] = 3;   // entries
    b[7] = uint8_t(entryBits);
    b[12] = 3;
    b[14] = 2;
    b[16] = 8;
    b.insert(b.end(), {0xAB, 0xCD});
    const uint32_t colours[3] = {0x80FF0000u, 0xFF00FF00u, 0x400000FFu};
    for (uint32_t c : colours) {
        // Entries are stored blue, green, red, then alpha only at 32 bits.
        b.insert(b.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16)});
        if (entryBits == 32) {
            b.push_back(uint8_t(c >> 24));
        }
    }
    if (rle) {
        // 0x80 | 2 is a run packet of three copies; 0x02 is a raw packet of three indices.
        b.insert(b.end(), {0x80 | 2, 10});      // bottom row: three times entry 10
        b.insert(b.end(), {0x02, 11, 12, 10});  // top row: 11, 12, 10
    } else {
        b.insert(b.end(), {10, 10, 10, 11, 12, 10});
    }
    return b;
}

TEST(TgaReader, ReadsColourMappedPicturesPlainAndRunLength) {
    for (bool rle : {false, true}) {
        for (int entryBits : {24, 32}) {
            SCOPED_TRACE(std::string(rle ? "run-length, " : "plain, ") + std::to_string(entryBits));
            ImageResult r = DecodeTga(ColourMappedTga(rle, entryBits));
            ASSERT_TRUE(r) << r.error;
            EXPECT_EQ(r.image->format, ImageFormat::TgaColorMapped);
            // Entries of 24 bits have no alpha byte, so the reader makes them opaque.
            const uint32_t opaque = entryBits == 24 ? 0xFF000000u : 0u;
            // Rows are stored bottom first, so y = 0 is the second stored row: 11, 12, 10 map to
            // the second, third and first colours.
            EXPECT_EQ(r.image->At(0, 0), 0xFF00FF00u);
            EXPECT_EQ(r.image->At(1, 0), 0x400000FFu | opaque);
            EXPECT_EQ(r.image->At(2, 0), 0x80FF0000u | opaque);
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(r.image->At(x, 1), 0x80FF0000u | opaque);
            }
        }
    }
    // Broken ones: an index outside the map, a map that is missing or of an odd size.
    struct Case {
        const char* name;
        size_t offset;
        uint8_t value;
        const char* reason;
    };
    const std::vector<uint8_t> good = ColourMappedTga(false, 24);
    // The last byte is the final index; 9 lies below the first entry 10 and 13 above the last
    // entry 12, while 200 entries at offset 5 need more bytes than the file holds.
    const Case cases[] = {
        {"index below the map", good.size() - 1, 9, "outside the colour map"},
        {"index above the map", good.size() - 1, 13, "outside the colour map"},
        {"no map", 1, 0, "colour map type"},
        {"entry size", 7, 12, "colour map entries"},
        {"index size", 16, 24, "bits per pixel"},
        {"map past the end", 5, 200, "past the end"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = good;
        b[c.offset] = c.value;
        ImageResult r = DecodeTga(b);
        ASSERT_FALSE(r) << c.name;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(ImageReaders, RefuseGarbageAndOversizedPictures) {
    std::vector<uint8_t> garbage(64, 0xEE);
    ImageResult g = DecodeImage(garbage);
    ASSERT_FALSE(g);
    EXPECT_NE(g.error.find("not a DDS, PNG or JPEG"), std::string::npos) << g.error;
    // Empty input is refused too.
    EXPECT_FALSE(DecodeImage({}));

    std::vector<uint32_t> pixels = Gradient(64, 8);
    // The second argument bounds the picture: 32 refuses the 64-wide picture and 64 lets it
    // through.
    EXPECT_FALSE(DecodePng(PngBytes(64, 8, pixels), 32));
    EXPECT_FALSE(DecodeJpeg(formats::EncodeJpeg(64, 8, pixels.data()), 32));
    EXPECT_TRUE(DecodeJpeg(formats::EncodeJpeg(64, 8, pixels.data()), 64));

    // A corrupted PNG chunk checksum and a JPEG with damaged entropy data.
    std::vector<uint8_t> png = PngBytes(64, 8, pixels);
    // Flipping one byte in the middle of the PNG corrupts whichever chunk holds it, so its
    // checksum no longer matches.
    png[png.size() / 2] ^= 0x5A;
    EXPECT_FALSE(DecodePng(png));
    std::vector<uint8_t> jpeg = formats::EncodeJpeg(64, 8, pixels.data());
    // Half the JPEG is kept and its end marker FF D9 appended, so the file looks closed but its
    // entropy data is cut short.
    jpeg.resize(jpeg.size() / 2);
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    ImageResult j = DecodeJpeg(jpeg);
    EXPECT_FALSE(j);
}

}  // namespace
}  // namespace gemrake
