/*
 * Checks the level measurements behind campaign reports: MeasureLevel's counts and extents on a
 * walled 20 x 15 room, Likeness between two levels, and the solution length and monster fates read
 * from replay logs. It also checks ReportCampaign's per-level lines, pack summary and list of
 * unmet rules. Each measuring case starts from a fresh Room and applies one change, so its
 * expectations differ from the room's own figures only by that change. Campaign levels hold
 * pointers to their records, which live on the test's stack while the report is made.
 */
#include "levels/level_figures.h"

#include <gtest/gtest.h>

#include <functional>

namespace gemrake::levelc {
namespace {

// A 20 x 15 room: a concrete frame, a brick floor over a two-row concrete base, the hero,
// a hidden exit and one gem.
LevelRecord Room() {
    LevelRecord l;
    for (int c = 0; c < 20; ++c) {
        l.SetTerrain(c, 0, CellCode::Concrete);
        l.SetTerrain(c, 12, CellCode::Brick);
        l.SetTerrain(c, 13, CellCode::Concrete);
        l.SetTerrain(c, 14, CellCode::Concrete);
    }
    for (int r = 1; r < 12; ++r) {
        l.SetTerrain(0, r, CellCode::Concrete);
        l.SetTerrain(19, r, CellCode::Concrete);
    }
    l.SetTerrain(2, 11, CellCode::HeroStart);
    l.SetTerrain(17, 11, CellCode::ExitHidden);
    l.SetPickup(9, 11, CellCode::Gem1);
    return l;
}

// Fills all 20 columns of a row, the room's full width, with concrete so it counts as a full-width
// wall.
void ConcreteRow(LevelRecord& l, int row) {
    for (int c = 0; c < 20; ++c) {
        l.SetTerrain(c, row, CellCode::Concrete);
    }
}

TEST(LevelFiguresTest, MeasuresWhatALevelAsksOfThePlayer) {
    struct Case {
        const char* what;
        std::function<void(LevelRecord&)> change;
        int monsters, stone, gems, width, height;
        bool large;
        std::vector<int> concreteRows;
    };
    const Case cases[] = {
        {"the room", [](LevelRecord&) {}, 0, 0, 1, 20, 15, false, {}},
        {"monsters of two groups, a knight and a ghost, more gems",
         [](LevelRecord& l) {
             // Monster and Monster + 3 count as two monsters and the two stoneman kinds as two
             // stone creatures; neither the respawn point nor the hint counts, and only the second
             // gem adds to gems.
             l.SetTerrain(4, 5, CellCode::Monster);
             l.SetTerrain(5, 5, CellCode::Monster + 3);
             l.SetTerrain(6, 5, CellCode::StonemanRight);
             l.SetTerrain(7, 5, CellCode::Stoneman2);
             l.SetTerrain(8, 5, CellCode::RespawnPoint);
             l.SetPickup(3, 3, uint16_t(CellCode::Gem1 + 5));
             l.SetPickup(4, 3, CellCode::HintPoint);
         },
         2,
         2,
         2,
         20,
         15,
         false,
         {}},
        {"a gem one column past the screen",
         [](LevelRecord& l) { l.SetPickup(20, 4, uint16_t(CellCode::Gem1 + 1)); },
         0,
         0,
         2,
         21,
         15,
         true,
         {}},
        {"a ladder one row below the screen",
         [](LevelRecord& l) { l.SetTerrain(3, 15, CellCode::Ladder); },
         0,
         0,
         1,
         20,
         16,
         true,
         {}},
        {"full-width concrete rows inside; the border row and the floor do not count",
         [](LevelRecord& l) {
             // Row 12 is the floor, so making it concrete still does not count, nor does border
             // row 0; inner rows 4 and 5 do count.
             ConcreteRow(l, 4);
             ConcreteRow(l, 5);
             ConcreteRow(l, 12);
         },
         0,
         0,
         1,
         20,
         15,
         false,
         {4, 5}},
        {"a row with one brick is no wall",
         [](LevelRecord& l) {
             ConcreteRow(l, 6);
             // A single brick breaks the row, so it is not reported.
             l.SetTerrain(10, 6, CellCode::Brick);
         },
         0,
         0,
         1,
         20,
         15,
         false,
         {}},
        {"the row under the border row counts",
         [](LevelRecord& l) { ConcreteRow(l, 1); },
         0,
         0,
         1,
         20,
         15,
         false,
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRecord l = Room();
        c.change(l);
        LevelFigures f = MeasureLevel(l);
        EXPECT_EQ(f.monsters, c.monsters);
        EXPECT_EQ(f.stoneCreatures, c.stone);
        EXPECT_EQ(f.gems, c.gems);
        EXPECT_EQ(f.width, c.width);
        EXPECT_EQ(f.height, c.height);
        // Anything past column 19 or row 14 widens the used extent beyond 20 x 15 and marks the
        // level larger than one screen: a gem at column 20 gives width 21, and a ladder at row 15
        // gives height 16.
        EXPECT_EQ(f.largerThanScreen, c.large);
        EXPECT_EQ(f.concreteRows, c.concreteRows);
    }
}

// Likeness counts the cells either level uses; a cell is alike when terrain and pickup
// are the same in both.
TEST(LevelFiguresTest, LikenessIsTheShareOfUsedCellsAlike) {
    LevelRecord a, b;
    a.SetTerrain(1, 1, CellCode::Brick);
    b.SetTerrain(1, 1, CellCode::Brick);
    a.SetTerrain(2, 1, CellCode::Brick);
    b.SetTerrain(2, 1, CellCode::Concrete);
    a.SetPickup(3, 1, CellCode::Gem1);
    b.SetTerrain(5, 5, CellCode::Ladder);
    // Four cells are used by either level: (1,1), (2,1), (3,1) and (5,5). Only (1,1) matches in
    // both terrain and pickup, so the share is 1 / 4 whichever level comes first.
    EXPECT_DOUBLE_EQ(Likeness(a, b), 0.25);
    EXPECT_DOUBLE_EQ(Likeness(b, a), 0.25);
    b.SetPickup(1, 1, uint16_t(CellCode::Gem1 + 1));  // same terrain, another pickup
    // No cell matches any more, so the share drops to 0 while the used count stays at 4.
    EXPECT_DOUBLE_EQ(Likeness(a, b), 0.0);
    EXPECT_DOUBLE_EQ(Likeness(Room(), Room()), 1.0);
    // Two empty levels use no cells and give 0.
    EXPECT_DOUBLE_EQ(Likeness(LevelRecord(), LevelRecord()), 0.0);
}

TEST(LevelFiguresTest, ReadsTheSolutionsLengthAndTheMonstersItDealtWith) {
    // The first completed line sets the length: frame 1105 times a fixed step of 12, divided by
    // 1000, is 13.26 seconds, and the later completion is ignored.
    EXPECT_EQ(SolutionSeconds("# options: --seed 1 --fixed-step 12 --play p.gkp --level 5\n"
                              "frame 104: down RIGHT\n"
                              "# frame 1105: Level 5 of pack p.gkp completed (lives 5, score 9)\n"
                              "# frame 2000: Level 6 of pack p.gkp completed (lives 5, score 9)\n"),
              1105 * 12 / 1000.0);
    // Without a fixed step in the options, or without a completed line, there is no length.
    EXPECT_EQ(SolutionSeconds("# options: --seed 1\n# frame 5: Level 1 of pack p completed (x)\n"),
              std::nullopt);
    EXPECT_EQ(SolutionSeconds("# options: --fixed-step 12\nframe 5: down LEFT\n"), std::nullopt);

    SolutionFigures f;
    CountMonsterFates(
        "[00:01] Monster trapped in a hole (column 3, row 4)\n"
        "Monster killed in a closing hole (column 3, row 4)\n"
        "Monster trapped by a trap (column 8, row 2)\n"
        "Monster killed by a bomb (column 9, row 9)\n"
        "Message: Monster ahead\n"
        "Level 1 of pack p completed (lives 5, score 1)",
        f);
    // The line quoting "Monster ahead" is a message, not a fate, so it adds to no count.
    EXPECT_TRUE(f.replayed);
    EXPECT_EQ(f.trapped, 2);
    EXPECT_EQ(f.killed, 2);
    EXPECT_EQ(f.bombed, 1);
    EXPECT_EQ(f.Captures(), 3);
}

// A world of three levels: the last third is its last level.
TEST(LevelFiguresTest, ReportsEachRuleAWorldMeetsOrNot) {
    LevelRecord plain = Room();
    LevelRecord walled = Room();
    ConcreteRow(walled, 6);
    // The third level spans 30 columns and 21 rows, larger than one screen, and supplies the 16
    // gems and 5 monsters of the last-third figures.
    LevelRecord climax;
    climax.SetTerrain(0, 0, CellCode::Concrete);
    for (int c = 0; c < 30; ++c) {
        climax.SetTerrain(c, 20, CellCode::Brick);
    }
    for (int g = 0; g < 16; ++g) {
        climax.SetPickup(g, 19, CellCode::Gem1);
    }
    for (int m = 0; m < 5; ++m) {
        climax.SetTerrain(20 + m, 19, CellCode::Monster);
    }
    CampaignPack pack{"w.lvl", {}};
    const LevelRecord* records[] = {&plain, &walled, &climax};
    for (int i = 0; i < 3; ++i) {
        CampaignLevel l;
        l.pack = pack.name;
        l.number = i + 1;
        l.record = records[i];
        l.figures = MeasureLevel(*records[i]);
        l.solution.seconds = 10.0 * (i + 1);
        l.solution.replayed = true;
        // Only the last level records captures, 3 trapped; solutions take 10, 20 and 30 seconds,
        // so the median is 20.0.
        l.solution.trapped = i == 2 ? 3 : 0;
        pack.levels.push_back(l);
    }
    CampaignReport r = ReportCampaign({pack});
    EXPECT_EQ(r.unmet, (std::vector<std::string>{"w.lvl: twenty-levels", "w.lvl: large-levels",
                                                 "w.lvl: open-rows", "w.lvl: distinct"}));
    // Level 2 is the room plus one full concrete row at 6: the room uses 105 cells and the row
    // adds 18 more, so 105 of 123 cells are alike, about 85%.
    EXPECT_EQ(r.lines[1],
              "w.lvl 2: 0 monsters, 0 stone creatures, 1 gems, 20 x 15 (one screen), 1 concrete "
              "rows, most alike 85% (w.lvl 1), solution 20.0 s, trapped 0, killed 0");
    EXPECT_EQ(r.lines[3],
              "w.lvl: 3 levels, 1 larger than one screen, 1 with concrete rows, most alike 85%; "
              "last third (levels 3-3): 5.0 monsters, 16.0 gems, 3.0 trapped or killed; median "
              "solution 20.0 s");

    // Without the replays the captures are unknown, and unknown is not met; a level
    // without a recording breaks the solutions rule.
    pack.levels[2].solution = SolutionFigures{};
    r = ReportCampaign({pack});
    EXPECT_NE(std::find(r.unmet.begin(), r.unmet.end(), "w.lvl: mastery-captures"), r.unmet.end());
    EXPECT_NE(std::find(r.unmet.begin(), r.unmet.end(), "w.lvl: solutions"), r.unmet.end());
}

}  // namespace
}  // namespace gemrake::levelc
