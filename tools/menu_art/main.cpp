// artgen_menu: draws the menus' pictures into the install folder. The pictures that show
// the game's hero, monsters, items and tiles paint them from the same folder, so the
// world and object art must be generated there first.
//
//   artgen_menu GAMEDATA_DIR [--sheet FILE.png] [--art ART_DIR]
//
// With --sheet it also writes a contact sheet of every picture, to look at; --art reads
// the game's pictures from another folder than the one written to.

#include <cstdio>
#include <cstring>
#include <string>

#include "artkit/contact_sheet.h"
#include "artkit/picture_writer.h"
#include "menu_art/menu_pictures.h"

using namespace gemrake::art;

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: artgen_menu GAMEDATA_DIR [--sheet FILE.png] [--art DIR]\n");
        return 2;
    }
    std::filesystem::path root = argv[1];
    std::filesystem::path artRoot = root;
    const char* sheetFile = nullptr;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--sheet") == 0) {
            sheetFile = argv[i + 1];
        } else if (std::strcmp(argv[i], "--art") == 0) {
            artRoot = argv[i + 1];
        } else {
            std::fprintf(stderr, "artgen_menu: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    menu::GameArt art(artRoot);
    int failures = 0;
    std::vector<SheetItem> items;
    for (const menu::MenuPicture& p : menu::DrawMenuPictures(art)) {
        std::string problem = WritePicture(root / p.path, p.image, PictureFormat::DdsShipped);
        if (!problem.empty()) {
            std::fprintf(stderr, "artgen_menu: %s: %s\n", p.path.c_str(), problem.c_str());
            ++failures;
        }
        items.push_back({p.path, p.image, std::nullopt, "", {}, {}});
    }
    if (sheetFile) {
        Image sheet = RenderContactSheet("Menu pictures", items);
        std::string problem = WritePicture(sheetFile, sheet, PictureFormat::Png);
        if (!problem.empty()) {
            std::fprintf(stderr, "artgen_menu: %s: %s\n", sheetFile, problem.c_str());
            ++failures;
        }
    }
    return failures || art.Failures() ? 1 : 0;
}
