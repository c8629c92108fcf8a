// The in-game interface: the status panel of each world along the bottom of the screen
// (icons instead of words, so it needs no translation), the pause, help, level-complete
// and game-over panels, the cursors and the map button.

#include <cmath>

#include "artworld/families.h"
#include "artworld/icons.h"
#include "artworld/world_palette.h"

namespace gemrake::artworld {

namespace {

// The slots follow these x values, but the icons beside them use fixed x positions (60, 206, 360,
// 646), so moving an entry here also means moving its icon by hand. GenerateInterface writes the
// same values to the ini file, which keeps the game's numbers on the painted slots.
const Rgb kInk = kUiInk;
const Rgb kText = kUiText;
const Rgb kPanel = kUiPanel;

// Where the numbers and the item sit on the status panel (screen pixels; text is drawn
// from its left edge, vertically centred; the item is centred).
struct PanelLayout {
    // Each x is where the game starts drawing a number, and StatusPanel puts its slot 10 pixels to
    // the left (8 for lives). y is the shared vertical centre in screen pixels.
    int levelX = 92, gemsX = 236, scoreX = 392, itemX = 574, livesX = 672, y = 568;
    // mapSize matches MapButton's 48 x 48 canvas. mapX is also the centre of the round seat drawn
    // into the status panel.
    int mapX = 760, mapSize = 48;
};
const PanelLayout kLayout;

// s is half the pole's height. The pole runs from cy - s to cy + s, and the pennant's upper and
// lower waves are closed into one filled shape.
void FlagIcon(cairo_t* cr, double cx, double cy, double s) {
    cairo_rectangle(cr, cx - s * 0.6, cy - s, s * 0.15, s * 2);
    FillOutline(cr, Hex(0xC8C8D0), kInk, 1.5);
    cairo_move_to(cr, cx - s * 0.45, cy - s);
    cairo_curve_to(cr, cx, cy - s * 1.15, cx + s * 0.3, cy - s * 0.7, cx + s * 0.8, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.8, cy - s * 0.05);
    cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.1, cx, cy - s * 0.3, cx - s * 0.45, cy - s * 0.1);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0xE8383A), kInk, 1.5);
}

// A recessed slot for a number or the item.
void Slot(cairo_t* cr, double x, double y, double w, double h, const WorldPalette& p) {
    RoundedRect(cr, x, y, w, h, 8);
    SetColour(cr, Darker(p.panelDark, 0.4));
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundedRect(cr, x + 2, y + h - 4, w - 4, 2, 1);
    SetColour(cr, p.panelLight, 0.5);
    cairo_fill(cr);
}

