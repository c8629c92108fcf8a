// The hint points' chain: which point is active, when it triggers, when its hint is
// complete and which point takes over.

#include "world/hint_points.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_support.h"

namespace gemrake {
namespace {

struct Placed {
    int hint, column, row;
};
struct Target {
    int hint, column, row;
};

// The hero stands in the middle of a cell.
double CellX(int column) {
    return column * 40 + 20;
}
double CellY(int row) {
    return row * 40 + 30;
}

uint16_t TargetCode(int hint) {
    return uint16_t(hint < 30 ? 135 + hint : 75 + hint);
}

class HintPointsTest : public ::testing::Test {
  protected:
    HintPointsTest() : grid(ctx) {}

    void Level(const std::vector<Placed>& points, const std::vector<Target>& targets) {
        grid.Clear();
        for (const Placed& p : points) {
            grid.SetPickup(p.column, p.row, uint16_t(CellCode::HintPoint + p.hint));
        }
        int slot = 0;
        for (const Target& t : targets) {
            grid.hintTargets[size_t(slot++)] = {TargetCode(t.hint), uint16_t(t.column),
                                                uint16_t(t.row)};
        }
        Animation a{};
        a.NumFrames = 7;
        hints.SetUp(grid, dir / "Hints.ini", a, ctx.random);
    }

    // The hint number of the active point, or -1.
    int Active() const {
        int active = -1, count = 0;
        for (const HintPoint& p : hints.points) {
            if (p.active) {
                active = p.hintNumber;
                ++count;
            }
        }
        EXPECT_LE(count, 1);
        return active;
    }

    int StepAt(int column, int row) { return hints.Update(grid, CellX(column), CellY(row), 1.0); }

