// What the player sees while the game starts: the logo screens (the game's title card,
// then its motto) with "logo.ini", and for the loading screen the game's name and the
// progress bar under it (eight stages of 25 pixels, a gem for each).

#include <cmath>
#include <string>

#include "artworld/families.h"
#include "artworld/icons.h"

namespace gemrake::artworld {

namespace {

constexpr uint32_t kGemColours[6] = {0xE8323C, 0x2FC45A, 0x2F7BE8, 0xF5C21B, 0xA445E0, 0xEAF6FF};
constexpr Rgb kGold = Hex(0xFFD84A);
constexpr Rgb kGoldDark = Hex(0xC07A18);

// "Pellow:" over "GEMRAKE 3", with Pellow's head and a row of gems: the title card and,
// smaller, the name on the loading screen.
Picture TitleArt(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    double s = h / 260.0;
    // An oval glow behind the words, fading out well inside the picture's edges.
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.5);
    cairo_scale(cr, 1.0, double(h) / w);
    Glow(cr, 0, 0, w * 0.48, Hex(0x3050C0), 0.5, 0.1);
    cairo_restore(cr);
    Label(cr, "Pellow:", w * 0.5, 70 * s, 40 * s, kUiText, kUiInk, 5 * s);
    // The big word in gold: drawn twice, a dark offset copy first, for depth.
    Label(cr, "GEMRAKE 3", w * 0.5 + 4 * s, 168 * s, 92 * s, kGoldDark, kUiInk, 10 * s);
    Label(cr, "GEMRAKE 3", w * 0.5, 164 * s, 92 * s, kGold, kUiInk, 6 * s);
    for (int g = 0; g < 6; ++g) {
        GemIcon(cr, w * 0.5 + (g - 2.5) * 46 * s, 212 * s, 14 * s, Hex(kGemColours[g]));
    }
    HeroHead(cr, w * 0.5 - 190 * s, 48 * s, 26 * s);
    return c.ToPicture();
}

Picture Motto() {
    Canvas c(720, 120);
    cairo_t* cr = c.cr();
    Label(cr, "Dig.  Gather every gem.  Reach the exit.", 360, 58, 26, kUiText, kUiInk, 4);
    for (int g = 0; g < 6; ++g) {
        GemIcon(cr, 360 + (g - 2.5) * 40, 92, 10, Hex(kGemColours[g]));
    }
    return c.ToPicture();
}

// 200 x 50: a golden rail, one gem set into it every 25 pixels; the loading screen
// shows as much of it as the loading has reached.
Picture ProgressBar() {
    Canvas c(200, 50);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 1, 15, 198, 20, 8);
    FillVertical(cr, 15, Lighter(kGold, 0.3), 35, kGoldDark);
    RoundedRect(cr, 1, 15, 198, 20, 8);
    SetColour(cr, kUiInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int k = 0; k < 8; ++k) {
        GemIcon(cr, 12.5 + 25 * k, 25, 7, Hex(kGemColours[k % 6]));
    }
    return c.ToPicture();
}

}  // namespace

void GenerateStartup(Sink& sink) {
    sink.WritePicture("startup", "Data/menu/logos/title.dds", TitleArt(600, 260), Format::DdsArgb);
    sink.WritePicture("startup", "Data/menu/logos/motto.dds", Motto(), Format::DdsDxt5);
    sink.WritePicture("startup", "Data/menu/custom/name.dds", TitleArt(480, 208), Format::DdsArgb);
    sink.WritePicture("startup", "Data/menu/custom/name_progress.dds", ProgressBar(),
                      Format::DdsArgb);

    IniDoc ini(
        "; The logo screens shown when the game starts in the menus. Each picture fades in\n"
        "; (alpha per tick), stays for the sleep_sec of its screen's first picture and fades\n"
        "; out; any key or mouse button ends the screen. Positions are picture centres.");
    ini.Section("COMMON")
        .Set("centered", 1)
        .Set("LogoSpeedAppear", "4.0")
        .Set("LogoSpeedDisappear", "6.0");
    ini.Section("Logo_1")
        .Set("path", "data\\menu\\logos\\title.dds")
        .Set("position_X", 400)
        .Set("position_Y", 280)
        .Set("sleep_sec", "2.0")
        .Set("screen", 0);
    ini.Section("Logo_2")
        .Set("path", "data\\menu\\logos\\motto.dds")
        .Set("position_X", 400)
        .Set("position_Y", 300)
        .Set("sleep_sec", "1.5")
        .Set("screen", 1);
    sink.WriteIni("Data/config/logo.ini", ini);
}

}  // namespace gemrake::artworld
