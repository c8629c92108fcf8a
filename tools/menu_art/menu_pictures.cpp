#include "menu_art/menu_pictures.h"

#include <cmath>

#include "artkit/draw.h"

namespace gemrake::art::menu {

namespace {

const Color kInk = Rgb(0x1E1428);
const Color kPanel = Rgb(0x2D3A78);  // the interface blue of the in-game panels
const Color kGold = Rgb(0xFFD84A);

// Where titles and buttons sit on a plate (plate coordinates), so the plate can give
// them a band of their own.
struct PlateBands {
    std::vector<double> titleRows;  // centres of title lines
    double footerRow = 0;           // centre of the button row; 0 for none
};

void Rivet(cairo_t* cr, double x, double y) {
    PathCircle(cr, x, y, 4.5);
    FillShaded(cr, Lighten(kGold, 0.4), Darken(kGold, 0.35), y - 4.5, y + 4.5, kInk, 1.5);
    Shine(cr, x - 1.2, y - 1.5, 1.5, 1.0, 0.8);
}

// A rounded plate with a drop shadow, a dark outline, a gold inner line, a ribbon
// behind the titles and a darker band for the buttons.
Image Plate(int w, int h, const PlateBands& bands) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();
    const double r = 24;
    // Shadow.
    PathRoundedRect(cr, 8, 10, w - 12, h - 12, r);
    FillFlat(cr, WithAlpha(Rgb(0x000000), 0.35));
    // Body.
    PathRoundedRect(cr, 3, 3, w - 12, h - 12, r);
    FillShaded(cr, Lighten(kPanel, 0.2), Darken(kPanel, 0.3), 3, h - 9, WithAlpha(kInk, 0.0));
    // A soft light across the top half.
    {
        SavedState s(cr);
        PathRoundedRect(cr, 3, 3, w - 12, h - 12, r);
        cairo_clip(cr);
        PathEllipse(cr, (w - 6) / 2.0, -h * 0.15, w * 0.62, h * 0.42);
        FillFlat(cr, WithAlpha(Rgb(0xFFFFFF), 0.07));
    }
    if (!bands.titleRows.empty()) {
        // One ribbon behind all the title lines.
        double top = bands.titleRows.front() - 24, bottom = bands.titleRows.back() + 24;
        double bw = w * 0.62;
        PathRoundedRect(cr, (w - 6 - bw) / 2, top, bw, bottom - top, 24);
        FillShaded(cr, Darken(kPanel, 0.45), Darken(kPanel, 0.25), top, bottom,
                   WithAlpha(Lighten(kPanel, 0.35), 0.8), 1.5);
    }
    if (bands.footerRow > 0) {
        double y = bands.footerRow;
        PathRoundedRect(cr, 26, y - 26, w - 58, 52, 20);
        FillFlat(cr, WithAlpha(Darken(kPanel, 0.5), 0.55));
    }
    PathRoundedRect(cr, 3, 3, w - 12, h - 12, r);
    cairo_set_line_width(cr, 3.5);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    PathRoundedRect(cr, 12, 12, w - 30, h - 30, r - 8);
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, WithAlpha(kGold, 0.85));
    cairo_stroke(cr);
    for (double x : {22.0, w - 31.0}) {
        for (double y : {22.0, h - 31.0}) {
            Rivet(cr, x, y);
        }
    }
    return canvas.ToImage();
}

// The pack plate: a plate with three round seats for the pack pictures.
Image PackPlate(int w, int h, double seatsRow, double seatSpacing) {
    Image plate = Plate(w, h, {{70}, h - 50.0});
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

std::vector<MenuPicture> DrawMenuPictures() {
    const std::string surfaces = "Data/menu/surfaces/";
    // Every plate is drawn centred at (400, 300); the bands follow the positions of the
    // titles and buttons in MenuSurfaces.ini and MenuButtons.ini.
    return {
        {surfaces + "panel_small.dds", Plate(432, 272, {{215 - 164.0}, 375 - 164.0})},
        {surfaces + "panel_medium.dds", Plate(612, 432, {{140 - 84.0}, 470 - 84.0})},
        {surfaces + "panel_big.dds", Plate(732, 552, {{78 - 24.0, 112 - 24.0}, 532 - 24.0})},
        {surfaces + "panel_pack.dds", PackPlate(612, 452, 290 - 74.0, 160)},
        {surfaces + "panel_level_preview.dds", PreviewFrame(440, 340, 20)},
        {surfaces + "regulator.dds", Knob(24)},
    };
}

}  // namespace gemrake::art::menu
