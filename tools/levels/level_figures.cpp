/*
 * Measures levels and judges whole campaign packs. MeasureLevel counts creatures and gems and
 * finds the used extent and full concrete rows. Likeness compares two levels over the cells either
 * one uses. SolutionSeconds and CountMonsterFates read a recording and a replay log into a level's
 * solution figures. ReportCampaign compares every level with every other, writes one line per
 * level, then appends per-pack summaries that mark each CampaignRule met or not and list the unmet
 * ones.
 */
#include "levels/level_figures.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace gemrake::levelc {

namespace {

// One screen shows 20 x 15 cells.
constexpr int kScreenColumns = 20;
constexpr int kScreenRows = 15;
constexpr int kLargeLevelsPerWorld = 6;
constexpr int kWorldLevels = 20;
// These thresholds must agree with the wording in CampaignRules, such as the "40%" there.
constexpr double kMostAlike = 0.40;
constexpr double kMasteryMonsters = 5.0;
constexpr double kMasteryGems = 15.0;
constexpr double kMasteryCaptures = 3.0;

bool Uses(const LevelRecord& l, int column, int row) {
    return l.Terrain(column, row) != CellCode::Empty || l.Pickup(column, row) != 0;
}

std::string Fixed(double v, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

std::string Percent(double share) {
    // Rounds to the nearest whole percent: 0.405 becomes "41%".
    return std::to_string(int(share * 100.0 + 0.5)) + "%";
}

// The number after `key` on the line, if the line holds it.
std::optional<long> NumberAfter(std::string_view line, std::string_view key) {
    size_t at = line.find(key);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    long value = 0;
    bool any = false;
    // Reads only digits immediately after the key; no digit, or a value above one billion, gives
    // nullopt.
    for (size_t i = at + key.size(); i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        any = true;
        if (value > 1000000000L) {
            return std::nullopt;
        }
    }
    return any ? std::optional<long>(value) : std::nullopt;
}

template <typename F>
void ForEachLine(std::string_view text, F f) {
    while (!text.empty()) {
        size_t end = text.find('\n');
        f(text.substr(0, end));
        // "a\nb" yields "a" and "b"; a trailing newline adds no empty line, and '\r' stays on the
        // line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

// Where a level stands against the others: its most alike level and the share.
struct Alike {
    double share = 0.0;
    const CampaignLevel* other = nullptr;
};

std::string Name(const CampaignLevel& l) {
    return l.pack + " " + std::to_string(l.number);
}

}  // namespace

LevelFigures MeasureLevel(const LevelRecord& level) {
    LevelFigures f;
    int minColumn = kLevelColumns, maxColumn = -1, minRow = kLevelRows, maxRow = -1;
    for (int row = 0; row < kLevelRows; ++row) {
        for (int column = 0; column < kLevelColumns; ++column) {
            uint16_t t = level.Terrain(column, row);
            // Creatures and gems are counted over the whole grid, not just the extent.
            f.monsters += IsMonster(t);
            f.stoneCreatures += IsStoneCreature(t);
            f.gems += IsGem(level.Pickup(column, row));
            if (Uses(level, column, row)) {
                minColumn = std::min(minColumn, column);
                maxColumn = std::max(maxColumn, column);
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
            }
        }
    }
    // An empty level keeps width and height 0 and no concrete rows.
    if (maxColumn < 0) {
        return f;
    }
    f.width = maxColumn - minColumn + 1;
    f.height = maxRow - minRow + 1;
    f.largerThanScreen = f.width > kScreenColumns || f.height > kScreenRows;
    // Skips the top used row and the bottom three; with rows 0-14 used, rows 1-11 are tested, and
    // a row counts only when concrete spans the whole extent.
    for (int row = minRow + 1; row <= maxRow - 3; ++row) {
        bool concrete = true;
        for (int column = minColumn; column <= maxColumn && concrete; ++column) {
            concrete = level.Terrain(column, row) == CellCode::Concrete;
        }
        if (concrete) {
            f.concreteRows.push_back(row);
        }
    }
    return f;
}

double Likeness(const LevelRecord& a, const LevelRecord& b) {
    int used = 0, alike = 0;
    for (int row = 0; row < kLevelRows; ++row) {
        for (int column = 0; column < kLevelColumns; ++column) {
            // Cells neither level uses are skipped, so empty space does not inflate the share; 12
            // used cells with 6 identical give 0.5.
            if (!Uses(a, column, row) && !Uses(b, column, row)) {
                continue;
            }
            ++used;
            alike += a.Terrain(column, row) == b.Terrain(column, row) &&
                     a.Pickup(column, row) == b.Pickup(column, row);
        }
    }
    return used == 0 ? 0.0 : double(alike) / used;
}

std::optional<double> SolutionSeconds(std::string_view recording) {
    std::optional<long> step, frame;
    ForEachLine(recording, [&](std::string_view line) {
        // Only the first options line and the first completed frame count; frame 1800 at step 16
        // gives 1800 * 16 / 1000 = 28.8 seconds.
        if (!step && line.starts_with("# options:")) {
            step = NumberAfter(line, "--fixed-step ");
        } else if (!frame && line.starts_with("# frame ") &&
                   line.find(" completed (") != std::string_view::npos) {
            frame = NumberAfter(line, "# frame ");
        }
    });
    if (!step || !frame) {
        return std::nullopt;
    }
    return double(*frame) * double(*step) / 1000.0;
}

void CountMonsterFates(std::string_view log, SolutionFigures& figures) {
    // Set even when the log names no monster, so zero counts mean a replay with no captures.
    figures.replayed = true;
    ForEachLine(log, [&](std::string_view line) {
        // Log lines may carry a time stamp in front.
        size_t at = line.find("Monster ");
        if (at == std::string_view::npos) {
            return;
        }
        // Skips the 8 characters of "Monster ".
        std::string_view what = line.substr(at + 8);
        if (what.starts_with("trapped ")) {
            ++figures.trapped;
        } else if (what.starts_with("killed ")) {
            ++figures.killed;
            // Bomb kills are also counted in killed.
            figures.bombed += what.starts_with("killed by a bomb");
        }
    });
}

const std::vector<CampaignRule>& CampaignRules() {
    // ReportCampaign's met list is built in this same order and indexed by it.
    static const std::vector<CampaignRule> rules = {
        {"twenty-levels", "the world has 20 levels"},
        {"large-levels", "at least 6 levels are larger than one screen"},
        {"open-rows", "no full-width row of concrete between the top border and the floor"},
        {"distinct", "no level has more than 40% of its cells alike with another level"},
        {"mastery-monsters", "the last third averages at least 5 monsters"},
        {"mastery-gems", "the last third averages at least 15 gems"},
        {"mastery-captures",
         "the last third's solutions trap or kill at least 3 monsters on average"},
        {"climax", "the last level is the world's largest"},
        {"solutions", "every level has a recorded solution"},
    };
    return rules;
}

CampaignReport ReportCampaign(const std::vector<CampaignPack>& packs) {
    CampaignReport report;
    // Levels are gathered in the same order the report loop walks them, so alike[index] lines up
    // with each level.
    std::vector<const CampaignLevel*> all;
    for (const CampaignPack& p : packs) {
        for (const CampaignLevel& l : p.levels) {
            all.push_back(&l);
        }
    }
    std::vector<Alike> alike(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        // Each pair is compared once and updates both levels; strict > keeps the earlier level on
        // ties, and a level whose best share stays 0 keeps no other.
        for (size_t j = i + 1; j < all.size(); ++j) {
            double share = Likeness(*all[i]->record, *all[j]->record);
            if (share > alike[i].share) {
                alike[i] = {share, all[j]};
            }
            if (share > alike[j].share) {
                alike[j] = {share, all[i]};
            }
        }
    }

    size_t index = 0;
    std::vector<std::string> summaries;
    for (const CampaignPack& p : packs) {
        const size_t n = p.levels.size();
        // n minus n / 3 rounded up: for 20 levels this is 13, so levels 14-20 form the last third.
        const size_t mastery = n - (n + 2) / 3;  // first level of the last third
        int large = 0, withRows = 0, unsolved = 0;
        double mostAlike = 0.0;
        double monsters = 0, gems = 0, captures = 0;
        bool capturesKnown = true;
        int largestArea = 0;
        std::vector<double> seconds;
        for (size_t k = 0; k < n; ++k, ++index) {
            const CampaignLevel& l = p.levels[k];
            const LevelFigures& f = l.figures;
            const SolutionFigures& s = l.solution;
            std::string line = Name(l);
            if (!l.title.empty()) {
                line += " \"" + l.title + "\"";
            }
            line += ": " + std::to_string(f.monsters) + " monsters, " +
                    std::to_string(f.stoneCreatures) + " stone creatures, " +
                    std::to_string(f.gems) + " gems, " + std::to_string(f.width) + " x " +
                    std::to_string(f.height) +
                    (f.largerThanScreen ? " (larger than one screen)" : " (one screen)") + ", " +
                    std::to_string(f.concreteRows.size()) + " concrete rows";
            if (alike[index].other) {
                line += ", most alike " + Percent(alike[index].share) + " (" +
                        Name(*alike[index].other) + ")";
            }
            line += s.seconds ? ", solution " + Fixed(*s.seconds, 1) + " s" : ", no solution";
            line += s.replayed ? ", trapped " + std::to_string(s.trapped) + ", killed " +
                                     std::to_string(s.killed)
                               : ", not replayed";
            report.lines.push_back(line);

            large += f.largerThanScreen;
            withRows += !f.concreteRows.empty();
            mostAlike = std::max(mostAlike, alike[index].share);
            unsolved += !s.seconds;
            if (s.seconds) {
                seconds.push_back(*s.seconds);
            }
            // The last level is left out so the climax rule compares it with the rest; equal areas
            // still count as met.
            if (k + 1 < n) {
                largestArea = std::max(largestArea, f.width * f.height);
            }
            if (k >= mastery) {
                // Stone creatures count toward the mastery monster average.
                monsters += f.monsters + f.stoneCreatures;
                gems += f.gems;
                captures += s.Captures();
                // One unreplayed level in the last third makes the capture average unknown, shown
                // as "?" and unmet.
                capturesKnown = capturesKnown && s.replayed;
            }
        }
        const double last = double(n - mastery);
        // last is zero only for an empty pack.
        if (last > 0) {
            monsters /= last;
            gems /= last;
            captures /= last;
        }
        std::sort(seconds.begin(), seconds.end());
        std::string summary =
            p.name + ": " + std::to_string(n) + " levels, " + std::to_string(large) +
            " larger than one screen, " + std::to_string(withRows) +
            " with concrete rows, most alike " + Percent(mostAlike) + "; last third (levels " +
            std::to_string(mastery + 1) + "-" + std::to_string(n) + "): " + Fixed(monsters, 1) +
            " monsters, " + Fixed(gems, 1) + " gems, " +
            (capturesKnown ? Fixed(captures, 1) : std::string("?")) + " trapped or killed";
        if (!seconds.empty()) {
            // For an even count this takes the upper middle: of 4 times, index 2.
            summary += "; median solution " + Fixed(seconds[seconds.size() / 2], 1) + " s";
        }
        summaries.push_back(summary);

        const int lastArea =
            n == 0 ? 0 : p.levels.back().figures.width * p.levels.back().figures.height;
        // The n > 0 guards stop an empty pack meeting the averaging and climax rules.
        const std::vector<bool> met = {
            n == kWorldLevels,
            large >= kLargeLevelsPerWorld,
            withRows == 0,
            mostAlike <= kMostAlike,
            n > 0 && monsters >= kMasteryMonsters,
            n > 0 && gems >= kMasteryGems,
            n > 0 && capturesKnown && captures >= kMasteryCaptures,
            n > 0 && lastArea >= largestArea,
            unsolved == 0,
        };
        for (size_t r = 0; r < CampaignRules().size(); ++r) {
            const CampaignRule& rule = CampaignRules()[r];
            summaries.push_back("  " + std::string(met[r] ? "met    " : "NOT MET") + " " +
                                rule.name + ": " + rule.says);
            if (!met[r]) {
                report.unmet.push_back(p.name + ": " + rule.name);
            }
        }
    }
    // All level lines come first, then every pack's summary and rule lines.
    report.lines.insert(report.lines.end(), summaries.begin(), summaries.end());
    return report;
}

}  // namespace gemrake::levelc
