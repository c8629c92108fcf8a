// The pack screen's pictures: one round picture per world (open and locked) and the
// sparkle that twinkles around the chosen one.

#include <cmath>

#include "artkit/draw.h"
#include "menu_art/menu_pictures.h"
#include "menu_art/menu_style.h"

namespace gemrake::art::menu {

namespace {

struct PackLook {
    int world;  // 1..3
    const char* name;
    const char* monsterStrip;
    const char* monsterIni;
    const char* monsterSection;
};

constexpr PackLook kPacks[3] = {
    {1, "FOREST", "Data/game/monsters/troll/Stand_Ground.dds", "Data/config/Monster_Troll.ini",
     "TROLL"},
    {2, "STONE HALLS", "Data/game/monsters/cyclop/Stand_Ground.dds",
     "Data/config/Monster_Cyclop.ini", "CYCLOP"},
    {3, "TOMBS", "Data/game/monsters/mummy/Stand_Ground.dds", "Data/config/Monster_Mummy.ini",
     "Mummy"},
};

// Every pixel's colour pulled toward grey and darkened: a pack not yet open.
Image Locked(const Image& open) {
    Image out = open;
    for (uint32_t& p : out.pixels) {
        double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        double grey = (0.3 * r + 0.59 * g + 0.11 * b) * 0.55;
        auto ch = [&](double c) { return uint32_t(std::lround(grey * 0.85 + c * 0.55 * 0.15)); };
        p = (p & 0xFF000000u) | ch(r) << 16 | ch(g) << 8 | ch(b);
    }
    return out;
}

void Padlock(cairo_t* cr, double cx, double cy) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - 8, 11, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, 6);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    SetColor(cr, Rgb(0xC8C8D0));
    cairo_stroke(cr);
    PathRoundedRect(cr, cx - 17, cy - 8, 34, 27, 5);
    FillShaded(cr, Lighten(kGold, 0.2), Darken(kGold, 0.4), cy - 8, cy + 19, kInk, 2.5);
    PathCircle(cr, cx, cy + 3, 3.5);
    FillFlat(cr, kInk);
    Line(cr, {cx, cy + 4}, {cx, cy + 12}, 3, kInk);
}

// A round window onto the pack's world: its sky, a floor of its blocks, its monster and
// a gem, framed in gold, with the world's name on a ribbon.
Image PackPicture(const GameArt& art, const PackLook& look, int number) {
    const int size = 140;
    const double c = size / 2.0, r = 62;
    const WorldPalette& palette = PaletteOfWorld(look.world);
    const std::string world = "Data/game/worlds/" + std::to_string(look.world) + "/";
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Context();
    PathCircle(cr, c + 2, c + 3, r + 5);
    FillFlat(cr, WithAlpha(Rgb(0x000000), 0.4));
    {
        SavedState s(cr);
        PathCircle(cr, c, c, r);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, size, size);
        FillShaded(cr, Lighten(palette.sky, 0.25), Darken(palette.sky, 0.2), c - r, c + r,
                   WithAlpha(kInk, 0.0));
        Glow(cr, c, c - 20, 50, WithAlpha(palette.glow, 0.35));
        // Two rows of the world's bricks as the floor (the tile with bricks on every side).
        for (int row = 0; row < 2; ++row) {
            for (int col = -1; col < 4; ++col) {
                Image tile = art.Part(world + "blocks/block.tga", 15 * 40, 0, 40, 40);
                PaintAt(cr, tile, 10 + col * 40, 92 + row * 40);
            }
        }
        Image monster =
            art.Frame(look.monsterStrip, look.monsterIni, look.monsterSection, "Stand_Ground", 0);
        PaintAt(cr, monster, 58, 92 - 72, 1.15);
        std::string gem = "Gem" + std::to_string(number) + "_" + std::to_string(look.world);
        Image gemPicture = art.Frame(world + "gems/Gem" + std::to_string(number) + ".dds",
                                     "Data/config/Gems.ini", "GEMS", gem, 0);
        PaintCentred(cr, gemPicture, 44, 72, 1.4);
    }
    // Gold frame.
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r + 2, 0, 2 * M_PI);
    cairo_set_line_width(cr, 9);
    SetColor(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5.5);
    SetColor(cr, kGold);
    cairo_stroke(cr);
    // The number on a badge, the name on a ribbon.
    PathCircle(cr, 26, 26, 17);
    FillShaded(cr, Rgb(0xF05A4A), Rgb(0xA8201C), 9, 43, kInk, 2.5);
    Text(cr, std::to_string(number), 26, 34, 22, kText, 3.0);
    PathRoundedRect(cr, 14, 104, size - 28, 26, 10);
    FillShaded(cr, Lighten(kPanel, 0.1), Darken(kPanel, 0.35), 104, 130, kInk, 2.5);
    Text(cr, look.name, c, 123, look.name[1] == 'T' ? 13 : 15, kText, 2.5);
    return canvas.ToImage();
}

// The sparkle: a four-pointed white star in a warm glow, drawn with the glow blend.
Image Sparkle() {
    const int size = 36;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Context();
    Glow(cr, size / 2.0, size / 2.0, size / 2.0 - 1, WithAlpha(Rgb(0xFFE7A0), 0.45));
    Twinkle(cr, size / 2.0, size / 2.0, size / 2.0 - 3, WithAlpha(Rgb(0xFFFFFF), 0.9));
    return canvas.ToImage();
}

}  // namespace

std::vector<MenuPicture> PackPictures(const GameArt& art) {
    const std::string buttons = "Data/menu/buttons/";
    std::vector<MenuPicture> out;
    for (int k = 0; k < 3; ++k) {
        Image open = PackPicture(art, kPacks[k], k + 1);
        std::string name = buttons + "pack" + std::to_string(k + 1);
        if (k > 0) {
            Image locked = Locked(open);
            Canvas canvas(locked);
            Padlock(canvas.Context(), 70, 66);
            out.push_back({name + "_off.dds", canvas.ToImage()});
        }
        out.push_back({name + ".dds", std::move(open)});
    }
    out.push_back({buttons + "pack_preview_glow.dds", Sparkle()});
    return out;
}

}  // namespace gemrake::art::menu
