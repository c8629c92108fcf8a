/*
 * Builds the editor's palette once, on the first call of EditorPalette, as a list of entries in
 * display order. Each entry has a kind, a code, a number, a label and a group name. Each group's
 * entries follow one another, which PaletteGroupStep needs in order to jump between group starts,
 * wrapping at both ends. PaletteIndexOf finds the first entry of a kind and code by linear search.
 */
#include "frontend/editor/editor_palette.h"

#include <algorithm>
#include <vector>

#include "world/level_pack.h"

namespace gemrake {

namespace {

std::vector<PaletteEntry> MakePalette() {
    std::vector<PaletteEntry> p;
    // Terrain entries carry number 0. Items, creatures, teleports and pictures are placed with
    // this kind too; only gems and hint points are pickups.
    auto terrain = [&](uint16_t code, std::string name, const char* group) {
        p.push_back({PaletteEntry::Kind::Terrain, code, 0, std::move(name), group});
    };
    terrain(CellCode::Brick, "brick", "Blocks");
    terrain(CellCode::Brick2, "brick 2", "Blocks");
    terrain(CellCode::Concrete, "concrete", "Blocks");
    terrain(CellCode::FalseBrick, "false brick", "Blocks");
    terrain(CellCode::Ice, "ice (preview only)", "Blocks");
    terrain(CellCode::Ladder, "ladder", "Ways");
    terrain(CellCode::HiddenLadder, "hidden ladder", "Ways");
    terrain(CellCode::HandBar, "hand bar", "Ways");
    terrain(CellCode::HeroStart, "hero start", "Hero and exits");
    terrain(CellCode::ExitHidden, "exit (after the last gem)", "Hero and exits");
    terrain(CellCode::ExitClosed, "closed exit (needs the key)", "Hero and exits");
    for (int kind = 1; kind <= 6; ++kind) {
        p.push_back({PaletteEntry::Kind::Pickup, uint16_t(CellCode::Gem1 + kind - 1), 0,
                     "gem " + std::to_string(kind), "Gems"});
    }
    terrain(CellCode::ItemHammer, "hammer", "Items");
    terrain(CellCode::ItemKey, "key", "Items");
    terrain(CellCode::ItemTrap, "trap", "Items");
    terrain(CellCode::ItemBomb, "bomb", "Items");
    terrain(CellCode::ItemFakeHero, "decoy", "Items");
    for (int g = 0; g < kMonsterGroups; ++g) {
        terrain(uint16_t(CellCode::Monster + g), "monster, group " + std::to_string(g), "Monsters");
    }
    for (int g = 0; g < kMonsterGroups; ++g) {
        terrain(uint16_t(CellCode::RespawnPoint + g), "respawn point, group " + std::to_string(g),
                "Respawn points");
    }
    terrain(CellCode::Stoneman, "knight, facing left", "Stone creatures");
    terrain(CellCode::StonemanRight, "knight, facing right", "Stone creatures");
    terrain(CellCode::Stoneman2, "ghost, facing left", "Stone creatures");
    terrain(CellCode::Stoneman2Right, "ghost, facing right", "Stone creatures");
    for (int k = 0; k < kTeleportChannels; ++k) {
        terrain(uint16_t(CellCode::TeleportIn + k), "teleport entrance " + std::to_string(k),
                "Teleports");
        terrain(uint16_t(CellCode::TeleportOut + k), "teleport exit " + std::to_string(k),
                "Teleports");
    }
    terrain(CellCode::Cover, "cover (then click its lure cell)", "Covers");
    for (int n = 0; n < 3; ++n) {
        terrain(uint16_t(CellCode::Preset40x80 + n), "picture " + std::to_string(n + 1) + ", 40 x 80",
                "Pictures");
    }
    terrain(CellCode::Preset80x80, "picture 80 x 80", "Pictures");
    for (int h = 0; h < kHintCount; ++h) {
        // A hint point is a pickup code numbered h. Its target has code 0 and number h, so
        // PaletteIndexOf(HintTarget, 0) finds hint 0's target.
        p.push_back({PaletteEntry::Kind::Pickup, uint16_t(CellCode::HintPoint + h), h,
                     "hint " + std::to_string(h) + " point", "Hints"});
        p.push_back(
            {PaletteEntry::Kind::HintTarget, 0, h, "hint " + std::to_string(h) + " target", "Hints"});
    }
    return p;
}

}  // namespace

std::span<const PaletteEntry> EditorPalette() {
    static const std::vector<PaletteEntry> palette = MakePalette();
    return palette;
}

// Any step above 0 moves to the next group's start, wrapping to 0 after the last group. Any other
// step, 0 included, moves to the previous group's start, wrapping from the first group to the
// last. The first group, blocks, has 5 entries (0 to 4) and the ways run 5 to 7, so from index 6 a
// back step finds start 5 and walks back from 4 to 0.
int PaletteGroupStep(int index, int step) {
    std::span<const PaletteEntry> p = EditorPalette();
    const int n = int(p.size());
    // An index out of range is first clamped into the palette.
    index = std::max(0, std::min(index, n - 1));
    // The start of the current group.
    int start = index;
    while (start > 0 && p[size_t(start - 1)].group == p[size_t(index)].group) {
        --start;
    }
    if (step > 0) {
        int next = index;
        while (next < n && p[size_t(next)].group == p[size_t(index)].group) {
            ++next;
        }
        return next < n ? next : 0;
    }
    if (start == 0) {
        // Wrap to the last group's start.
        int last = n - 1;
        while (last > 0 && p[size_t(last - 1)].group == p[size_t(n - 1)].group) {
            --last;
        }
        return last;
    }
    int prev = start - 1;
    while (prev > 0 && p[size_t(prev - 1)].group == p[size_t(start - 1)].group) {
        --prev;
    }
    return prev;
}

int PaletteIndexOf(PaletteEntry::Kind kind, uint16_t code) {
    std::span<const PaletteEntry> p = EditorPalette();
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].kind == kind && p[i].code == code) {
            return int(i);
        }
    }
    return -1;
}

}  // namespace gemrake
