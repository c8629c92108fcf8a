/*
 * Checks how Letterbox::Compute places an 800 x 600 picture in a window by its integer-scaling
 * setting, whether it smooths, and how the result maps pointer positions into the picture and
 * picture pixels back out. Each case gives the expected rectangle as left, top, right, bottom and
 * pointer points with the pixel they should land on; every case then checks that four pixels make
 * the round trip.
 */
#include "platform/letterbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace gemrake {
namespace {

struct PointerCase {
    double windowX, windowY;
    Point picture;
};

// smoothSetting is the smoothing asked for and smooth the result: here it is true only where the
// picture is scaled by a fraction, as 1920 x 1080 gives 1440 x 1080, a factor of 1.8, while 1:1
// and 2:1 stay sharp even when smoothing is asked for.
struct LetterboxCase {
    const char* name;
    int windowWidth, windowHeight;
    IntegerScaling scaling;
    bool smoothSetting;
    Rect picture;
    bool smooth;
    std::vector<PointerCase> pointers;
};

// Only the two fields under test are set; the rest keep the defaults of PresentationSettings.
PresentationSettings Settings(IntegerScaling scaling, bool smooth) {
    PresentationSettings s;
    s.integerScaling = scaling;
    s.smooth = smooth;
    return s;
}

TEST(Letterbox, PlacesThePictureAndMapsThePointer) {
    using enum IntegerScaling;
    // In 1700 x 1300 the fit factor is min(2.125, 2.1667) = 2.125; WhenItFits takes the whole
    // factor 2 (1600 x 1200 with 50 pixels of border), while Never fills 1700 x 1275 with top
    // (1300 - 1275) / 2 = 12.5, kept as 12. On the bars the pointer clamps: x 100 lies left of 240
    // and gives column 0, and y 500 / 1.8 = 277.7 gives row 277.
    const LetterboxCase cases[] = {
        {"the picture's own size",
         800,
         600,
         WhenItFits,
         true,
         {0, 0, 800, 600},
         false,
         {{0, 0, {0, 0}}, {400.5, 300.5, {400, 300}}, {799.9, 599.9, {799, 599}}}},
        {"exactly doubled",
         1600,
         1200,
         WhenItFits,
         true,
         {0, 0, 1600, 1200},
         false,
         {{801, 601, {400, 300}}, {1599, 1199, {799, 599}}}},
        {"full HD fills its height",
         1920,
         1080,
         WhenItFits,
         true,
         {240, 0, 1680, 1080},
         true,
         {{240, 0, {0, 0}},
          {1679, 1079, {799, 599}},
          {960, 540, {400, 300}},
          // on the bars: the nearest edge of the picture
          {100, 500, {0, 277}},
          {1900, -20, {799, 0}}}},
        {"full HD, sharp pixels",
         1920,
         1080,
         WhenItFits,
         false,
         {240, 0, 1680, 1080},
         false,
         {{960, 540, {400, 300}}}},
        {"full HD, whole multiples only",
         1920,
         1080,
         WholeOnly,
         true,
         {560, 240, 1360, 840},
         false,
         {{560, 240, {0, 0}}, {1359, 839, {799, 599}}}},
        {"a whole multiple nearly as large as the fit",
         1700,
         1300,
         WhenItFits,
         true,
         {50, 50, 1650, 1250},
         false,
         {{50, 50, {0, 0}}, {1649, 1249, {799, 599}}}},
        {"the same window always filled",
         1700,
         1300,
         Never,
         true,
         {0, 12, 1700, 1287},
         true,
         {{850, 650, {400, 300}}}},
        {"wider than tall, once",
         1000,
         600,
         WhenItFits,
         true,
         {100, 0, 900, 600},
         false,
         {{99, 300, {0, 300}}, {100, 300, {0, 300}}, {900, 300, {799, 300}}}},
        {"smaller than the picture",
         640,
         480,
         WhenItFits,
         true,
         {0, 0, 640, 480},
         true,
         {{320, 240, {400, 300}}, {639.9, 479.9, {799, 599}}}},
        {"whole multiples only, too small for one",
         640,
         480,
         WholeOnly,
         true,
         {0, 0, 640, 480},
         true,
         {}},
    };
    for (const LetterboxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Letterbox box = Letterbox::Compute(c.windowWidth, c.windowHeight, 800, 600,
                                           Settings(c.scaling, c.smoothSetting));
        EXPECT_EQ(box.picture, c.picture);
        EXPECT_EQ(box.smooth, c.smooth);
        for (const PointerCase& p : c.pointers) {
            EXPECT_EQ(box.WindowToPicture(p.windowX, p.windowY), p.picture)
                << "window " << p.windowX << ", " << p.windowY;
        }
        // Every picture pixel maps into the window and back onto itself.
        for (Point p : {Point{0, 0}, Point{799, 599}, Point{400, 300}, Point{123, 456}}) {
            Point w = box.PictureToWindow(p.x, p.y);
            EXPECT_EQ(box.WindowToPicture(w.x + 0.5, w.y + 0.5), p) << p.x << ", " << p.y;
        }
    }
}

// A zero-sized window gives an empty rectangle, and any pointer then maps to the origin.
TEST(Letterbox, AnEmptyWindowShowsNothing) {
    Letterbox box = Letterbox::Compute(0, 0, 800, 600, {});
    EXPECT_EQ(box.picture, Rect{});
    EXPECT_EQ(box.WindowToPicture(10, 10), Point{});
}

}  // namespace
}  // namespace gemrake
