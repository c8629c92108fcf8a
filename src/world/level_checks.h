#pragma once
// The checks a level must pass before it can be played, shared by the level editor and
// `levelc check`. Errors make a level unplayable (no hero start, a teleport channel
// without an exit, a cover without its lure, a closed exit without a key, nothing to
// collect, codes the game does not know); warnings point at what is probably a mistake
// but can be meant (a gem the hero cannot reach from the start without digging, a
// monster walled in where it cannot move).

#include <span>
#include <string>
#include <vector>

#include "world/level_pack.h"

namespace gemrake {

enum class CheckSeverity { Error, Warning };

struct LevelProblem {
    CheckSeverity severity = CheckSeverity::Error;
    int column = -1;  // -1 when the problem has no single cell
    int row = -1;
    std::string message;
};

// Every problem of the level, errors first, each group in reading order of its cells.
std::vector<LevelProblem> CheckLevel(const LevelRecord& level);

bool HasErrors(std::span<const LevelProblem> problems);

// The cells the hero can reach from the start by walking, climbing ladders, hanging on
// hand bars, falling and taking teleports, without digging and before hidden ladders
// appear: `reached[GridIndex(column, row)]`. All false without a hero start.
std::vector<bool> HeroReach(const LevelRecord& level);

}  // namespace gemrake
