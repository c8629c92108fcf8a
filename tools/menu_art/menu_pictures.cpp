#include "menu_art/menu_pictures.h"

#include <cmath>

#include "artkit/draw.h"
#include "menu_art/menu_style.h"

namespace gemrake::art::menu {

namespace {

// The pack plate: a plate with three round seats for the pack pictures.
Image PackPlate(int w, int h, const PlateBands& bands, double seatsRow, double seatSpacing) {
    Image plate = Plate(w, h, bands);
    Canvas canvas(plate);
    cairo_t* cr = canvas.Context();
    for (int k = -1; k <= 1; ++k) {
        double cx = (w - 6) / 2.0 + k * seatSpacing;
        PathCircle(cr, cx, seatsRow, 76);
        FillShaded(cr, Darken(kPanel, 0.55), Darken(kPanel, 0.3), seatsRow - 76, seatsRow + 76,
                   WithAlpha(Lighten(kPanel, 0.3), 0.9), 2.0);
    }
    return canvas.ToImage();
}

// The frame around the level preview: a dark screen with a gold bezel.
Image PreviewFrame(int w, int h, int border) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();
    PathRoundedRect(cr, 2, 2, w - 4, h - 4, 14);
    FillShaded(cr, Lighten(kGold, 0.2), Darken(kGold, 0.45), 2, h - 2, kInk, 3.0);
    PathRoundedRect(cr, border - 4, border - 4, w - 2 * border + 8, h - 2 * border + 8, 6);
    FillFlat(cr, kInk);
    PathRoundedRect(cr, border, border, w - 2 * border, h - 2 * border, 3);
    FillFlat(cr, Rgb(0x101428));
    for (double x : {10.0, w - 10.0}) {
        for (double y : {10.0, h - 10.0}) {
            PathCircle(cr, x, y, 3);
            FillFlat(cr, Darken(kGold, 0.5));
        }
    }
    return canvas.ToImage();
}

// The volume knob: a round gold button with a grip line, drawn from its top-left.
Image Knob(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Context();
    double c = size / 2.0, r = size / 2.0 - 2;
    PathCircle(cr, c + 1, c + 1.5, r);
    FillFlat(cr, WithAlpha(Rgb(0x000000), 0.35));
    PathCircle(cr, c, c, r);
    FillShaded(cr, Lighten(kGold, 0.45), Darken(kGold, 0.4), c - r, c + r, kInk, 2.0);
    PathCircle(cr, c, c, r * 0.55);
    FillShaded(cr, Darken(kGold, 0.25), Lighten(kGold, 0.3), c - r, c + r, WithAlpha(kInk, 0.6),
               1.2);
    Line(cr, {c, c - r * 0.45}, {c, c + r * 0.45}, 2.0, kInk);
    Shine(cr, c - r * 0.4, c - r * 0.45, r * 0.28, r * 0.16, 0.75);
    return canvas.ToImage();
}

}  // namespace

std::vector<MenuPicture> PlatePictures() {
    const std::string surfaces = "Data/menu/surfaces/";
    // Every plate is drawn centred at (400, 300); the bands follow the rows of the titles
    // and buttons in MenuSurfaces.ini and MenuButtons.ini (screen row minus the plate's
    // top: small 164, medium 84, big 24, pack 74).
    return {
        {surfaces + "panel_small.dds", Plate(520, 272, {{215 - 164.0}, 375 - 164.0})},
        {surfaces + "panel_medium.dds", Plate(612, 432, {{140 - 84.0}, 470 - 84.0})},
        {surfaces + "panel_big.dds", Plate(732, 552, {{62 - 24.0, 104 - 24.0}, 548 - 24.0})},
        {surfaces + "panel_pack.dds",
         PackPlate(612, 452, {{144 - 74.0}, 472 - 74.0}, 290 - 74.0, 160)},
        {surfaces + "panel_level_preview.dds", PreviewFrame(440, 340, 20)},
        {surfaces + "regulator.dds", Knob(24)},
    };
}

std::vector<MenuPicture> DrawMenuPictures(const GameArt& art) {
    std::vector<MenuPicture> all;
    for (auto family : {PlatePictures(), MainMenuPictures(art), PackPictures(art),
                        PlayerPictures(art), HelpPictures(art), OptionsPictures()}) {
        for (MenuPicture& p : family) {
            all.push_back(std::move(p));
        }
    }
    return all;
}

}  // namespace gemrake::art::menu
