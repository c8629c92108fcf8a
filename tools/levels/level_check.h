#pragma once
// The level designer's checks: a level that breaks one of them cannot be finished (or
// plays wrongly) and is refused by the compiler.

#include <string>
#include <vector>

#include "world/level_pack.h"

namespace gemrake::levelc {

struct LevelProblem {
    int column = -1;  // -1 when the problem has no single cell
    int row = -1;
    std::string message;
};

std::vector<LevelProblem> CheckLevel(const LevelRecord& level);

// "pack, level 3 (column 12, row 5): message" lines for every problem of every level;
// levels are numbered from 1 as a designer counts them.
std::vector<std::string> CheckPack(const std::vector<LevelRecord>& levels,
                                   const std::string& packName);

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
