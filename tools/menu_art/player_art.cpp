// The player screens' pictures: the list window with its highlight, scroll groove and
// thumb; the new-player, delete and "already exists" dialogs; and the "not available"
// banner laid over a locked level's preview.
//
// Positions (MenuSurfaces.ini): the list window at [PlayerWindow] (250, 186), so its rows
// are at 268 + 22 k and its thumb moves between 286 and 310 at x 500; the new-player
// dialog at (140, 196), the delete and "already exists" dialogs at (140, 180); the banner
// at (144, 240), over the preview at (200, 160).

#include <cmath>

#include "artkit/draw.h"
#include "menu_art/menu_pictures.h"
#include "menu_art/menu_style.h"

namespace gemrake::art::menu {

namespace {

// The dialogs cover the list screen's buttons (and on the first start the main menu's),
// which take no input while a dialog is open: 520 x 316 plates at x 140, their buttons
// at row 460. The name typed starts at (300, 260); the other dialogs centre a player's
// name on (400, 253).
struct DialogLook {
    std::string title;
    double top;                                 // screen row of the plate's top
    double fieldTop, fieldCentreX, fieldWidth;  // screen
    Image picture;
    std::vector<std::string> lines;
};

Image Dialog(const DialogLook& look) {
    const int w = 520, h = 316;
    const double left = 140;
    Image plate = Plate(w, h, {{}, 460 - look.top});
    Canvas canvas(plate);
    cairo_t* cr = canvas.Context();
    Text(cr, look.title, (w - 6) / 2.0, look.fieldTop - look.top - 12, 22, kGold, 4.0);
    Field(cr, look.fieldCentreX - left - look.fieldWidth / 2, look.fieldTop - look.top,
          look.fieldWidth, 36);
    double middle = (look.fieldTop + 36 + 460 - 26) / 2 - look.top;
    PaintCentred(cr, look.picture, 116, middle, 1.2);
    double y = middle - (double(look.lines.size()) - 1) * 11.0 + 5;
    Paragraph(cr, look.lines, 176, y, 15, 22, w - 200);
    return canvas.ToImage();
}

Image Hero(const GameArt& art, const char* strip, const char* prefix, int frame) {
    return art.Frame(std::string("Data/game/hero/") + strip, "Data/config/Hero.ini", "HERO", prefix,
                     frame);
}

Image PlayerWindow() {
    Canvas canvas(250, 180);
    Field(canvas.Context(), 4, 74, 238, 104, 10);
    return canvas.ToImage();
}

Image Highlight() {
    Canvas canvas(250, 140);
    cairo_t* cr = canvas.Context();
    PathRoundedRect(cr, 10, 115, 230, 22, 7);
    FillShaded(cr, WithAlpha(Lighten(kGold, 0.2), 0.55), WithAlpha(Darken(kGold, 0.3), 0.45), 115,
               137, WithAlpha(kGold, 0.9), 1.5);
    return canvas.ToImage();
}

Image ScrollGroove() {
    Canvas canvas(90, 112);
    cairo_t* cr = canvas.Context();
    PathRoundedRect(cr, 50, 32, 30, 62, 12);
    FillShaded(cr, Darken(kField, 0.3), Lighten(kField, 0.1), 32, 94,
               WithAlpha(Lighten(kPanel, 0.45), 0.9), 1.5);
    return canvas.ToImage();
}

Image Thumb() {
    Canvas canvas(34, 30);
    cairo_t* cr = canvas.Context();
    PathRoundedRect(cr, 5, 5, 24, 20, 7);
    FillShaded(cr, Lighten(kGold, 0.35), Darken(kGold, 0.35), 5, 25, kInk, 2.0);
    for (double y : {11.0, 15.0, 19.0}) {
        Line(cr, {11, y}, {23, y}, 1.5, WithAlpha(kInk, 0.7));
    }
    return canvas.ToImage();
}

Image NotAvailable() {
    const int w = 512, h = 140;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();
    PathRoundedRect(cr, 6, 30, w - 12, 80, 18);
    FillShaded(cr, WithAlpha(Rgb(0x8A1E22), 0.92), WithAlpha(Rgb(0x4A0C10), 0.92), 30, 110, kInk,
               3.0);
    PathRoundedRect(cr, 14, 38, w - 28, 64, 12);
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, WithAlpha(kGold, 0.8));
    cairo_stroke(cr);
    // A padlock on the left, the words beside it.
    double cx = 70, cy = 76;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 10, 14, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 8);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4.5);
    SetColor(cr, Rgb(0xD0D0D8));
    cairo_stroke(cr);
    PathRoundedRect(cr, cx - 21, cy - 10, 42, 32, 6);
    FillShaded(cr, Lighten(kGold, 0.2), Darken(kGold, 0.4), cy - 10, cy + 22, kInk, 2.5);
    Text(cr, "NOT OPEN YET", 290, 78, 30, kText, 5.0);
    Text(cr, "finish the levels before it first", 290, 100, 14, Lighten(kGold, 0.5), 2.5);
    return canvas.ToImage();
}

}  // namespace

std::vector<MenuPicture> PlayerPictures(const GameArt& art) {
    const std::string surfaces = "Data/menu/surfaces/";
    // The typed name may grow to about 200 pixels after x 300.
    Image standing = Hero(art, "stand_ground.dds", "Stand_Ground", 0);
    return {
        {surfaces + "new_player_screen.dds",
         Dialog({"TYPE YOUR NAME",
                 196,
                 242,
                 410,
                 252,
                 standing,
                 {"Each player keeps the levels", "they have opened and their", "saved game."}})},
        {surfaces + "del_player_screen.dds",
         Dialog({"DELETE THIS PLAYER?",
                 180,
                 235,
                 400,
                 300,
                 Hero(art, "rip.dds", "RIP", 10),
                 {"The player's levels and saved", "game are forgotten."}})},
        {surfaces + "alreadyexist.dds",
         Dialog({"THIS NAME IS TAKEN",
                 180,
                 235,
                 400,
                 300,
                 standing,
                 {"Another player has it already:", "choose a different name."}})},
        {surfaces + "player_window.dds", PlayerWindow()},
        {surfaces + "player_selected.dds", Highlight()},
        {surfaces + "scrollbar.dds", ScrollGroove()},
        {surfaces + "slider.dds", Thumb()},
        {surfaces + "na.dds", NotAvailable()},
    };
}

}  // namespace gemrake::art::menu
