#pragma once
// The menus' own pictures: the plates the screens are drawn on and the volume knob, in
// the interface blue with the game's dark outline and a gold trim, like the in-game
// panels.

#include <string>
#include <vector>

#include "artkit/image.h"

namespace gemrake::art::menu {

struct MenuPicture {
    std::string path;  // under the install folder, as the data set spells it
    Image image;
};

// Every picture, in a fixed order.
std::vector<MenuPicture> DrawMenuPictures();

}  // namespace gemrake::art::menu