// Builds the 832 x 64 bar that sits at screen row 536. The first 4 rows stay empty above the
// outline, and screen coordinates become canvas coordinates by subtracting top.
Picture StatusPanel(const WorldPalette& p) {
    const int top = 536;  // the panel's screen row, for placing by screen coordinates
    Canvas c(832, 64);
    cairo_t* cr = c.cr();
    // The bar itself, in the world's material.
    cairo_rectangle(cr, 0, 4, 832, 60);
    FillVertical(cr, 4, p.panelLight, 64, p.panelDark);
    // World 1 gets plank seams and world 2 gets rivets. Any other world number takes the banded
    // style.
    if (p.world == 1) {
        // Wooden planks.
        for (int x = 0; x < 832; x += 104) {
            cairo_move_to(cr, x + 0.5, 6);
            cairo_line_to(cr, x + 0.5, 64);
        }
        SetColour(cr, p.panelDark, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, 35);
        cairo_line_to(cr, 832, 35);
        SetColour(cr, p.panelDark, 0.35);
        cairo_stroke(cr);
    } else if (p.world == 2) {
        // Rivets every 52 pixels, starting at 26, give 16 columns, each with one rivet near the
        // top edge and one near the bottom.
        for (int x = 26; x < 832; x += 52) {
            for (double y : {12.0, 56.0}) {
                cairo_arc(cr, x, y, 2.5, 0, 2 * M_PI);
                SetColour(cr, p.accent);
                cairo_fill(cr);
            }
        }
    } else {
        cairo_rectangle(cr, 0, 8, 832, 4);
        cairo_rectangle(cr, 0, 58, 832, 3);
        SetColour(cr, p.accentLight, 0.8);
        cairo_fill(cr);
    }
    // Top edge: a light lip and the outline.
    cairo_rectangle(cr, 0, 4, 832, 3);
    SetColour(cr, Lighter(p.panelLight, 0.3));
    cairo_fill(cr);
    // The ink outline is stroked after the lip so that it lies over the lip's top edge.
    cairo_move_to(cr, 0, 3);
    cairo_line_to(cr, 832, 3);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);

    // 568 - 536 = 32, the vertical middle of the 64-pixel canvas, so every icon and slot is
    // centred on the row where the game draws its numbers.
    double cy = kLayout.y - top;
    // Level: a flag and a slot for two digits.
    FlagIcon(cr, 60, cy, 14);
    // The slot starts 10 pixels left of where the level number begins (82 to 158 for levelX 92)
    // and is 36 high around cy.
    Slot(cr, kLayout.levelX - 10, cy - 18, 76, 36, p);
    // Gems still to take.
    GemIcon(cr, 206, cy, 15, Hex(0x40D8F0));
    Slot(cr, kLayout.gemsX - 10, cy - 18, 76, 36, p);
    // Score: a star and a slot for six digits.
    StarIcon(cr, 360, cy, 15);
    Slot(cr, kLayout.scoreX - 10, cy - 18, 140, 36, p);
    // The held item.
    RoundedRect(cr, kLayout.itemX - 26, cy - 25, 52, 50, 10);
    SetColour(cr, Darker(p.panelDark, 0.4));
    cairo_fill_preserve(cr);
    // World 2 rims the box in its plain accent, matching its rivets. The other worlds use the
    // lighter accent.
    SetColour(cr, p.world == 2 ? p.accent : p.accentLight);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Lives.
    HeroHead(cr, 646, cy + 2, 14);
    Slot(cr, kLayout.livesX - 8, cy - 18, 56, 36, p);
    // The map button's seat.
    cairo_arc(cr, kLayout.mapX, cy, 27, 0, 2 * M_PI);
    SetColour(cr, Darker(p.panelDark, 0.3));
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c.ToPicture();
}

// This is what the item slot shows when nothing is held: a dashed ring at quarter opacity on a 40
// x 40 canvas.
Picture NoItems() {
    Canvas c(40, 40);
    cairo_t* cr = c.cr();
    // A faint empty hand: nothing held.
    cairo_arc(cr, 20, 20, 13, 0, 2 * M_PI);
    SetColour(cr, {1, 1, 1}, 0.25);
    cairo_set_line_width(cr, 2.5);
    cairo_set_dash(cr, std::vector<double>{4.0, 3.0}.data(), 2, 0);
    cairo_stroke(cr);
    return c.ToPicture();
}

// Text starts at x. A baseline of y + 6 centres 16-pixel letters roughly on y, the same middle
// line KeyCap uses, so a key and its help line share one y. The 3-pixel ink stroke is drawn first,
// and the fill over it covers the stroke's inner half.
void HelpLine(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_move_to(cr, x, y + 6);
    cairo_text_path(cr, text.c_str());
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    SetColour(cr, kText);
    cairo_fill(cr);
}

