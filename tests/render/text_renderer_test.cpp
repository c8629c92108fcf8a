// Text drawing on the recording device: glyph placement, centring and scale, missing
// characters, fonts read from bad files, the flip transition of changing numbers, and
// the widening of narrow text.

#include "render/text_renderer.h"

#include <gtest/gtest.h>

#include "platform/recording_backend.h"
#include "support/recording_rig.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

// Cells in glyph order, as the font builder writes them.
FontMetrics TestMetrics() {
    FontMetrics m;
    m.cellWidth = 16;
    m.cellHeight = 20;
    m.cellsPerRow = 4;
    m.glyphs = {{0, u'A', 10}, {1, u'B', 13}, {2, u'1', 12}, {3, u'2', 12}, {4, u'3', 12}};
    return m;
}

class TextTest : public test::RecordingRigTest {
  protected:
    TextTest() {
        Texture sheet;
        Image image{64, 64, ImageFormat::Unknown, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu)};
        EXPECT_EQ(renderer_.LoadTextureFromImage(sheet, image, "sheet"), 0);
        font_.SetSheet(sheet);
        font_.SetMetrics(TestMetrics());
    }

    struct Quad {
        double centreX, centreY, left, top, right, bottom;
    };
    // The quads sent so far, in drawing order (render-target pixels).
    std::vector<Quad> Quads() {
        renderer_.Flush();
        std::vector<Quad> out;
        const auto& v = backend_.vertices;
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
            Quad q;
            q.left = std::min({v[i].x, v[i + 3].x});
            q.right = std::max({v[i + 1].x, v[i + 2].x});
            q.top = std::min({v[i].y, v[i + 1].y});
            q.bottom = std::max({v[i + 2].y, v[i + 3].y});
            q.centreX = (v[i].x + v[i + 1].x + v[i + 2].x + v[i + 3].x) / 4.0;
            q.centreY = (v[i].y + v[i + 1].y + v[i + 2].y + v[i + 3].y) / 4.0;
            out.push_back(q);
        }
        backend_.vertices.clear();
        backend_.batches.clear();
        return out;
    }

    FontFace font_;
};

TEST_F(TextTest, GlyphsAreCentredInTheirAdvancesOnTheLineCentre) {
    font_.DrawText(renderer_, u"AB", 100, 50, 1.0, false, false, kOpaqueWhite);
    std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 2u);
    // A: 100 + 10 / 2; B: 100 + 10 + 13 / 2 (a whole-pixel half).
    EXPECT_DOUBLE_EQ(q[0].centreX, 105.0);
    EXPECT_DOUBLE_EQ(q[1].centreX, 116.0);
    EXPECT_DOUBLE_EQ(q[0].centreY, 50.0);
    EXPECT_DOUBLE_EQ(q[0].right - q[0].left, 16.0);  // the whole cell
    EXPECT_DOUBLE_EQ(q[0].bottom - q[0].top, 20.0);
}

TEST_F(TextTest, CentredTextStartsHalfItsScaledWidthLeftOfX) {
    // 13 + 12 + 12 + 13 = 50 pixels at scale 1.
    ASSERT_DOUBLE_EQ(font_.MeasureText(1.0, u"B12B"), 50.0);
    font_.DrawText(renderer_, u"B12B", 400, 300, 2.0, false, true, kOpaqueWhite);
    std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 4u);
    // The pen starts 50 px left of x; the first glyph's centre lies 2 x 6 px further on,
    // and the cell is drawn twice as large.
    EXPECT_DOUBLE_EQ(q[0].centreX, 350.0 + 12.0);
    EXPECT_DOUBLE_EQ(q[0].right - q[0].left, 32.0);
    EXPECT_DOUBLE_EQ(q[3].centreX, 350.0 + 2.0 * (37 + 6));
}

TEST_F(TextTest, CharactersTheFontLacksNeitherDrawNorAdvance) {
    EXPECT_DOUBLE_EQ(font_.MeasureText(1.0, u"A?B\r\n"), 23.0);
    font_.DrawText(renderer_, u"A?B\r\n", 0, 0, 1.0, false, false, kOpaqueWhite);
    std::vector<Quad> q = Quads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_DOUBLE_EQ(q[1].centreX, 10.0 + 6.0);
}

TEST_F(TextTest, FontsFromBadFilesHaveNoGlyphs) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> good = SerializeFontMetrics(TestMetrics());
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[0] ^= 0xFF;
    std::vector<uint8_t> noRows = good;
    noRows[10] = noRows[11] = 0;
    std::vector<Case> cases = {
        {"empty", {}},
        {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 9)},
        {"wrong magic", wrongMagic},
        {"no cells per row", noRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir_.Write("data/font.ufpt",
                   std::string_view(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size()));
        FontFace font;
        font.LoadFont(renderer_, "data\\nosheet.dds", "data\\font.ufpt");
        EXPECT_TRUE(font.Glyphs().Metrics().glyphs.empty());
        EXPECT_DOUBLE_EQ(font.MeasureText(1.0, u"AB"), 0.0);
        font.DrawText(renderer_, u"AB", 0, 0, 1.0, false, true, kOpaqueWhite);
        EXPECT_TRUE(Quads().empty());
    }
    // A glyph table cut short keeps its whole entries.
    std::vector<uint8_t> cut(good.begin(), good.end() - 4);
    dir_.Write("data/font.ufpt",
               std::string_view(reinterpret_cast<const char*>(cut.data()), cut.size()));
    FontFace font;
    font.LoadFont(renderer_, "data\\nosheet.dds", "data\\font.ufpt");
    EXPECT_EQ(font.Glyphs().Metrics().glyphs.size(), 4u);
}

