#pragma once
// Every element a level may hold, as the editor offers it: each terrain code, the items,
// the gems, the regular monsters by respawn group and their respawn points, both stone
// creatures facing either way, teleport entrances and exits by channel, the cover (whose
// lure cell is picked after it is placed), the preset pictures, and hint points and
// hint targets by number.

#include <cstdint>
#include <span>
#include <string>

namespace gemrake {

struct PaletteEntry {
    enum class Kind : uint8_t {
        Terrain,     // `code` into the terrain layer
        Pickup,      // `code` into the pickup layer
        HintTarget,  // a target cell of hint `number`
    };
    Kind kind = Kind::Terrain;
    uint16_t code = 0;
    int number = 0;      // hint number of a hint target
    std::string name;    // "brick", "teleport entrance 3", "hint 5 target"
    std::string group;   // "Blocks", "Teleports", ...
};

// The whole palette, grouped, the groups in a fixed order.
std::span<const PaletteEntry> EditorPalette();
// The first entry of the group after (step 1) or before (step -1) the one of `index`.
int PaletteGroupStep(int index, int step);
// The index of the entry painting `code` into `kind`'s layer; -1 when none.
int PaletteIndexOf(PaletteEntry::Kind kind, uint16_t code);

}  // namespace gemrake
