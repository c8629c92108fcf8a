#pragma once
// The menus' own pictures: the plates the screens are drawn on, the main menu's emblem,
// the pack pictures and their sparkle, the player list and its dialogs, the help pages,
// the options and controls pages. Pictures that show the hero, monsters, gems, items or
// tiles paint the game's own generated pictures, so the data set's world art must be
// generated first.

#include <string>
#include <vector>

#include "artkit/image.h"
#include "menu_art/game_art.h"

namespace gemrake::art::menu {

struct MenuPicture {
    std::string path;  // under the install folder, as the data set spells it
    Image image;
};

// Every picture, in a fixed order.
std::vector<MenuPicture> DrawMenuPictures(const GameArt& art);

// The families, each in its own file.
std::vector<MenuPicture> PlatePictures();
std::vector<MenuPicture> MainMenuPictures(const GameArt& art);
std::vector<MenuPicture> PackPictures(const GameArt& art);
std::vector<MenuPicture> PlayerPictures(const GameArt& art);
std::vector<MenuPicture> HelpPictures(const GameArt& art);
std::vector<MenuPicture> OptionsPictures();

}  // namespace gemrake::art::menu
