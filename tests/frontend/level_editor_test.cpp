/*
 * Tests for the level editor and the level pack. A palette built by the editor is checked against
 * the level checker, so every code the checker accepts can be painted. Editor tests paint, erase,
 * draw lines and rectangles, and link covers to lures. Each test checks the resulting record and
 * how changes group into undo and redo steps. Pack tests reorder titled levels and check when a
 * stored verification survives an edit.
 */
#include "frontend/editor/level_editor.h"

#include <gtest/gtest.h>

#include <set>

#include "frontend/editor/editor_pack.h"
#include "world/level_checks.h"

namespace gemrake {
namespace {

// Looks up a palette entry by kind and code, and records a test failure if the palette lacks it.
const PaletteEntry& Entry(PaletteEntry::Kind kind, uint16_t code) {
    int i = PaletteIndexOf(kind, code);
    EXPECT_GE(i, 0) << code;
    return EditorPalette()[size_t(i)];
}
const PaletteEntry& Terrain(uint16_t code) {
    return Entry(PaletteEntry::Kind::Terrain, code);
}

// Puts the code into cell (0,0) of an empty record and asks the checker about it. Only the "is not
// a level code" problem counts against it, so other complaints, such as a missing hero start, are
// ignored.
bool IsLevelCode(bool pickup, uint16_t code) {
    LevelRecord l;
    if (pickup) {
        l.SetPickup(0, 0, code);
    } else {
        l.SetTerrain(0, 0, code);
    }
    for (const LevelProblem& p : CheckLevel(l)) {
        if (p.message.find("is not a level code") != std::string::npos) {
            return false;
        }
    }
    return true;
}

// Every code the level format knows (as the checker accepts it) can be painted.
TEST(LevelEditorTest, PaletteHoldsEveryLevelCode) {
    // Code 0 is skipped; the scan only finds codes below 2000.
    for (uint16_t code = 1; code < 2000; ++code) {
        if (IsLevelCode(false, code)) {
            EXPECT_GE(PaletteIndexOf(PaletteEntry::Kind::Terrain, code), 0) << "terrain " << code;
        }
        if (IsLevelCode(true, code)) {
            EXPECT_GE(PaletteIndexOf(PaletteEntry::Kind::Pickup, code), 0) << "pickup " << code;
        }
    }
    int targets = 0;
    for (const PaletteEntry& e : EditorPalette()) {
        // The bool adds as 0 or 1, counting hint-target entries.
        targets += e.kind == PaletteEntry::Kind::HintTarget;
    }
    EXPECT_EQ(targets, kHintCount);
}

TEST(LevelEditorTest, GroupStepsVisitEveryGroupOnceAndWrap) {
    std::set<std::string> seen;
    int i = 0;
    // Starts at index 0 and keeps stepping until the step wraps back to 0. A false insert result
    // means some group was visited twice.
    do {
        EXPECT_TRUE(seen.insert(EditorPalette()[size_t(i)].group).second);
        i = PaletteGroupStep(i, 1);
    } while (i != 0);
    EXPECT_GE(seen.size(), 10u);
    // Stepping is reversible both ways, including the wrap from 0 backwards to the last group.
    EXPECT_EQ(PaletteGroupStep(PaletteGroupStep(0, 1), -1), 0);
    EXPECT_EQ(PaletteGroupStep(PaletteGroupStep(0, -1), 1), 0);
}

TEST(LevelEditorTest, PaintEraseAndOneHeroStart) {
    LevelEditor e;
    e.Load(LevelRecord{}, u"");
    e.Paint({3, 4}, Terrain(CellCode::HeroStart));
    // A second hero start moves the first one, so (3,4) must be empty again.
    e.Paint({8, 9}, Terrain(CellCode::HeroStart));
    EXPECT_EQ(e.Level().Terrain(3, 4), CellCode::Empty);
    EXPECT_EQ(e.Level().Terrain(8, 9), CellCode::HeroStart);
    // Gem1 + 3 - 1 is the third gem code. A pickup shares the cell with terrain without replacing
    // it.
    e.Paint({8, 9}, Entry(PaletteEntry::Kind::Pickup, uint16_t(CellCode::Gem1 + 3 - 1)));
    EXPECT_EQ(e.Level().Pickup(8, 9), uint16_t(CellCode::Gem1 + 3 - 1));
    EXPECT_EQ(e.Level().Terrain(8, 9), CellCode::HeroStart);
    // Erase clears both layers, leaving the default record.
    e.Erase({8, 9});
    EXPECT_EQ(e.Level(), LevelRecord{});
    e.Paint({40, 0}, Terrain(CellCode::Brick));  // outside: nothing
    // A negative row is out of range just like column 40.
    e.Paint({0, -1}, Terrain(CellCode::Brick));
    EXPECT_EQ(e.Level(), LevelRecord{});
}

TEST(LevelEditorTest, LinesAndRectangles) {
    struct Case {
        CellPos a, b;
        bool rect;
        std::set<std::pair<int, int>> cells;
    };
    // In the first line, six columns span two rows, so the row changes halfway: (0..2, 0) then
    // (3..5, 1). Reversed endpoints give the same cells, and rectangle corners may come in any
    // order.
    const Case cases[] = {
        {{0, 0}, {5, 1}, false, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}}},
        {{3, 3}, {0, 0}, false, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{5, 5}, {5, 8}, false, {{5, 5}, {5, 6}, {5, 7}, {5, 8}}},
        {{4, 3}, {2, 2}, true, {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}}},
        {{39, 29}, {39, 29}, true, {{39, 29}}},
    };
    for (const Case& c : cases) {
        LevelEditor e;
        if (c.rect) {
            e.PaintRect(c.a, c.b, &Terrain(CellCode::Concrete));
        } else {
            e.PaintLine(c.a, c.b, &Terrain(CellCode::Concrete));
        }
        std::set<std::pair<int, int>> got;
        for (int r = 0; r < kLevelRows; ++r) {
            for (int col = 0; col < kLevelColumns; ++col) {
                if (e.Level().Terrain(col, r) == CellCode::Concrete) {
                    got.insert({col, r});
                }
            }
        }
        EXPECT_EQ(got, c.cells);
        EXPECT_EQ(e.UndoDepth(), 1u);  // one step however many cells
        // A null entry erases; the corners (0,0) and (39,29) cover the whole grid.
        e.PaintRect({0, 0}, {39, 29}, nullptr);
        EXPECT_EQ(e.Level(), LevelRecord{});
    }
}

