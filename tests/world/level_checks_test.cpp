/*
 * Tests CheckLevel and HasErrors by starting every case from one known-good level, applying one
 * edit and comparing the problems reported. PlayableLevel builds that base level, and Only splits
 * a problem list by severity so that errors and warnings can be checked apart. The error table
 * expects exactly one error per edit, with a fixed message and cell. The gem and monster tables
 * look only at warnings, and the gem table also requires that no error appears. Each case edits
 * its own fresh copy of the base level, so no edit carries over to the next case.
 */
#include "world/level_checks.h"

#include <gtest/gtest.h>

#include <functional>

namespace gemrake {
namespace {

// A floor (row 2, columns 0..14) with the hero, the exit, one gem, a linked cover,
// teleport 0, monster group 2 with its respawn point, and hints 0 and 1 on it.
LevelRecord PlayableLevel() {
    LevelRecord l;
    for (int column = 0; column < 15; ++column) {
        l.SetTerrain(column, 2, CellCode::Brick);
    }
    l.SetTerrain(1, 1, CellCode::HeroStart);
    l.SetTerrain(5, 1, CellCode::ExitHidden);
    l.SetPickup(3, 1, CellCode::Gem1);
    l.SetTerrain(7, 1, CellCode::Cover);
    // Link 0 points at the cover at (7, 1). The error table moves it to (7, 2) and expects "cover
    // without a link" on the cover's own cell.
    l.SetCoverLink(0, {7, 1, 0, 0});
    l.SetTerrain(9, 1, CellCode::TeleportIn);
    // Entrance and exit share channel 0. Changing the exit to TeleportOut + 1 leaves the entrance
    // at (9, 1) unmatched, and the error is reported there.
    l.SetTerrain(9, 5, CellCode::TeleportOut);
    l.SetTerrain(12, 1, CellCode::Monster + 2);
    // The added 2 ties the respawn point to monster group 2. Changing it to RespawnPoint + 3
    // leaves group 2 without one.
    l.SetTerrain(12, 5, CellCode::RespawnPoint + 2);
    l.SetPickup(2, 2, CellCode::HintPoint);
    l.SetPickup(4, 2, CellCode::HintPoint + 1);
    l.SetHintTarget(0, {135, 3, 3});
    return l;
}

// Keeps matching problems in their original order, which the gem test relies on when it compares
// its list of cells with the expected list.
std::vector<LevelProblem> Only(const std::vector<LevelProblem>& all, CheckSeverity severity) {
    std::vector<LevelProblem> out;
    for (const LevelProblem& p : all) {
        if (p.severity == severity) {
            out.push_back(p);
        }
    }
    return out;
}

TEST(LevelChecksTest, APlayableLevelPasses) {
    std::vector<LevelProblem> problems = CheckLevel(PlayableLevel());
    // Every problem, warnings included, fails the test with its message, so the base level must
    // produce an empty list and not just an error-free one.
    for (const LevelProblem& p : problems) {
        ADD_FAILURE() << p.message;
    }
    EXPECT_FALSE(HasErrors(problems));
}

TEST(LevelChecksTest, ErrorsSayWhatAndWhere) {
    struct Case {
        const char* want;
        int column, row;
        std::function<void(LevelRecord&)> change;
    };
    // Level-wide problems expect column and row -1. Cell problems expect the cell that caused
    // them, such as the second hero start at (10, 1) and not the first one at (1, 1).
    const Case cases[] = {
        {"no hero start", -1, -1, [](LevelRecord& l) { l.SetTerrain(1, 1, 0); }},
        {"a second hero start (the first is at column 1, row 1)", 10, 1,
         [](LevelRecord& l) { l.SetTerrain(10, 1, CellCode::HeroStart); }},
        {"no exit", -1, -1, [](LevelRecord& l) { l.SetTerrain(5, 1, 0); }},
        {"no gem", -1, -1, [](LevelRecord& l) { l.SetPickup(3, 1, 0); }},
        {"teleport entrance of channel 0 has no exit", 9, 1,
         [](LevelRecord& l) { l.SetTerrain(9, 5, CellCode::TeleportOut + 1); }},
        {"monster group 2 has no respawn point", 12, 1,
         [](LevelRecord& l) { l.SetTerrain(12, 5, CellCode::RespawnPoint + 3); }},
        {"cover without a link", 7, 1, [](LevelRecord& l) { l.SetCoverLink(0, {7, 2, 0, 0}); }},
        {"a closed exit but no key to open it", 5, 1,
         [](LevelRecord& l) { l.SetTerrain(5, 1, CellCode::ExitClosed); }},
        {"hint 0 has no target, so the later hints never start", 2, 2,
         [](LevelRecord& l) { l.SetHintTarget(0, {}); }},
        {"terrain code 101 is not a level code", 0, 0, [](LevelRecord& l) { l.SetTerrain(0, 0, 101); }},
        {"an 80 x 80 picture needs the cells right of and below it", 39, 0,
         [](LevelRecord& l) { l.SetTerrain(39, 0, CellCode::Preset80x80); }},
        {"cover link 1 names a cell outside the level", -1, -1,
         [](LevelRecord& l) { l.SetCoverLink(1, {3, 3, 40, 0}); }},
        {"world index 3 names no world", -1, -1, [](LevelRecord& l) { l.SetWorldIndex(3); }},
    };
    for (const Case& c : cases) {
        LevelRecord l = PlayableLevel();
        c.change(l);
        std::vector<LevelProblem> all = CheckLevel(l);
        EXPECT_TRUE(HasErrors(all)) << c.want;
        std::vector<LevelProblem> errors = Only(all, CheckSeverity::Error);
        // ASSERT returns from the whole test on a wrong count, skipping later cases, so errors[0]
        // is never read from an empty vector.
        ASSERT_EQ(errors.size(), 1u) << c.want;
        EXPECT_EQ(errors[0].message, c.want);
        EXPECT_EQ(errors[0].column, c.column) << c.want;
        EXPECT_EQ(errors[0].row, c.row) << c.want;
    }
}

// The gems the hero can reach from the start without digging: walking, ladders, bars,
// falls and teleports count; bricks over a gem and hidden ladders do not.
TEST(LevelChecksTest, WarnsOfGemsTheHeroCannotReach) {
    struct Case {
        const char* what;
        std::function<void(LevelRecord&)> change;
        std::vector<std::pair<int, int>> unreachable;
    };
    auto wall = [](LevelRecord& l) {  // concrete from top to bottom right of the floor
        for (int row = 0; row < kLevelRows; ++row) {
            l.SetTerrain(20, row, CellCode::Concrete);
        }
    };
    const Case cases[] = {
        {"a gem buried in brick",
         [](LevelRecord& l) { l.SetTerrain(3, 1, CellCode::Brick); }, {{3, 1}}},
        {"a gem above the hero's reach",
         [](LevelRecord& l) {
             l.SetPickup(3, 1, 0);
             // The gem moves up to row 0. A hero walking along row 1 cannot climb there, so this
             // cell is expected in the warnings.
             l.SetPickup(3, 0, uint16_t(CellCode::Gem1 + 2 - 1));
         },
         {{3, 0}}},
        {"a ladder up to it",
         [](LevelRecord& l) {
             l.SetPickup(3, 1, 0);
             l.SetPickup(3, 0, uint16_t(CellCode::Gem1 + 2 - 1));
             // The ladder at (2, 1) beside the gem's column is enough to clear the warning.
             l.SetTerrain(2, 1, CellCode::Ladder);
         },
         {}},
        {"a hidden ladder does not count before the last gem",
         [](LevelRecord& l) {
             l.SetPickup(3, 1, 0);
             l.SetPickup(3, 0, uint16_t(CellCode::Gem1 + 2 - 1));
             // The same place with a hidden ladder still warns, since hidden ladders do not count
             // for gems.
             l.SetTerrain(2, 1, CellCode::HiddenLadder);
         },
         {{3, 0}}},
        {"a fall off the floor's end", [](LevelRecord& l) { l.SetPickup(16, 29, uint16_t(CellCode::Gem1 + 3 - 1)); },
         {}},
        {"a bar over the floor's end",
         [](LevelRecord& l) {
             // The floor ends at column 14. The bars at columns 15 and 16 carry the hero over the
             // gap to the brick at (17, 2).
             l.SetTerrain(15, 1, CellCode::HandBar);
             l.SetTerrain(16, 1, CellCode::HandBar);
             l.SetTerrain(17, 2, CellCode::Brick);
             l.SetPickup(17, 1, uint16_t(CellCode::Gem1 + 3 - 1));
         },
         {}},
        {"behind a wall", [&](LevelRecord& l) {
             // The concrete column at 20 cuts off column 25 from the hero's side of the level.
             wall(l);
             l.SetPickup(25, 29, uint16_t(CellCode::Gem1 + 4 - 1));
         },
         {{25, 29}}},
        {"behind a wall, through the teleport", [&](LevelRecord& l) {
             wall(l);
             l.SetPickup(25, 29, uint16_t(CellCode::Gem1 + 4 - 1));
             // Removing the old exit keeps channel 0 paired with one exit only. The new exit at
             // (25, 5) lands the hero past the wall, and from there the gem at (25, 29) can be
             // reached.
             l.SetTerrain(9, 5, 0);
             l.SetTerrain(25, 5, CellCode::TeleportOut);
         },
         {}},
        {"a false brick in the floor lets the hero fall", [&](LevelRecord& l) {
             // The concrete on row 4 catches the hero after falling through the false brick at (4,
             // 2), leaving them on row 3 with the gem at (6, 3).
             for (int column = 0; column < 15; ++column) {
                 l.SetTerrain(column, 4, CellCode::Concrete);
             }
             l.SetTerrain(4, 2, CellCode::FalseBrick);
             l.SetPickup(6, 3, uint16_t(CellCode::Gem1 + 5 - 1));
         },
         {}},
    };
    for (const Case& c : cases) {
        LevelRecord l = PlayableLevel();
        c.change(l);
        const std::vector<std::pair<int, int>>& want = c.unreachable;
        std::vector<std::pair<int, int>> got;
        // Every warning must be about a gem, so no edit here may cause any other kind of warning.
        for (const LevelProblem& p : Only(CheckLevel(l), CheckSeverity::Warning)) {
            EXPECT_NE(p.message.find("cannot reach this gem"), std::string::npos) << c.what;
            got.emplace_back(p.column, p.row);
        }
        EXPECT_EQ(got, want) << c.what;
        // Edits that make gems unreachable must only warn, never produce an error.
        EXPECT_FALSE(HasErrors(CheckLevel(l))) << c.what;
    }
}

TEST(LevelChecksTest, WarnsOfMonstersWalledIn) {
    struct Case {
        const char* what;
        std::function<void(LevelRecord&)> change;
        bool walledIn;
    };
    const Case cases[] = {
        {"bricks left and right",
         [](LevelRecord& l) {
             // The monster stands at (12, 1) on the floor. Bricks on both sides of it close it in.
             l.SetTerrain(11, 1, CellCode::Brick);
             l.SetTerrain(13, 1, CellCode::Brick);
         },
         true},
        {"a false brick is a wall to monsters",
         [](LevelRecord& l) {
             l.SetTerrain(11, 1, CellCode::FalseBrick);
             l.SetTerrain(13, 1, CellCode::Concrete);
         },
         true},
        {"one side open",
         [](LevelRecord& l) { l.SetTerrain(11, 1, CellCode::Brick); }, false},
        {"a knight in a one-cell pit",
         [](LevelRecord& l) {
             // The Stoneman replaces the floor cell at (13, 2), with brick below it at (13, 3).
             l.SetTerrain(13, 2, CellCode::Stoneman);
             l.SetTerrain(13, 3, CellCode::Brick);
         },
         true},
    };
    for (const Case& c : cases) {
        LevelRecord l = PlayableLevel();
        c.change(l);
        std::vector<LevelProblem> warnings = Only(CheckLevel(l), CheckSeverity::Warning);
        bool walled = false;
        for (const LevelProblem& p : warnings) {
            // Any warning containing "walled in" counts, whichever monster or cell it names.
            walled = walled || p.message.find("walled in") != std::string::npos;
        }
        EXPECT_EQ(walled, c.walledIn) << c.what;
    }
}

}  // namespace
}  // namespace gemrake
