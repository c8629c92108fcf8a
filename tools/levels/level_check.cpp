#include "levels/level_check.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace gemrake::levelc {

namespace {

bool IsKnownTerrain(uint16_t c) {
    return c <= CellCode::HeroStart || IsTeleportIn(c) || IsTeleportOut(c) || IsStoneCreature(c) ||
           IsMonster(c) || IsRespawnPoint(c) || IsItem(c) || c == CellCode::Cover ||
           (c >= CellCode::Preset40x80 && c <= CellCode::Preset40x80Last) ||
           c == CellCode::Preset80x80;
}

bool IsKnownPickup(uint16_t c) {
    return c == 0 || IsGem(c) || IsHintPoint(c);
}

struct Cell {
    int column;
    int row;
};

}  // namespace

std::vector<LevelProblem> CheckLevel(const LevelRecord& level) {
    std::vector<LevelProblem> problems;
    auto add = [&](int column, int row, std::string message) {
        problems.push_back({column, row, std::move(message)});
    };

    if (level.WorldIndex() > 2) {
        add(-1, -1, "world index " + std::to_string(level.WorldIndex()) + " names no world");
    }
    if (level.BackgroundSet() != 0 && level.BackgroundSet() != 1) {
        add(-1, -1, "background set " + std::to_string(level.BackgroundSet()) + " does not exist");
    }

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
        if (link != CoverLink{} &&
            (link.column >= kLevelColumns || link.row >= kLevelRows ||
             link.targetColumn >= kLevelColumns || link.targetRow >= kLevelRows)) {
            add(-1, -1, "cover link " + std::to_string(i) + " names a cell outside the level");
        }
    }
    for (int i = 0; i < kHintTargetCount; ++i) {
        HintTarget t = level.HintTargetAt(i);
        if (t.targetCode != 0 && (t.column >= kLevelColumns || t.row >= kLevelRows)) {
            add(-1, -1, "hint target " + std::to_string(i) + " names a cell outside the level");
        }
    }
    // A hint point whose hint has no target is never completed, so the hint points after
    // it never become active.
    std::set<int> targeted;
    for (int i = 0; i < kHintTargetCount; ++i) {
        HintTarget t = level.HintTargetAt(i);
        if (t.targetCode != 0 && HintNumberOfTarget(t.targetCode) >= 0) {
            targeted.insert(HintNumberOfTarget(t.targetCode));
        }
    }
    int lastHint = -1;
    for (int h = 0; h < kHintCount; ++h) {
        if (!hintPoints[size_t(h)].empty()) {
            lastHint = h;
        }
    }
    for (int h = 0; h < lastHint; ++h) {
        if (!hintPoints[size_t(h)].empty() && !targeted.contains(h)) {
            const Cell& c = hintPoints[size_t(h)][0];
            add(c.column, c.row,
                "hint " + std::to_string(h) + " has no target, so the later hints never start");
        }
    }
    return problems;
}

std::vector<std::string> CheckPack(const std::vector<LevelRecord>& levels,
                                   const std::string& packName) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < levels.size(); ++i) {
        for (const LevelProblem& p : CheckLevel(levels[i])) {
            std::string where = packName + ", level " + std::to_string(i + 1);
            if (p.column >= 0) {
                where +=
                    " (column " + std::to_string(p.column) + ", row " + std::to_string(p.row) + ")";
            }
            lines.push_back(where + ": " + p.message);
        }
    }
    if (levels.empty()) {
        lines.push_back(packName + ": the pack holds no level");
    }
    return lines;
}

namespace {

// The designer's names of the kinds of element, in the order the overview lists them.
std::string ElementName(uint16_t c) {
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
    if (c >= CellCode::Preset40x80 && c <= CellCode::Preset40x80Last) {
        return "picture 40 x 80";
    }
    return "";
}

std::string Join(const std::set<int>& numbers) {
    std::string out;
    for (int n : numbers) {
        out += (out.empty() ? "" : " ") + std::to_string(n);
    }
    return out;
}

}  // namespace

std::string DescribeLevel(const LevelRecord& level) {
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
    out += maxColumn < 0 ? std::string("empty")
                         : std::to_string(maxColumn - minColumn + 1) + " x " +
                               std::to_string(maxRow - minRow + 1);
    out += ", " + std::to_string(gems) + (gems == 1 ? " gem" : " gems") + ", ";
    if (hiddenExits + closedExits == 0) {
        out += "no exit";
    } else {
        out += "exit";
        out += hiddenExits > 0 ? " hidden" : "";
        out += hiddenExits > 0 && closedExits > 0 ? " and" : "";
        out += closedExits > 0 ? " closed" : "";
    }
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
        if (i < titles.size() && !titles[i].empty()) {
            line += " \"" + titles[i] + "\"";
        }
        lines.push_back(line + ": " + DescribeLevel(levels[i]));
    }
    return lines;
}

}  // namespace gemrake::levelc
