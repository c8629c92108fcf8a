// Test play from the level editor: the level being edited plays in the real game; Escape
// (whatever opens the pause panel) returns to the editor as it was, and finishing the level hands its run (the attempt
// as a replay) to the editor as the level's solution. A test play keeps no saved game
// and records no progress.

#include "app/application.h"

namespace gemrake {

bool Application::TestPlaying() const {
    return frontEnd_ && frontEnd_->TestPlaying() && ctx_.appState != AppState::Menu;
}

void Application::EndTestPlay(bool finished) {
    GameSession& session = *session_;
    attempts_.End();
    std::string solution;
    if (finished && attempts_.HasAttempt()) {
        solution = WriteReplay(attempts_.Attempt());
    }
    log_.Write(finished ? "Test play: the level is finished, back to the editor\n"
                        : "Test play: back to the editor\n");
    frontEnd_->TestPlayEnded(finished, std::move(solution));
    session.leaveToMenu = false;
    session.levelCompleteDone = false;
    session.menusNeedReload = false;
    view_->Release(*renderer_);
    playInterface_->Release();
    session.Release();
    ctx_.appState = AppState::Menu;
    menusNeedReload_ = true;
    renderer_->Clear(kOpaqueBlack);
}

}  // namespace gemrake
