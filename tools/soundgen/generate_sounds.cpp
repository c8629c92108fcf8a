// generate_sounds: writes the game's sound effects and world music into a data set.
//
//   generate_sounds effects <data set folder>        all 52 effects
//   generate_sounds music <world 1..3> <data set folder>
//   generate_sounds list                              every file with what it should sound like

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "soundgen/generate.h"

namespace {

using namespace gemrake::soundgen;

// Exit code 2 marks bad arguments, the same code WriteMusic uses for an unknown world.
int Usage() {
    std::fprintf(stderr,
                 "usage: generate_sounds effects <data set folder>\n"
                 "       generate_sounds music <world 1..3> <data set folder>\n"
                 "       generate_sounds list\n");
    return 2;
}

// Stops at the first effect that cannot be encoded or written. Files already written stay in
// place.
int WriteEffects(const std::filesystem::path& root) {
    for (const EffectRecipe& recipe : EffectRecipes()) {
        std::optional<std::string> bytes = EffectFile(recipe);
        if (!bytes || !WriteDataFile(root, recipe.path, *bytes)) {
            std::fprintf(stderr, "generate_sounds: cannot write %.*s\n", int(recipe.path.size()),
                         recipe.path.data());
            return 1;
        }
    }
    return 0;
}

int WriteMusic(std::string_view world, const std::filesystem::path& root) {
    for (const MusicRecipe& recipe : MusicRecipes()) {
        // The world is matched as text, so "01" matches no recipe.
        if (std::to_string(recipe.world) != world) {
            continue;
        }
        std::optional<std::string> bytes = MusicFile(recipe);
        if (!bytes || !WriteDataFile(root, recipe.path, *bytes)) {
            std::fprintf(stderr, "generate_sounds: cannot write %.*s\n", int(recipe.path.size()),
                         recipe.path.data());
            return 1;
        }
        // Only the first recipe for the world is written.
        return 0;
    }
    std::fprintf(stderr, "generate_sounds: there is no world %.*s\n", int(world.size()),
                 world.data());
    return 2;
}

int List() {
    // Paths are padded to 40 columns so the descriptions line up. The %.*s form prints
    // string_views, which need not end in a null.
    for (const EffectRecipe& r : EffectRecipes()) {
        std::printf("%-40.*s %.*s\n", int(r.path.size()), r.path.data(), int(r.description.size()),
                    r.description.data());
    }
    for (const MusicRecipe& r : MusicRecipes()) {
        std::printf("%-40.*s %.*s\n", int(r.path.size()), r.path.data(), int(r.description.size()),
                    r.description.data());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Checking argc first keeps argv[1] from being read when no command is given. Each command
    // needs its exact number of arguments, or the usage text is printed.
    std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "effects" && argc == 3) {
        return WriteEffects(argv[2]);
    }
    if (command == "music" && argc == 4) {
        return WriteMusic(argv[2], argv[3]);
    }
    if (command == "list" && argc == 2) {
        return List();
    }
    return Usage();
}
