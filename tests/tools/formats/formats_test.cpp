// Every writer against its reader: what the data generators write is what the game reads.

#include <gtest/gtest.h>

#include <cstdlib>

#include "formats/arf_writer.h"
#include "formats/dds_writer.h"
#include "formats/jpeg_writer.h"
#include "formats/tga_writer.h"
#include "platform/dds_reader.h"
#include "platform/file_system.h"
#include "platform/image.h"
#include "platform/tga_reader.h"
#include "support/test_support.h"

namespace gemrake::formats {
namespace {

// A picture with every kind of pixel: opaque colours, half and full transparency,
// rows that repeat (for run-length packets) and rows that do not.
std::vector<uint32_t> TestPicture(int width, int height) {
    std::vector<uint32_t> p(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t v;
            // Every third row, starting at row 0, is one uniform colour, which gives the TGA
            // encoder runs; the other rows have a varied left half and a right half that drops by
            // one per column.
            if (y % 3 == 0) {
                v = 0xFF102030u;  // a whole row of one colour
            } else if (x < width / 2) {
                v = uint32_t(x * 37 + y * 11) % 256 << 16 | uint32_t(x * 5) % 256 << 8 |
                    uint32_t(y * 9) % 256;
                // Alpha cycles by column: x % 4 of 0 is fully clear, 1 is half, and 2 and 3 are
                // opaque.
                v |= (x % 4 == 0 ? 0x00u : x % 4 == 1 ? 0x80u : 0xFFu) << 24;
            } else {
                v = 0xFFFFFFFFu - uint32_t(x);
            }
            p[size_t(y) * size_t(width) + size_t(x)] = v;
        }
    }
    return p;
}

TEST(DdsWriter, ExactLayoutsRoundTrip) {
    const int w = 7, h = 5;
    std::vector<uint32_t> picture = TestPicture(w, h);
    // Both 32-bit layouts with alpha store every bit, so the decoded pixels must equal the source
    // exactly.
    for (DdsFormat format : {DdsFormat::kA8R8G8B8, DdsFormat::kA8B8G8R8}) {
        ImageResult r = DecodeDds(EncodeDds(w, h, picture.data(), format));
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.image->width, w);
        EXPECT_EQ(r.image->height, h);
        EXPECT_EQ(r.image->argb, picture);
    }
    ImageResult x = DecodeDds(EncodeDds(w, h, picture.data(), DdsFormat::kX8R8G8B8));
    ImageResult rgb = DecodeDds(EncodeDds(w, h, picture.data(), DdsFormat::kR8G8B8));
    ASSERT_TRUE(x && rgb);
    EXPECT_EQ(x.image->format, ImageFormat::DdsX8R8G8B8);
    EXPECT_EQ(rgb.image->format, ImageFormat::DdsR8G8B8);
    for (size_t i = 0; i < picture.size(); ++i) {
        // Layouts without alpha read back opaque, while their colour bits survive unchanged.
        EXPECT_EQ(x.image->argb[i], picture[i] | 0xFF000000u);
        EXPECT_EQ(rgb.image->argb[i], picture[i] | 0xFF000000u);
    }
}

TEST(DdsWriter, SixteenBitLayoutsKeepTheirPrecision) {
    struct Case {
        DdsFormat format;
        ImageFormat read;
        int rBits, gBits, bBits, aBits;
    };
    const Case cases[] = {
        {DdsFormat::kR5G6B5, ImageFormat::DdsR5G6B5, 5, 6, 5, 0},
        {DdsFormat::kA1R5G5B5, ImageFormat::DdsA1R5G5B5, 5, 5, 5, 1},
        {DdsFormat::kX1R5G5B5, ImageFormat::DdsX1R5G5B5, 5, 5, 5, 0},
        {DdsFormat::kA4R4G4B4, ImageFormat::DdsA4R4G4B4, 4, 4, 4, 4},
    };
    const int w = 9, h = 4;
    std::vector<uint32_t> picture = TestPicture(w, h);
    for (const Case& c : cases) {
        ImageResult r = DecodeDds(EncodeDds(w, h, picture.data(), c.format));
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.image->format, c.read);
        for (size_t i = 0; i < picture.size(); ++i) {
            uint32_t want = picture[i], got = r.image->argb[i];
            auto close = [](uint32_t a, uint32_t b, int bits) {
                // The allowed error is half a quantization step plus one: 5 bits gives 255 / 31 /
                // 2 + 1 = 5, 6 bits gives 3 and 4 bits gives 9; 0 bits demands an exact match.
                int tolerance = bits == 0 ? 0 : 255 / ((1 << bits) - 1) / 2 + 1;
                return std::abs(int(a & 0xFF) - int(b & 0xFF)) <= tolerance;
            };
            EXPECT_TRUE(close(want >> 16, got >> 16, c.rBits)) << std::hex << want << " " << got;
            EXPECT_TRUE(close(want >> 8, got >> 8, c.gBits)) << std::hex << want << " " << got;
            EXPECT_TRUE(close(want, got, c.bBits)) << std::hex << want << " " << got;
            if (c.aBits == 0) {
                EXPECT_EQ(got >> 24, 0xFFu);
            } else {
                // One-bit alpha passes either within 1 of the source or as a threshold, where
                // source alpha of 128 or more reads 255 and anything below reads 0.
                EXPECT_TRUE(close(want >> 24, got >> 24, c.aBits == 1 ? 8 : c.aBits) ||
                            (c.aBits == 1 && (got >> 24) == ((want >> 24) >= 128 ? 255u : 0u)));
            }
        }
    }
}

