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

}  // namespace gemrake::levelc
