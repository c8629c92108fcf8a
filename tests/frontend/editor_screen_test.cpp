// The level editor inside the front end: reached from the main menu, painted with the
// mouse and the keys, test-played, saved, and left again.

#include "frontend/editor/user_pack_file.h"
#include "frontend/front_end_fixture.h"
#include "platform/keycodes.h"

namespace gemrake::test {
namespace {

class EditorScreenTest : public FrontEndTest {
  protected:
    // Builds the front end, lets its opening settle, then dispatches ShowEditor and runs two
    // frames so the switch to the editor completes.
    FrontEnd& OpenEditor() {
        FrontEnd& f = Make();
        Settle();
        f.Dispatch(MenuAction::ShowEditor);
        Settle(2);
        EXPECT_EQ(f.Current(), MenuScreen::Editor);
        return f;
    }
    static std::pair<int, int> Centre(int column, int row) {
        // The point 20 pixels right of and below the cell's top-left corner, so the cursor lands
        // inside the wanted cell.
        return {column * kCellSize + 20, row * kCellSize + 20};
    }
    void MoveToCell(int column, int row) {
        auto [x, y] = Centre(column, row);
        MoveCursorTo(x, y);
    }
    void RightButton(bool down) {
        // buttons[1] is the right button, while MouseButton drives buttons[0].
        script.mouse.buttons[1] = down ? kInputDown : 0;
        Settle(1);
    }
    const LevelRecord& Level() { return front->Editor().Editor().Level(); }
};

TEST_F(EditorScreenTest, TheMouseDrawsLinesRectanglesAndErases) {
    FrontEnd& f = OpenEditor();
    // A left drag from cell (2,5) to (6,5) paints bricks along the row, and the whole drag is
    // recorded as a single undo step.
    MoveToCell(2, 5);
    MouseButton(true);
    MoveToCell(6, 5);
    MouseButton(false);
    for (int c = 2; c <= 6; ++c) {
        EXPECT_EQ(Level().Terrain(c, 5), CellCode::Brick) << c;
    }
    EXPECT_EQ(front->Editor().Editor().UndoDepth(), 1u);  // the drag is one step

    // With Shift held, the drag marks a rectangle. Cells stay empty while dragging and are filled
    // from (1,8) to (3,9) when the button is released.
    f.KeyDown(vk::kShift, false);
    MoveToCell(1, 8);
    MouseButton(true);
    MoveToCell(3, 9);
    EXPECT_EQ(Level().Terrain(2, 9), CellCode::Empty);  // painted on release
    MouseButton(false);
    f.KeyUp(vk::kShift);
    for (int c = 1; c <= 3; ++c) {
        for (int r = 8; r <= 9; ++r) {
            EXPECT_EQ(Level().Terrain(c, r), CellCode::Brick) << c << "," << r;
        }
    }
    MoveToCell(4, 5);
    // A right click erases the brick at (4,5). Z alone does nothing, and Ctrl+Z undoes the erase.
    RightButton(true);
    RightButton(false);
    EXPECT_EQ(Level().Terrain(4, 5), CellCode::Empty);
    Press('Z');  // without Ctrl: nothing
    EXPECT_EQ(Level().Terrain(4, 5), CellCode::Empty);
    f.KeyDown(vk::kControl, false);
    Press('Z');
    f.KeyUp(vk::kControl);
    EXPECT_EQ(Level().Terrain(4, 5), CellCode::Brick);
}

TEST_F(EditorScreenTest, TheKeyboardMovesTheCursorPicksAndPaints) {
    OpenEditor();
    Press(vk::kTab);  // the next group: ladders and bars
    EXPECT_EQ(front->Editor().Editor().Selected().code, CellCode::Ladder);
    Press(vk::kOem6);  // ] the next entry
    EXPECT_EQ(front->Editor().Editor().Selected().code, CellCode::HiddenLadder);
    // From the top-left cell, two Rights and one Down bring the editor cursor to (2,1), where
    // Space paints the selected entry and Delete clears it.
    Press(vk::kRight);
    Press(vk::kRight);
    Press(vk::kDown);
    Press(vk::kSpace);
    EXPECT_EQ(Level().Terrain(2, 1), CellCode::HiddenLadder);
    Press(vk::kDelete);
    EXPECT_EQ(Level().Terrain(2, 1), CellCode::Empty);
}

TEST_F(EditorScreenTest, TestPlayNeedsALevelWithoutErrorsAndStartsTheGame) {
    FrontEnd& f = OpenEditor();
    // F5 on the empty level starts no game, because the level check reports errors.
    Press(vk::kF5);
    Settle(60);
    EXPECT_TRUE(host.games.empty());  // the empty level has errors
    EXPECT_EQ(f.Current(), MenuScreen::Editor);

    LevelEditor& e = f.Editor().Editor();
    auto entry = [](uint16_t code,
                    PaletteEntry::Kind kind = PaletteEntry::Kind::Terrain) -> const PaletteEntry& {
        return EditorPalette()[size_t(PaletteIndexOf(kind, code))];
    };
    // A brick floor on row 10 from column 0 to 12, with a hero start, a gem and a hidden exit
    // above it, is enough to pass the check.
    e.PaintRect({0, 10}, {12, 10}, &entry(CellCode::Brick));
    e.Paint({1, 9}, entry(CellCode::HeroStart));
    e.Paint({5, 9}, entry(CellCode::Gem1, PaletteEntry::Kind::Pickup));
    e.Paint({9, 9}, entry(CellCode::ExitHidden));
    Press(vk::kF5);
    Settle(60);
    ASSERT_EQ(host.games.size(), 1u);
    EXPECT_TRUE(f.TestPlaying());
    // The test game runs the edited level from a user pack.
    const LevelPack& played = store.packs.Packs()[size_t(store.packs.currentPack)];
    EXPECT_TRUE(played.user);
    EXPECT_EQ(store.packs.CurrentRecord(), e.Level());

    // Back from the game: the editor as it was.
    f.TestPlayEnded(true, "frame 1: down Right\n");
    EXPECT_FALSE(f.TestPlaying());
    ASSERT_TRUE(f.Build(7));
    EXPECT_EQ(f.Current(), MenuScreen::Editor);
    EXPECT_EQ(f.Editor().Editor().Level().Terrain(9, 9), CellCode::ExitHidden);
    EXPECT_TRUE(f.Editor().Pack().Levels()[0].verified);
}

TEST_F(EditorScreenTest, SavingWritesThePlayersPackAndLeavingAsksFirst) {
    FrontEnd& f = OpenEditor();
    MoveToCell(3, 3);
    MouseButton(true);
    MouseButton(false);
    // Escape with unsaved changes asks first, so the editor stays open.
    Press(vk::kEscape);  // unsaved: asked
    Settle(2);
    EXPECT_EQ(f.Current(), MenuScreen::Editor);
    f.KeyDown(vk::kControl, false);
    Press('S');
    f.KeyUp(vk::kControl);
    // Ctrl+S writes the player's pack as packs/pack01.gkp under the install. The file is parsed
    // back to confirm the painted brick and added to the pack list.
    const std::filesystem::path saved = dir.Path() / "packs" / "pack01.gkp";
    ASSERT_TRUE(std::filesystem::exists(saved));
    std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(saved);
    ASSERT_TRUE(bytes);
    LevelPackContents c = ParseLevelPack(*bytes);
    ASSERT_EQ(c.levels.size(), 1u);
    EXPECT_EQ(c.levels[0].Terrain(3, 3), CellCode::Brick);
    EXPECT_GE(store.packs.FindPack(saved.string()), 0);
    // After the save there is nothing unsaved, so Escape leaves straight to the main menu.
    Press(vk::kEscape);
    Settle(2);
    EXPECT_EQ(f.Current(), MenuScreen::MainMenu);
}

}  // namespace
}  // namespace gemrake::test
