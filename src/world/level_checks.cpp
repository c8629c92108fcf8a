/*
 * Checks a level record for errors and warnings before play. CheckLevel scans the terrain and
 * pickup layers once in reading order and sorts cells into lists by kind. It then tests those
 * lists, the cover-link table and the hint-target table, adding an Error for each rule that fails.
 * AddWarnings adds the Warning entries last, so every error comes before every warning. The gem
 * warnings and HeroReach use Reach, a flood fill over the starting terrain that models walking,
 * ladders, hand bars, falling and, for the hero only, teleports. The same fill, run as a monster,
 * decides whether a creature is walled in.
 */
#include "world/level_checks.h"

#include <algorithm>
#include <array>
#include <set>

namespace gemrake {

namespace {

// Accepts every code up to HeroStart, the ranged families (teleports, stone creatures, monsters,
// respawn points, items), the cover and the preset-picture codes. CheckLevel reports any other
// terrain code as an error.
bool IsKnownTerrain(uint16_t c) {
    return c <= CellCode::HeroStart || IsTeleportIn(c) || IsTeleportOut(c) || IsStoneCreature(c) ||
           IsMonster(c) || IsRespawnPoint(c) || IsItem(c) || c == CellCode::Cover ||
           (c >= CellCode::Preset40x80 && c <= CellCode::Preset40x80Last) ||
           c == CellCode::Preset80x80;
}

// The pickup layer may hold only nothing (0), a gem or a hint point; item codes belong in the
// terrain layer.
bool IsKnownPickup(uint16_t c) {
    return c == 0 || IsGem(c) || IsHintPoint(c);
}

struct Cell {
    int column;
    int row;
};

bool InGrid(int column, int row) {
    return column >= 0 && column < kLevelColumns && row >= 0 && row < kLevelRows;
}

// Blocks at the level's start: bricks, concrete and the preset pictures (which turn
// into bricks). Cells outside the grid are solid. Monsters also see false bricks as
// walls; the hero walks into them and falls through.
bool Solid(const LevelRecord& level, int column, int row, bool forMonster) {
    if (!InGrid(column, row)) {
        return true;
    }
    const uint16_t t = level.Terrain(column, row);
    if (t == CellCode::Brick || t == CellCode::Brick2 || t == CellCode::Concrete ||
        (t >= CellCode::Preset40x80 && t <= CellCode::Preset40x80Last) ||
        t == CellCode::Preset80x80) {
        return true;
    }
    // The lower halves of the preset pictures.
    if (row > 0) {
        const uint16_t above = level.Terrain(column, row - 1);
        if ((above >= CellCode::Preset40x80 && above <= CellCode::Preset40x80Last) ||
            above == CellCode::Preset80x80) {
            return true;
        }
    }
    // An 80 x 80 picture also covers the cell to its right and the cell right and below it. Those
    // cells are found by looking at their left and upper-left neighbours.
    if (column > 0 && (level.Terrain(column - 1, row) == CellCode::Preset80x80 ||
                       (row > 0 && level.Terrain(column - 1, row - 1) == CellCode::Preset80x80))) {
        return true;
    }
    // A false brick matters only when nothing else blocks the cell, and only for monsters.
    return forMonster && t == CellCode::FalseBrick;
}

bool IsLadderAt(const LevelRecord& level, int column, int row) {
    return InGrid(column, row) && level.Terrain(column, row) == CellCode::Ladder;
}

bool IsBarAt(const LevelRecord& level, int column, int row) {
    return InGrid(column, row) && level.Terrain(column, row) == CellCode::HandBar;
}

// The cells a walker starting at `from` reaches by walking, climbing, hanging and
// falling (and, for the hero, through teleports), marked in `reached`.
void Reach(const LevelRecord& level, Cell from, bool forMonster, std::vector<bool>& reached) {
    // Resets `reached` to one false entry per cell first, so the caller's vector may be empty or
    // hold an earlier result.
    reached.assign(kLevelCells, false);
    std::vector<Cell> todo;
    auto visit = [&](int column, int row) {
        if (InGrid(column, row) && !Solid(level, column, row, forMonster) &&
            !reached[size_t(GridIndex(column, row))]) {
            reached[size_t(GridIndex(column, row))] = true;
            todo.push_back({column, row});
        }
    };
    visit(from.column, from.row);
    // Depth-first with a stack; the order does not matter, because only the set of marked cells is
    // used.
    while (!todo.empty()) {
        const Cell c = todo.back();
        todo.pop_back();
        const bool onLadder = IsLadderAt(level, c.column, c.row);
        // A cell is supported when the walker can stand or hang there: on a ladder or hand bar,
        // above a solid cell, or on a ladder's top.
        const bool supported = onLadder || IsBarAt(level, c.column, c.row) ||
                               Solid(level, c.column, c.row + 1, forMonster) ||
                               IsLadderAt(level, c.column, c.row + 1);
        // From an unsupported cell the only move is a fall to the cell below, with no sideways
        // step in mid-air.
        if (!supported) {
            visit(c.column, c.row + 1);
            continue;
        }
        visit(c.column - 1, c.row);
        visit(c.column + 1, c.row);
        visit(c.column, c.row + 1);  // down a ladder, or letting go of a bar
        // Climbing up is only possible from inside a ladder cell; standing on a ladder's top does
        // not let the walker go up.
        if (onLadder) {
            visit(c.column, c.row - 1);
        }
        const uint16_t t = level.Terrain(c.column, c.row);
        // Only the hero teleports. Entrance code TeleportIn + k leads to every cell holding
        // TeleportOut + k, found by scanning the whole grid.
        if (!forMonster && IsTeleportIn(t)) {
            const uint16_t out = uint16_t(CellCode::TeleportOut + (t - CellCode::TeleportIn));
            for (int row = 0; row < kLevelRows; ++row) {
                for (int column = 0; column < kLevelColumns; ++column) {
                    if (level.Terrain(column, row) == out) {
                        visit(column, row);
                    }
                }
            }
        }
    }
}

// A creature can move when the monster flood fill from its cell marks more than that one cell. A
// count of 1 means every neighbour is closed off; 0 means its own cell is solid.
bool CanMove(const LevelRecord& level, Cell at) {
    std::vector<bool> reached;
    Reach(level, at, true, reached);
    return std::count(reached.begin(), reached.end(), true) > 1;
}

void AddWarnings(const LevelRecord& level, std::vector<LevelProblem>& problems) {
    // HeroReach is all false without a hero start. Then `hasHero` is false and no gem warnings are
    // given, since the missing start is already an error.
    std::vector<bool> reached = HeroReach(level);
    const bool hasHero = std::find(reached.begin(), reached.end(), true) != reached.end();
    for (int row = 0; row < kLevelRows; ++row) {
        for (int column = 0; column < kLevelColumns; ++column) {
            if (hasHero && IsGem(level.Pickup(column, row)) &&
                !reached[size_t(GridIndex(column, row))]) {
                problems.push_back({CheckSeverity::Warning, column, row,
                                    "the hero cannot reach this gem from the start without "
                                    "digging"});
            }
            const uint16_t t = level.Terrain(column, row);
            // Each monster and stone creature gets its own monster flood fill over the starting
            // terrain, in which false bricks are walls.
            if ((IsMonster(t) || IsStoneCreature(t)) && !CanMove(level, {column, row})) {
                problems.push_back({CheckSeverity::Warning, column, row,
                                    std::string(IsMonster(t) ? "this monster" : "this stone creature") +
                                        " is walled in and cannot move"});
            }
        }
    }
}

}  // namespace

std::vector<LevelProblem> CheckLevel(const LevelRecord& level) {
    std::vector<LevelProblem> problems;
    auto add = [&](int column, int row, std::string message) {
        problems.push_back({CheckSeverity::Error, column, row, std::move(message)});
    };

    // Problems that belong to no single cell use column and row -1.
    if (level.WorldIndex() > 2) {
        add(-1, -1, "world index " + std::to_string(level.WorldIndex()) + " names no world");
    }
    if (level.BackgroundSet() != 0 && level.BackgroundSet() != 1) {
        add(-1, -1, "background set " + std::to_string(level.BackgroundSet()) + " does not exist");
    }

    // One pass in reading order collects the cells of each kind. Most rules below name only the
    // first cell of the list they test.
    std::vector<Cell> heroes, exits, closedExits, keys, covers;
    std::array<std::vector<Cell>, kTeleportChannels> entrances, exitsOfChannel;
    std::array<std::vector<Cell>, kMonsterGroups> monsters, respawns;
    int gems = 0;
    std::array<std::vector<Cell>, kHintCount> hintPoints;
    for (int row = 0; row < kLevelRows; ++row) {
        for (int column = 0; column < kLevelColumns; ++column) {
            uint16_t t = level.Terrain(column, row);
            Cell cell{column, row};
            if (!IsKnownTerrain(t)) {
                add(column, row, "terrain code " + std::to_string(t) + " is not a level code");
            }
            // The chain is exclusive, so a cell lands in at most one list. The preset-picture
            // checks run only for codes that matched nothing earlier.
            if (t == CellCode::HeroStart) {
                heroes.push_back(cell);
            } else if (t == CellCode::ExitHidden) {
                exits.push_back(cell);
            } else if (t == CellCode::ExitClosed) {
                exits.push_back(cell);
                closedExits.push_back(cell);
            } else if (t == CellCode::ItemKey) {
                keys.push_back(cell);
            } else if (t == CellCode::Cover) {
                covers.push_back(cell);
            } else if (IsTeleportIn(t)) {
                // Codes in a family are offsets from its base code, and the offset picks the
                // channel or group list.
                entrances[t - CellCode::TeleportIn].push_back(cell);
            } else if (IsTeleportOut(t)) {
                exitsOfChannel[t - CellCode::TeleportOut].push_back(cell);
            } else if (IsMonster(t)) {
                monsters[t - CellCode::Monster].push_back(cell);
            } else if (IsRespawnPoint(t)) {
                respawns[t - CellCode::RespawnPoint].push_back(cell);
            } else if (t >= CellCode::Preset40x80 && t <= CellCode::Preset40x80Last &&
                       row == kLevelRows - 1) {
                add(column, row, "a 40 x 80 picture needs the cell below it");
            } else if (t == CellCode::Preset80x80 &&
                       (row == kLevelRows - 1 || column == kLevelColumns - 1)) {
                add(column, row, "an 80 x 80 picture needs the cells right of and below it");
            }

            uint16_t p = level.Pickup(column, row);
            if (!IsKnownPickup(p)) {
                add(column, row, "pickup code " + std::to_string(p) + " is not a level code");
            }
            if (IsGem(p)) {
                ++gems;
            } else if (IsHintPoint(p)) {
                hintPoints[p - CellCode::HintPoint].push_back(cell);
            }
        }
    }

    if (heroes.empty()) {
        add(-1, -1, "no hero start");
    }
    // Every hero start after the first in reading order is its own error, pointing back at the
    // first one.
    for (size_t i = 1; i < heroes.size(); ++i) {
        add(heroes[i].column, heroes[i].row,
            "a second hero start (the first is at column " + std::to_string(heroes[0].column) +
                ", row " + std::to_string(heroes[0].row) + ")");
    }
    if (exits.empty()) {
        add(-1, -1, "no exit");
    }
    if (gems == 0) {
        add(-1, -1, "no gem");
    }
    // Keys are looked for in the terrain layer, where item codes are placed.
    if (!closedExits.empty() && keys.empty()) {
        add(closedExits[0].column, closedExits[0].row, "a closed exit but no key to open it");
    }
    for (int k = 0; k < kTeleportChannels; ++k) {
        if (!entrances[size_t(k)].empty() && exitsOfChannel[size_t(k)].empty()) {
            const Cell& c = entrances[size_t(k)][0];
            add(c.column, c.row,
                "teleport entrance of channel " + std::to_string(k) + " has no exit");
        }
    }
    for (int g = 0; g < kMonsterGroups; ++g) {
        if (!monsters[size_t(g)].empty() && respawns[size_t(g)].empty()) {
            const Cell& c = monsters[size_t(g)][0];
            add(c.column, c.row, "monster group " + std::to_string(g) + " has no respawn point");
        }
    }
    // A cover counts as linked when any entry of the cover-link table has the cover's column and
    // row.
    for (const Cell& c : covers) {
        bool linked = false;
        for (int i = 0; i < kCoverLinkCount && !linked; ++i) {
            CoverLink link = level.CoverLinkAt(i);
            linked = link.column == c.column && link.row == c.row;
        }
        if (!linked) {
            add(c.column, c.row, "cover without a link");
        }
    }
    for (int i = 0; i < kCoverLinkCount; ++i) {
        CoverLink link = level.CoverLinkAt(i);
        // An entry equal to a default CoverLink is unused and skipped.
        if (link != CoverLink{} &&
            (link.column >= kLevelColumns || link.row >= kLevelRows ||
             link.targetColumn >= kLevelColumns || link.targetRow >= kLevelRows)) {
            add(-1, -1, "cover link " + std::to_string(i) + " names a cell outside the level");
        }
    }
    for (int i = 0; i < kHintTargetCount; ++i) {
        HintTarget t = level.HintTargetAt(i);
        // A hint target with code 0 is unused.
        if (t.targetCode != 0 && (t.column >= kLevelColumns || t.row >= kLevelRows)) {
            add(-1, -1, "hint target " + std::to_string(i) + " names a cell outside the level");
        }
    }
    // A hint point whose hint has no target is never completed, so the hint points after
    // it never become active.
    std::set<int> targeted;
    for (int i = 0; i < kHintTargetCount; ++i) {
        HintTarget t = level.HintTargetAt(i);
        // Target codes that HintNumberOfTarget maps to a negative number belong to no hint and are
        // ignored.
        if (t.targetCode != 0 && HintNumberOfTarget(t.targetCode) >= 0) {
            targeted.insert(HintNumberOfTarget(t.targetCode));
        }
    }
    // lastHint is the highest hint number with a point on the level; it stays -1 when there are
    // none.
    int lastHint = -1;
    for (int h = 0; h < kHintCount; ++h) {
        if (!hintPoints[size_t(h)].empty()) {
            lastHint = h;
        }
    }
    // The last used hint is not tested, because no later hint waits on it. Example: points for
    // hints 0, 1 and 2 with targets for 0 and 2 only give lastHint 2 and one error, for hint 1.
    for (int h = 0; h < lastHint; ++h) {
        if (!hintPoints[size_t(h)].empty() && !targeted.contains(h)) {
            const Cell& c = hintPoints[size_t(h)][0];
            add(c.column, c.row,
                "hint " + std::to_string(h) + " has no target, so the later hints never start");
        }
    }
    // Warnings are appended after every error.
    AddWarnings(level, problems);
    return problems;
}

bool HasErrors(std::span<const LevelProblem> problems) {
    return std::any_of(problems.begin(), problems.end(), [](const LevelProblem& p) {
        return p.severity == CheckSeverity::Error;
    });
}

// Uses the first hero start in reading order; CheckLevel reports any others.
std::vector<bool> HeroReach(const LevelRecord& level) {
    for (int row = 0; row < kLevelRows; ++row) {
        for (int column = 0; column < kLevelColumns; ++column) {
            if (level.Terrain(column, row) == CellCode::HeroStart) {
                std::vector<bool> reached;
                Reach(level, {column, row}, false, reached);
                return reached;
            }
        }
    }
    // Without a hero start the result still has one entry per cell.
    return std::vector<bool>(kLevelCells, false);
}

}  // namespace gemrake