TEST(DdsWriter, BlockCompressionRoundTripsFlatBlocksExactly) {
    // Blocks of one colour survive compression exactly, including 1-bit alpha in DXT1
    // and full alpha in DXT3 (4-bit) and DXT5.
    const int w = 10, h = 6;  // not a multiple of 4: partial blocks at the edges
    std::vector<uint32_t> picture(size_t(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The colour bands change at columns 4 and 8, which are block edges, so each 4 x 4
            // block holds a single colour that the block formats can reproduce exactly.
            picture[size_t(y * w + x)] = x < 4 ? 0xFFFF0000u : x < 8 ? 0xFF00FF00u : 0xFF0000FFu;
        }
    }
    for (DdsFormat f : {DdsFormat::kDxt1, DdsFormat::kDxt3, DdsFormat::kDxt5}) {
        ImageResult r = DecodeDds(EncodeDds(w, h, picture.data(), f));
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.image->width, w);
        EXPECT_EQ(r.image->argb, picture);
    }
    // An all-clear picture must decode with zero alpha; (9, 5) lies in the partial block at the
    // bottom-right corner.
    std::vector<uint32_t> clear(size_t(w * h), 0x00000000u);
    ImageResult dxt1 = DecodeDds(EncodeDds(w, h, clear.data(), DdsFormat::kDxt1));
    ImageResult dxt5 = DecodeDds(EncodeDds(w, h, clear.data(), DdsFormat::kDxt5));
    ASSERT_TRUE(dxt1 && dxt5);
    EXPECT_EQ(dxt1.image->At(3, 3) >> 24, 0u);
    EXPECT_EQ(dxt5.image->At(9, 5) >> 24, 0u);
    EXPECT_EQ(dxt1.image->format, ImageFormat::DdsDxt1);
}

TEST(TgaWriter, EveryVariantRoundTrips) {
    const int w = 300, h = 4;  // rows longer than one 128-pixel packet
    std::vector<uint32_t> picture = TestPicture(w, h);
    for (bool rle : {false, true}) {
        for (bool topDown : {false, true}) {
            for (int bits : {32, 24}) {
                TgaOptions options{rle, bits, topDown};
                ImageResult r = DecodeTga(EncodeTga(w, h, picture.data(), options));
                ASSERT_TRUE(r) << r.error;
                EXPECT_EQ(r.image->format, bits == 32 ? ImageFormat::Tga32 : ImageFormat::Tga24);
                for (size_t i = 0; i < picture.size(); ++i) {
                    // 24-bit output drops alpha, so those pixels read back opaque; 32-bit output
                    // must match exactly in both row orders and both packings.
                    ASSERT_EQ(r.image->argb[i], bits == 32 ? picture[i] : picture[i] | 0xFF000000u)
                        << "rle " << rle << " topDown " << topDown << " bits " << bits << " pixel "
                        << i;
                }
            }
        }
    }
}

TEST(TgaWriter, RunLengthShrinksRepeatedRows) {
    std::vector<uint32_t> flat(64 * 64, 0xFF336699u);
    // The bound is an 18-byte header plus 5 bytes per row (one packet byte and one 4-byte pixel)
    // with 64 bytes to spare, far below the 64 * 64 * 4 bytes of unpacked pixels.
    EXPECT_LT(EncodeTga(64, 64, flat.data(), {true, 32, false}).size(), 18 + 64 * 5 + 64);
}

