/*
 * Tests LevelGrid's bounds-checked cell layers, its solidity and distance rules, the life of dug
 * holes, the movement and collision helpers, the ladder reveal and the occupancy rebuild. The
 * fixture binds a LevelGrid to a GameContext and registers a RecordingEvents sink, so each test
 * can count the dust, debris, crush and reveal callbacks the grid fires. Hole timing is driven by
 * RunUntil, which calls UpdateHoles repeatedly with a chosen LogicStep and reports the ticks
 * spent. Expected durations are derived from dig speed, delay and open time. Cells are 40 px
 * square, so positions in the assertions follow column*40+20 for a centre and row*40 for a top.
 */
#include "world/level_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/types.h"

namespace gemrake {
namespace {

// One HoleDebris callback as it was received, kept so a test can count each DebrisKind once a hole
// has finished.
struct RecordedDebris {
    int column, row, size;
    DebrisKind kind;
};

// Event sink that only records. Dust is split into two counters by side. Debris, crush depths and
// revealed cells are appended in call order, so a test can read the first one.
class RecordingEvents : public GridEvents {
  public:
    void HoleDust(int, int, int, DustSide side) override {
        (side == DustSide::Opening ? openingDust : closingDust)++;
    }
    void HoleDebris(int column, int row, int size, DebrisKind kind) override {
        debris.push_back({column, row, size, kind});
    }
    // Keeps only the depth at the moment of the crush; the hero-hole test checks that it lies just
    // under 15.
    void HoleCrush(const HoleRecord& hole) override { crushDepths.push_back(hole.depth); }
    void LadderRevealed(int column, int row) override { revealed.push_back({column, row}); }

    int openingDust = 0;
    int closingDust = 0;
    std::vector<RecordedDebris> debris;
    std::vector<double> crushDepths;
    std::vector<Point> revealed;
};

class LevelGridTest : public ::testing::Test {
  protected:
    // ctx is declared before grid, so it is constructed first, and events exists before the body
    // runs, so its address can be registered. LogicStep 1.0 serves tests that call UpdateHoles
    // directly; RunUntil overwrites it.
    LevelGridTest() : grid(ctx) {
        grid.SetEvents(&events);
        ctx.LogicStep = 1.0;
    }

    // A floor of bricks along row `row` across the whole level.
    void Floor(int row, uint16_t code = CellCode::Brick) {
        // Writes both the terrain layer and the path copy, so queries on either layer see the same
        // floor.
        for (int c = 0; c < kLevelColumns; ++c) {
            grid.SetCell(c, row, code);
            grid.SetPathCell(c, row, code);
        }
    }

    // Runs sub-steps of `dt` until `done` holds; returns the ticks taken.
    template <typename Pred>
    double RunUntil(double dt, Pred done, double limit = 2000) {
        // UpdateHoles advances hole timers by LogicStep, so t counts ticks rather than calls: with
        // dt 0.05, about 734 calls make 36.7 ticks.
        ctx.LogicStep = dt;
        double t = 0;
        // The predicate is tested before each update, so a condition that already holds returns 0.
        // The 2000-tick limit ends a wait that never succeeds, and the returned limit then fails
        // the following timing check. t sums floating steps, which is why the timing checks use
        // tolerances.
        while (!done() && t < limit) {
            grid.UpdateHoles();
            t += dt;
        }
        return t;
    }

