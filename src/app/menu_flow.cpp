// The program in the menus: building the front end behind the loading screen, a frame
// of the menus, the keys and typed characters the window hands them, and what the front
// end asks of the program (music, the end of the program, the start of play).

#include "app/application.h"
#include "platform/keycodes.h"

namespace gemrake {

void Application::CreateMenus() {
    FrontEndServices services{*renderer_,       input_,   menuSounds_, *buttonLooks_, *profiles_,
                              frameClock_,      *this,    user_.UserFile("Controls.ini"),
                              user_.UserFile("packs"), options_.edit};
    frontEnd_ = std::make_unique<FrontEnd>(services);
}

void Application::BuildMenus() {
    if (!frontEnd_) {
        return;
    }
    frontEnd_->Build(options_.seed ? *options_.seed : TimeSeed());
    menusNeedReload_ = false;
}

bool Application::MenusTakeInput() const {
    return inputAccepted_ && ctx_.appState == AppState::Menu && frontEnd_ && !menusNeedReload_;
}

void Application::MenuFrame() {
    SpriteRenderer& r = *renderer_;
    if (menusNeedReload_) {
        r.Clear(kOpaqueBlack);
        inputAccepted_ = false;
        if (music_) {
            music_->Stop();
        }
        ShowLoadingStage(1);
        BuildMenus();
    }
    r.BeginScene();
    if (frontEnd_) {
        frontEnd_->UpdateAndDraw();
    }
    if (ctx_.appState == AppState::Menu) {
        MusicStep(false);
        if (showFps_) {
            r.DrawFps(5, 5, Argb(0xFFFF0000u));
        }
    }
    r.EndScene();
    if (ctx_.appState == AppState::Menu) {
        TitleDemoStep();
    }
}

void Application::MenuKeyUp(const WindowEvent& event) {
    if (MenusTakeInput()) {
        frontEnd_->KeyUp(event.virtualKey);
    }
}

// Typed characters come as the system's text input, so every keyboard layout types what
// its keys say. The letters A to Z arrive in lower case (names are compared unit by unit,
// so "Bob" and "bob" are one player); other letters stay as typed. Characters beyond the
// 16-bit range cannot be drawn by the menu fonts and are dropped.
void Application::MenuCharacter(const WindowEvent& event) {
    if (!MenusTakeInput()) {
        return;
    }
    char32_t c = event.character;
    if (c >= U'A' && c <= U'Z') {
        c += U'a' - U'A';
    }
    if (c > 0xFFFF) {
        return;
    }
    frontEnd_->KeyDown(int(c), true);
}

void Application::ShowLoadingStage(int stage) {
    ctx_.LoadingStage = stage;
    DrawLoadingScreen(true);
}

void Application::StartMenuMusic() {
    MusicStep(true);
}

void Application::StopMusic() {
    if (music_) {
        music_->Stop();
    }
}

void Application::SetMusicVolume(int volume) {
    if (audio_) {
        audio_->SetMusicVolume(volume);
    }
}

void Application::Quit() {
    if (options_.noQuit) {
        // A soak of random input would otherwise answer the exit question within
        // minutes; the question and its buttons still run, only the ending does not.
        log_.Write("Exit refused (--no-quit): the menus stay open\n");
        return;
    }
    notMinimised_ = false;
    quit_ = true;
}

void Application::StartGame(bool continueSaved) {
    if (session_) {
        session_->score = 0;
    }
    EnterGame(continueSaved);
    renderer_->Clear(kOpaqueBlack);
}

void Application::ShowMessage(const std::string& text) {
    messages_->Show(kWindowTitle, text);
}

}  // namespace gemrake
