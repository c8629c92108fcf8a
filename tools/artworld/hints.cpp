// Tutorial hints: a panel at the top of the screen with a picture of the keys or the
// thing the hint is about, two lines of text (from the hint string table) and, for
// hints about the status panel, an animated arrow pointing at it.

#include <cmath>

#include "artworld/families.h"
#include "artworld/icons.h"

namespace gemrake::artworld {

namespace {

// kFolder, with forward slashes, is where the sink writes. kGameFolder is written into INI values.
const std::string kFolder = "Data/game/hints/";
// The same folder as the game names it in the INI files.
const std::string kGameFolder = "Data\\game\\hints\\";

// Icons are 112 × 80; the seat HintPanel draws for them is 4 pixels wider.
constexpr int kIconW = 112, kIconH = 80;

Picture HintPanel() {
    Canvas c(560, 100);
    cairo_t* cr = c.cr();
    // Drop shadow: the same rounded box, offset by (2, 4) from the face, in 30% black.
    RoundedRect(cr, 4, 6, 552, 92, 18);
    SetColour(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    // The face has a vertical gradient from y 2 to 94, lighter at the top, at 0.93 opacity.
    RoundedRect(cr, 2, 2, 552, 92, 18);
    FillVertical(cr, 2, Lighter(kUiPanel, 0.2), 94, Darker(kUiPanel, 0.25), 0.93);
    // The fill consumed the path, so the box is laid again for its 3-pixel outline.
    RoundedRect(cr, 2, 2, 552, 92, 18);
    SetColour(cr, kUiInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A thin inner line, inset 7 pixels on every side, at 70% opacity.
    RoundedRect(cr, 9, 9, 538, 78, 12);
    SetColour(cr, Hex(0xFFD84A), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The icon's seat on the left.
    RoundedRect(cr, 16, 12, kIconW + 4, 72, 10);
    SetColour(cr, Darker(kUiPanel, 0.45), 0.8);
    cairo_fill(cr);
    return c.ToPicture();
}

void MiniLadder(cairo_t* cr, double x, double y0, double y1) {
    // Rungs are placed every 10 pixels, starting 5 below the top and only while above y1. The span
    // 6 to 74 gives rungs at 11, 21 … 71. Rungs and rails are filled as one path, and
    // fill_preserve keeps it for the outline.
    for (double y = y0 + 5; y < y1; y += 10) {
        cairo_rectangle(cr, x + 4, y, 16, 3);
    }
    cairo_rectangle(cr, x, y0, 4, y1 - y0);
    cairo_rectangle(cr, x + 20, y0, 4, y1 - y0);
    SetColour(cr, Hex(0xC8893E));
    cairo_fill_preserve(cr);
    SetColour(cr, kUiInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void Sparkle(cairo_t* cr, double x, double y, double s) {
    StarPath(cr, x, y, s, s * 0.25, 4);
    SetColour(cr, Hex(0xFFF6B0));
    cairo_fill(cr);
}

void KeyShape(cairo_t* cr, double x, double y) {
    // new_sub_path stops a line being joined from the outer circle to the inner one. Under the
    // even-odd rule the inner circle is cut out as the key's eye.
    cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, x, y, 4, 2 * M_PI, 0);
    cairo_rectangle(cr, x + 8, y - 3, 26, 6);
    cairo_rectangle(cr, x + 26, y + 3, 4, 7);
    cairo_rectangle(cr, x + 18, y + 3, 4, 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillOutline(cr, Hex(0xFFD84A), kUiInk, 1.6);
    // The rule is set back to winding so later fills on this context are unaffected.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Eyes(cairo_t* cr, double x, double y) {
    // Two eyes 12 pixels apart, each with its pupil shifted by (1, 1) so both look down and to the
    // right.
    for (double dx : {-6.0, 6.0}) {
        cairo_arc(cr, x + dx, y, 4.5, 0, 2 * M_PI);
        FillOutline(cr, {1, 1, 1}, kUiInk, 1.2);
        cairo_arc(cr, x + dx + 1, y + 1, 2, 0, 2 * M_PI);
        SetColour(cr, kUiInk);
        cairo_fill(cr);
    }
}

void Hammer(cairo_t* cr, double x, double y) {
    // The handle and head are drawn tilted −0.5 rad about (x, y). Restoring afterwards keeps the
    // rotation from reaching later drawing.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.5);
    cairo_rectangle(cr, -3, -6, 6, 34);
    FillOutline(cr, Hex(0xA0612C), kUiInk, 1.5);
    RoundedRect(cr, -14, -16, 28, 13, 3);
    FillOutline(cr, Hex(0xA9B4C2), kUiInk, 1.8);
    cairo_restore(cr);
}

void Bomb(cairo_t* cr, double x, double y) {
    cairo_arc(cr, x, y, 15, 0, 2 * M_PI);
    FillOutline(cr, Hex(0x2A2A38), kUiInk, 2);
    cairo_arc(cr, x - 5, y - 5, 4, 0, 2 * M_PI);
    SetColour(cr, {1, 1, 1}, 0.5);
    cairo_fill(cr);
    // The fuse curves up and to the right from the shell, and the sparkle sits just past its end.
    cairo_move_to(cr, x + 9, y - 12);
    cairo_curve_to(cr, x + 14, y - 20, x + 20, y - 18, x + 22, y - 24);
    SetColour(cr, Hex(0xC8A060));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Sparkle(cr, x + 23, y - 26, 6);
}

void Concrete(cairo_t* cr, double x, double y) {
    RoundedRect(cr, x, y, 36, 30, 3);
    FillOutline(cr, Hex(0x7F8A90), kUiInk, 2);
    // Two bolt holes near the top corners of the slab.
    for (double dx : {7.0, 29.0}) {
        cairo_arc(cr, x + dx, y + 7, 2, 0, 2 * M_PI);
        SetColour(cr, Hex(0x4A5358));
        cairo_fill(cr);
    }
}

// Selects what Icon draws. Each HintDef names one kind, and several kinds reuse the small drawing
// helpers above.
enum class IconKind {
    Run,
    Climb,
    Bar,
    Dig,
    Hammer,
    Key,
    Bomb,
    Cover,
    Monster,
    Teleport,
    Ladder,
    Map,
    Exit,
    Items,
    // The stone halls' creatures and the trap.
    Cyclops,
    Knight,
    Ghost,
    Trap
};

// A door standing open on a glowing way out.
void OpenDoor(cairo_t* cr, double x, double y) {
    // The door frame is a lit rounded box. The open leaf hangs from its left side and is skewed
    // outward to x − 12, as if swung toward the viewer.
    RoundedRect(cr, x, y, 34, 62, 8);
    FillOutline(cr, Hex(0xFFF0A0), kUiInk, 2);
    cairo_move_to(cr, x, y + 8);
    cairo_line_to(cr, x - 12, y + 14);
    cairo_line_to(cr, x - 12, y + 66);
    cairo_line_to(cr, x, y + 62);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0x7A4A24), kUiInk, 2);
}

Picture Icon(IconKind kind) {
    Canvas c(kIconW, kIconH);
    cairo_t* cr = c.cr();
    // Every kind draws on a fresh 112 × 80 canvas; cy is its vertical middle, 40.
    const double cy = kIconH / 2.0;
    switch (kind) {
        case IconKind::Run:
            KeyCap(cr, 10, cy, "\xE2\x86\x90", 36);
            KeyCap(cr, 50, cy, "\xE2\x86\x92", 36);
            GemIcon(cr, 100, cy - 18, 9, Hex(0x40D8F0));
            break;
        case IconKind::Climb:
            MiniLadder(cr, 8, 6, 74);
            KeyCap(cr, 42, cy - 18, "\xE2\x86\x91", 36);
            KeyCap(cr, 42, cy + 18, "\xE2\x86\x93", 36);
            break;
        case IconKind::Bar:
            cairo_rectangle(cr, 4, 14, 104, 6);
            FillOutline(cr, Hex(0xC8893E), kUiInk, 1.4);
            HeroHead(cr, 30, 36, 11);
            KeyCap(cr, 60, cy + 12, "\xE2\x86\x93", 36);
            break;
        case IconKind::Dig:
            KeyCap(cr, 18, cy, "Z", 36);
            KeyCap(cr, 58, cy, "X", 36);
            break;
        case IconKind::Hammer:
            Concrete(cr, 8, 42);
            Hammer(cr, 36, 30);
            KeyCap(cr, 56, cy + 14, "SPACE", 52, 10);
            break;
        case IconKind::Key:
            KeyShape(cr, 24, cy);
            // A locked door.
            RoundedRect(cr, 70, 10, 34, 62, 8);
            FillOutline(cr, Hex(0x7A4A24), kUiInk, 2);
            cairo_arc(cr, 87, 42, 4, 0, 2 * M_PI);
            SetColour(cr, kUiInk);
            cairo_fill(cr);
            break;
        case IconKind::Bomb:
            Bomb(cr, 30, cy + 6);
            KeyCap(cr, 56, cy + 14, "SPACE", 52, 10);
            break;
        case IconKind::Cover:
            cairo_move_to(cr, 16, 70);
            cairo_curve_to(cr, 16, 10, 96, 10, 96, 70);
            cairo_close_path(cr);
            FillOutline(cr, Hex(0x4A8A3A), kUiInk, 2);
            Eyes(cr, 56, 48);
            break;
        case IconKind::Monster:
            cairo_rectangle(cr, 4, 44, 104, 32);
            SetColour(cr, Hex(0xB8642E));
            cairo_fill(cr);
            cairo_rectangle(cr, 38, 44, 36, 32);
            SetColour(cr, Hex(0x1A120C));
            cairo_fill(cr);
            cairo_rectangle(cr, 4, 44, 104, 32);
            SetColour(cr, kUiInk);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // In cairo's downward y, the angles π to 2π sweep over the top, so this is a dome
            // rising out of the dark gap in the floor, with eyes on it.
            cairo_arc(cr, 56, 52, 14, M_PI, 2 * M_PI);
            FillOutline(cr, Hex(0x6A9A3A), kUiInk, 1.6);
            Eyes(cr, 56, 46);
            break;
        case IconKind::Teleport:
            // Discs are drawn at radius 30, 23, 16 and 9, each inner one mixed further toward the
            // second colour: 0, 0.23, 0.47 and 0.7 of the way.
            for (int r = 30; r > 4; r -= 7) {
                cairo_arc(cr, 56, cy, r, 0, 2 * M_PI);
                SetColour(cr, Mix(Hex(0x8A3AD8), Hex(0xF0C8FF), 1 - r / 30.0));
                cairo_fill(cr);
            }
            // One outline around the outer disc only.
            cairo_arc(cr, 56, cy, 30, 0, 2 * M_PI);
            SetColour(cr, kUiInk);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
        case IconKind::Ladder:
            MiniLadder(cr, 44, 6, 74);
            Sparkle(cr, 30, 20, 9);
            Sparkle(cr, 84, 36, 7);
            Sparkle(cr, 34, 60, 6);
            break;
        case IconKind::Exit:
            GemIcon(cr, 14, cy - 14, 8, Hex(0x40D8F0));
            GemIcon(cr, 28, cy + 6, 8, Hex(0xFF5A7A));
            GemIcon(cr, 12, cy + 22, 8, Hex(0x7CE85A));
            // An arrow from the gems to the open door.
            cairo_move_to(cr, 40, cy - 4);
            cairo_line_to(cr, 50, cy - 4);
            cairo_line_to(cr, 50, cy - 11);
            cairo_line_to(cr, 62, cy);
            cairo_line_to(cr, 50, cy + 11);
            cairo_line_to(cr, 50, cy + 4);
            cairo_line_to(cr, 40, cy + 4);
            cairo_close_path(cr);
            FillOutline(cr, Hex(0xFFD84A), kUiInk, 1.5);
            OpenDoor(cr, 74, 9);
            break;
        case IconKind::Items:
            Hammer(cr, 28, 32);
            Bomb(cr, 66, 32);
            KeyCap(cr, 30, cy + 20, "SPACE", 52, 10);
            break;
        case IconKind::Map:
            KeyCap(cr, 14, cy, "M", 36);
            cairo_arc(cr, 80, cy, 20, 0, 2 * M_PI);
            FillOutline(cr, Lighter(kUiPanel, 0.3), kUiInk, 2);
            cairo_rectangle(cr, 68, cy - 10, 24, 20);
            FillOutline(cr, Hex(0xF8ECC0), kUiInk, 1.3);
            break;
        case IconKind::Cyclops: {
            // A round, one-eyed head over a brick floor with a hole in it.
            cairo_rectangle(cr, 4, 60, 104, 16);
            FillOutline(cr, Hex(0x9A6ACA), kUiInk, 2);
            cairo_rectangle(cr, 44, 60, 24, 16);
            SetColour(cr, Hex(0x1A120C));
            cairo_fill(cr);
            // The head is drawn after the floor, so it overlaps the floor's top edge.
            cairo_arc(cr, 56, 34, 22, 0, 2 * M_PI);
            FillOutline(cr, Hex(0xE8A050), kUiInk, 2);
            cairo_arc(cr, 56, 30, 9, 0, 2 * M_PI);
            FillOutline(cr, {1, 1, 1}, kUiInk, 1.4);
            cairo_arc(cr, 57, 31, 4, 0, 2 * M_PI);
            SetColour(cr, kUiInk);
            cairo_fill(cr);
            break;
        }
        case IconKind::Knight:
        case IconKind::Ghost: {
            // A helmet with a visor slit; the ghost's is pale and turns its eyes back.
            bool ghost = kind == IconKind::Ghost;
            RoundedRect(cr, 34, 8, 44, 56, 16);
            FillOutline(cr, ghost ? Hex(0xE8F4FF) : Hex(0xB8C4D0), kUiInk, 2.2);
            cairo_rectangle(cr, 40, 30, 32, 7);
            SetColour(cr, kUiInk);
            cairo_fill(cr);
            if (ghost) {
                Eyes(cr, 56, 48);
                // An arrow turning round: it faces whoever comes up behind it.
                cairo_arc(cr, 92, 36, 12, -M_PI / 2, M_PI);
                SetColour(cr, Hex(0xFFD84A));
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            } else {
                cairo_move_to(cr, 56, 8);
                cairo_line_to(cr, 56, 0);
                cairo_line_to(cr, 70, 4);
                cairo_close_path(cr);
                FillOutline(cr, Hex(0xD83A3A), kUiInk, 1.4);
                Bomb(cr, 92, 56);
            }
            break;
        }
        case IconKind::Trap: {
            // Open jaws on a floor.
            cairo_rectangle(cr, 4, 64, 104, 12);
            FillOutline(cr, Hex(0x7F8A90), kUiInk, 2);
            // Each pass draws one jaw as a zigzag from x 26 to 86 in 10-pixel steps. The upper
            // jaw's points alternate at y 41 and 50, the lower jaw's at 63 and 54.
            for (int side : {-1, 1}) {
                cairo_move_to(cr, 26, 62);
                for (int i = 0; i <= 6; ++i) {
                    cairo_line_to(cr, 26 + i * 10, 62 + side * (i % 2 ? 4 : 22) * 0.5 - 10);
                }
                cairo_line_to(cr, 86, 62);
                cairo_close_path(cr);
                FillOutline(cr, Hex(0xA9B4C2), kUiInk, 1.6);
            }
            // The key cap is placed above the jaws.
            KeyCap(cr, 30, 12, "SPACE", 52, 10);
            break;
        }
    }
    return c.ToPicture();
}

Strip BounceArrow() {
    // Points down at angle 0 and bobs toward what it points at.
    std::vector<Picture> frames;
    for (int i = 0; i < 12; ++i) {
        Canvas c(48, 48);
        cairo_t* cr = c.cr();
        // The offset follows one full sine period over 12 frames, between −5 and +5 pixels; frame
        // 3 is the lowest. The tip at 40 + dy stays within the 48-pixel canvas.
        double dy = 5 * std::sin(i * 2 * M_PI / 12);
        cairo_move_to(cr, 17, 6 + dy);
        cairo_line_to(cr, 31, 6 + dy);
        cairo_line_to(cr, 31, 22 + dy);
        cairo_line_to(cr, 40, 22 + dy);
        cairo_line_to(cr, 24, 40 + dy);
        cairo_line_to(cr, 8, 22 + dy);
        cairo_line_to(cr, 17, 22 + dy);
        cairo_close_path(cr);
        FillOutline(cr, Hex(0xFFD84A), kUiInk, 2.2);
        frames.push_back(c.ToPicture());
    }
    // Twelve frames at 0.2 frames per tick.
    return MakeStrip(frames, 0.2);
}

Strip PulseRing() {
    std::vector<Picture> frames;
    for (int i = 0; i < 12; ++i) {
        Canvas c(64, 64);
        cairo_t* cr = c.cr();
        // t = i/12 never reaches 1, so the last frame is not a copy of the first and the loop
        // wraps cleanly. The outer ring grows from radius 14 to about 26.8 and fades.
        double t = i / 12.0;
        cairo_arc(cr, 32, 32, 14 + 14 * t, 0, 2 * M_PI);
        SetColour(cr, Hex(0xFFD84A), 1 - t);
        cairo_set_line_width(cr, 4 - 2 * t);
        cairo_stroke(cr);
        // A steady inner ring at radius 14 is drawn in every frame, over the expanding one.
        cairo_arc(cr, 32, 32, 14, 0, 2 * M_PI);
        SetColour(cr, Hex(0xFFF6B0), 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        frames.push_back(c.ToPicture());
    }
    return MakeStrip(frames, 0.2);
}

// type is 1 for the bouncing arrow and 2 for the pulsing ring, matching the ARROW_1 and ARROW_2
// sections. The position and angle are written into the hint's section as they stand.
struct HintArrow {
    int type, x, y, angle;
};

// icon is both the written file name and the INI picture name. lines must be 2 or 3, because it
// sets how many text positions are written and how they are spaced.
struct HintDef {
    const char* icon;
    IconKind kind;
    int lines;  // text lines in the hint string table
    std::vector<HintArrow> arrows;
};

}  // namespace

void GenerateHints(Sink& sink) {
    const std::string sheet = "hints";
    // The one panel picture is shared by every hint section as picture_1.
    sink.WritePicture(sheet, kFolder + "hint_panel.dds", HintPanel(), Format::DdsDxt5);
    // HINT_n is hint number n - 1; data/levels/README.md lists what each one teaches and
    // where the levels put its point and its targets. The texts are the sections of the
    // same names in hint_text.uini.
    const HintDef hints[] = {
        {"icon_run.dds", IconKind::Run, 2, {}},
        {"icon_climb.dds", IconKind::Climb, 2, {}},
        {"icon_bar.dds", IconKind::Bar, 3, {}},
        {"icon_dig.dds", IconKind::Dig, 3, {}},
        {"icon_hammer.dds", IconKind::Hammer, 2, {{2, 574, 568, 0}}},  // ring on the item slot
        {"icon_key.dds", IconKind::Key, 3, {}},
        {"icon_bomb.dds", IconKind::Bomb, 3, {{2, 574, 568, 0}}},
        {"icon_cover.dds", IconKind::Cover, 3, {}},
        {"icon_teleport.dds", IconKind::Teleport, 2, {}},
        {"icon_monster.dds", IconKind::Monster, 3, {}},
        {"icon_ladder.dds", IconKind::Ladder, 2, {}},
        {"icon_map.dds", IconKind::Map, 2, {{1, 760, 506, 0}}},      // arrow onto the map button
        {"icon_exit.dds", IconKind::Exit, 3, {{2, 206, 568, 0}}},    // ring on the gem counter
        {"icon_items.dds", IconKind::Items, 3, {{2, 574, 568, 0}}},  // ring on the item slot
    };
    // The stone halls' hints are numbered from 20 on.
    constexpr int kHallsFirst = 20;
    // Written as HINT_21 to HINT_24 by the second loop below.
    const HintDef hallsHints[] = {
        {"icon_cyclops.dds", IconKind::Cyclops, 3, {}},
        {"icon_knight.dds", IconKind::Knight, 3, {}},
        {"icon_ghost.dds", IconKind::Ghost, 3, {}},
        {"icon_trap.dds", IconKind::Trap, 3, {{2, 574, 568, 0}}},  // ring on the item slot
    };
    // Both strips use DdsArgb, so their DDS pixel format is picked from their contents.
    Strip arrow = BounceArrow(), ring = PulseRing();
    sink.WriteStrip(sheet, kFolder + "arrow.dds", arrow, Format::DdsArgb);
    sink.WriteStrip(sheet, kFolder + "ring.dds", ring, Format::DdsArgb);

    IniDoc anims("; Animations of the hint points and the hint arrows.");
    // The hint-point strips of the three worlds share this layout.
    anims.Section("HintPoint").Animation("Anim", HintPointStrip(1).anim);
    // Section returns the document, so each chained Set lands in the section just opened.
    anims.Section("ARROW_1")
        .Set("Anim_Path", kGameFolder + "arrow.dds")
        .Animation("Anim", arrow.anim);
    anims.Section("ARROW_2")
        .Set("Anim_Path", kGameFolder + "ring.dds")
        .Animation("Anim", ring.anim);
    sink.WriteIni("Data/config/hint_anims.ini", anims);

    IniDoc ini(
        "; Tutorial hints. HINT_n is hint number n - 1 (hint point code 834 + n). The "
        "panels are fixed to the screen; their texts are text_1 .. text_3 of the same "
        "section in hint_text.uini.");
    // A section with only the two speed values, written before the hint sections.
    ini.Section("Speeds").Set("speed_appear_point", 4.0).Set("speed_disappear_point", 6.0);
    // Writes the hint's icon picture and opens its HINT_n section. The later ini.Set calls rely on
    // that section still being the current one.
    auto write = [&](int n, const HintDef& h) {
        sink.WritePicture(sheet, kFolder + h.icon, Icon(h.kind), Format::DdsArgb);
        ini.Section("HINT_" + std::to_string(n))
            .Set("position_x", 400)
            .Set("position_y", 66)
            .Set("dont_scroll", 1)
            .Set("delay", 3.0)
            .Set("visible", 1)
            .Set("picture_1", kGameFolder + "hint_panel.dds")
            .Set("picture_1_pos_x", 0)
            .Set("picture_1_pos_y", 0)
            .Set("picture_2", kGameFolder + h.icon)
            .Set("picture_2_pos_x", -200)
            .Set("picture_2_pos_y", 0);
        // Text lines centred right of the icon, spread over the panel's height.
        for (int line = 1; line <= h.lines; ++line) {
            // Three lines are spaced 26 apart around the middle (−26, 0, 26); two lines straddle
            // it (−13, 13).
            int y = h.lines == 3 ? -26 + (line - 1) * 26 : -13 + (line - 1) * 26;
            ini.Set("text_" + std::to_string(line) + "_pos_x", 58)
                .Set("text_" + std::to_string(line) + "_pos_y", y);
        }
        // Arrow keys are numbered from 1 within each hint, so arrow1_type and the other keys
        // restart in every section.
        int k = 1;
        for (const HintArrow& a : h.arrows) {
            std::string name = "arrow" + std::to_string(k++);
            ini.Set(name + "_type", a.type)
                .Set(name + "_pos_x", a.x)
                .Set(name + "_pos_y", a.y)
                .Set(name + "_angle", a.angle);
        }
    };
    // The 14 entries of the first table become HINT_1 to HINT_14.
    int n = 1;
    for (const HintDef& h : hints) {
        write(n++, h);
    }
    // Jumping to 21 leaves numbers 15 to 20 unused.
    n = kHallsFirst + 1;
    for (const HintDef& h : hallsHints) {
        write(n++, h);
    }
    // Written only after both loops have filled every section.
    sink.WriteIni("Data/config/Hints.ini", ini);
}

}  // namespace gemrake::artworld