// Copies a PanelPlate onto a second canvas, then draws keys and lines in rows 38 pixels apart from
// y = 88, with wider gaps before the two closing lines.
Picture HelpPanel() {
    const int w = 600, h = 440;
    // The panel is centred at (400, 268): its top-left is at (100, 48).
    Picture base = PanelPlate(w, h, "HOW TO PLAY", 26, {450.0 - 48}, 160);
    Canvas c(w, h);
    c.Blit(base, 0, 0);
    cairo_t* cr = c.cr();
    double y = 88;
    KeyCap(cr, 40, y, "\xE2\x86\x90");
    KeyCap(cr, 78, y, "\xE2\x86\x92");
    HelpLine(cr, 130, y, "run left and right");
    y += 38;
    KeyCap(cr, 40, y, "\xE2\x86\x91");
    KeyCap(cr, 78, y, "\xE2\x86\x93");
    HelpLine(cr, 130, y, "climb ladders, drop from bars");
    y += 38;
    KeyCap(cr, 40, y, "Z");
    KeyCap(cr, 78, y, "X");
    HelpLine(cr, 130, y, "dig a hole to the left / right");
    y += 38;
    // A longer label gets a wider key and a smaller font: 72 pixels at size 11 here, against the
    // default 34 at 15.
    KeyCap(cr, 40, y, "SPACE", 72, 11);
    HelpLine(cr, 130, y, "use the item you carry");
    y += 38;
    KeyCap(cr, 40, y, "M");
    HelpLine(cr, 130, y, "look around the level");
    y += 38;
    KeyCap(cr, 40, y, "ESC", 48, 11);
    HelpLine(cr, 130, y, "pause");
    y += 44;
    GemIcon(cr, 58, y, 13, Hex(0x40D8F0));
    HelpLine(cr, 90, y, "Take every gem, then reach the exit.");
    y += 32;
    HelpLine(cr, 90, y, "Monsters fall into holes: trap them!");
    return c.ToPicture();
}

// Draws a plain plate with no title or buttons, plus one large label. (w - 6) / 2 = 217 is the
// middle of the plate, which PanelPlate draws from x = 3 with width w - 12. With stars the label
// is gold and three stars are added; without them it is red.
Picture TitlePanel(const std::string& title, int h, bool stars) {
    const int w = 440;
    Picture base = PanelPlate(w, h, "", 0, {}, 0);
    Canvas c(w, h);
    c.Blit(base, 0, 0);
    cairo_t* cr = c.cr();
    Label(cr, title, (w - 6) / 2.0, 84, 32, stars ? Hex(0xFFD84A) : Hex(0xFF7A6A), kInk, 7);
    if (stars) {
        StarIcon(cr, 44, 40, 14);
        StarIcon(cr, w - 50, 40, 14);
        StarIcon(cr, (w - 6) / 2.0, 118, 20);
    }
    return c.ToPicture();
}

Picture Cursor() {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    // The tip is the top-left pixel: the pointer is drawn from its corner.
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, 2, 24);
    cairo_line_to(cr, 8, 18.5);
    cairo_line_to(cr, 12.5, 28);
    cairo_line_to(cr, 16.5, 26);
    cairo_line_to(cr, 12, 17);
    cairo_line_to(cr, 20, 16.5);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0xFFD84A), kInk, 2);
    // A short white stroke just inside the left edge gives the pointer a highlight.
    cairo_move_to(cr, 4.5, 7);
    cairo_line_to(cr, 4.5, 17);
    SetColour(cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c.ToPicture();
}

// Eight frames, each with four triangles pointing at the centre from the four quarter-turns. push
// = 2 sin(i π / 4) runs 0, 1.41, 2, 1.41, 0, -1.41, -2, -1.41. Each triangle moves by half of
// that, so the arrows ease out and back in by up to a pixel.
Strip MapCursor() {
    std::vector<Picture> frames;
    for (int i = 0; i < 8; ++i) {
        Canvas c(32, 32);
        cairo_t* cr = c.cr();
        double push = 2 * std::sin(i * M_PI / 4);
        for (int k = 0; k < 4; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 16, 16);
            cairo_rotate(cr, k * M_PI / 2);
            cairo_move_to(cr, 0, -15 - push * 0.5 + 2);
            cairo_line_to(cr, 6, -8 - push * 0.5 + 2);
            cairo_line_to(cr, -6, -8 - push * 0.5 + 2);
            cairo_close_path(cr);
            cairo_restore(cr);
            // Cairo stores the path in device space when it is built, so filling it after
            // cairo_restore still puts the triangle where the rotation placed it.
            FillOutline(cr, Hex(0xFFD84A), kInk, 1.5);
        }
        cairo_arc(cr, 16, 16, 3, 0, 2 * M_PI);
        FillOutline(cr, kText, kInk, 1.5);
        frames.push_back(c.ToPicture());
    }
    return MakeStrip(frames, 0.15);
}

