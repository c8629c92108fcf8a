/*
 * Checks the bitmap font's metrics file, its glyph lookup, sheet cells, text measuring and
 * placement, and the widening of code-page 1250 bytes. Writing the metrics file, reading it back
 * and refusing damaged copies are covered, as is keeping the old metrics when a load fails. Every
 * test starts from ThreeGlyphs, given either directly through SetMetrics or as bytes through
 * SerializeFontMetrics and LoadMetrics. The expected pixel numbers therefore all follow from its
 * 32 x 40 cells and advances of 20, 30 and 10.
 */
#include "resources/bitmap_font.h"

#include <gtest/gtest.h>

#include "resources/code_page.h"

namespace gemrake {
namespace {

// Cells in glyph order: 'A' 20 px, 'B' 30 px, ' ' 10 px; 4 cells per row of 32 x 40.
FontMetrics ThreeGlyphs() {
    FontMetrics m;
    m.cellWidth = 32;
    m.cellHeight = 40;
    m.cellsPerRow = 4;
    m.spare = 7;
    m.glyphs = {{0, u'A', 20}, {1, u'B', 30}, {2, u' ', 10}};
    return m;
}

TEST(BitmapFontTest, MetricsFileRoundTripAndDamage) {
    std::vector<uint8_t> file = SerializeFontMetrics(ThreeGlyphs());
    // The expected size is a 16-byte header plus 6 bytes per glyph entry, so three glyphs give 34
    // bytes.
    ASSERT_EQ(file.size(), 16u + 3 * 6);
    EXPECT_EQ(file[0], 0x3E);
    EXPECT_EQ(file[1], 0x46);
    std::optional<FontMetrics> back = ParseFontMetrics(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->glyphs, ThreeGlyphs().glyphs);
    EXPECT_EQ(back->spare, 7);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int glyphs;  // -1: refused
        bool problem;
    };
    std::vector<uint8_t> wrongMagic = file, noColumns = file, cut = file, huge = file;
    wrongMagic[2] = 1;
    noColumns[10] = noColumns[11] = 0;
    // Dropping the last byte leaves the third 6-byte entry incomplete, so the two whole entries
    // are expected back together with a reported problem.
    cut.resize(cut.size() - 1);
    // With bytes 4 and 5 set to 0xFF the case expects a count larger than the entries present; the
    // three entries that are there are still kept, and a problem is reported.
    huge[4] = huge[5] = 0xFF;
    const Case cases[] = {
        {"empty", {}, -1, true},
        {"header cut", std::vector<uint8_t>(file.begin(), file.begin() + 15), -1, true},
        {"wrong magic", wrongMagic, -1, true},
        {"no cells per row", noColumns, -1, true},
        {"last glyph cut", cut, 2, true},
        {"count larger than the file", huge, 3, true},
        {"whole file", file, 3, false},
    };
    for (const Case& c : cases) {
        std::string problem;
        std::optional<FontMetrics> m = ParseFontMetrics(c.bytes, &problem);
        // -1 stands for a refused file, so a result with no value is told apart from a kept but
        // empty glyph list.
        EXPECT_EQ(m ? int(m->glyphs.size()) : -1, c.glyphs) << c.name;
        // A problem text is expected even when glyphs are kept, so a partial read is never silent.
        EXPECT_EQ(!problem.empty(), c.problem) << c.name;
    }
}

TEST(BitmapFontTest, AFailedLoadKeepsThePreviousMetrics) {
    BitmapFont font;
    EXPECT_FALSE(font.LoadMetrics({}));
    EXPECT_EQ(font.MeasureText(1.0, u"AB"), 0.0) << "a font without metrics measures nothing";
    EXPECT_TRUE(font.PlanText(u"AB", 0, 0, 1, false).empty());
    // After a good load, a refused one must leave those metrics in place, which GlyphCell('B')
    // still giving 1 shows.
    ASSERT_TRUE(font.LoadMetrics(SerializeFontMetrics(ThreeGlyphs())));
    std::vector<uint8_t> bad = SerializeFontMetrics(ThreeGlyphs());
    bad[0] = 0;
    EXPECT_FALSE(font.LoadMetrics(bad));
    EXPECT_EQ(font.GlyphCell(u'B'), 1);
}

TEST(BitmapFontTest, GlyphsCellsAndMeasuring) {
    BitmapFont font;
    FontMetrics m = ThreeGlyphs();
    m.glyphs.push_back({3, u'A', 99});  // only the first entry of a character counts
    font.SetMetrics(m);
    EXPECT_EQ(font.GlyphCell(u'A'), 0);
    EXPECT_EQ(font.GlyphCell(u'Z'), BitmapFont::kNoGlyph);
    // Cell 5 with 4 cells per row is row 1, column 1, so the rectangle is 32..64 across and 40..80
    // down.
    EXPECT_EQ(font.CellRect(5), (Rect{32, 40, 64, 80}));
    // 'A' 20 + 'B' 30 + ' ' 10 + 'A' 20 = 80 at scale 1, using the first 'A' entry rather than the
    // one of advance 99.
    EXPECT_EQ(font.MeasureText(1.0, u"AB A"), 80.0);
    // At scale 2, 'A' and 'B' give 2 * (20 + 30) = 100.
    EXPECT_EQ(font.MeasureText(2.0, u"AZB\r\n"), 100.0) << "missing characters take no room";
}

TEST(BitmapFontTest, TextPlacement) {
    BitmapFont font;
    font.SetMetrics(ThreeGlyphs());
    // "AB" measures 50 at scale 1: centred at scale 2 it starts 50 px left of x.
    std::vector<PlacedGlyph> g = font.PlanText(u"AZB", 400, 300, 2.0, true);
    ASSERT_EQ(g.size(), 2u);
    // Each glyph's x is its pen position plus half its own advance, times the scale: 'A' sits at
    // 350 + 2 * 10.
    EXPECT_DOUBLE_EQ(g[0].x, 350 + 2 * 10);
    // 'B' comes after 'A''s advance of 20 plus half of its own 30, all doubled: 350 + 70 = 420.
    EXPECT_DOUBLE_EQ(g[1].x, 350 + 2 * (20 + 15));
    EXPECT_DOUBLE_EQ(g[1].y, 300);
    // 'B' is cell 1, column 1 of row 0, so its source is 32..64 across and 0..40 down.
    EXPECT_EQ(g[1].source, (Rect{32, 0, 64, 40}));

    // The message layout works in whole pixels: a width of 45 shifts by 22, half of an
    // advance of 15 is 7.
    FontMetrics odd = ThreeGlyphs();
    odd.glyphs[0].advance = 15;
    font.SetMetrics(odd);
    std::vector<PlacedGlyph> laid;
    font.LayoutGlyphs(u"AB", 100, 50, 1.0, true, laid);
    ASSERT_EQ(laid.size(), 2u);
    // The width is 15 + 30 = 45, halved in whole pixels to 22, so the start is 100 - 22 = 78; 'A'
    // then sits half its advance, 7, further on.
    EXPECT_DOUBLE_EQ(laid[0].x, 78 + 7);
    // 'B' starts after 'A''s 15 and is offset by half of its own 30.
    EXPECT_DOUBLE_EQ(laid[1].x, 78 + 15 + 15);
}

TEST(BitmapFontTest, AShortGlyphListNeverReadsPastItsEnd) {
    // Drawing takes the advance of entry number <cell>; a font that names cell 9 with
    // only two entries uses the character's own advance.
    FontMetrics m = ThreeGlyphs();
    m.glyphs = {{9, u'A', 20}, {-3, u'B', 30}};
    BitmapFont font;
    font.SetMetrics(m);
    std::vector<PlacedGlyph> g = font.PlanText(u"AB", 0, 0, 1.0, false);
    ASSERT_EQ(g.size(), 1u) << "a negative cell names no part of the sheet";
    // Only 'A' is placed; entry 9 does not exist, so its own advance of 20 is used, and half of it
    // puts x at 10.
    EXPECT_DOUBLE_EQ(g[0].x, 10);
}

TEST(CodePageTest, CentralEuropeanLetters) {
    EXPECT_EQ(CodePage1250ToUtf16(0x41), u'A');
    EXPECT_EQ(CodePage1250ToUtf16(0xA3), u'Ł');
    EXPECT_EQ(CodePage1250ToUtf16(0x9C), u'ś');
    EXPECT_EQ(CodePage1250ToUtf16(0x80), u'€');
    // Byte 0x81 has no character in code page 1250, so it widens to the replacement character.
    EXPECT_EQ(WidenCodePage1250("\xBF\x81"), u"ż\uFFFD");
}

}  // namespace
}  // namespace gemrake
