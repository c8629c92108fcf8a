// The way into and out of the level editor: the main menu's "EDITOR" button and
// `--edit`, leaving it for the main menu, and test play of the level being edited.

#include "frontend/front_end.h"

namespace gemrake {

void FrontEnd::OpenEditor(const std::string* pack) {
    if (pack && !pack->empty()) {
        editor_->OpenNamed(*pack);
    } else if (pack || editor_->PackPath().empty()) {
        // The first of the player's own packs, or a new one when there is none.
        int own = -1;
        for (int i = 0; i < levels_.PackCount() && own < 0; ++i) {
            if (levels_.Packs()[size_t(i)].user && levels_.Packs()[size_t(i)].problem.empty()) {
                own = i;
            }
        }
        editor_->Open(own);
    }
    // The mouse starts over the middle of the level.
    cursor_.x = EditorCanvas::kAreaWidth / 2;
    cursor_.y = EditorCanvas::kAreaHeight / 2;
    // Straight in: the editor is no zooming menu panel.
    transition_.previous = ScreenTransition::kNone;
    transition_.current = int(MenuScreen::Editor);
    PlaySwitchSound(sounds_, ctx_.random);
    renderer_.Log().Write("Menu screen: %s\n", ScreenName(MenuScreen::Editor));
}

void FrontEnd::EditorFrame() {
    const MouseState& mouse = cursor_.Mouse();
    EditorInput in;
    in.x = cursor_.x;
    in.y = cursor_.y;
    in.left = cursor_.held;
    in.right = mouse.ButtonDown(1);
    in.wheel = mouse.wheel;
    renderer_.SetBrightness(fadeLevel_);
    editor_->Frame(in, ctx_.InterfaceStep);
    cursor_.Draw();
    switch (editor_->TakeRequest()) {
        case EditorScreen::Request::Leave:
            transition_.current = int(MenuScreen::MainMenu);
            transition_.previous = ScreenTransition::kNone;
            PlaceCursor(ButtonId::MainEditor);
            PlaySwitchSound(sounds_, ctx_.random);
            renderer_.Log().Write("Menu screen: %s\n", ScreenName(MenuScreen::MainMenu));
            break;
        case EditorScreen::Request::TestPlay: {
            int pack = 0, level = 0;
            if (editor_->PrepareTestPlay(pack, level)) {
                levels_.currentPack = pack;
                levels_.currentLevel = level;
                renderer_.Log().Write("Editor: test play of level %d of %s\n", level + 1,
                                      levels_.Packs()[size_t(pack)].filePath.c_str());
                Dispatch(MenuAction::StartGame);
                testPlaying_ = startingGame_;
            }
            break;
        }
        case EditorScreen::Request::None:
            break;
    }
}

void FrontEnd::TestPlayEnded(bool finished, std::string solution) {
    testPlaying_ = false;
    if (finished) {
        editor_->TestPlayFinished(std::move(solution));
    }
    transition_.current = int(MenuScreen::Editor);
    transition_.previous = ScreenTransition::kNone;
    highScoreDone_ = true;
}

}  // namespace gemrake
