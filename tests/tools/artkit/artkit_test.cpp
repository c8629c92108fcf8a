/*
 * Tests the art tool kit against the game's own rules. Strips drawn by RenderStrip are read back
 * with the game's cutting into square pieces. StripLayout must refuse layouts the loader cannot
 * cut. IniWriter output is read back with the private-profile reader, and FormatReal's text is
 * checked. WriteFileIfChanged must leave identical files alone. Canvas must give straight alpha
 * and the same pixels on every run, and AddRim its rim. Every lossless picture format must read
 * back exactly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "artkit/draw.h"
#include "artkit/image.h"
#include "artkit/ini_writer.h"
#include "artkit/picture_reader.h"
#include "artkit/picture_writer.h"
#include "artkit/strip.h"
#include "platform/ini_file.h"
#include "support/test_support.h"

namespace gemrake::art {
namespace {

// Cuts the strip into square pieces and picks a frame the way the game's texture
// loader and sprite renderer do, so a strip drawn by RenderStrip must show frame f
// wherever the game asks for frame f.
uint32_t PixelTheGameShows(const Image& strip, const StripLayout& l, int frame, int x, int y) {
    // The strip's width is the side of each square piece; the pieces are stacked downwards.
    int side = strip.width;
    // Worked example: a 64 x 64 layout with 4 frames per line is 256 wide, so g = 4 * 4 = 16
    // frames fit in a piece; frame 17 gives m = 1, f = 1, c = 1, r = 0, so it is read at (64 + x,
    // 256 + y).
    int g = (side / l.frameWidth) * (side / l.frameHeight);
    int m = frame / g;
    int f = frame - g * m;
    int c = f % l.framesInLine;
    int r = f / l.framesInLine;
    int sy = m * side + l.frameHeight * r + y;
    int sx = l.frameWidth * c + x;
    // A frame that falls below the strip reads as 0, which never equals the opaque colour a frame
    // is painted with.
    return sy < strip.height ? strip.At(sx, sy) : 0;
}

struct LayoutCase {
    int frameWidth, frameHeight, framesInLine, frameCount;
    int stripHeight;
};

class StripLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StripLayoutTest, EveryFrameLandsWhereTheLoaderLooks) {
    const LayoutCase& c = GetParam();
    StripLayout layout{c.frameWidth, c.frameHeight, c.framesInLine, c.frameCount};
    ASSERT_EQ(layout.Problem(), "");
    // Each frame is filled with its own colour, red (f + 1) / 255, so a frame drawn in the wrong
    // place shows up as the wrong red.
    Image strip = RenderStrip(layout, [&](cairo_t* cr, int f) {
        cairo_set_source_rgb(cr, (f + 1) / 255.0, 0.5, 1.0);
        cairo_paint(cr);
    });
    EXPECT_EQ(strip.width, c.frameWidth * c.framesInLine);
    // The expected height covers every whole piece plus only the rows the last piece uses, e.g. 13
    // frames of 80 rows in 256-pixel pieces: 12 in the first piece, one row of 80 in the second.
    EXPECT_EQ(strip.height, c.stripHeight);
    for (int f = 0; f < c.frameCount; ++f) {
        // Green 0.5 comes out as 0x80 and blue 1.0 as 0xFF; red carries f + 1.
        uint32_t want = 0xFF000000u | uint32_t(f + 1) << 16 | 0x80FFu;
        EXPECT_EQ(PixelTheGameShows(strip, layout, f, 0, 0), want) << "frame " << f;
        // Both opposite corners are checked, so a frame shifted by even one pixel fails.
        EXPECT_EQ(PixelTheGameShows(strip, layout, f, c.frameWidth - 1, c.frameHeight - 1), want)
            << "frame " << f;
        // ExtractFrame must cut the same frame the loader would, checked at its centre.
        EXPECT_EQ(ExtractFrame(strip, layout, f).At(c.frameWidth / 2, c.frameHeight / 2), want);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StripLayoutTest,
    ::testing::Values(LayoutCase{64, 64, 4, 16, 256},       // exactly one piece
                      LayoutCase{64, 64, 4, 20, 320},       // second piece partly used
                      LayoutCase{64, 80, 4, 13, 256 + 80},  // rows leave a gap in each piece
                      LayoutCase{32, 32, 4, 1, 32},         // single frame
                      LayoutCase{32, 48, 8, 12, 96}),       // two rows of eight
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // Builds names such as 64x64_4PerLine_16Frames, which keep only letters, digits and
        // underscores as the test names require.
        const LayoutCase& c = info.param;
        return std::to_string(c.frameWidth) + "x" + std::to_string(c.frameHeight) + "_" +
               std::to_string(c.framesInLine) + "PerLine_" + std::to_string(c.frameCount) +
               "Frames";
    });

TEST(StripLayout, RefusesLayoutsTheLoaderCannotCut) {
    // 40 x 4 gives a 160-wide strip, which is refused, while 32 x 8 = 256 with nine frames below
    // is accepted.
    EXPECT_NE(StripLayout({40, 40, 4, 8}).Problem(), "");  // 160 wide
    EXPECT_NE(StripLayout({32, 80, 2, 4}).Problem(), "");  // frame taller than the piece
    EXPECT_NE(StripLayout({32, 32, 4, 0}).Problem(), "");
    EXPECT_EQ(StripLayout({32, 64, 8, 9}).Problem(), "");
    // RenderStrip refuses a layout that Problem reports on by throwing rather than drawing it.
    EXPECT_THROW(RenderStrip(StripLayout{40, 40, 4, 8}, [](cairo_t*, int) {}),
                 std::invalid_argument);
}

TEST(IniWriter, WritesWhatThePrivateProfileReaderReadsBack) {
    test::TempDir dir;
    IniWriter ini;
    ini.Comment("hero")
        .Section("HERO")
        .Int("Height", 20)
        .Real("vx_run_ground", 1.4)
        .Animation({"Run", 8, 4, 0.0, 64, 64, 0.25})
        .Section("RIP")
        .Real("vy_fall", 0.125);
    ASSERT_EQ(ini.WriteTo(dir / "Config" / "Hero.ini"), "");
    std::filesystem::path file = dir / "Config" / "Hero.ini";
    std::string text = test::ReadAll(file);
    // The first line break found must be the LF of a CR LF pair, so lines end in CR LF.
    EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1);
    // Section headers after the first are preceded by an empty line.
    EXPECT_EQ(text.find("\r\n[RIP]"), text.find("\r\n\r\n[RIP]") + 2) << "blank line before";
    // The reader matches the section and the key in any letter case, so "hero" and "height" find
    // what was written as HERO and Height.
    EXPECT_EQ(IniReadInt(file, "hero", "height", 3), 20);
    EXPECT_EQ(IniReadString(file, "HERO", "vx_run_ground", ""), "1.4");
    // Animation was given 8 frames but writes 7: the NumFrames key holds the index of the last
    // frame.
    EXPECT_EQ(IniReadInt(file, "HERO", "Run_NumFrames", -1), 7);
    EXPECT_EQ(IniReadInt(file, "HERO", "Run_FramesInLine", -1), 4);
    EXPECT_EQ(IniReadString(file, "HERO", "Run_Frame", ""), "0.0");
    EXPECT_EQ(IniReadInt(file, "HERO", "Run_FrameWidth", -1), 64);
    EXPECT_EQ(IniReadInt(file, "HERO", "Run_FrameHeight", -1), 64);
    EXPECT_EQ(IniReadString(file, "HERO", "Run_AnimSpeed", ""), "0.25");
    EXPECT_EQ(IniReadString(file, "RIP", "vy_fall", ""), "0.125");
}

TEST(IniWriter, RealsKeepADecimalPointAndRoundTrip) {
    struct {
        double value;
        const char* text;
    } cases[] = {{1.4, "1.4"}, {6.0, "6.0"}, {0.0, "0.0"}, {-1.0, "-1.0"}, {0.005, "0.005"}};
    for (const auto& c : cases) {
        // Whole numbers keep a ".0", and 1.4 and 0.005 come out with no trailing digits from
        // binary rounding.
        EXPECT_EQ(FormatReal(c.value), c.text);
    }
}

TEST(WriteFileIfChanged, LeavesAnIdenticalFileAloneAndReplacesADifferentOne) {
    test::TempDir dir;
    std::filesystem::path file = dir / "a" / "b.bin";
    ASSERT_EQ(WriteFileIfChanged(file, "same"), "");
    auto before = std::filesystem::last_write_time(file);
    // The pause lets a second write show in the modification time if one happened.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(WriteFileIfChanged(file, "same"), "");
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    ASSERT_EQ(WriteFileIfChanged(file, "other"), "");
    EXPECT_EQ(test::ReadAll(file), "other");
    // No file named b.bin.tmp is left beside the replaced file.
    EXPECT_FALSE(std::filesystem::exists(dir / "a" / "b.bin.tmp"));
}

TEST(Canvas, GivesStraightAlphaAndTheSamePixelsEveryTime) {
    auto paint = [] {
        Canvas canvas(16, 16);
        cairo_t* cr = canvas.Context();
        cairo_set_source_rgba(cr, 1.0, 0.0, 0.0, 0.5);
        cairo_paint(cr);
        PathCircle(cr, 8, 8, 5);
        FillOutlined(cr, Rgb(0x33CC66), Rgb(0x101010));
        return canvas.ToImage();
    };
    Image a = paint();
    // Half-transparent red keeps its full red channel: straight alpha, where cairo's own
    // premultiplied data would hold half of it.
    EXPECT_EQ(a.At(0, 0), 0x80FF0000u);
    // The centre of the circle holds the fill colour, fully opaque.
    EXPECT_EQ(a.At(8, 8), 0xFF33CC66u);
    // A second painting must give equal pixels, so generated art does not change between builds.
    EXPECT_EQ(a, paint());
}

TEST(AddRim, RingsTheFigureUnderItsEdgeAndStaysInsideItsFrame) {
    // Two frames side by side; the left one holds a solid pixel on its right border with
    // a half transparent one beside it.
    Image strip(8, 4, 0);
    strip.At(3, 1) = 0xFF102030;
    strip.At(2, 1) = 0x80FF0000;
    // The frame is the left 4 x 4 area of the strip, and the rim colour is given without alpha.
    AddRim(strip, 0, 0, 4, 4, 0xEEDDCC);
    struct Case {
        int x, y;
        uint32_t want;
    } cases[] = {
        {3, 1, 0xFF102030},                      // the figure itself is untouched
        {3, 0, 0xFFEEDDCC},                      // every neighbour of a solid pixel, diagonals too
        {2, 2, 0xFFEEDDCC}, {0, 3, 0x00000000},  // two pixels away: nothing
        {4, 1, 0x00000000},  // across the frame's border: the next frame is left alone
        {1, 0, 0x80EEDDCC},  // the rim is as opaque as the nearest figure pixel
        {2, 1, 0xFFF76E66},  // the half transparent pixel lies over the rim
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strip.At(c.x, c.y), c.want) << c.x << "," << c.y;
    }
}

TEST(WritePicture, LosslessFormatsReadBackExactly) {
    test::TempDir dir;
    Image picture(8, 4);
    for (int i = 0; i < 32; ++i) {
        picture.pixels[i] = (i % 3 == 0) ? 0u : 0xFF000000u | uint32_t(i * 0x050301);
    }
    // Index 9 was transparent black under the pattern; it now holds the one half-transparent
    // pixel, so alpha between 0 and 255 must survive too.
    picture.At(1, 1) = 0x80402010u;
    // Each file name's extension matches its format, and ReadPicture then finds the picture from
    // the file alone.
    for (auto [name, format] :
         {std::pair{"a.dds", PictureFormat::DdsArgb}, std::pair{"b.tga", PictureFormat::Tga},
          std::pair{"c.tga", PictureFormat::TgaRle}, std::pair{"d.png", PictureFormat::Png}}) {
        ASSERT_EQ(WritePicture(dir / name, picture, format), "") << name;
        std::string error;
        std::optional<Image> back = ReadPicture(dir / name, &error);
        ASSERT_TRUE(back) << error;
        // Exact equality covers every pixel, including alpha and the fully transparent ones.
        EXPECT_EQ(*back, picture) << name;
    }
}

}  // namespace
}  // namespace gemrake::art
