// The help pages, shown one at a time on the help screen at [HelpPage] (118, 172), each
// 564 x 268 between the title and the buttons: the keys, digging, gems and the exit,
// the monsters, the items, and the last page. Every picture on them is the game's own.

#include <cmath>

#include "artkit/draw.h"
#include "menu_art/menu_pictures.h"
#include "menu_art/menu_style.h"

namespace gemrake::art::menu {

namespace {

constexpr int kWidth = 564;
constexpr int kHeight = 268;
constexpr double kTextSize = 16;
constexpr double kLine = 25;
// Text beside a picture starts here and stays clear of the page's right edge.
constexpr double kTextX = 262;
// 564 − 262 − 18 gives 284 pixels for text.
constexpr double kTextWidth = kWidth - kTextX - 18;

constexpr const char* kHeroIni = "Data/config/Hero.ini";

// A page: a sunken field with its heading.
Canvas Page(const std::string& heading) {
    // The sunken field is inset 2 pixels on every side. The heading is centred across the page
    // with its baseline at y 34.
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Context();
    Field(cr, 2, 2, kWidth - 4, kHeight - 4, 14);
    Text(cr, heading, kWidth / 2.0, 34, 22, kGold, 4.0);
    return canvas;
}

Image HeroFrame(const GameArt& art, const std::string& strip, const std::string& prefix,
                int frame) {
    // Every hero frame reads its keys from the HERO section of the same INI file.
    return art.Frame("Data/game/hero/" + strip, kHeroIni, "HERO", prefix, frame);
}

Image Tile(const GameArt& art, const std::string& file, int variant) {
    // Each variant is one 40 × 40 cell of a horizontal sheet, so variant 15 is the cell at x 600.
    return art.Part("Data/game/worlds/1/blocks/" + file, variant * 40, 0, 40, 40);
}

Image Gem(const GameArt& art, int gem) {
    // Uses the world 1 keys ("Gem3_1" for gem 3) and the strip's first frame.
    return art.Frame("Data/game/worlds/1/gems/Gem" + std::to_string(gem) + ".dds",
                     "Data/config/Gems.ini", "GEMS", "Gem" + std::to_string(gem) + "_1", 0);
}

Image Keys() {
    Canvas canvas = Page("THE KEYS");
    cairo_t* cr = canvas.Context();
    struct Row {
        std::vector<std::pair<std::string, double>> caps;  // label, width
        const char* text;
    };
    // Each row lists its key caps with their widths, then the text shown beside them.
    const Row rows[] = {
        {{{"\xE2\x86\x90", 34}, {"\xE2\x86\x92", 34}}, "run left and right"},
        {{{"\xE2\x86\x91", 34}, {"\xE2\x86\x93", 34}}, "climb ladders, drop from a bar"},
        {{{"Z", 34}, {"X", 34}}, "dig a hole down to the left / right"},
        {{{"SPACE", 72}}, "use the item you carry"},
        {{{"M", 34}}, "look around a large level"},
        {{{"ESC", 50}}, "pause: continue, restart, help, menu"},
    };
    // Rows are 30 apart from y 66. After six rows y is 246, so the note below sits at 248, inside
    // the 268-tall page.
    double y = 66;
    for (const Row& row : rows) {
        double x = 40;
        for (const auto& [label, width] : row.caps) {
            // Labels longer than three characters, such as "SPACE", get the smaller size 11.
            KeyCap(cr, x, y, label, width, label.size() > 3 ? 11 : 15);
            // Caps sit 6 apart, so two 34-wide caps fill x 40 to 114, left of the text at x 170.
            x += width + 6;
        }
        TextLeft(cr, row.text, 170, y + 6, kTextSize, kText, 2.5);
        y += 30;
    }
    // The note is a single line, so the spacing is 0. Paragraph shrinks it if it is wider than
    // 484.
    Paragraph(cr, {"A controller works too: the stick moves, A and B dig, X uses the item."}, 40,
              y + 2, 13, 0, kWidth - 80, Lighten(kGold, 0.5));
    return canvas.ToImage();
}

Image Digging(const GameArt& art) {
    Canvas canvas = Page("DIGGING");
    cairo_t* cr = canvas.Context();
    // A floor of bricks with a hole dug into it, the hero digging beside it.
    const double floorY = 150, left = 16;
    // Five columns by two rows of 40-pixel bricks run from x 16 to 216. One cell, at x 136 in the
    // top row, is left empty as the hole.
    for (int col = 0; col < 5; ++col) {
        for (int row = 0; row < 2; ++row) {
            if (col == 3 && row == 0) {
                continue;  // the hole
            }
            PaintAt(cr, Tile(art, "block.tga", 15), left + col * 40, floorY + row * 40);
        }
    }
    // A column of concrete closes the floor on the right at x 216.
    PaintAt(cr, Tile(art, "concrete.tga", 15), left + 5 * 40, floorY);
    PaintAt(cr, Tile(art, "concrete.tga", 15), left + 5 * 40, floorY + 40);
    Image dig = HeroFrame(art, "dig_ground.dds", "Dig_Ground", 5);
    // This assumes a 64 × 64 frame. Column 2's centre is 16 + 80 + 20 = 116, and subtracting 32
    // gives 84. floorY − 64 stands the hero on the floor.
    PaintAt(cr, dig, left + 2 * 40 + 20 - 32, floorY - 64);
    // The text starts at x 282 and gets 264 pixels, ending 18 short of the right edge.
    Paragraph(cr,
              {"Z digs a hole down to", "your left, X to your right.", "A hole grows shut after",
               "a while: leave it in time!", "Concrete can't be dug."},
              kTextX + 20, 86, kTextSize, kLine, kTextWidth - 20);
    return canvas.ToImage();
}

Image GemsAndExit(const GameArt& art) {
    Canvas canvas = Page("GEMS AND THE EXIT");
    cairo_t* cr = canvas.Context();
    for (int i = 0; i < 6; ++i) {
        // Gems 1 to 6 are centred 40 apart, from x 60 to 260.
        PaintCentred(cr, Gem(art, i + 1), 60 + i * 40, 82, 1.0);
    }
    Image closed = art.Frame("Data/game/worlds/1/blocks/Exit_Closed.dds", "Data/config/Exit.ini",
                             "EXIT", "Closed", 0);
    Image open = art.Frame("Data/game/worlds/1/blocks/Exit_Stand.dds", "Data/config/Exit.ini",
                           "EXIT", "Stand", 0);
    // The closed and open exits sit on either side of the glyph drawn between them at x 150.
    PaintCentred(cr, closed, 90, 176, 1.0);
    Text(cr, "\xE2\x86\x92", 150, 186, 30, kGold, 4.0);
    PaintCentred(cr, open, 210, 176, 1.0);
    Paragraph(cr,
              {"Take every gem of the level.",
               "The last one opens the exit:", "walk in to finish the level.",
               "Monsters pick gems up too:", "trap them to win them back."},
              kTextX + 20, 86, kTextSize, kLine, kTextWidth - 20);
    return canvas.ToImage();
}

Image Monsters(const GameArt& art) {
    Canvas canvas = Page("MONSTERS");
    cairo_t* cr = canvas.Context();
    struct Kind {
        const char* strip;
        const char* ini;
        const char* section;
    };
    const Kind kinds[] = {
        {"Data/game/monsters/troll/Run.dds", "Data/config/Monster_Troll.ini", "TROLL"},
        {"Data/game/monsters/cyclop/Run.dds", "Data/config/Monster_Cyclop.ini", "CYCLOP"},
        {"Data/game/monsters/mummy/Run.dds", "Data/config/Monster_Mummy.ini", "Mummy"},
    };
    for (int i = 0; i < 3; ++i) {
        // Frame 2 of each monster's run strip, centred at x 70, 150 and 230.
        Image run = art.Frame(kinds[i].strip, kinds[i].ini, kinds[i].section, "Run", 2);
        PaintCentred(cr, run, 70 + i * 80, 110, 1.2);
    }
    Image trapped = art.Frame("Data/game/monsters/troll/Trapped.dds",
                              "Data/config/Monster_Troll.ini", "TROLL", "Trapped", 3);
    PaintAt(cr, Tile(art, "block.tga", 13), 110, 196);
    PaintAt(cr, Tile(art, "block.tga", 7), 190, 196);
    // The tiles cover x 110–150 and 190–230, leaving a 40-wide gap centred at 170. The trapped
    // troll's centre sits at the tiles' top edge, so its lower half is in the hole.
    PaintCentred(cr, trapped, 170, 196, 1.0);
    Paragraph(cr,
              {"Monsters chase you, and", "a touch costs a life.", "They fall into holes and",
               "stick there; a hole that", "grows shut crushes them."},
              kTextX + 20, 86, kTextSize, kLine, kTextWidth - 20);
    return canvas.ToImage();
}

Image Items(const GameArt& art) {
    Canvas canvas = Page("ITEMS");
    cairo_t* cr = canvas.Context();
    struct Item {
        const char* strip;
        const char* prefix;
        const char* text;
    };
    const Item items[] = {
        {"Data/game/items/hammer.dds", "Hammer", "HAMMER: breaks a concrete block"},
        {"Data/game/items/Key.dds", "Key", "KEY: opens the locked exits"},
        {"Data/game/items/Trap.dds", "Trap", "TRAP: holds the first monster in it"},
        {"Data/game/items/Bomb.dds", "Bomb", "BOMB: blasts blocks and monsters"},
        {"Data/game/items/FakeHero.dds", "FakeHero", "DECOY: monsters chase it, not you"},
    };
    // Rows are 33 apart from y 68. After five items y is 233, and the note goes at 235.
    double y = 68;
    for (const Item& item : items) {
        Image picture = art.Frame(item.strip, "Data/config/Item.ini", "ITEM", item.prefix, 0);
        // Item pictures are scaled by 1.25 and centred at x 60; the text starts at x 96.
        PaintCentred(cr, picture, 60, y, 1.25);
        TextLeft(cr, item.text, 96, y + 6, kTextSize, kText, 2.5);
        y += 33;
    }
    Paragraph(cr, {"Walk over an item to take it; SPACE uses it. You carry one at a time."}, 40,
              y + 2, 13, 0, kWidth - 80, Lighten(kGold, 0.5));
    return canvas.ToImage();
}

Image LastPage(const GameArt& art) {
    Canvas canvas = Page("GOOD LUCK!");
    cairo_t* cr = canvas.Context();
    Image hero = HeroFrame(art, "run.dds", "Run", 3);
    // Frame 3 of the run strip, drawn at double size.
    PaintCentred(cr, hero, 90, 140, 2.0);
    // The text begins at x 180 and is fitted within 364 pixels, leaving 20 free on the right.
    Paragraph(cr,
              {"Three worlds wait for you: the forest,", "the stone halls and the desert tombs.",
               "Each player keeps the levels they have", "opened, and a game left through the",
               "pause menu can be continued later."},
              180, 86, kTextSize, kLine, kWidth - 200);
    // Centred, with its baseline 24 above the page's bottom edge.
    Text(cr, "Pellow: Gemrake 3", kWidth / 2.0, kHeight - 24, 14, Lighten(kGold, 0.5), 2.0);
    return canvas.ToImage();
}

}  // namespace

std::vector<MenuPicture> HelpPictures(const GameArt& art) {
    // The first five pages go to the surfaces folder and the last to the custom folder. Keys takes
    // no art because it paints only key caps and text.
    const std::string surfaces = "Data/menu/surfaces/";
    return {
        {surfaces + "helppage0.dds", Keys()},
        {surfaces + "helppage1.dds", Digging(art)},
        {surfaces + "helppage2.dds", GemsAndExit(art)},
        {surfaces + "helppage3.dds", Monsters(art)},
        {surfaces + "helppage4.dds", Items(art)},
        {"Data/menu/custom/helplastpage.dds", LastPage(art)},
    };
}

}  // namespace gemrake::art::menu