    test::TempDir dir;
    GameContext ctx;
    LevelGrid grid;
    HintPoints hints;
};

TEST_F(HintPointsTest, ThePointsAreTakenInReadingOrderAndTheSmallestHintStarts) {
    Level({{5, 10, 2}, {3, 30, 1}, {3, 4, 2}, {7, 0, 0}}, {});
    ASSERT_EQ(hints.points.size(), 4u);
    // Row 0 first, then row 1, then row 2 from the left.
    EXPECT_EQ(hints.points[0].hintNumber, 7);
    EXPECT_EQ(hints.points[1].hintNumber, 3);
    EXPECT_EQ(hints.points[2].hintNumber, 3);
    EXPECT_EQ(hints.points[3].hintNumber, 5);
    // Of the two points of hint 3, the first in the list is the active one.
    EXPECT_EQ(hints.currentPoint, 1);
    EXPECT_EQ(Active(), 3);
}

TEST_F(HintPointsTest, TheChainPassesToTheNextLargerHintAfterTheLastTarget) {
    struct Case {
        const char* what;
        std::vector<Placed> points;
        std::vector<Target> targets;
        std::vector<Point> walk;  // the hero's cells, one frame each
        std::vector<int> active;  // the active hint after each frame
        std::vector<int> done;    // the hint completed in each frame (-1 none)
    };
    const Case cases[] = {
        {"hints 3 and 5 with no point for 4: 5 follows 3",
         {{3, 1, 1}, {5, 8, 1}},
         {{3, 4, 1}, {5, 9, 1}},
         {{1, 1}, {4, 1}, {4, 1}, {8, 1}},
         {3, 3, 5, 5},
         {-1, 3, -1, -1}},
        {"every target of a hint must be reached, in any order",
         {{0, 1, 1}, {1, 8, 1}},
         {{0, 6, 1}, {0, 3, 1}, {1, 9, 9}},
         {{3, 1}, {3, 1}, {6, 1}, {7, 1}},
         {0, 0, 0, 1},
         {-1, -1, 0, -1}},
        {"a target of another hint does nothing",
         {{0, 1, 1}, {1, 8, 1}},
         {{1, 3, 1}, {0, 6, 1}},
         {{3, 1}, {2, 1}},
         {0, 0},
         {-1, -1}},
        {"a hint without a target never completes: the chain stops there",
         {{0, 1, 1}, {1, 8, 1}},
         {{1, 8, 1}},
         {{8, 1}, {1, 1}, {8, 1}},
         {0, 0, 0},
         {-1, -1, -1}},
        {"the last hint completes and no point is left active",
         {{2, 1, 1}},
         {{2, 5, 1}},
         {{5, 1}, {5, 1}},
         {2, -1},
         {2, -1}},
        {"hints 30..59 are named by target codes 105..134",
         {{40, 1, 1}, {41, 2, 1}},
         {{40, 6, 1}},
         {{6, 1}, {6, 1}},
         {40, 41},
         {40, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level(c.points, c.targets);
        for (size_t i = 0; i < c.walk.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(StepAt(c.walk[i].x, c.walk[i].y), c.done[i]);
            EXPECT_EQ(Active(), c.active[i]);
        }
    }
}

TEST_F(HintPointsTest, OnlyTheActivePointTriggersUnderTheHero) {
    Level({{0, 2, 3}, {1, 6, 3}}, {{0, 9, 3}});
    StepAt(2, 3);
    EXPECT_TRUE(hints.points[0].triggered);
    EXPECT_FALSE(hints.points[1].triggered);
    // Standing on the next hint's point before it is active triggers nothing.
    StepAt(6, 3);
    EXPECT_FALSE(hints.points[0].triggered);
    EXPECT_FALSE(hints.points[1].triggered);
    // The cell is the position divided by 40: the right edge of the cell is still in it.
    hints.Update(grid, 2 * 40 + 39.9, CellY(3), 1.0);
    EXPECT_TRUE(hints.points[0].triggered);
    hints.Update(grid, 3 * 40, CellY(3), 1.0);
    EXPECT_FALSE(hints.points[0].triggered);
    // A completed target is consumed: the next frame passes the chain on.
    StepAt(9, 3);
    EXPECT_EQ(grid.hintTargets[0].targetCode, 0);
    StepAt(6, 3);
    EXPECT_TRUE(hints.points[1].triggered);
}

TEST_F(HintPointsTest, ALevelWithoutPointsHasNothingActive) {
    Level({}, {{0, 3, 3}});
    EXPECT_TRUE(hints.points.empty());
    EXPECT_EQ(hints.currentPoint, -1);
    EXPECT_EQ(StepAt(3, 3), -1);
    EXPECT_EQ(grid.hintTargets[0].targetCode, TargetCode(0));
}

TEST_F(HintPointsTest, VisibilityAndSpeedsComeFromTheHintSettings) {
    dir.Write("Hints.ini",
              "[Speeds]\nspeed_appear_point=50.0\nspeed_disappear_point=25\n"
              "[HINT_1]\nvisible=1\n[HINT_2]\nvisible=0\n");
    hints.ReadSpeeds(dir / "Hints.ini");
    Level({{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}, {{0, 5, 1}});
    EXPECT_TRUE(hints.points[0].visible);
    EXPECT_FALSE(hints.points[1].visible);
    EXPECT_FALSE(hints.points[2].visible);  // no section
    for (int i = 0; i < 6; ++i) {
        StepAt(0, 0);
    }
    EXPECT_EQ(hints.points[0].pointAlpha, 255.0);
    EXPECT_EQ(hints.points[1].pointAlpha, 0.0);
    StepAt(5, 1);  // complete hint 0
    StepAt(0, 0);  // hint 1 takes over
    EXPECT_EQ(hints.points[0].pointAlpha, 255.0 - 25);
    EXPECT_EQ(hints.points[1].pointAlpha, 50.0);

    // Without the speeds the points never fade in.
    HintPoints unset;
    unset.ReadSpeeds(dir / "missing.ini");
    EXPECT_EQ(unset.speedAppear, 0.0);
    EXPECT_EQ(unset.speedDisappear, 0.0);
}

TEST_F(HintPointsTest, EachPointStartsItsAnimationOnARandomFrame) {
    Animation a{};
    a.NumFrames = 16;
    for (int c = 0; c < 20; ++c) {
        grid.SetPickup(c, 0, CellCode::HintPoint);
    }
    hints.SetUp(grid, dir / "Hints.ini", a, ctx.random);
    bool differ = false;
    for (const HintPoint& p : hints.points) {
        EXPECT_GE(p.animation.Frame, 0);
        EXPECT_LT(p.animation.Frame, 16);
        differ |= p.animation.Frame != hints.points[0].animation.Frame;
    }
    EXPECT_TRUE(differ);
    // A single-frame animation starts on it.
    a.NumFrames = 0;
    hints.SetUp(grid, dir / "Hints.ini", a, ctx.random);
    EXPECT_EQ(hints.points[0].animation.Frame, 0);
}

}  // namespace
}  // namespace gemrake
