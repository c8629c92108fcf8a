#include "levels/level_check.h"

#include <gtest/gtest.h>

#include <functional>

namespace gemrake::levelc {
namespace {

// Hero, exit, one gem, a linked cover, teleport 0, monster group 0 with its respawn point.
LevelRecord PlayableLevel() {
    LevelRecord l;
    l.SetTerrain(1, 1, CellCode::HeroStart);
    l.SetTerrain(5, 1, CellCode::ExitHidden);
    l.SetPickup(3, 1, CellCode::Gem1);
    l.SetTerrain(7, 1, CellCode::Cover);
    l.SetCoverLink(0, {7, 1, 0, 0});
    l.SetTerrain(9, 1, CellCode::TeleportIn);
    l.SetTerrain(9, 5, CellCode::TeleportOut);
    l.SetTerrain(12, 1, CellCode::Monster + 2);
    l.SetTerrain(12, 5, CellCode::RespawnPoint + 2);
    l.SetPickup(2, 2, CellCode::HintPoint);
    l.SetPickup(4, 2, CellCode::HintPoint + 1);
    l.SetHintTarget(0, {135, 3, 3});
    return l;
}

TEST(LevelCheckTest, APlayableLevelPasses) {
    EXPECT_TRUE(CheckLevel(PlayableLevel()).empty());
}

// The overview a designer reads for each level: size of the used part, gems, exits, the
// hero's start and every kind of element, with monster groups, channels and hints.
TEST(LevelCheckTest, DescribesWhatALevelHolds) {
    EXPECT_EQ(DescribeLevel(PlayableLevel()),
              "world 1, background 1, 12 x 5, 1 gem, exit hidden, hero at column 1, row 1; "
              "cover, monster groups 2, teleport channels 0, hints 0 1");

    LevelRecord l = PlayableLevel();
    l.SetWorldIndex(2);
    l.SetBackgroundSet(1);
    l.SetTerrain(1, 1, CellCode::Empty);
    l.SetTerrain(20, 9, CellCode::ExitClosed);
    l.SetTerrain(14, 3, CellCode::ItemKey);
    l.SetTerrain(15, 3, CellCode::StonemanRight);
    l.SetTerrain(16, 3, CellCode::Stoneman);
    l.SetTerrain(17, 3, CellCode::Preset40x80 + 2);
    l.SetPickup(18, 3, CellCode::Gem6);
    EXPECT_EQ(DescribePack({l}, {"Vault"}, "3_tombs.gkp")[0],
              "3_tombs.gkp, level 1 \"Vault\": world 3, background 2, 19 x 9, 2 gems, exit "
              "hidden and closed, no hero start; knight, key, cover, picture 40 x 80, monster "
              "groups 2, teleport channels 0, hints 0 1");
}

TEST(LevelCheckTest, RefusesUnplayableLevelsAndSaysWhere) {
    struct Case {
        const char* want;
        int column, row;
        std::function<void(LevelRecord&)> change;
    };
    const Case cases[] = {
        {"no hero start", -1, -1, [](LevelRecord& l) { l.SetTerrain(1, 1, 0); }},
        {"a second hero start (the first is at column 1, row 1)", 20, 3,
         [](LevelRecord& l) { l.SetTerrain(20, 3, CellCode::HeroStart); }},
        {"no exit", -1, -1, [](LevelRecord& l) { l.SetTerrain(5, 1, 0); }},
        {"no gem", -1, -1, [](LevelRecord& l) { l.SetPickup(3, 1, 0); }},
        {"teleport entrance of channel 0 has no exit", 9, 1,
         [](LevelRecord& l) { l.SetTerrain(9, 5, CellCode::TeleportOut + 1); }},
        {"monster group 2 has no respawn point", 12, 1,
         [](LevelRecord& l) { l.SetTerrain(12, 5, CellCode::RespawnPoint + 3); }},
        {"cover without a link", 7, 1,
         [](LevelRecord& l) {
             l.SetCoverLink(0, {7, 2, 0, 0});
         }},
        {"a closed exit but no key to open it", 5, 1,
         [](LevelRecord& l) { l.SetTerrain(5, 1, CellCode::ExitClosed); }},
        {"hint 0 has no target, so the later hints never start", 2, 2,
         [](LevelRecord& l) { l.SetHintTarget(0, {}); }},
        {"terrain code 101 is not a level code", 0, 0,
         [](LevelRecord& l) { l.SetTerrain(0, 0, 101); }},
        {"an 80 x 80 picture needs the cells right of and below it", 39, 0,
         [](LevelRecord& l) { l.SetTerrain(39, 0, CellCode::Preset80x80); }},
        {"cover link 1 names a cell outside the level", -1, -1,
         [](LevelRecord& l) {
             l.SetCoverLink(1, {3, 3, 40, 0});
         }},
        {"world index 3 names no world", -1, -1, [](LevelRecord& l) { l.SetWorldIndex(3); }},
    };
    for (const Case& c : cases) {
        LevelRecord l = PlayableLevel();
        c.change(l);
        std::vector<LevelProblem> problems = CheckLevel(l);
        ASSERT_EQ(problems.size(), 1u) << c.want;
        EXPECT_EQ(problems[0].message, c.want);
        EXPECT_EQ(problems[0].column, c.column) << c.want;
        EXPECT_EQ(problems[0].row, c.row) << c.want;
    }
}

TEST(LevelCheckTest, PackReportNamesPackLevelAndCell) {
    LevelRecord bad = PlayableLevel();
    bad.SetCoverLink(0, {});
    std::vector<std::string> lines = CheckPack({PlayableLevel(), bad}, "1_forest.gkp");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "1_forest.gkp, level 2 (column 7, row 1): cover without a link");
}

}  // namespace
}  // namespace gemrake::levelc
