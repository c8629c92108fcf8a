/*
 * Drawing helpers shared by the menu pictures. Plate builds a whole plate image in layers: a
 * shadow, the body, a faint top light, an optional title ribbon and footer band from PlateBands,
 * two outlines and four rivets. Field, the text functions and KeyCap draw straight onto the
 * caller's context. Every text call goes through TextAt with the same bold font that TextWidth
 * measures with, so Paragraph can shrink lines to fit.
 */
#include "menu_art/menu_style.h"

#include "artkit/draw.h"

namespace gemrake::art::menu {

void Rivet(cairo_t* cr, double x, double y) {
    PathCircle(cr, x, y, 4.5);
    // The gradient spans only the rivet's own 9-pixel height.
    FillShaded(cr, Lighten(kGold, 0.4), Darken(kGold, 0.35), y - 4.5, y + 4.5, kInk, 1.5);
    Shine(cr, x - 1.2, y - 1.5, 1.5, 1.0, 0.8);
}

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
        // The ellipse is centred above the plate's top, so after clipping it lights only the upper
        // part of the body.
        PathEllipse(cr, (w - 6) / 2.0, -h * 0.15, w * 0.62, h * 0.42);
        FillFlat(cr, WithAlpha(Rgb(0xFFFFFF), 0.07));
    }
    if (!bands.titleRows.empty()) {
        // One ribbon behind all the title lines.
        double top = bands.titleRows.front() - 24, bottom = bands.titleRows.back() + 24;
        double bw = w * 0.7;
        PathRoundedRect(cr, (w - 6 - bw) / 2, top, bw, bottom - top, 24);
        FillShaded(cr, Darken(kPanel, 0.45), Darken(kPanel, 0.25), top, bottom,
                   WithAlpha(Lighten(kPanel, 0.35), 0.8), 1.5);
    }
    // A footerRow of 0 or less means no footer band. Otherwise a 52-tall band is centred on that
    // row.
    if (bands.footerRow > 0) {
        double y = bands.footerRow;
        PathRoundedRect(cr, 26, y - 26, w - 58, 52, 20);
        FillFlat(cr, WithAlpha(Darken(kPanel, 0.5), 0.55));
    }
    PathRoundedRect(cr, 3, 3, w - 12, h - 12, r);
    cairo_set_line_width(cr, 3.5);
    SetColor(cr, kInk);
    cairo_stroke(cr);
    // The gold inner line sits 9 pixels inside the body, with a radius 8 smaller; the rivets at 22
    // and w − 31 sit along it.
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

void Field(cairo_t* cr, double x, double y, double w, double h, double radius) {
    PathRoundedRect(cr, x, y, w, h, radius);
    FillShaded(cr, Darken(kField, 0.3), Lighten(kField, 0.08), y, y + h,
               WithAlpha(Lighten(kPanel, 0.45), 0.9), 1.5);
    // An inner shade along the top edge: the field is sunk into the plate.
    SavedState s(cr);
    PathRoundedRect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    // Only the bottom 4 pixels of this 14-tall strip fall inside the clip, which darkens the
    // field's top edge.
    PathRoundedRect(cr, x - 4, y - 10, w + 8, 14, radius);
    FillFlat(cr, WithAlpha(Rgb(0x000000), 0.35));
}

namespace {

double TextAt(cairo_t* cr, const std::string& text, double x, double y, double size, bool centred,
              const Color& fill, double outline) {
    SavedState s(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    if (centred) {
        x -= ext.x_advance / 2;
    }
    // cairo_text_path adds to the current path, so a leftover path would otherwise be filled along
    // with the text.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outline > 0) {
        SetColor(cr, kInk);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The stroke is drawn first and the fill goes over it, hiding the inner half, so about
        // outline / 2 of ink shows around the letters.
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
    // Returns the advance, the width a caller can use to place the text that follows.
    return ext.x_advance;
}

}  // namespace

double Text(cairo_t* cr, const std::string& text, double cx, double y, double size,
            const Color& fill, double outline) {
    return TextAt(cr, text, cx, y, size, true, fill, outline);
}

double TextLeft(cairo_t* cr, const std::string& text, double x, double y, double size,
                const Color& fill, double outline) {
    return TextAt(cr, text, x, y, size, false, fill, outline);
}

void KeyCap(cairo_t* cr, double x, double y, const std::string& key, double w, double size) {
    PathRoundedRect(cr, x, y - 15, w, 30, 6);
    FillShaded(cr, Rgb(0xF4F0E8), Rgb(0xB8B4AC), y - 15, y + 15, kInk, 2.0);
    // A baseline at y + 0.38 × size roughly centres the letters in the 30-tall cap. An outline of
    // 0 skips the stroke.
    Text(cr, key, x + w / 2, y + size * 0.38, size, kInk, 0.0);
}

double TextWidth(cairo_t* cr, const std::string& text, double size) {
    SavedState s(cr);
    // Uses the same face and size as TextAt, so measured widths match drawn ones.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.x_advance;
}

void Paragraph(cairo_t* cr, const std::vector<std::string>& lines, double x, double y, double size,
               double spacing, double maxWidth, const Color& fill) {
    for (const std::string& line : lines) {
        double width = TextWidth(cr, line, size);
        // Each line is scaled on its own: a 300-wide line at size 16 with maxWidth 264 is drawn at
        // size 14.08.
        double fitted = width > maxWidth ? size * maxWidth / width : size;
        TextLeft(cr, line, x, y, fitted, fill, 2.5);
        y += spacing;
    }
}

}  // namespace gemrake::art::menu
