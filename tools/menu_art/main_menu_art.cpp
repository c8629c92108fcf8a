// The main menu's emblem and plate ("logo.dds") and the exit question's picture
// ("really.dds").

#include "artkit/draw.h"
#include "menu_art/menu_pictures.h"
#include "menu_art/menu_style.h"

namespace gemrake::art::menu {

namespace {

constexpr const char* kHeroIni = "Data/config/Hero.ini";

Image HeroStanding(const GameArt& art) {
    return art.Frame("Data/game/hero/stand_ground.dds", kHeroIni, "HERO", "Stand_Ground", 0);
}

Image Gem(const GameArt& art, int gem, int world = 1) {
    std::string prefix = "Gem" + std::to_string(gem) + "_" + std::to_string(world);
    return art.Frame(
        "Data/game/worlds/" + std::to_string(world) + "/gems/Gem" + std::to_string(gem) + ".dds",
        "Data/config/Gems.ini", "GEMS", prefix, 0);
}

// "logo.dds", drawn with its top-left corner at [Logo] (150, 12): the game's name with
// the hero, a monster and gems above, then the plate the main menu's buttons sit on.
// Screen rows: title 230, buttons 285 to 485, the player line 528, "ChangePlayer" 566.
Image Logo(const GameArt& art) {
    const int w = 500, h = 584;
    const double top = 12;        // the picture's screen row 0
    const double plateTop = 180;  // the plate starts here (screen 192)
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();

    // The plate.
    Image plate = Plate(w, h - int(plateTop), {{230 - top - plateTop}, 0});
    PaintAt(cr, plate, 0, plateTop);
    // A darker band for the player line and its button.
    double band = 508 - top;
    PathRoundedRect(cr, 26, band, w - 58, 582 - 508 - 8, 20);
    FillFlat(cr, WithAlpha(Darken(kPanel, 0.5), 0.55));

    // The name: a gold word on a dark banner.
    PathRoundedRect(cr, 34, 54, w - 68, 92, 30);
    FillShaded(cr, Darken(kPanel, 0.35), Darken(kPanel, 0.6), 54, 146, kInk, 3.0);
    PathRoundedRect(cr, 42, 62, w - 84, 76, 24);
    cairo_set_line_width(cr, 2.0);
    SetColor(cr, WithAlpha(kGold, 0.8));
    cairo_stroke(cr);
    Text(cr, "PELLOW", w / 2.0, 44, 30, Lighten(kGold, 0.55), 5.0);
    Text(cr, "GEMRAKE 3", w / 2.0, 126, 58, kGold, 7.0);
    // The hero on the left, a troll on the right, gems between them below the banner.
    PaintCentred(cr, HeroStanding(art), 62, 140, 1.3);
    Image troll = art.Frame("Data/game/monsters/troll/Stand_Ground.dds",
                            "Data/config/Monster_Troll.ini", "TROLL", "Stand_Ground", 0);
    PaintCentred(cr, troll, w - 66, 140, 1.3);
    for (int i = 0; i < 6; ++i) {
        PaintCentred(cr, Gem(art, i + 1), 150 + i * 40, 162, 0.9);
    }
    return canvas.ToImage();
}

// "really.dds" at [Really] (270, 245): the hero turning to the level's exit.
Image Really(const GameArt& art) {
    const int w = 260, h = 90;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Context();
    Field(cr, 4, 4, w - 8, h - 8, 14);
    Image exit = art.Frame("Data/game/worlds/1/blocks/Exit_Stand.dds", "Data/config/Exit.ini",
                           "EXIT", "Stand", 0);
    PaintCentred(cr, exit, 196, h / 2.0 + 2, 0.95);
    PaintCentred(cr, HeroStanding(art), 64, h / 2.0 + 4, 1.1);
    Text(cr, "?", 130, 62, 46, kGold, 5.0);
    return canvas.ToImage();
}

}  // namespace

std::vector<MenuPicture> MainMenuPictures(const GameArt& art) {
    return {
        {"Data/menu/surfaces/logo.dds", Logo(art)},
        {"Data/menu/surfaces/really.dds", Really(art)},
    };
}

}  // namespace gemrake::art::menu