TEST(LevelEditorTest, ADragIsOneStepAndUndoReachesBackFarEnough) {
    LevelEditor e;
    // Paints between BeginStroke and EndStroke form a single undo step.
    e.BeginStroke();
    for (int c = 0; c < 10; ++c) {
        e.Paint({c, 3}, Terrain(CellCode::Brick));
    }
    e.EndStroke();
    EXPECT_EQ(e.UndoDepth(), 1u);
    ASSERT_TRUE(e.Undo());
    EXPECT_EQ(e.Level(), LevelRecord{});
    ASSERT_TRUE(e.Redo());
    EXPECT_EQ(e.Level().Terrain(9, 3), CellCode::Brick);

    // 150 single steps, undone one by one to the start and redone to the end.
    LevelEditor many;
    for (int i = 0; i < 150; ++i) {
        // Cells fill row by row, with 40 per row, so i = 149 lands at (29,3). Undoing all 150
        // shows the history holds at least that many steps.
        many.Paint({i % 40, i / 40}, Terrain(CellCode::Ladder));
    }
    const LevelRecord full = many.Level();
    for (int i = 149; i >= 0; --i) {
        ASSERT_TRUE(many.Undo()) << i;
        EXPECT_EQ(many.Level().Terrain(i % 40, i / 40), CellCode::Empty);
        if (i > 0) {
            EXPECT_EQ(many.Level().Terrain((i - 1) % 40, (i - 1) / 40), CellCode::Ladder);
        }
    }
    EXPECT_FALSE(many.Undo());
    for (int i = 0; i < 150; ++i) {
        ASSERT_TRUE(many.Redo());
    }
    EXPECT_EQ(many.Level(), full);
    // A new change after undo drops the redo steps; a paint that changes nothing is no step.
    many.Undo();
    many.Paint({0, 0}, Terrain(CellCode::Brick));
    EXPECT_FALSE(many.CanRedo());
    const size_t depth = many.UndoDepth();
    // Brick is already at (0,0), so nothing changes and the depth stays put.
    many.Paint({0, 0}, Terrain(CellCode::Brick));
    EXPECT_EQ(many.UndoDepth(), depth);
}