TEST(Writers, WriteFilesAtomicallyAndCreateFolders) {
    test::TempDir dir;
    std::vector<uint32_t> picture = TestPicture(4, 4);
    std::string error;
    // Neither a nor a/b exists yet, so the writer must create both folders.
    ASSERT_TRUE(WriteDds(dir / "a/b/pic.dds", 4, 4, picture.data(), DdsFormat::kA8R8G8B8, &error))
        << error;
    ASSERT_TRUE(WriteTga(dir / "a/pic.tga", 4, 4, picture.data(), true, &error)) << error;
    auto dds = ReadBinaryFile(dir / "a/b/pic.dds");
    auto tga = ReadBinaryFile(dir / "a/pic.tga");
    ASSERT_TRUE(dds && tga);
    EXPECT_EQ(*dds, EncodeDds(4, 4, picture.data(), DdsFormat::kA8R8G8B8));
    EXPECT_TRUE(DecodeImage(*tga));
    // Zero width is refused, and the failed write must leave no file at the target path.
    EXPECT_FALSE(WriteDds(dir / "bad.dds", 0, 4, picture.data(), DdsFormat::kDxt1, &error));
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.dds"));
}

TEST(ArfWriter, LayoutAndTransforms) {
    std::vector<ArfEntry> entries = {
        {"menu\\cursor.dds", {1, 2, 3}, 0x0F},  // 15 bytes: three full groups, three plain
        {"abcdef", std::vector<uint8_t>(25, 0xAA), 0x55},
    };
    std::vector<uint8_t> a = EncodeArf(entries, 0x11223344u);
    ASSERT_GE(a.size(), 16u);
    auto le32 = [&](size_t o) {
        return uint32_t(a[o]) | uint32_t(a[o + 1]) << 8 | uint32_t(a[o + 2]) << 16 |
               uint32_t(a[o + 3]) << 24;
    };
    // The header is four little-endian words: a fixed tag, the entry count, the key passed in, and
    // the offset of the entry table.
    EXPECT_EQ(le32(0), 0x00005241u);
    EXPECT_EQ(le32(4), 2u);
    EXPECT_EQ(le32(8), 0x11223344u);
    // Second name starts after the header, one length byte and 15 name bytes.
    size_t second = 16 + 1 + 15;
    EXPECT_EQ(a[second], 6);
    // Name bytes in whole groups of four are XORed with the key's bytes in little-endian order, so
    // byte 0 uses 0x44 and byte 3 uses 0x11; the 6-byte name has one whole group.
    EXPECT_EQ(a[second + 1], uint8_t('a' ^ 0x44));
    EXPECT_EQ(a[second + 4], uint8_t('d' ^ 0x11));
    EXPECT_EQ(a[second + 5], uint8_t('e'));  // the last two bytes are stored as they are
    EXPECT_EQ(a[second + 6], uint8_t('f'));
    uint32_t table = le32(12);
    // The entry table follows the last name directly: its length byte plus 6 name bytes.
    EXPECT_EQ(table, second + 7);
    // Table entries are 16 bytes; the second entry keeps its data offset at +4, its size at +8 and
    // its key byte at +12.
    uint32_t offset1 = le32(table + 16 + 4);
    EXPECT_EQ(le32(table + 16 + 8), 25u);
    EXPECT_EQ(a[table + 16 + 12], 0x55);
    // Within the 25 data bytes, byte 19 is XORed with the entry's key and byte 20 is stored as it
    // is.
    EXPECT_EQ(a[offset1 + 19], 0xAA ^ 0x55);
    EXPECT_EQ(a[offset1 + 20], 0xAA);

    std::string error;
    // A 256-byte name cannot fit the one-byte length, so encoding returns no bytes and fills in
    // the error.
    EXPECT_TRUE(EncodeArf({{std::string(256, 'x'), {}, 0}}, 0, &error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(JpegWriter, ProducesPicturesTheReaderTakes) {
    std::vector<uint32_t> flat(16 * 8, 0xFF808080u);
    for (bool progressive : {false, true}) {
        for (bool grey : {false, true}) {
            // A flat mid-grey at quality 95 must decode within 2 of its value and fully opaque, in
            // baseline and progressive form and in colour and greyscale.
            std::vector<uint8_t> bytes = EncodeJpeg(16, 8, flat.data(), 95, progressive, grey);
            ImageResult r = DecodeImage(bytes);
            ASSERT_TRUE(r) << r.error;
            EXPECT_EQ(r.image->format, ImageFormat::Jpeg);
            EXPECT_NEAR(int(r.image->At(5, 5) & 0xFF), 0x80, 2);
            EXPECT_EQ(r.image->At(5, 5) >> 24, 0xFFu);
        }
    }
}

}  // namespace
}  // namespace gemrake::formats
