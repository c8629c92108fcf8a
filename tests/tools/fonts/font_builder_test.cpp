/*
 * Builds DejaVu Sans Bold at 24 pixels for every code page 1250 character, with an outline, a
 * shadow and two looks, then reads the serialized metrics back through BitmapFont. The tests can
 * then compare the builder's sheets with what the game parses. SetUp has to finish BuildFont
 * before LoadMetrics, because the metrics come from the built result. The fixture keeps both the
 * built sheets and the loaded font for every test, and a separate test checks that a missing font
 * file is refused.
 */
#include "fonts/font_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gemrake::fonts {
namespace {

const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP inside SetUp also skips the test body, so machines without the font report a
        // skip rather than a failure.
        if (!std::filesystem::exists(kDejaVuBold)) {
            GTEST_SKIP() << "DejaVu Sans Bold is not installed";
        }
        FontSpec request;
        request.fontFile = kDejaVuBold;
        request.pixelSize = 24;
        request.characters = CodePage1250Characters();
        request.outlineWidth = 2;
        request.shadowOffset = 1;
        request.looks = {FontLook{0xFFFFFFFF, 0xFFFFFF00, 0xFF000080},
                         FontLook{0xFF808080, 0xFF808080, 0xFF202020}};
        std::string error;
        ASSERT_TRUE(BuildFont(request, built, error)) << error;
        ASSERT_TRUE(font.LoadMetrics(SerializeFontMetrics(built.metrics)));
    }

    uint8_t AlphaAt(int look, int x, int y) const {
        // Sheets are indexed by look, then row-major with built.width pixels per row; the top byte
        // of each ARGB pixel is alpha.
        return uint8_t(built.sheets[size_t(look)][size_t(y * built.width + x)] >> 24);
    }
    int InkIn(const Rect& r) const {
        // Counts the pixels of look 0 that have any alpha inside the half-open rectangle, with the
        // right and bottom edges excluded.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                n += AlphaAt(0, x, y) > 0;
            }
        }
        return n;
    }

    BuiltFont built;
    BitmapFont font;
};

TEST_F(FontBuilderTest, TheGameReadsWhatTheBuilderWrote) {
    const FontMetrics& m = font.Metrics();
    ASSERT_EQ(m.glyphs.size(), CodePage1250Characters().size())
        << "DejaVu has every letter of the page";
    for (size_t i = 0; i < m.glyphs.size(); ++i) {
        ASSERT_EQ(m.glyphs[i].cell, int(i)) << "glyphs are listed in cell order";
    }
    // The cells, and past them transparent columns and rows to whole 4 x 4 blocks.
    EXPECT_EQ(built.width, (m.cellsPerRow * m.cellWidth + 3) / 4 * 4);
    // Rows round up, so 100 glyphs at 16 cells per row would need 7 rows, the last one partly
    // filled.
    int rows = int((m.glyphs.size() + size_t(m.cellsPerRow) - 1) / size_t(m.cellsPerRow));
    EXPECT_EQ(built.height, (rows * m.cellHeight + 3) / 4 * 4);
    EXPECT_EQ(InkIn({0, rows * m.cellHeight, built.width, built.height}), 0);
    EXPECT_EQ(InkIn({m.cellsPerRow * m.cellWidth, 0, built.width, built.height}), 0);
    // Covers both ASCII letters and letters beyond ASCII from the code page, plus digits; each
    // must map to a cell with more than 20 inked pixels.
    for (char16_t c : std::u16string(u"AŁżĘ€09")) {
        int cell = font.GlyphCell(c);
        ASSERT_NE(cell, BitmapFont::kNoGlyph) << int(c);
        EXPECT_GT(InkIn(font.CellRect(cell)), 20) << int(c);
    }
    EXPECT_EQ(InkIn(font.CellRect(font.GlyphCell(u' '))), 0);
    EXPECT_GT(font.MeasureText(1.0, u" "), 0.0) << "a space takes room";
    // At scale 1.0 the width must equal the plain sum of the two advances, so no kerning is
    // applied between A and V.
    EXPECT_EQ(font.MeasureText(1.0, u"AV"), m.glyphs[size_t(font.GlyphCell(u'A'))].advance +
                                                m.glyphs[size_t(font.GlyphCell(u'V'))].advance);
}

TEST_F(FontBuilderTest, CellsKeepAClearBorderAndLooksShareTheirShapes) {
    const FontMetrics& m = font.Metrics();
    // The outermost pixels of every cell stay clear, so filtered drawing never picks up
    // a neighbour's ink.
    for (size_t i = 0; i < m.glyphs.size(); ++i) {
        Rect r = font.CellRect(int(i));
        for (int x = r.left; x < r.right; ++x) {
            ASSERT_EQ(AlphaAt(0, x, r.top), 0) << i;
            ASSERT_EQ(AlphaAt(0, x, r.bottom - 1), 0) << i;
        }
        for (int y = r.top; y < r.bottom; ++y) {
            ASSERT_EQ(AlphaAt(0, r.left, y), 0) << i;
            ASSERT_EQ(AlphaAt(0, r.right - 1, y), 0) << i;
        }
    }
    ASSERT_EQ(built.sheets.size(), 2u);
    EXPECT_NE(built.sheets[0], built.sheets[1]);
    // Every seventh pixel is sampled: the two looks differ in colour, but their alpha, which is
    // the glyph shape, must match exactly.
    for (size_t p = 0; p < built.sheets[0].size(); p += 7) {
        ASSERT_EQ(built.sheets[0][p] >> 24, built.sheets[1][p] >> 24) << p;
    }
}

TEST(FontBuilderErrorsTest, RefusesWhatItCannotUse) {
    FontSpec request;
    request.fontFile = "/nonexistent/font.ttf";
    request.characters = AsciiCharacters();
    BuiltFont out;
    std::string error;
    // A path that does not exist yields false, with an error that mentions it is not a font.
    EXPECT_FALSE(BuildFont(request, out, error));
    EXPECT_NE(error.find("not a font"), std::string::npos) << error;
}

}  // namespace
}  // namespace gemrake::fonts
