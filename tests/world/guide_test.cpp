// The guide: which target it chooses, where the arrow sits and where it points, the gem
// delay, and the fade when the target changes.

#include "world/guide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace gemrake {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Setting finished marks the gem as taken, and the guide passes such gems over.
Gem GemAt(int x, int y, int index, int code = CellCode::Gem1, bool finished = false) {
    Gem g;
    g.posx = x;
    g.posy = y;
    g.index = index;
    g.code = code;
    g.finished = finished;
    return g;
}

// This builds a monster holding a gem of the given code and index; it becomes the target once no
// gem lies free.
Monster CarrierAt(int x, int y, int code, int index) {
    Monster m;
    m.posx = x;
    m.posy = y;
    m.carryingGem = true;
    m.carriedGem = code;
    m.carriedIndex = index;
    return m;
}

// Setting finished marks a taken key, which the guide passes over.
ItemPickup KeyAt(int x, int y, bool finished = false) {
    ItemPickup k;
    k.code = CellCode::ItemKey;
    k.posx = x;
    k.posy = y;
    k.finished = finished;
    return k;
}

Exit ExitAt(int x, int y) {
    Exit e;
    e.code = CellCode::ExitHidden;
    e.posx = x;
    e.posy = y;
    return e;
}

// These plain lists are copied into a fresh GuideWorld on every Step, so a test can change the
// level between steps.
struct Level {
    std::vector<Gem> gems;
    std::vector<Monster> creatures;
    std::vector<ItemPickup> items;
    std::vector<Exit> exits;
    int gemsRemaining = 0;

    GuideWorld World() const {
        GuideWorld w;
        w.gems = gems;
        w.creatures = creatures;
        w.items = items;
        w.exits = exits;
        w.gemsRemaining = gemsRemaining;
        return w;
    }
};

// The search runs from (0, 0). It takes the nearest untaken gem, then the nearest gem carrier,
// then the nearest untaken key, then the nearest exit. The id is the gem's index or the carried
// index, and -2 for a key, an exit or nothing found. When two gems are equally far, as in the 500
// px pair, the first in the list wins.
TEST(GuideTarget, NearestGemThenACarriedGemThenAKeyThenAnExit) {
    struct Case {
        const char* what;
        Level level;
        bool found;
        GuideTarget target;
        int id;
    };
    const Case cases[] = {
        {"the nearest gem",
         {{GemAt(1000, 0, 0), GemAt(0, 300, 1), GemAt(-900, 0, 2)}, {}, {}, {ExitAt(5, 5)}, 3},
         true,
         {0, 300, CellCode::Gem1},
         1},
        {"of equally near gems the first",
         {{GemAt(0, 500, 4, CellCode::Gem1 + 2), GemAt(500, 0, 7)}, {}, {}, {}, 2},
         true,
         {0, 500, CellCode::Gem1 + 2},
         4},
        {"a taken gem is passed over",
         {{GemAt(0, 10, 0, CellCode::Gem1, true), GemAt(0, 800, 1)}, {}, {}, {}, 1},
         true,
         {0, 800, CellCode::Gem1},
         1},
        {"no gem lying about: the monster that carries one",
         {{GemAt(0, 10, 0, CellCode::Gem1, true)},
          {Monster{}, CarrierAt(700, 0, CellCode::Gem1 + 1, 5),
           CarrierAt(-600, 0, CellCode::Gem6, 6)},
          {KeyAt(1, 1)},
          {ExitAt(2, 2)},
          1},
         true,
         {-600, 0, CellCode::Gem6},
         6},
        {"every gem taken: the nearest key, not the exit nor a taken key",
         {{}, {}, {KeyAt(0, 20, true), KeyAt(900, 0), KeyAt(0, 800)}, {ExitAt(0, 5)}, 0},
         true,
         {0, 800, CellCode::ItemKey},
         -2},
        {"no key: the nearest exit",
         {{}, {}, {}, {ExitAt(3000, 0), ExitAt(0, -400)}, 0},
         true,
         {0, -400, CellCode::ExitHidden},
         -2},
        {"nothing at all", {{}, {}, {}, {}, 0}, false, {}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuideChoice choice = ChooseGuideTarget(c.level.World(), 0, 0);
        EXPECT_EQ(choice.found, c.found);
        if (c.found) {
            EXPECT_EQ(choice.target, c.target);
        }
        EXPECT_EQ(choice.id, c.id);
    }
}

class GuideTest : public ::testing::Test {
  protected:
    GuideTest() {
        // The second speed is the gem delay in ticks, 2.0 * 85 = 170; the first is the alpha
        // change per tick, seen below as 255 falling to 245 in one step.
        guide.SetSpeeds(10.0, 2.0 * 85);
        guide.Reset();
        // With LogicStep 1, each Step is one tick.
        ctx.LogicStep = 1.0;
        ctx.viewX = 1000;  // the view centre is (1400, 1280)
        ctx.viewY = 1000;
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            guide.Step(level.World(), ctx);
        }
    }

    GameContext ctx;
    Level level;
    Guide guide;
};

