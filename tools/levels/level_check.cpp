/*
 * Implements the designer's pack check and level overview. CheckPack runs the game's CheckLevel on
 * each level and files every problem as a located error or warning line. DescribeLevel scans the
 * grid once to gather the used extent, gem and exit counts, the hero start and the kinds of
 * element, then assembles a single summary line. DescribePack prefixes each summary with the pack
 * name, the level number and any title.
 */
#include "levels/level_check.h"

#include "world/level_checks.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace gemrake::levelc {

namespace {

struct Cell {
    int column;
    int row;
};

}  // namespace

PackCheck CheckPack(const std::vector<LevelRecord>& levels, const std::string& packName) {
    PackCheck out;
    for (size_t i = 0; i < levels.size(); ++i) {
        for (const LevelProblem& p : CheckLevel(levels[i])) {
            std::string where = packName + ", level " + std::to_string(i + 1);
            // A negative column means the problem is not tied to a cell.
            if (p.column >= 0) {
                where +=
                    " (column " + std::to_string(p.column) + ", row " + std::to_string(p.row) + ")";
            }
            if (p.severity == CheckSeverity::Error) {
                out.errors.push_back(where + ": " + p.message);
            } else {
                out.warnings.push_back(where + ": warning: " + p.message);
            }
        }
    }
    // An empty pack produces no per-level lines, so it is refused here.
    if (levels.empty()) {
        out.errors.push_back(packName + ": the pack holds no level");
    }
    return out;
}

namespace {

// The designer's names of the kinds of element, in the order the overview lists them.
std::string ElementName(uint16_t c) {
    // Codes not listed give an empty name, which DescribeLevel skips.
    switch (c) {
        case CellCode::Brick:
            return "brick";
        case CellCode::Brick2:
            return "brick 2";
        case CellCode::Concrete:
            return "concrete";
        case CellCode::Ice:
            return "ice";
        case CellCode::FalseBrick:
            return "false brick";
        case CellCode::Ladder:
            return "ladder";
        case CellCode::HiddenLadder:
            return "hidden ladder";
        case CellCode::HandBar:
            return "hand bar";
        case CellCode::Stoneman:
        case CellCode::StonemanRight:
            return "knight";
        case CellCode::Stoneman2:
        case CellCode::Stoneman2Right:
            return "ghost";
        case CellCode::ItemHammer:
            return "hammer";
        case CellCode::ItemKey:
            return "key";
        case CellCode::ItemTrap:
            return "trap";
        case CellCode::ItemBomb:
            return "bomb";
        case CellCode::ItemFakeHero:
            return "decoy";
        case CellCode::Cover:
            return "cover";
        case CellCode::Preset80x80:
            return "picture 80 x 80";
        default:
            break;
    }
    // The whole range of 40 x 80 picture codes shares one name.
    if (c >= CellCode::Preset40x80 && c <= CellCode::Preset40x80Last) {
        return "picture 40 x 80";
    }
    return "";
}

// Sets iterate in ascending order, so {4, 1, 3} gives "1 3 4".
std::string Join(const std::set<int>& numbers) {
    std::string out;
    for (int n : numbers) {
        out += (out.empty() ? "" : " ") + std::to_string(n);
    }
    return out;
}

}  // namespace

std::string DescribeLevel(const LevelRecord& level) {
    // The minimums start at the grid size and the maximums at -1, so maxColumn below zero after
    // the scan means no cell is used.
    int minColumn = kLevelColumns, maxColumn = -1, minRow = kLevelRows, maxRow = -1;
    int gems = 0, hiddenExits = 0, closedExits = 0;
    std::vector<Cell> heroes;
    std::map<uint16_t, std::string> named;  // code order, so the list reads the same each time
    std::set<int> channels, groups, hints;
    for (int row = 0; row < kLevelRows; ++row) {
        for (int column = 0; column < kLevelColumns; ++column) {
            uint16_t t = level.Terrain(column, row);
            uint16_t p = level.Pickup(column, row);
            if (t != CellCode::Empty || p != 0) {
                minColumn = std::min(minColumn, column);
                maxColumn = std::max(maxColumn, column);
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
            }
            if (std::string name = ElementName(t); !name.empty()) {
                // Right-facing variants are keyed one code below and the 40 x 80 range under its
                // first code, so each kind is listed once; emplace keeps the first entry.
                named.emplace(t == CellCode::StonemanRight || t == CellCode::Stoneman2Right
                                  ? uint16_t(t - 1)
                              : t >= CellCode::Preset40x80 && t <= CellCode::Preset40x80Last
                                  ? uint16_t(CellCode::Preset40x80)
                                  : t,
                              name);
            }
            hiddenExits += t == CellCode::ExitHidden;
            closedExits += t == CellCode::ExitClosed;
            if (t == CellCode::HeroStart) {
                heroes.push_back({column, row});
            } else if (IsTeleportIn(t)) {
                channels.insert(t - CellCode::TeleportIn);
            } else if (IsMonster(t)) {
                groups.insert(t - CellCode::Monster);
            }
            gems += IsGem(p);
            if (IsHintPoint(p)) {
                hints.insert(p - CellCode::HintPoint);
            }
        }
    }

    std::string out = "world " + std::to_string(level.WorldIndex() + 1) + ", background " +
                      std::to_string(level.BackgroundSet() + 1) + ", ";
    // The used extent, not the grid size: cells in columns 3-22 and rows 0-14 give "20 x 15".
    out += maxColumn < 0 ? std::string("empty")
                         : std::to_string(maxColumn - minColumn + 1) + " x " +
                               std::to_string(maxRow - minRow + 1);
    out += ", " + std::to_string(gems) + (gems == 1 ? " gem" : " gems") + ", ";
    if (hiddenExits + closedExits == 0) {
        out += "no exit";
    } else {
        out += "exit";
        // With both kinds of exit present this reads "exit hidden and closed".
        out += hiddenExits > 0 ? " hidden" : "";
        out += hiddenExits > 0 && closedExits > 0 ? " and" : "";
        out += closedExits > 0 ? " closed" : "";
    }
    // Only the first hero start in row-major scan order is reported.
    out += heroes.empty() ? ", no hero start"
                          : ", hero at column " + std::to_string(heroes[0].column) + ", row " +
                                std::to_string(heroes[0].row);
    std::vector<std::string> elements;
    for (const auto& [code, name] : named) {
        elements.push_back(name);
    }
    if (!groups.empty()) {
        elements.push_back("monster groups " + Join(groups));
    }
    if (!channels.empty()) {
        elements.push_back("teleport channels " + Join(channels));
    }
    if (!hints.empty()) {
        elements.push_back("hints " + Join(hints));
    }
    // The first element follows "; " and the rest follow ", ".
    for (size_t i = 0; i < elements.size(); ++i) {
        out += (i == 0 ? "; " : ", ") + elements[i];
    }
    return out;
}

std::vector<std::string> DescribePack(const std::vector<LevelRecord>& levels,
                                      const std::vector<std::string>& titles,
                                      const std::string& packName) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string line = packName + ", level " + std::to_string(i + 1);
        // titles may be shorter than levels; missing or empty titles are left out.
        if (i < titles.size() && !titles[i].empty()) {
            line += " \"" + titles[i] + "\"";
        }
        lines.push_back(line + ": " + DescribeLevel(levels[i]));
    }
    return lines;
}

}  // namespace gemrake::levelc