// Draws a blue disc of radius s with a three-panel folded map on it. lift raises the map by that
// many pixels and lightens the top of the disc, and the hover frames animate by varying it.
void MapIcon(cairo_t* cr, double cx, double cy, double s, double lift) {
    // A folded map: three panels, a dotted route and a red cross.
    cairo_arc(cr, cx, cy, s, 0, 2 * M_PI);
    FillVertical(cr, cy - s, Lighter(kPanel, 0.3 + lift * 0.2), cy + s, Darker(kPanel, 0.2));
    cairo_arc(cr, cx, cy, s, 0, 2 * M_PI);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    double w = s * 1.2, h = s * 0.9;
    double x0 = cx - w / 2, y0 = cy - h / 2 - lift;
    for (int k = 0; k < 3; ++k) {
        double xa = x0 + k * w / 3, xb = xa + w / 3;
        // Odd panels slope the other way by 3 pixels, so neighbouring panels zigzag like folds.
        double skew = (k % 2) ? 3 : 0;
        cairo_move_to(cr, xa, y0 + skew);
        cairo_line_to(cr, xb, y0 + 3 - skew);
        cairo_line_to(cr, xb, y0 + h + 3 - skew);
        cairo_line_to(cr, xa, y0 + h + skew);
        cairo_close_path(cr);
        FillOutline(cr, (k % 2) ? Hex(0xE8D8A8) : Hex(0xF8ECC0), kInk, 1.3);
    }
    cairo_move_to(cr, x0 + 4, y0 + h - 4);
    cairo_curve_to(cr, x0 + w * 0.4, y0 + h * 0.3, x0 + w * 0.6, y0 + h, x0 + w - 7, y0 + 7);
    SetColour(cr, Hex(0xB03030));
    cairo_set_line_width(cr, 1.3);
    std::vector<double> dash{2.0, 2.0};
    cairo_set_dash(cr, dash.data(), 2, 0);
    cairo_stroke(cr);
    // Dashing is switched off so the cross is drawn solid. The cross keeps the route's red.
    cairo_set_dash(cr, nullptr, 0, 0);
    double tx = x0 + w - 7, ty = y0 + 7;
    cairo_move_to(cr, tx - 3, ty - 3);
    cairo_line_to(cr, tx + 3, ty + 3);
    cairo_move_to(cr, tx + 3, ty - 3);
    cairo_line_to(cr, tx - 3, ty + 3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

Picture MapButton() {
    Canvas c(48, 48);
    MapIcon(c.cr(), 24, 24, 21, 0);
    return c.ToPicture();
}

// lift = 1.5 + 1.5 sin(i π / 4) runs from 0 to 3, so no hover frame sits lower than the still
// button, whose lift is 0.
Strip MapButtonHover() {
    std::vector<Picture> frames;
    for (int i = 0; i < 8; ++i) {
        Canvas c(48, 48);
        MapIcon(c.cr(), 24, 24, 21, 1.5 + 1.5 * std::sin(i * M_PI / 4));
        frames.push_back(c.ToPicture());
    }
    return MakeStrip(frames, 0.2);
}

// The glow canvas is twice the size of the 48-pixel button, which leaves the light room to spread
// around it.
Picture MapButtonGlow() {
    Canvas c(96, 96);
    Glow(c.cr(), 48, 48, 46, Hex(0xFFF0B0), 0.9, 0.2);
    return c.ToPicture();
}

}  // namespace

// Draws a cut gem of half-width s. A pentagon runs from the girdle at cy - 0.3 s down to the point
// at cy + s, followed by translucent ink facet lines and a white glint on the upper left.
void GemIcon(cairo_t* cr, double cx, double cy, double s, Rgb colour) {
    cairo_move_to(cr, cx - s, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.5, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.5, cy - s * 0.8);
    cairo_line_to(cr, cx + s, cy - s * 0.3);
    cairo_line_to(cr, cx, cy + s);
    cairo_close_path(cr);
    FillOutline(cr, colour, kInk, 1.8);
    cairo_move_to(cr, cx - s, cy - s * 0.3);
    cairo_line_to(cr, cx + s, cy - s * 0.3);
    cairo_move_to(cr, cx - s * 0.35, cy - s * 0.3);
    cairo_line_to(cr, cx, cy + s);
    cairo_line_to(cr, cx + s * 0.35, cy - s * 0.3);
    SetColour(cr, kInk, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    SetColour(cr, {1, 1, 1}, 0.8);
    cairo_move_to(cr, cx - s * 0.55, cy - s * 0.45);
    cairo_line_to(cr, cx - s * 0.3, cy - s * 0.68);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A five-pointed star whose inner radius is 0.45 of the outer, filled gold.
void StarIcon(cairo_t* cr, double cx, double cy, double s) {
    StarPath(cr, cx, cy, s, s * 0.45, 5);
    FillOutline(cr, Hex(0xFFD84A), kInk, 1.6);
}

// Pellow's head: round face under the red miner's cap.
void HeroHead(cairo_t* cr, double cx, double cy, double s) {
    // The face goes first, then the cap over its top half. The brim reaches out to 1.05 s on the
    // right side only, which forms the peak. A lamp on the cap and two eyes come last.
    cairo_arc(cr, cx, cy + s * 0.1, s * 0.8, 0, 2 * M_PI);
    FillOutline(cr, Hex(0xFFC98F), kInk, 1.6);
    cairo_move_to(cr, cx - s * 0.85, cy - s * 0.05);
    cairo_curve_to(cr, cx - s * 0.85, cy - s * 1.0, cx + s * 0.85, cy - s * 1.0, cx + s * 0.85,
                   cy - s * 0.05);
    cairo_line_to(cr, cx + s * 1.05, cy + s * 0.05);
    cairo_line_to(cr, cx - s * 0.85, cy + s * 0.05);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0xE8383A), kInk, 1.6);
    cairo_arc(cr, cx, cy - s * 0.45, s * 0.18, 0, 2 * M_PI);
    FillOutline(cr, Hex(0xFFF6A0), kInk, 1);
    for (double dx : {-0.3, 0.3}) {
        cairo_arc(cr, cx + dx * s, cy + s * 0.3, s * 0.1, 0, 2 * M_PI);
        SetColour(cr, kInk);
        cairo_fill(cr);
    }
}

// A panel plate in the interface blue with a title; `plates` are the rows (panel
// coordinates) where button labels sit.
Picture PanelPlate(int w, int h, const std::string& title, double titleSize,
                   const std::vector<double>& plates, double plateWidth) {
    // The plate sits at (3, 3) with size w - 12 by h - 12. A dark copy 3 pixels right and 5 down
    // is its shadow and fills the right and bottom margins, so the plate's centre line is (w - 6)
    // / 2, not w / 2.
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 6, 8, w - 12, h - 12, 22);
    SetColour(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    RoundedRect(cr, 3, 3, w - 12, h - 12, 22);
    FillVertical(cr, 3, Lighter(kPanel, 0.18), h - 9, Darker(kPanel, 0.3), 0.96);
    RoundedRect(cr, 3, 3, w - 12, h - 12, 22);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // An inner gold line runs 8 pixels inside the plate's edge.
    RoundedRect(cr, 11, 11, w - 28, h - 28, 16);
    SetColour(cr, Hex(0xFFD84A), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (!title.empty()) {
        // The title's baseline sits titleSize below y = 18, so a larger title moves down by its
        // own size.
        Label(cr, title, (w - 6) / 2.0, 18 + titleSize, titleSize, kText, kInk, 5);
    }
    for (double y : plates) {
        // Each button plate is 34 high, centred on its row y and on the plate's centre line.
        RoundedRect(cr, (w - 6 - plateWidth) / 2, y - 17, plateWidth, 34, 17);
        SetColour(cr, Darker(kPanel, 0.45), 0.9);
        cairo_fill_preserve(cr);
        SetColour(cr, Lighter(kPanel, 0.35), 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    return c.ToPicture();
}

// The key is 30 high and centred on y. A label baseline of y + 0.38 size puts the letters roughly
// in its middle.
void KeyCap(cairo_t* cr, double x, double y, const std::string& key, double w, double size) {
    RoundedRect(cr, x, y - 15, w, 30, 6);
    FillVertical(cr, y - 15, Hex(0xF4F0E8), y + 15, Hex(0xB8B4AC));
    RoundedRect(cr, x, y - 15, w, 30, 6);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Label(cr, key, x + w / 2, y + size * 0.38, size, kInk, kInk, 0);
}

// Writes every interface picture and strip through sink and collects the layout into one ini
// document. The ini is written last, once every section is set.
void GenerateInterface(Sink& sink) {
    const std::string ui = "Data/game/interface/";
    const std::string sheet = "interface";
    IniDoc ini(
        "; In-game interface: screen positions of the status panel entries (numbers are "
        "drawn from their left edge, vertically centred; the item is centred), the map "
        "button and the map cursor.");
    for (int world = 1; world <= 3; ++world) {
        // World 1 keeps the unnumbered file name. Worlds 2 and 3 become StatusPanel2.dds and
        // StatusPanel3.dds.
        std::string name =
            world == 1 ? "StatusPanel.dds" : "StatusPanel" + std::to_string(world) + ".dds";
        sink.WritePicture(sheet, ui + name, StatusPanel(PaletteOf(world)), Format::DdsArgb);
        // Every world's section repeats the same kLayout values, because all three bars share one
        // layout.
        ini.Section("STATUS_PANEL_" + std::to_string(world))
            .Set("Level_Xpos", kLayout.levelX)
            .Set("Level_Ypos", kLayout.y)
            .Set("Gems_Xpos", kLayout.gemsX)
            .Set("Gems_Ypos", kLayout.y)
            .Set("Score_Xpos", kLayout.scoreX)
            .Set("Score_Ypos", kLayout.y)
            .Set("Item_Xpos", kLayout.itemX)
            .Set("Item_Ypos", kLayout.y)
            .Set("Lives_Xpos", kLayout.livesX)
            .Set("Lives_Ypos", kLayout.y);
    }
    sink.WritePicture(sheet, ui + "NoItems.dds", NoItems(), Format::DdsArgb);
    // Panels are drawn centred at (400, 268); their button rows match the positions of
    // "GameContinue" (400, 205), "GameRestart" (400, 250), "GameHelp" (400, 295),
    // "GameShowMe" (400, 340), "GameMainMenu" (400, 385) and "GameHelpOk" (400, 450) in
    // MenuButtons.ini. The pause panel is 356 high: its top is at 268 - 178 = 90.
    sink.WritePicture(sheet, ui + "Panel_Esc.dds",
                      PanelPlate(360, 356, "PAUSE", 30,
                                 {205 - 90.0, 250 - 90.0, 295 - 90.0, 340 - 90.0, 385 - 90.0},
                                 250),
                      Format::DdsDxt5);
    sink.WritePicture(sheet, ui + "Panel_Help.dds", HelpPanel(), Format::DdsDxt5);
    sink.WritePicture(sheet, ui + "Panel_LC.dds", TitlePanel("LEVEL COMPLETE", 200, true),
                      Format::DdsArgb);
    sink.WritePicture(sheet, ui + "Panel_GO.dds", TitlePanel("GAME OVER", 180, false),
                      Format::DdsArgb);
    sink.WritePicture(sheet, "Data/menu/cursor.dds", Cursor(), Format::DdsArgb);
    // Both strips are kept because their anim values go into the MAP_CURSOR and MAP_BUTTON
    // sections below.
    Strip mapCursor = MapCursor();
    sink.WriteStrip(sheet, ui + "map_cursor.dds", mapCursor, Format::DdsArgb);
    Strip hover = MapButtonHover();
    sink.WritePicture(sheet, ui + "map_button.dds", MapButton(), Format::DdsArgb);
    sink.WriteStrip(sheet, ui + "map_button_hover.dds", hover, Format::DdsArgb);
    sink.WritePicture(sheet, ui + "map_button_light_field.dds", MapButtonGlow(), Format::DdsArgb);

    // The button's y is the status panel's number row, 568, which is also the centre of the seat
    // drawn in StatusPanel.
    ini.Section("MAP_BUTTON")
        .Set("Xpos", kLayout.mapX)
        .Set("Ypos", kLayout.y)
        .Set("SizeX", kLayout.mapSize)
        .Set("SizeY", kLayout.mapSize)
        .Set("MapMinBound", 1)
        .Animation("Anim", hover.anim);
    ini.Section("MAP_CURSOR").Animation("Anim", mapCursor.anim);
    sink.WriteIni("Data/config/interface.ini", ini);
}

}  // namespace gemrake::artworld