TEST_F(GuideTest, TheArrowSitsOnTheBorderTowardTheTargetAndPointsAtIt) {
    struct Case {
        int tx, ty;  // the target, relative to the view centre
        double x, y;
        double angle;
    };
    // The arrow sits 64 px inside an 800 x 560 view: at 64 or 736 across and at 64 or 496 down. An
    // angle of 0 points down, pi/2 right and pi up. At 45 degrees the arrow meets the bottom edge
    // 216 px below the centre, so it is also 216 px right of it. For (1000, -200), the right edge
    // lies 336 px out, so the rise is 336 * 0.2 = 67.2, expected as 280 - 67.
    const Case cases[] = {
        {1000, 0, 736, 280, kPi / 2},                // right
        {-1000, 0, 64, 280, 3 * kPi / 2},            // left
        {0, -1000, 400, 64, kPi},                    // straight above
        {0, 1000, 400, 496, 0},                      // straight below
        {1000, 1000, 400 + 216, 496, kPi / 4},       // down-right: the bottom edge
        {-1000, -1000, 400 - 216, 64, 5 * kPi / 4},  // up-left: the top edge
        {1000, -200, 736, 280 - 67, kPi / 2 + std::atan(0.2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tx << "," << c.ty);
        guide.Reset();
        level.exits = {ExitAt(1400 + c.tx, 1280 + c.ty)};
        Step();
        EXPECT_EQ(guide.x, c.x);
        EXPECT_EQ(guide.y, c.y);
        EXPECT_NEAR(guide.angle, c.angle, 1e-5);
    }
}

TEST_F(GuideTest, NothingShowsWhileTheTargetIsOnScreen) {
    // 390 px right and 270 px up lie inside the 400 by 280 half-view, so the arrow never shows.
    level.exits = {ExitAt(1400 + 390, 1280 - 270)};
    Step(50);
    EXPECT_FALSE(guide.showWanted);
    EXPECT_EQ(guide.alpha, 0);
    // Just beyond: 401 px to the right.
    level.exits = {ExitAt(1400 + 401, 1280)};
    Step();
    EXPECT_TRUE(guide.showWanted);
    EXPECT_GT(guide.alpha, 0);
}

TEST_F(GuideTest, AGemShowsOnlyAfterItsDelayAKeyAtOnce) {
    level.gems = {GemAt(3000, 1280, 0)};
    level.gemsRemaining = 1;
    int ticks = 0;
    // This counts steps until the arrow first becomes visible: the delay ticks, then one fade
    // step.
    while (guide.alpha == 0 && ticks < 1000) {
        Step();
        ++ticks;
    }
    // "gem_delay" 2.0: 170 ticks off screen, then it fades in.
    EXPECT_EQ(ticks, 171);
    // Thirty more steps of 10 reach 255 and hold there.
    Step(30);
    EXPECT_EQ(guide.alpha, 255);

    guide.Reset();
    level.gems.clear();
    level.gemsRemaining = 0;
    level.items = {KeyAt(3000, 1280)};
    Step();
    // A key has no delay, so one step already lifts alpha to 10.
    EXPECT_EQ(guide.alpha, 10);
}

TEST_F(GuideTest, ANewTargetFadesTheArrowOutFirstTheSameGemCarriedIsFollowed) {
    level.gems = {GemAt(3000, 1280, 0), GemAt(-2000, 1280, 1)};
    level.gemsRemaining = 2;
    Step(200);
    ASSERT_EQ(guide.alpha, 255);
    EXPECT_EQ(guide.current.x, 3000);
    // The first target is taken on without a turn, so its id is not recorded.
    EXPECT_EQ(guide.currentId, -1);
    // The first gem is taken: the guide fades out, then turns to the other one.
    level.gems[0].finished = true;
    // The old target stays current while the arrow fades out by 10 per step.
    Step();
    EXPECT_TRUE(guide.switching);
    EXPECT_EQ(guide.alpha, 245);
    EXPECT_EQ(guide.current.x, 3000);
    int ticks = 1;
    while (guide.switching && ticks < 100) {
        Step();
        ++ticks;
    }
    // From 255 at 10 per step, alpha is 245 after the first step and 0 after 26; only then is the
    // new target taken on, with its id.
    EXPECT_EQ(ticks, 26);
    EXPECT_EQ(guide.alpha, 0);
    EXPECT_EQ(guide.current.x, -2000);
    EXPECT_EQ(guide.currentId, 1);

    // A monster carries gem 1 away: the guide follows it without fading.
    Step(200);
    ASSERT_EQ(guide.alpha, 255);
    level.gems.clear();
    // The same index 1, now carried by a monster, is followed at once, with no switching and no
    // fade.
    level.creatures = {CarrierAt(-2100, 1280, CellCode::Gem1, 1)};
    Step();
    EXPECT_FALSE(guide.switching);
    EXPECT_EQ(guide.current.x, -2100);
    EXPECT_EQ(guide.alpha, 255);
}

TEST_F(GuideTest, NoTargetFadesItOutAndAStopStepChangesNothing) {
    level.exits = {ExitAt(5000, 1280)};
    Step(30);
    ASSERT_EQ(guide.alpha, 255);
    level.exits.clear();
    Step();
    EXPECT_FALSE(guide.showWanted);
    EXPECT_EQ(guide.alpha, 245);
    ctx.LogicStep = 0;
    Step(5);
    // A LogicStep of 0 holds the fade still.
    EXPECT_EQ(guide.alpha, 245);
    // While the world is frozen the guide runs on the interface's step.
    ctx.FreezeGame = 1;
    ctx.InterfaceStep = 2;
    Step();
    // While frozen, the InterfaceStep of 2 doubles the fade: 245 - 20 = 225.
    EXPECT_EQ(guide.alpha, 225);
}

}  // namespace
}  // namespace gemrake
