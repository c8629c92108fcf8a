// artgen_menu: draws the menus' panel plates and the volume knob into the install folder.
//
//   artgen_menu GAMEDATA_DIR [--sheet FILE.png]
//
// With --sheet it also writes a contact sheet of every picture, to look at.

#include <cstdio>
#include <cstring>
#include <string>

#include "artkit/contact_sheet.h"
#include "artkit/picture_writer.h"
#include "menu_art/menu_pictures.h"

using namespace gemrake::art;

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--sheet") == 0)) {
        std::fprintf(stderr, "usage: artgen_menu GAMEDATA_DIR [--sheet FILE.png]\n");
        return 2;
    }
    std::filesystem::path root = argv[1];
    int failures = 0;
    std::vector<SheetItem> items;
    for (const menu::MenuPicture& p : menu::DrawMenuPictures()) {
        std::string problem = WritePicture(root / p.path, p.image, PictureFormat::DdsArgb);
        if (!problem.empty()) {
            std::fprintf(stderr, "artgen_menu: %s: %s\n", p.path.c_str(), problem.c_str());
            ++failures;
        }
        items.push_back({p.path, p.image, std::nullopt, "", {}, {}});
    }
    if (argc == 4) {
        Image sheet = RenderContactSheet("Menu pictures", items);
        std::string problem = WritePicture(argv[3], sheet, PictureFormat::Png);
        if (!problem.empty()) {
            std::fprintf(stderr, "artgen_menu: %s: %s\n", argv[3], problem.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
