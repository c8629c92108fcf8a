#pragma once
// The campaign's figures: what each level asks of the player (monsters, gems, size, walls
// of concrete, likeness to the other levels, what its recorded solution does) and the
// rules a world's levels are held to, so that a designer sees at once where a world is
// thin or repeats itself.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/level_pack.h"

namespace gemrake::levelc {

struct LevelFigures {
    int monsters = 0;        // regular monsters
    int stoneCreatures = 0;  // knights and ghosts
    int gems = 0;
    int width = 0;  // of the part of the grid the level uses
    int height = 0;
    bool largerThanScreen = false;
    // Rows between the top border row and the floor (the bottom three rows of the used
    // part) that are concrete from the first used column to the last.
    std::vector<int> concreteRows;
};

LevelFigures MeasureLevel(const LevelRecord& level);

// The share (0..1) of the cells either level uses that hold the same terrain and the
// same pickup in both levels; 0 when neither uses a cell.
double Likeness(const LevelRecord& a, const LevelRecord& b);

// What a level's recorded solution does.
struct SolutionFigures {
    std::optional<double> seconds;  // game time to the completion, from the recording
    bool replayed = false;          // a log of its replay was read
    int trapped = 0;                // monsters that fell into a hole or a trap
    int killed = 0;                 // monsters crushed in a closing hole or blown up
    int bombed = 0;                 // of those killed, by a bomb
    // Monsters dealt with: each trapped one once, and the ones a bomb killed.
    int Captures() const { return trapped + bombed; }
};

// The game time from a recording's start to its first "Level ... completed" line: its
// frame times the recording's --fixed-step.
std::optional<double> SolutionSeconds(std::string_view recording);

// Counts the "Monster trapped ..." and "Monster killed ..." lines of a replay's log.
void CountMonsterFates(std::string_view log, SolutionFigures& figures);

struct CampaignLevel {
    std::string pack;  // the pack's file name
    int number = 0;    // from 1
    std::string title;
    const LevelRecord* record = nullptr;
    LevelFigures figures;
    SolutionFigures solution;
};

struct CampaignPack {
    std::string name;
    std::vector<CampaignLevel> levels;
};

// The rules a world is held to, by name.
struct CampaignRule {
    const char* name;
    const char* says;
};
const std::vector<CampaignRule>& CampaignRules();

struct CampaignReport {
    std::vector<std::string> lines;  // a line per level, then the packs' summaries
    // "pack: rule" for every rule a pack does not meet.
    std::vector<std::string> unmet;
};

// The figures of every level, its likeness to the most alike level of all packs, and
// per pack a summary with each rule met or not.
CampaignReport ReportCampaign(const std::vector<CampaignPack>& packs);

}  // namespace gemrake::levelc
