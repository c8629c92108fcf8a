// artgen_objects: draws the hero, the monsters, the items and the devices of the game
// and writes their animation strips and INI descriptions into the install folder.
//
//   artgen_objects GAMEDATA_DIR [--sheets FOLDER] [--only FAMILY]
//
// FAMILY is hero, monsters, items, world, guide or comics (for quick looks while drawing).

#include <cstdio>
#include <cstring>
#include <string>

#include "object_art/families.h"

using namespace gemrake::art::objects;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: artgen_objects GAMEDATA_DIR [--sheets FOLDER] [--only FAMILY]\n");
        return 2;
    }
    std::string root = argv[1];
    std::string sheets;
    std::string only;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--sheets") == 0) {
            sheets = argv[i + 1];
        } else if (std::strcmp(argv[i], "--only") == 0) {
            only = argv[i + 1];
        } else {
            std::fprintf(stderr, "artgen_objects: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    ArtSet set;
    auto want = [&](const char* family) { return only.empty() || only == family; };
    if (want("hero")) {
        AddHero(set);
    }
    if (want("monsters")) {
        AddMonsters(set);
    }
    if (want("items")) {
        AddItems(set);
    }
    if (want("world")) {
        AddWorldObjects(set);
    }
    if (want("guide")) {
        AddGuide(set);
    }
    if (want("comics")) {
        AddComics(set);
    }
    std::vector<std::string> problems = set.WriteAll(root);
    if (!sheets.empty()) {
        for (std::string& p : set.WriteSheets(sheets)) {
            problems.push_back(std::move(p));
        }
    }
    for (const std::string& p : problems) {
        std::fprintf(stderr, "artgen_objects: %s\n", p.c_str());
    }
    return problems.empty() ? 0 : 1;
}