TEST_F(TextTest, NarrowTextIsWidenedWithTheFontsCodePage) {
    FontMetrics m = TestMetrics();
    m.glyphs.push_back({5, u'\u015A', 9});  // Ś: 0x8C in code page 1250, Œ in 1252
    font_.SetMetrics(m);
    EXPECT_DOUBLE_EQ(font_.MeasureTextAnsi(1.0, "A\x8C"), 19.0);
    font_.SetCodePage(1252);
    EXPECT_DOUBLE_EQ(font_.MeasureTextAnsi(1.0, "A\x8C"), 10.0);

    struct Case {
        unsigned char byte;
        int codePage;
        char16_t expected;
    };
    for (const Case& c : std::vector<Case>{{'7', 1250, u'7'},
                                           {0x8C, 1250, 0x015A},
                                           {0x8C, 1252, 0x0152},
                                           {0xA5, 1250, 0x0104},
                                           {0xA5, 1252, 0x00A5},
                                           {0xE8, 1250, 0x010D},
                                           {0xE8, 437, 0x00E8},  // unknown pages read as 1252
                                           {0x81, 1250, 0xFFFD},
                                           {0x81, 1252, 0xFFFD},
                                           {0x00, 1252, 0x0000}}) {
        EXPECT_EQ(AnsiToUtf16(c.byte, c.codePage), c.expected)
            << "byte " << int(c.byte) << " page " << c.codePage;
    }
}

// The flip text keeps the last two values: a change shows on the call after the
// history has dropped back to one string, then flips over 1 / speed ticks.
TEST_F(TextTest, FlipTextFlipsChangedCharactersOverOneTransition) {
    FlipTextState state;
    state.speed = 0.25;
    ctx_.GameStep = 1.0;
    auto draw = [&](const char* text) {
        font_.DrawFlipText(renderer_, text, 0, 100, state, 1.0, false, false, kOpaqueWhite);
        return Quads();
    };
    // First call: the history fills with two copies; nothing flips.
    EXPECT_EQ(draw("12").size(), 2u);
    ASSERT_EQ(state.history.size(), 2u);
    EXPECT_DOUBLE_EQ(state.progress, 0.25);
    // Equal copies ramp to 1 without a visible change, even while the value changes.
    EXPECT_EQ(draw("13").size(), 2u);
    EXPECT_EQ(draw("13").size(), 2u);
    EXPECT_EQ(draw("13").size(), 2u);
    EXPECT_DOUBLE_EQ(state.progress, 1.0);
    EXPECT_EQ(draw("13").size(), 2u);  // the oldest copy goes
    ASSERT_EQ(state.history.size(), 1u);
    EXPECT_DOUBLE_EQ(state.progress, 0.0);

    // Now "13" meets "12": the first character is drawn plainly, the second flips: the
    // new glyph with its top edge lowered by a whole cell, the old one untouched.
    std::vector<Quad> q = draw("13");
    ASSERT_EQ(q.size(), 3u);
    EXPECT_DOUBLE_EQ(q[1].top - q[2].top, 20.0);
    EXPECT_DOUBLE_EQ(q[1].bottom, q[2].bottom);
    EXPECT_DOUBLE_EQ(state.progress, 0.25);
    // Half-way: the new glyph's top is half a cell down, the old one's bottom half up.
    state.progress = 0.5;
    q = draw("13");
    ASSERT_EQ(q.size(), 3u);
    EXPECT_DOUBLE_EQ(q[1].top - q[0].top, 10.0);
    EXPECT_DOUBLE_EQ(q[0].bottom - q[2].bottom, 10.0);
    EXPECT_DOUBLE_EQ(q[1].centreX, q[2].centreX);
    draw("13");
    EXPECT_DOUBLE_EQ(state.progress, 1.0);
    draw("13");
    EXPECT_EQ(state.history.size(), 1u);
}

TEST_F(TextTest, FlipTextSurvivesValuesOfDifferentLengths) {
    FlipTextState state;
    state.speed = 1.0;
    ctx_.GameStep = 1.0;
    for (const char* text : {"1", "123", "1", "", "32", "3?", "2"}) {
        for (int i = 0; i < 3; ++i) {
            font_.DrawFlipText(renderer_, text, 400, 100, state, 1.0, false, true, kOpaqueWhite);
            EXPECT_LE(state.history.size(), 2u);
        }
    }
    Quads();
    // A longer old value flipping to a shorter one draws no glyph past the new end.
    state = FlipTextState{1.0, {u"123", u"1"}, 0.5};
    font_.DrawFlipText(renderer_, "1", 0, 100, state, 1.0, false, false, kOpaqueWhite);
    EXPECT_EQ(Quads().size(), 1u);
    // A new glyph over a missing old one draws just the new glyph.
    state = FlipTextState{1.0, {u"1", u"12"}, 0.5};
    font_.DrawFlipText(renderer_, "12", 0, 100, state, 1.0, false, false, kOpaqueWhite);
    EXPECT_EQ(Quads().size(), 2u);
}

}  // namespace
}  // namespace gemrake
