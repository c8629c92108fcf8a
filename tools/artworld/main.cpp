// artgen_world: draws the pictures of the game world's scenery, effects and in-game
// interface, with the INI files that describe them, into an install folder.
//
//   artgen_world <install folder> [--sheets <folder>] [--only <family>,...]
//
// Families: tiles, effects, backgrounds, interface, hints, loading, preview, startup
// (all by default).
// With --sheets, contact sheets and mock level screens are written there as PNG.

#include <cstdio>
#include <exception>
#include <set>
#include <sstream>
#include <string>

#include "artworld/families.h"

using namespace gemrake::artworld;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: artgen_world <install folder> [--sheets <folder>] "
                     "[--only tiles,effects,backgrounds,interface,hints,loading,preview,startup]\n");
        return 2;
    }
    std::string root = argv[1], sheets;
    std::set<std::string> only;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--sheets" && i + 1 < argc) {
            sheets = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string f; std::getline(list, f, ',');) {
                only.insert(f);
            }
        } else {
            std::fprintf(stderr, "artgen_world: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    auto wanted = [&only](const char* f) { return only.empty() || only.count(f) > 0; };
    try {
        Sink sink(root);
        if (wanted("tiles")) {
            for (int world = 1; world <= 3; ++world) {
                GenerateTiles(sink, world);
            }
        }
        if (wanted("effects")) {
            GenerateEffects(sink);
        }
        if (wanted("backgrounds")) {
            GenerateBackgrounds(sink);
        }
        if (wanted("interface")) {
            GenerateInterface(sink);
        }
        if (wanted("hints")) {
            GenerateHints(sink);
        }
        if (wanted("loading")) {
            GenerateLoading(sink);
        }
        if (wanted("preview")) {
            GeneratePreview(sink);
        }
        if (wanted("startup")) {
            GenerateStartup(sink);
        }
        if (!sheets.empty()) {
            WriteSheets(sink, sheets);
        }
        std::printf("artgen_world: %zu files\n", sink.FilesWritten());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen_world: %s\n", e.what());
        return 1;
    }
    return 0;
}
