#pragma once
// The level designer's checks over whole packs (the checks of one level are the game's
// own, world/level_checks.h, so the editor and the compiler never disagree), and the
// overview of what each level holds.

#include <string>
#include <vector>

#include "world/level_pack.h"

namespace gemrake::levelc {

struct PackCheck {
    std::vector<std::string> errors;    // the pack is refused
    std::vector<std::string> warnings;  // told, not refused ("...: warning: message")
};

// "pack, level 3 (column 12, row 5): message" lines for every problem of every level;
// levels are numbered from 1 as a designer counts them.
PackCheck CheckPack(const std::vector<LevelRecord>& levels, const std::string& packName);

// What a level holds, for the designer's overview: one line naming the level (its title
// when there is one), its world and background set, the size of the part of the grid it
// uses, the gem count, its exits, where the hero starts, and every kind of element on it
// ("1_forest.gkp, level 3 \"Across the Creek\": world 1, background 1, 20 x 15, 3 gems,
// exit hidden, hero at column 2, row 12; brick, ladder, hand bar").
std::string DescribeLevel(const LevelRecord& level);
std::vector<std::string> DescribePack(const std::vector<LevelRecord>& levels,
                                      const std::vector<std::string>& titles,
                                      const std::string& packName);

}  // namespace gemrake::levelc
