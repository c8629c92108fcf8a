#include "frontend/level_preview.h"

#include <gtest/gtest.h>

#include <vector>

namespace gemrake {
namespace {

class LevelPreviewTest : public ::testing::Test {
  protected:
    LevelPreviewTest() { preview.origin = {200, 160}; }
    void Analyse() { preview.SetLevel(level); }

    LevelRecord level;
    LevelPackList packs;
    LevelPreview preview{packs, nullptr};
};

TEST_F(LevelPreviewTest, UsedPartIsCentredInTheArea) {
    struct Case {
        int firstCol, lastCol, firstRow, lastRow;
        Point firstCell;  // where (firstCol, firstRow) is drawn, relative to the origin
    };
    const Case cases[] = {
        {5, 24, 10, 10, {100, 150}},  // 20 columns: 10 empty columns on either side
        {0, 39, 0, 29, {0, 0}},       // the whole grid
        {0, 0, 0, 0, {200, 150}},     // one cell
        {30, 39, 20, 29, {150, 100}},
        {3, 5, 27, 29, {190, 140}},  // (3 - 5 + 40) / 2 = 19, (27 - 29 + 30) / 2 = 14
        {0, 2, 0, 1, {190, 140}},    // 41 / 2 and 29 / 2 truncate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "columns " << c.firstCol << ".." << c.lastCol);
        level = LevelRecord();
        level.SetTerrain(c.firstCol, c.firstRow, CellCode::Brick);
        // Any non-empty code counts, objects too.
        level.SetTerrain(c.lastCol, c.lastRow, CellCode::HeroStart);
        Analyse();
        EXPECT_EQ(preview.firstCol, c.firstCol);
        EXPECT_EQ(preview.lastCol, c.lastCol);
        EXPECT_EQ(preview.firstRow, c.firstRow);
        EXPECT_EQ(preview.lastRow, c.lastRow);
        Point at = preview.CellPosition(c.firstCol, c.firstRow);
        EXPECT_EQ(at.x - 200, c.firstCell.x);
        EXPECT_EQ(at.y - 160, c.firstCell.y);
        Point next = preview.CellPosition(c.firstCol + 1, c.firstRow + 1);
        EXPECT_EQ(next.x - at.x, 10);
        EXPECT_EQ(next.y - at.y, 10);
    }
}

TEST_F(LevelPreviewTest, EmptyLevelHasNoBoundingBox) {
    level.SetPickup(3, 3, CellCode::Gem1);  // pickups alone do not count
    Analyse();
    EXPECT_EQ(preview.firstCol, -1);
    EXPECT_EQ(preview.lastCol, -1);
    EXPECT_EQ(preview.firstRow, -1);
    EXPECT_EQ(preview.lastRow, -1);
    EXPECT_TRUE(preview.exits.empty());
    preview.Draw(1.0, 255);  // draws nothing, and does not fail
}

TEST_F(LevelPreviewTest, EdgeVariantsFollowTheSolidNeighbours) {
    // A 3 x 3 block of bricks at columns 10..12, rows 10..12.
    for (int c = 10; c <= 12; ++c) {
        for (int r = 10; r <= 12; ++r) {
            level.SetTerrain(c, r, CellCode::Brick);
        }
    }
    // An isolated brick; a brick beside a ladder and a hidden ladder (not solid).
    level.SetTerrain(20, 5, CellCode::Brick2);
    level.SetTerrain(25, 5, CellCode::Concrete);
    level.SetTerrain(24, 5, CellCode::Ladder);
    level.SetTerrain(25, 6, CellCode::HiddenLadder);
    // Every solid kind counts: ice above, false brick below, concrete to the right.
    level.SetTerrain(30, 14, CellCode::Ice);
    level.SetTerrain(30, 15, CellCode::Ladder);
    level.SetTerrain(30, 16, CellCode::FalseBrick);
    level.SetTerrain(31, 15, CellCode::Concrete);
    // The grid wraps sideways, but not up and down.
    level.SetTerrain(0, 20, CellCode::Brick);
    level.SetTerrain(39, 20, CellCode::Brick);
    level.SetTerrain(7, 0, CellCode::Brick);
    level.SetTerrain(7, 29, CellCode::Brick);
    Analyse();
    struct Case {
        int column, row, expected;
    };
    const Case cases[] = {
        {11, 11, 15},                             // surrounded
        {10, 10, 6},  {11, 10, 13}, {12, 10, 7},  // top edge: down, plus right/both/left
        {10, 11, 12}, {12, 11, 14},               // middle row's ends
        {10, 12, 5},  {11, 12, 11}, {12, 12, 8},  // bottom edge
        {20, 5, 0},                               // isolated
        {25, 5, 0},                               // a ladder and a hidden ladder are not solid
        {30, 15, 12},                             // ice above, false brick below, concrete right
        {0, 20, 4},   {39, 20, 2},                // column 0 and 39 are neighbours
        {7, 0, 0},    {7, 29, 0},                 // rows do not wrap
    };
    for (const Case& c : cases) {
        EXPECT_EQ(preview.Variant(c.column, c.row), c.expected)
            << "cell " << c.column << ", " << c.row;
    }
    EXPECT_EQ(PreviewEdgeVariant(false, false, false, false), 0);
    EXPECT_EQ(PreviewEdgeVariant(true, true, true, true), 15);
}

TEST_F(LevelPreviewTest, EveryExitGetsItsOwnAnimationInScanOrder) {
    level.SetTerrain(30, 2, CellCode::ExitClosed);
    level.SetTerrain(4, 9, CellCode::ExitHidden);
    level.SetTerrain(5, 2, CellCode::ExitHidden);
    level.SetTerrain(6, 2, CellCode::HeroStart);
    Analyse();
    ASSERT_EQ(preview.exits.size(), 3u);
    // The records are copies: advancing one leaves the others.
    preview.exits[0].Frame = 3.0;
    EXPECT_EQ(preview.exits[1].Frame, 0.0);

    level = LevelRecord();
    Analyse();
    EXPECT_TRUE(preview.exits.empty());
}

TEST_F(LevelPreviewTest, WorldComesFromTheLevelAndPressesInsideTheAreaCount) {
    level.SetWorldIndex(2);
    level.SetTerrain(1, 1, CellCode::Brick);
    Analyse();
    EXPECT_EQ(preview.world, 2);
    EXPECT_TRUE(preview.ContainsPoint(201, 161));
    EXPECT_TRUE(preview.ContainsPoint(599, 459));
    EXPECT_FALSE(preview.ContainsPoint(200, 300));  // on the edge
    EXPECT_FALSE(preview.ContainsPoint(600, 300));
    EXPECT_FALSE(preview.ContainsPoint(400, 160));
    EXPECT_FALSE(preview.ContainsPoint(400, 460));

    // Without a level the current record of the pack list is a blank one.
    preview.SetLevel();
    EXPECT_EQ(preview.firstCol, -1);
}

}  // namespace
}  // namespace gemrake