    GameContext ctx;
    LevelGrid grid;
    RecordingEvents events;
};

TEST_F(LevelGridTest, OutsideTheGridCodesReadSolidAndIntegersReadZero) {
    // Non-zero values in the occupancy and depth layers prove that the zeros read below come from
    // the bounds check, not from untouched storage.
    grid.monsterAt.fill(kOccupied);
    grid.stoneAt.fill(kOccupied);
    grid.holeDepth.fill(40);
    struct Case {
        int column, row;
    };
    // One case per edge: column -1 and 40, row -1 and 30, each just outside the 40 by 30 grid.
    for (Case c : {Case{-1, 5}, Case{40, 0}, Case{0, -1}, Case{3, 30}}) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        EXPECT_EQ(grid.CellAt(c.column, c.row), 1);
        EXPECT_EQ(grid.PathCellAt(c.column, c.row), 1);
        EXPECT_EQ(grid.MonsterAt(c.column, c.row), 0);
        EXPECT_EQ(grid.StoneAt(c.column, c.row), 0);
        EXPECT_EQ(grid.HoleDepthAt(c.column, c.row), 0);
        EXPECT_EQ(grid.PickupAt(c.column, c.row), 0);
    }
    // Writes outside are dropped instead of landing in a neighbouring column.
    grid.SetCell(0, 30, CellCode::Ladder);
    // Grid indices are column-major (GridIndex(7, 3) equals 7*30+3 in the pack test). An unchecked
    // write to (0, 30) would therefore hit index 30, which is cell (1, 0).
    EXPECT_EQ(grid.CellAt(1, 0), 0);
}

TEST_F(LevelGridTest, SolidClassesAndDistances) {
    struct Case {
        int code, mode;
        bool solid;
    };
    // Solidity depends on the mode as well as the code. Code 6 is solid only in mode 1, code 5 is
    // solid in neither mode 0 nor mode 1, and mode 2 clears even code 1.
    const Case cases[] = {{1, 0, true},  {2, 0, true},    {3, 0, true},     {6, 0, false},
                          {6, 1, true},  {3, 1, true},    {5, 0, false},    {5, 1, false},
                          {1, 2, false}, {101, 1, false}, {10020, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelGrid::IsSolidCode(c.code, c.mode), c.solid) << c.code << " mode " << c.mode;
    }
    // The centre of column 2 is 2*40+20 = 100. Mode 0 returns the distance without sign,
    // truncated, so 100-95.5 = 4.5 gives 4.
    EXPECT_EQ(LevelGrid::DistanceToCentre(2, 95.5, 0), 4);  // centre 100
    // Mode 1 keeps the sign of centre minus x: 100-105.5 = -5.5 truncates toward zero to -5. Mode
    // 2 gives 0 for the same input.
    EXPECT_EQ(LevelGrid::DistanceToCentre(2, 105.5, 1), -5);
    EXPECT_EQ(LevelGrid::DistanceToCentre(2, 105.5, 0), 5);
    EXPECT_EQ(LevelGrid::DistanceToCentre(2, 105.5, 2), 0);
}

TEST_F(LevelGridTest, HeroHoleKeepsItsScheduleAndCrushesBelowFifteen) {
    Floor(10);
    // Dig speed 1.5 and open time 470 produce every duration checked below.
    grid.DigCell(5, 10, 1.5, 470, true, false);
    ASSERT_EQ(grid.CellAt(5, 10), CellCode::HoleOpen);
    ASSERT_EQ(grid.holes.size(), 1u);
    const double dt = 0.05;
    // 10 ticks of delay, then 40 / 1.5 = 26.7 ticks to open.
    double open = RunUntil(dt, [&] { return grid.holes[0].depth == 40; });
    // 0.2 covers the accumulated error of the 0.05 steps and the step on which the depth reaches
    // exactly 40.
    EXPECT_NEAR(open, 36.7, 0.2);
    EXPECT_EQ(grid.HoleDepthAt(5, 10), 40);
    // 470 ticks fully open.
    double closing = RunUntil(dt, [&] { return grid.CellAt(5, 10) == CellCode::HoleClosing; });
    EXPECT_NEAR(open + closing, 506.7, 0.2);
    EXPECT_TRUE(events.crushDepths.empty());
    // 10 ticks of delay, then creatures are crushed once less than 15 deep remains.
    double crush = RunUntil(dt, [&] { return !events.crushDepths.empty(); });
    // Counted from the start of closing: 10 ticks of delay, then the depth falls from 40 to below
    // 15, which is 25 at 1.5 per tick.
    EXPECT_NEAR(crush, 10 + 25.0 / 1.5, 0.2);
    // The crush fires on the first step under 15, so the recorded depth lies within one step of
    // 1.5 × 0.05 = 0.075 below 15.
    EXPECT_LT(events.crushDepths[0], 15);
    EXPECT_GT(events.crushDepths[0], 14.9);
    double gone = RunUntil(dt, [&] { return grid.holes.empty(); });
    // The last stretch closes the remaining 15 of depth at 1.5 per tick, which takes 10 ticks:
    // 36.7 + 470 + 26.7 + 10 = 543.3.
    EXPECT_NEAR(open + closing + crush + gone, 543.3, 0.3);
    EXPECT_EQ(grid.CellAt(5, 10), CellCode::Brick);
    EXPECT_EQ(grid.HoleDepthAt(5, 10), 0);
    EXPECT_GT(events.openingDust, 0);
    EXPECT_GT(events.closingDust, 0);
    // Every one-off debris piece came exactly once.
    for (DebrisKind kind : {DebrisKind::FullyOpen, DebrisKind::OpeningStarted,
                            DebrisKind::ClosingStarted, DebrisKind::Closed}) {
        int n = 0;
        for (const RecordedDebris& d : events.debris) {
            n += d.kind == kind;
        }
        EXPECT_EQ(n, 1) << int(kind);
    }
}

TEST_F(LevelGridTest, RedigOfAClosingHoleRestartsFromTheBrick) {
    Floor(10, CellCode::Brick2);
    // Open time 5 makes the hole start closing soon. The second wait lets it close partway, below
    // depth 30, before the redig.
    grid.DigCell(5, 10, 1.5, 5, true, false);
    RunUntil(1.0, [&] { return grid.CellAt(5, 10) == CellCode::HoleClosing; });
    RunUntil(1.0, [&] { return grid.holes[0].depth < 30; });
    // Redigging a closing cell reuses the existing record instead of adding one. The record
    // restarts from depth 0 with the new open time and keeps the code saved at the first dig.
    grid.DigCell(5, 10, 1.5, 470, true, false);
    ASSERT_EQ(grid.holes.size(), 1u);
    EXPECT_EQ(grid.holes[0].savedCode, CellCode::Brick2);
    EXPECT_EQ(grid.holes[0].depth, 0);
    EXPECT_EQ(grid.holes[0].openTime, 470);
    EXPECT_EQ(grid.CellAt(5, 10), CellCode::HoleOpen);
}

TEST_F(LevelGridTest, ConcreteEndsAsARuinAndBrickWithoutOpenTimeStays) {
    Floor(10, CellCode::Concrete);
    grid.DigCell(4, 10, 1.5, 0, true, true);  // protected: a bomb never opens concrete
    EXPECT_TRUE(grid.holes.empty());
    grid.DigCell(4, 10, 1.5, 0, true, false);  // the hammer blow
    // Concrete passes through its own breaking state, and the path copy reads 0 from the first
    // blow.
    EXPECT_EQ(grid.CellAt(4, 10), CellCode::ConcreteBreaking);
    EXPECT_EQ(grid.PathCellAt(4, 10), 0);
    RunUntil(1.0, [&] { return grid.holes.empty(); });
    // When the record is removed, concrete does not come back: the cell stays a ruin, which mode 1
    // treats as open.
    EXPECT_EQ(grid.CellAt(4, 10), CellCode::ConcreteRuin);
    EXPECT_EQ(grid.PathCellAt(4, 10), 0);
    EXPECT_FALSE(LevelGrid::IsSolidCode(grid.CellAt(4, 10), 1));
    // Concrete gives no debris pieces.
    for (const RecordedDebris& d : events.debris) {
        EXPECT_NE(d.kind, DebrisKind::Piece);
    }

    grid.SetCell(6, 10, CellCode::Brick);
    // With open time 0, a brick hole is gone after a single sub-step and the brick is back.
    grid.DigCell(6, 10, 1.5, 0, true, false);
    grid.UpdateHoles();
    EXPECT_TRUE(grid.holes.empty());
    EXPECT_EQ(grid.CellAt(6, 10), CellCode::Brick);
}

TEST_F(LevelGridTest, OnlyBricksConcreteAndHolesCanBeDug) {
    const uint16_t undiggable[] = {CellCode::Empty,        CellCode::Ladder,
                                   CellCode::HandBar,      CellCode::FalseBrick,
                                   CellCode::ConcreteRuin, CellCode::ExitHidden};
    for (uint16_t code : undiggable) {
        // Dig settings that would open a brick fully. Each of these codes must keep its value, and
        // no hole record may appear.
        grid.SetCell(3, 3, code);
        grid.DigCell(3, 3, 1.5, 470, true, false);
        EXPECT_TRUE(grid.holes.empty()) << code;
        EXPECT_EQ(grid.CellAt(3, 3), code);
    }
}

TEST_F(LevelGridTest, BlastPatternSkipsCellsOutsideTheGrid) {
    // Every cell is brick, so only the grid edge and the concrete cell limit the pattern.
    for (int r = 0; r < kLevelRows; ++r) {
        Floor(r);
    }
    grid.SetCell(1, 1, CellCode::Concrete);
    grid.BlastAt(0, 0);
    // Of the 13 cells only (0,0) (1,0) (2,0) (0,1) (0,2) are in the grid and diggable;
    // (1,1) is concrete, which a bomb never opens.
    struct Expected {
        int column, row;
        double openTime;
    };
    // Records follow the pattern's order, and the open time drops the further a cell lies from the
    // blast cell.
    const Expected expected[] = {{0, 0, 450}, {1, 0, 425}, {2, 0, 400}, {0, 1, 350}, {0, 2, 300}};
    ASSERT_EQ(grid.holes.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(grid.holes[i].column, expected[i].column);
        EXPECT_EQ(grid.holes[i].row, expected[i].row);
        EXPECT_EQ(grid.holes[i].openTime, expected[i].openTime);
        // Bomb holes start with no delay, unlike the 10-tick delay of the hero dig.
        EXPECT_EQ(grid.holes[i].delay, 0);
    }
    EXPECT_EQ(grid.CellAt(1, 1), CellCode::Concrete);
    // Bomb holes are fully open after one sub-step, and the bottom one closes first.
    grid.UpdateHoles();
    for (const HoleRecord& h : grid.holes) {
        EXPECT_EQ(h.depth, 40);
    }
    // Stops at the first hole that switches to closing; with open times from 450 down to 300, that
    // is the 300 one.
    RunUntil(1.0, [&] {
        for (const HoleRecord& h : grid.holes) {
            if (grid.CellAt(h.column, h.row) == CellCode::HoleClosing) {
                return true;
            }
        }
        return false;
    });
    EXPECT_EQ(grid.CellAt(0, 2), CellCode::HoleClosing);
    EXPECT_EQ(grid.CellAt(0, 1), CellCode::HoleOpen);
}

TEST_F(LevelGridTest, FallLandsOnFloorsOfEveryKind) {
    struct Case {
        const char* what;
        uint16_t code;        // at (5, 10)
        uint16_t above;       // at (5, 9)
        double closingDepth;  // for a closing hole at (5, 10); -1 none
        bool monster;         // a monster stands in (5, 10)
        bool lands;           // the floor is the top of row 10 (y 400)
    };
    const Case cases[] = {
        {"brick", CellCode::Brick, 0, -1, false, true},
        {"ladder top", CellCode::Ladder, 0, -1, false, true},
        {"hand bar above", 0, CellCode::HandBar, -1, false, true},
        {"open exit above", 0, CellCode::ExitHidden, -1, false, true},
        {"false brick", CellCode::FalseBrick, 0, -1, false, false},
        {"closing hole 19 deep", CellCode::HoleClosing, 0, 19, false, true},
        {"closing hole 21 deep", CellCode::HoleClosing, 0, 21, false, false},
        {"monster in a hole", CellCode::HoleOpen, 0, -1, true, true},
        {"monster on empty", 0, 0, -1, true, true},
        {"open hole", CellCode::HoleOpen, 0, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One fixture serves every case, so each case starts from a cleared grid with a floor on
        // row 20 to fall through to.
        grid.Clear();
        Floor(20);
        grid.SetCell(5, 10, c.code);
        grid.SetCell(5, 9, c.above);
        // The record is added without digging, so the cell keeps the code set above and only the
        // record's depth decides the case: 19 can be stood on, 21 cannot.
        if (c.closingDepth >= 0) {
            HoleRecord h;
            h.column = 5;
            h.row = 10;
            h.depth = c.closingDepth;
            grid.holes.push_back(h);
        }
        if (c.monster) {
            grid.monsterAt[size_t(GridIndex(5, 10))] = kOccupied;
        }
        // Feet at 330 lie in row 8 (y 320..360). At 4 px per call, about 118 calls reach the
        // row-20 floor at 800, within the 200 allowed.
        double feet = 330;  // falling in row 8
        int floor = 0;
        bool landed = false;
        for (int i = 0; i < 200 && !landed; ++i) {
            // x 220 is the centre of column 5. Each call moves the feet, and on landing sets floor
            // to the y of the surface hit.
            landed = grid.FallTo(floor, 5 * 40 + 20, feet, 4.0, 1200);
        }
        ASSERT_TRUE(landed);
        // 400 is the top of row 10 and 800 the top of row 20, so anything at (5, 10) that does not
        // count as floor lets the faller through to the far floor.
        EXPECT_EQ(feet, c.lands ? 400 : 800);
        EXPECT_EQ(floor, c.lands ? 400 : 800);
    }
}

TEST_F(LevelGridTest, MonsterOverATrappedMonsterClosesItsHole) {
    Floor(20);
    grid.SetCell(5, 10, CellCode::HoleOpen);
    HoleRecord h;
    h.column = 5;
    h.row = 10;
    // Nearly full depth, with 300 ticks still to stay open.
    h.depth = 38;
    h.openTime = 300;
    grid.holes.push_back(h);
    grid.monsterAt[size_t(GridIndex(5, 9))] = kOccupied;
    double feet = 395;
    int floor = 0;
    // From 395, a 6 px step would pass 400, so the feet stop on the hole's surface in a single
    // call and the call reports landing.
    EXPECT_TRUE(grid.MonsterFallTo(floor, 220, feet, 6.0, 1200, false));
    EXPECT_EQ(feet, 400);
    EXPECT_EQ(grid.CellAt(5, 10), CellCode::HoleClosing);
    EXPECT_EQ(grid.holes[0].openTime, 0);
}

TEST_F(LevelGridTest, RiseStopsUnderTheBlockAbove) {
    grid.SetCell(5, 3, CellCode::Brick);
    double top = 170;
    int ceiling = -1;
    bool hit = false;
    for (int i = 0; i < 50 && !hit; ++i) {
        // Column 5 is passed as a column index, not a pixel x; each call moves top by -4 until it
        // would pass the underside of the brick.
        hit = grid.RiseTo(ceiling, 5, top, -4.0, 1200);
    }
    EXPECT_TRUE(hit);
    // Row 3 spans y 120..160, so its bottom at 160 is the ceiling. top goes 170, 166, 162, and the
    // next step, which would reach 158, is clamped to 160.
    EXPECT_EQ(ceiling, 160);
    EXPECT_EQ(top, 160);
    // Nothing above: the top of the level is the ceiling.
    top = 30;
    // With no block above, the step is taken in full (30 to 26), no hit is reported, and the
    // ceiling reads as the level top, 0.
    EXPECT_FALSE(grid.RiseTo(ceiling, 7, top, -4.0, 1200));
    EXPECT_EQ(ceiling, 0);
    EXPECT_EQ(top, 26);
}

TEST_F(LevelGridTest, WalkingStopsAtTheCentreOfTheLastFreeCell) {
    Floor(11);
    // Walls in row 10 on both sides, brick at column 9 and concrete at column 2, while feet at 440
    // stand on the floor of row 11.
    grid.SetCell(9, 10, CellCode::Brick);
    grid.SetCell(2, 10, CellCode::Concrete);
    // x 100 is the centre of column 2, the concrete column itself; the walk right starts from
    // there.
    double x = 100, feet = 440;
    bool blocked = false;
    for (int i = 0; i < 100 && !blocked; ++i) {
        blocked = grid.MoveRight(x, feet, 3.0, 1600);
    }
    EXPECT_TRUE(blocked);
    // Column 8 is the last free cell before the brick at column 9, and its centre is 340.
    EXPECT_EQ(x, 8 * 40 + 20);
    EXPECT_TRUE(grid.MoveRight(x, feet, 3.0, 1600));  // standing at the wall
    // The sign of the speed must match the direction: a positive speed given to MoveLeft reports
    // no blocking.
    EXPECT_FALSE(grid.MoveLeft(x, feet, 3.0, 0));     // wrong direction: no move
    blocked = false;
    for (int i = 0; i < 100 && !blocked; ++i) {
        blocked = grid.MoveLeft(x, feet, -3.0, 0);
    }
    // The walk left stops at the centre of column 3 because column 2 holds concrete; the feet stay
    // at 440 throughout.
    EXPECT_EQ(x, 3 * 40 + 20);
    EXPECT_EQ(feet, 440);
}

TEST_F(LevelGridTest, WalkingSettlesTheFeetOntoTheGridLine) {
    Floor(11);
    double x = 100, feet = 441.5;
    // One 1 px step pulls feet that are 1.5 px below or above back onto 440, the top of row 11.
    grid.MoveRight(x, feet, 1.0, 1600);
    EXPECT_DOUBLE_EQ(feet, 440);
    feet = 438.5;
    grid.MoveRight(x, feet, 1.0, 1600);
    EXPECT_DOUBLE_EQ(feet, 440);
}

TEST_F(LevelGridTest, HiddenLaddersFadeInAndBecomeClimbable) {
    grid.SetCell(3, 4, CellCode::HiddenLadder);
    grid.SetCell(3, 5, CellCode::HiddenLadder);
    std::vector<FadingLadder> ladders;
    // Each hidden ladder becomes an appearing ladder, gets a FadingLadder entry and fires one
    // LadderRevealed; an appearing ladder is not solid in mode 1.
    grid.RevealHiddenLadders(ladders);
    ASSERT_EQ(ladders.size(), 2u);
    ASSERT_EQ(events.revealed.size(), 2u);
    EXPECT_EQ(grid.CellAt(3, 4), CellCode::LadderAppearing);
    EXPECT_FALSE(LevelGrid::IsSolidCode(grid.CellAt(3, 4), 1));
    grid.RevealHiddenLadders(ladders);  // nothing left to reveal
    EXPECT_EQ(ladders.size(), 2u);

    // Only ladders[0] is animated; the loop gives up after 100 ticks, which is 1000 updates of
    // 0.1.
    ctx.LogicStep = 0.1;
    double t = 0, widest = 0;
    while (!ladders[0].done && t < 100) {
        grid.UpdateFadingLadder(ladders[0]);
        widest = std::max(widest, ladders[0].factor);
        t += 0.1;
    }
    // Up to 1.3 at 0.06 per tick, then back to 1.0 at 0.04 per tick.
    EXPECT_NEAR(t, 1.3 / 0.06 + 0.3 / 0.04, 0.25);
    EXPECT_DOUBLE_EQ(widest, 1.3);
    EXPECT_EQ(ladders[0].factor, 1.0);
    EXPECT_EQ(ladders[0].Alpha(), 255);
    // Finishing converts only its own cell into a ladder on both layers; (3, 5), whose entry was
    // never updated, is still appearing.
    EXPECT_EQ(grid.CellAt(3, 4), CellCode::Ladder);
    EXPECT_EQ(grid.PathCellAt(3, 4), CellCode::Ladder);
    EXPECT_EQ(grid.CellAt(3, 5), CellCode::LadderAppearing);
}

TEST_F(LevelGridTest, OccupancyMarksCreaturesAndClimbingOutCells) {
    // Pre-filling with 7 checks that the rebuild clears the whole layer; for example, (30, 20)
    // reads 0 afterwards.
    grid.monsterAt.fill(7);
    const Occupant creatures[] = {
        {1, 4, 10, false, false, false}, {1, 8, 10, true, false, false},  // held by a trap: no mark
        {1, 12, 10, false, true, false},  // climbing out to the right
        {1, 0, 0, false, true, true},     // climbing out at the corner: marks outside skipped
        {2, 20, 5, false, false, false}, {3, 21, 5, false, false, false},
    };
    // As the checks below show, entries whose first field is 1 mark the monster layer and those
    // with 2 or 3 mark the stone layer. A creature climbing out to the right marks the cell above
    // it and the next one on the right, (12, 9) and (13, 9).
    grid.RebuildOccupancy(creatures);
    EXPECT_EQ(grid.MonsterAt(4, 10), kOccupied);
    EXPECT_EQ(grid.MonsterAt(8, 10), 0);
    EXPECT_EQ(grid.MonsterAt(12, 9), kOccupied);
    EXPECT_EQ(grid.MonsterAt(13, 9), kOccupied);
    EXPECT_EQ(grid.MonsterAt(11, 9), 0);
    // For the corner entry, marks that would fall outside the grid are dropped, while (0, 0) is
    // still marked.
    EXPECT_EQ(grid.MonsterAt(0, 0), kOccupied);
    EXPECT_EQ(grid.StoneAt(20, 5), kOccupied);
    EXPECT_EQ(grid.StoneAt(21, 5), kOccupied);
    EXPECT_EQ(grid.MonsterAt(20, 5), 0);
    EXPECT_EQ(grid.MonsterAt(30, 20), 0);
}

}  // namespace
}  // namespace gemrake