TEST(LevelEditorTest, CoverWaitsForItsLureAndHintTargets) {
    LevelEditor e;
    // A new cover stays pending until SetLure links it. Until then the checker reports it as
    // unlinked.
    e.Paint({7, 1}, Terrain(CellCode::Cover));
    ASSERT_TRUE(e.PendingLure());
    EXPECT_EQ(*e.PendingLure(), (CellPos{7, 1}));
    auto hasCoverError = [&] {
        for (const LevelProblem& p : CheckLevel(e.Level())) {
            if (p.message == "cover without a link") {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasCoverError());
    e.SetLure({2, 20});
    EXPECT_FALSE(e.PendingLure());
    EXPECT_EQ(e.Level().FindCoverLink(7, 1), (CoverLink{7, 1, 2, 20}));
    EXPECT_FALSE(hasCoverError());
    // The lure is its own step, so undo removes the link but leaves the cover.
    e.Undo();  // the lure
    EXPECT_TRUE(hasCoverError());
    e.Redo();
    // Erasing the cover also drops its link, which is why the record equals the default.
    e.Erase({7, 1});
    EXPECT_EQ(e.Level(), LevelRecord{});

    const PaletteEntry* target = nullptr;
    for (const PaletteEntry& p : EditorPalette()) {
        if (p.kind == PaletteEntry::Kind::HintTarget && p.number == 31) {
            target = &p;
        }
    }
    ASSERT_NE(target, nullptr);
    e.Paint({4, 5}, *target);
    e.Paint({4, 5}, *target);  // once per cell
    // Hint 31 is stored as target code 135 + 31 = 166 in slot 0. The repeated paint added nothing
    // to slot 1.
    EXPECT_EQ(e.Level().HintTargetAt(0), (HintTarget{135 + 31, 4, 5}));
    EXPECT_EQ(e.Level().HintTargetAt(1), HintTarget{});
    EXPECT_EQ(HintNumberOfTarget(e.Level().HintTargetAt(0).targetCode), 31);
    e.Erase({4, 5});
    EXPECT_EQ(e.Level().HintTargetAt(0), HintTarget{});
}

TEST(LevelEditorTest, WorldBackgroundAndTitleAreStepsToo) {
    LevelEditor e;
    e.Load(LevelRecord{}, u"Old");
    // Setting 3 stores index 2 and background 2 stores 1. Setting 9 ends at the same index, so it
    // adds no step.
    e.SetWorld(3);
    e.SetBackgroundSet(2);
    e.SetTitle(u"New");
    EXPECT_EQ(e.Level().WorldIndex(), 2);
    EXPECT_EQ(e.Level().BackgroundSet(), 1);
    e.SetWorld(9);  // kept in 1..3
    EXPECT_EQ(e.Level().WorldIndex(), 2);
    // The first undo restores the title, proving SetWorld(9) made no step. The next two undo the
    // background and world, and Load itself is not undoable.
    e.Undo();
    EXPECT_EQ(e.Title(), u"Old");
    e.Undo();
    e.Undo();
    EXPECT_EQ(e.Level(), LevelRecord{});
    EXPECT_FALSE(e.CanUndo());
}

TEST(LevelEditorTest, CursorAndPaletteSelection) {
    LevelEditor e;
    // The cursor is clamped to columns 0..39 and rows 0..29, while palette selection wraps around.
    e.MoveCursor(-5, -5);
    EXPECT_EQ(e.cursor, (CellPos{0, 0}));
    e.MoveCursor(100, 100);
    EXPECT_EQ(e.cursor, (CellPos{39, 29}));
    e.SelectStep(-1);
    EXPECT_EQ(e.selected, int(EditorPalette().size()) - 1);
    e.SelectStep(1);
    EXPECT_EQ(e.selected, 0);
}

TEST(EditorPackTest, InsertRemoveMoveAndVerification) {
    auto named = [](const char16_t* t) {
        EditorLevel l;
        l.title = t;
        return l;
    };
    auto order = [](const EditorPack& p) {
        std::u16string s;
        for (const EditorLevel& l : p.Levels()) {
            s += l.title;
        }
        return s;
    };
    EditorPack p;
    // An index past the end appends, so the first level lands at 0. Then "c" appends and "b" goes
    // in before it.
    EXPECT_EQ(p.Insert(5, named(u"a")), 0);
    p.Insert(1, named(u"c"));
    p.Insert(1, named(u"b"));
    EXPECT_EQ(order(p), u"abc");
    // Moving index 0 to 2 sends "a" to the end.
    EXPECT_TRUE(p.Move(0, 2));
    EXPECT_EQ(order(p), u"bca");
    EXPECT_TRUE(p.Move(2, 0));
    EXPECT_EQ(order(p), u"abc");
    // Index 3 does not exist in a three-level pack; likewise index 2 after the removal.
    EXPECT_FALSE(p.Move(0, 3));
    EXPECT_TRUE(p.Remove(1));
    EXPECT_EQ(order(p), u"ac");
    EXPECT_FALSE(p.Remove(2));

    LevelRecord other;
    other.SetTerrain(1, 1, CellCode::HeroStart);
    EXPECT_EQ(p.InsertCopy(1, other, u"x"), 1);
    EXPECT_EQ(p.Levels()[1].record, other);
    // Stores a solution. An edit with the same record but a new title keeps it, while a changed
    // record clears both the flag and the solution.
    p.Verified(1, "script");
    p.Edited(1, other, u"renamed");  // a new title keeps the verification
    EXPECT_TRUE(p.Levels()[1].verified);
    other.SetTerrain(2, 1, CellCode::Brick);
    p.Edited(1, other, u"renamed");
    EXPECT_FALSE(p.Levels()[1].verified);
    EXPECT_TRUE(p.Levels()[1].solution.empty());
}

}  // namespace
}  // namespace gemrake
