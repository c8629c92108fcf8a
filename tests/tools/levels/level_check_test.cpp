#include "levels/level_check.h"

#include <gtest/gtest.h>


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

TEST(LevelCheckTest, PackReportNamesPackLevelAndCell) {
    LevelRecord bad = PlayableLevel();
    bad.SetCoverLink(0, {});
    PackCheck check = CheckPack({PlayableLevel(), bad}, "1_forest.gkp");
    ASSERT_EQ(check.errors.size(), 1u);
    EXPECT_EQ(check.errors[0], "1_forest.gkp, level 2 (column 7, row 1): cover without a link");
    // The fixture floats in the air: its gem is out of the hero's reach, in both levels.
    ASSERT_EQ(check.warnings.size(), 2u);
    EXPECT_EQ(check.warnings[1],
              "1_forest.gkp, level 2 (column 3, row 1): warning: the hero cannot reach this gem "
              "from the start without digging");
}

}  // namespace
}  // namespace gemrake::levelc
