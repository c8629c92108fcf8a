// The options and controls pages.
//
// Options (MenuSurfaces.ini): the page at [Options] (110, 170) with its four rows at
// screen rows 212, 262, 312 and 362; the volume bars at (372, 204) and (372, 254) under
// knobs that travel from 380 to 600; the depth picture at [Video16] (430, 296) between
// the "<" and ">" buttons; the synchronisation box at [VideoVsyncOn] (490, 352).
//
// Controls: the keyboard page at [ControlsPage] (40, 126) with nine rows centred at
// 168 + 37 r and the key columns centred at x 270 and 458; the controller's column
// (centred at x 646) is [ControlsPageJoystick] (560, 126); the mouse's page
// [ControlsPageMouse] (560, 152) fills that column's first four rows, which have no
// controller buttons.

#include <cmath>

#include "artkit/draw.h"
#include "menu_art/menu_pictures.h"
#include "menu_art/menu_style.h"

namespace gemrake::art::menu {

namespace {

Image OptionsPage() {
    const int w = 580, h = 228;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();
    Field(cr, 2, 2, w - 4, h - 4, 14);
    const char* labels[] = {"SOUND EFFECTS", "MUSIC", "COLOUR DEPTH", "VERTICAL SYNC"};
    for (int i = 0; i < 4; ++i) {
        double y = 42 + 50 * i;
        if (i > 0) {
            Line(cr, {16, y - 25}, {w - 16.0, y - 25}, 1.0, WithAlpha(Lighten(kPanel, 0.4), 0.5));
        }
        TextLeft(cr, labels[i], 22, y + 6, 17, kText, 2.5);
    }
    return canvas.ToImage();
}

// A white bar: the options screen tints it from green to red by the volume.
Image VolumeBar() {
    const int w = 260, h = 16;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();
    PathRoundedRect(cr, 1, 1, w - 2, h - 2, 7);
    FillShaded(cr, Rgb(0xFFFFFF), Rgb(0xA0A0A0), 1, h - 1, kInk, 2.0);
    return canvas.ToImage();
}

Image DepthPicture(const std::string& text) {
    const int w = 140, h = 32;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();
    Field(cr, 1, 1, w - 2, h - 2, 8);
    Text(cr, text, w / 2.0, 23, 17, kGold, 3.0);
    return canvas.ToImage();
}

Image CheckBox(bool ticked) {
    const int size = 20;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Context();
    PathRoundedRect(cr, 1, 1, size - 2, size - 2, 4);
    FillShaded(cr, Rgb(0xF4F0E8), Rgb(0xB8B4AC), 1, size - 1, kInk, 2.0);
    if (ticked) {
        cairo_new_path(cr);
        cairo_move_to(cr, 4.5, 10);
        cairo_line_to(cr, 8.5, 15);
        cairo_line_to(cr, 16, 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 3.5);
        SetColor(cr, Rgb(0x1F8A3A));
        cairo_stroke(cr);
    }
    return canvas.ToImage();
}

Image KeyboardPage() {
    const int w = 520, h = 356;
    const double column1 = 230, column2 = 418;  // key column centres on the page
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();
    Text(cr, "KEYS", column1, 20, 16, kGold, 3.0);
    Text(cr, "SECOND KEYS", column2, 20, 16, kGold, 3.0);
    const char* rows[] = {"UP",        "DOWN", "LEFT", "RIGHT", "DIG LEFT",
                          "DIG RIGHT", "ITEM", "MAP",  "PAUSE"};
    for (int r = 0; r < 9; ++r) {
        double y = 42 + 37 * r;
        PathRoundedRect(cr, 2, y - 16, w - 4, 32, 10);
        FillFlat(cr, WithAlpha(Darken(kPanel, 0.45), r % 2 == 0 ? 0.55 : 0.3));
        TextLeft(cr, rows[r], 12, y + 6, 15, kText, 2.5);
    }
    // Pausing is always Escape; it has no binding of its own.
    KeyCap(cr, column1 - 25, 42 + 37 * 8, "ESC", 50, 12);
    return canvas.ToImage();
}

// The controller's column: its heading, and the rows of the five actions a controller
// button can be given (dig left and right, item, map, pause: rows 4 to 8).
Image ControllerPage() {
    const int w = 190, h = 356;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();
    Text(cr, "CONTROLLER", w / 2.0, 20, 16, kGold, 3.0);
    for (int r = 4; r < 9; ++r) {
        double y = 42 + 37 * r;
        PathRoundedRect(cr, 2, y - 16, w - 4, 32, 10);
        FillFlat(cr, WithAlpha(Darken(kPanel, 0.45), r % 2 == 0 ? 0.55 : 0.3));
    }
    return canvas.ToImage();
}

Image MousePage() {
    const int w = 190, h = 134;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();
    Field(cr, 4, 4, w - 8, h - 8, 12);
    // A mouse: a rounded body with two buttons and a cord.
    cairo_new_path(cr);
    cairo_move_to(cr, 48, 16);
    cairo_curve_to(cr, 48, 4, 70, 6, 76, 12);
    cairo_set_line_width(cr, 3);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    PathRoundedRect(cr, 30, 24, 36, 52, 17);
    FillShaded(cr, Rgb(0xF4F0E8), Rgb(0xA8A49C), 24, 76, kInk, 2.5);
    Line(cr, {48, 26}, {48, 44}, 2, kInk);
    Line(cr, {32, 44}, {64, 44}, 2, kInk);
    Paragraph(cr, {"the menus,", "the panels and", "the map button"}, 76, 38, 13, 19, w - 86);
    Text(cr, "MOUSE", 48, 100, 15, kGold, 3.0);
    return canvas.ToImage();
}

// One key of the controls screen's grid. The picture's top-left corner is the grid
// place; the cap covers the part the cursor presses (35..220 across, 120..140 down) and
// is centred on the name written on it (130, 130). Dark, so the light names read.
Image KeyPicture() {
    const int w = 232, h = 152;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();
    const double left = 38, right = 222, top = 115, bottom = 145;
    PathRoundedRect(cr, left, top + 2, right - left, bottom - top, 7);
    FillFlat(cr, WithAlpha(kInk, 0.55));
    PathRoundedRect(cr, left, top, right - left, bottom - top - 2, 7);
    FillShaded(cr, Lighten(kPanel, 0.25), Darken(kPanel, 0.35), top, bottom - 2, kInk, 2.0);
    Line(cr, {left + 8, top + 3.5}, {right - 8, top + 3.5}, 1.5,
         WithAlpha(Lighten(kPanel, 0.7), 0.7));
    return canvas.ToImage();
}

}  // namespace

std::vector<MenuPicture> OptionsPictures() {
    const std::string surfaces = "Data/menu/surfaces/";
    return {
        {surfaces + "optionspage.dds", OptionsPage()},
        {surfaces + "volume.dds", VolumeBar()},
        {surfaces + "16bits.dds", DepthPicture("16 BIT")},
        {surfaces + "32bits.dds", DepthPicture("32 BIT")},
        {surfaces + "vsync_on.dds", CheckBox(true)},
        {surfaces + "vsync_off.dds", CheckBox(false)},
        {surfaces + "controlspage.dds", KeyboardPage()},
        {surfaces + "controlspage_joystick.dds", ControllerPage()},
        {surfaces + "controlspage_mouse.dds", MousePage()},
        {"Data/menu/buttons/key.dds", KeyPicture()},
    };
}

}  // namespace gemrake::art::menu
