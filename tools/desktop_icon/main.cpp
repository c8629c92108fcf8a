// artgen_icon: writes the desktop icon at every size of the icon theme.
//
//   artgen_icon OUT_DIR ICON_NAME [--sheet FILE.png]
//
// Writes OUT_DIR/hicolor/NxN/apps/ICON_NAME.png for each size; with --sheet also a
// contact sheet of all sizes, to look at.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "artkit/contact_sheet.h"
#include "artkit/picture_writer.h"
#include "desktop_icon/desktop_icon.h"

using namespace gemrake::art;

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--sheet") == 0)) {
        std::fprintf(stderr, "usage: artgen_icon OUT_DIR ICON_NAME [--sheet FILE.png]\n");
        return 2;
    }
    std::filesystem::path root = argv[1];
    int failures = 0;
    std::vector<SheetItem> items;
    for (int size : kDesktopIconSizes) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path file =
            root / "hicolor" / folder / "apps" / (std::string(argv[2]) + ".png");
        Image icon = DrawDesktopIcon(size);
        std::string problem = WritePicture(file, icon, PictureFormat::Png);
        if (!problem.empty()) {
            std::fprintf(stderr, "artgen_icon: %s: %s\n", file.c_str(), problem.c_str());
            ++failures;
        }
        items.push_back({folder, icon, std::nullopt, "", {}, {}});
    }
    if (argc == 5) {
        std::string problem =
            WritePicture(argv[4], RenderContactSheet("Desktop icon", items), PictureFormat::Png);
        if (!problem.empty()) {
            std::fprintf(stderr, "artgen_icon: %s: %s\n", argv[4], problem.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
