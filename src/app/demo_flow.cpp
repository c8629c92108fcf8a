// Demos in the program: "Show me" on the pause panel plays the level's solution and then
// gives the level back to the player as it was; the main menu, left alone, plays the
// solutions of the levels the player has unlocked, one after the other, until any input
// brings it back as it was. A demo is an in-game replay (replay_flow.cpp) that ends on
// the player's input; nothing it does is kept.

#include <algorithm>
#include <cstdlib>

#include "app/application.h"
#include "platform/keycodes.h"

namespace gemrake {

const SolutionEntry* Application::SolutionOf(int pack, int level) {
    if (!solutions_.Loaded()) {
        solutions_.Load(install_, &log_);
    }
    if (pack < 0 || pack >= packs_.PackCount()) {
        return nullptr;
    }
    return solutions_.Find(packs_.Packs()[size_t(pack)], level);
}

void Application::OfferShowMe() {
    playInterface_->showMeAvailable =
        !replay_ && SolutionOf(packs_.currentPack, packs_.currentLevel) != nullptr;
}

InputSource* Application::RealInput() {
    // With --replay the file's input is the game's own source and no device is read: the
    // window's key messages alone steer such a replay.
    if (!replayInput_) {
        return nullptr;
    }
    InputSource* device = attempts_.Device();
    return device ? device : inputSource_.get();
}

void Application::ReadRealInput(WatchedInput& input) {
    input = WatchedInput{};
    InputSource* source = RealInput();
    if (!source) {
        return;
    }
    source->ReadKeyboard(input.keys);
    if (source->HasDevice(InputDevice::Mouse)) {
        source->ReadMouse(input.mouse);
    }
    if (source->HasDevice(InputDevice::Controller)) {
        source->ReadController(input.pad);
    }
}

void Application::WatchRealInput() {
    WatchedInput now;
    ReadRealInput(now);
    if (demo_.kind == DemoKind::None) {
        const bool fast = replayKeyHeld_ || now.TriggerHeld();
        if (replayPacer_ && fast != replayPacer_->fastForward) {
            replayPacer_->fastForward = fast;
            log_.Write("Replay fast forward %s\n", fast ? "on" : "off");
        }
        return;
    }
    const bool moved = demo_.kind == DemoKind::Title && (now.mouse.dx != 0 || now.mouse.dy != 0);
    if (now.PressedSince(demo_.before) || moved) {
        AskToEndDemo();
    }
    demo_.before = now;
    if (demo_.ending && !now.AnyHeld()) {
        FinishDemo();
    }
}

void Application::AskToEndDemo() {
    if (!demo_.ending) {
        demo_.ending = true;
        log_.Write("Demo: the player asks to end it\n");
    }
}

bool Application::BeginDemo(DemoKind kind, int pack, int level) {
    const SolutionEntry* solution = SolutionOf(pack, level);
    if (!solution) {
        return false;
    }
    std::string why;
    std::optional<LoadedReplay> demo =
        DemoOfSolution(*solution, packs_.Packs()[size_t(pack)], install_, &why);
    if (!demo) {
        log_.Write("The level's solution cannot be shown: %s\n", why.c_str());
        return false;
    }
    demo_.kind = kind;
    demo_.ending = false;
    ReadRealInput(demo_.before);
    // The solution was recorded with the music drawing from a generator of its own, so
    // the level's random numbers were the set-up's alone.
    if (!musicRandom_) {
        musicRandom_.emplace(uint32_t(framesRun_));
        demo_.ownMusicRandom = true;
    }
    packs_.currentPack = pack;
    packs_.currentLevel = level;
    BeginInGameReplay(std::move(*demo));
    log_.Write("Demo of level %d of pack %s started (%s)\n", level + 1,
               packs_.Packs()[size_t(pack)].filePath.c_str(),
               kind == DemoKind::ShowMe ? "show me" : "title screen");
    return true;
}

void Application::StartShowMe() {
    if (replay_ || packs_.currentPack >= packs_.PackCount()) {
        return;
    }
    // The level as the player leaves it: what is left of its gems, the lives and the score.
    GameSession& session = *session_;
    InProgressRecord record;
    session.SaveInProgress(record);
    std::array<uint16_t, kLevelCells> pickups{};
    TransposePickups(packs_.CurrentRecord(), pickups);
    const size_t gems = size_t(std::count_if(pickups.begin(), pickups.end(), IsGem));
    const int lives = session.lives, score = session.score;
    if (!BeginDemo(DemoKind::ShowMe, packs_.currentPack, packs_.currentLevel)) {
        return;
    }
    demo_.resume = record;
    demo_.resumeLives = lives;
    demo_.resumeScore = score;
    demo_.resumeFresh = record.items.size() == gems;
}

void Application::FinishDemo() {
    const DemoKind kind = demo_.kind;
    const bool byPlayer = demo_.ending;
    RestorePlayerAfterReplay();
    if (demo_.ownMusicRandom) {
        musicRandom_.reset();
        demo_.ownMusicRandom = false;
    }
    demo_.kind = DemoKind::None;
    demo_.ending = false;
    log_.Write("Demo ended%s\n", byPlayer ? " by the player" : "");
    if (kind == DemoKind::ShowMe) {
        // The level starts again for the player, as they left it.
        demo_.resumePending = true;
        comicBeforeShown_ = true;
        startLevelPending_ = true;
        return;
    }
    if (byPlayer || !StartTitleDemo()) {
        ReturnToTitle();
    }
}

void Application::ResumeAfterDemo() {
    GameSession& session = *session_;
    if (!demo_.resumeFresh) {
        // The gems the player took are gone again, which no replay of the level's start
        // would know: the attempt is not kept (as for a continued game).
        session.RestoreInProgress(demo_.resume);
        attempts_.End();
    }
    session.lives = demo_.resumeLives;
    session.score = demo_.resumeScore;
    log_.Write("The level goes on for the player (lives %d, score %d)\n", session.lives,
               session.score);
}

void Application::TitleDemoStep() {
    FrontEnd* menus = frontEnd_.get();
    const bool resting = menus && menus->Built() && menus->InputEnabled() &&
                         !menus->StartingGame() && menus->Current() == MenuScreen::MainMenu &&
                         !menusNeedReload_ && !modeChangeRequest_ && !profiles_->firstRun;
    // Input in this frame: a key or controller button held, the stick pushed, the pointer
    // moved or its button held.
    bool input = !resting || menus->Cursor().held || menus->Cursor().x != demo_.menuCursor.x ||
                 menus->Cursor().y != demo_.menuCursor.y;
    if (menus) {
        demo_.menuCursor = {menus->Cursor().x, menus->Cursor().y};
    }
    if (!input) {
        KeyboardState keys;
        input_.ReadKeyboard(keys);
        ControllerState pad;
        const bool hasPad = input_.ReadController(pad);
        for (int k = 0; k < 256 && !input; ++k) {
            input = keys.Down(k);
        }
        for (int b = 0; hasPad && b < ControllerState::kButtonCount && !input; ++b) {
            input = pad.ButtonDown(b);
        }
        input = input || (hasPad && (std::abs(pad.x) > ControllerState::kAxisRange / 2 ||
                                     std::abs(pad.y) > ControllerState::kAxisRange / 2));
    }
    demo_.idleMs = input ? 0.0 : demo_.idleMs + frameClock_.elapsedMs;
    if (demo_.idleMs < kTitleDemoIdleMs) {
        return;
    }
    demo_.idleMs = 0.0;
    demo_.menuPack = packs_.currentPack;
    demo_.menuLevel = packs_.currentLevel;
    demo_.menuViewX = ctx_.viewX;
    demo_.menuViewY = ctx_.viewY;
    StartTitleDemo();
}

bool Application::StartTitleDemo() {
    if (!solutions_.Loaded()) {
        solutions_.Load(install_, &log_);
    }
    std::vector<std::pair<int, int>> levels = TitleDemoLevels(*profiles_, solutions_);
    if (levels.empty()) {
        return false;
    }
    if (ctx_.appState == AppState::InGame) {
        // The last demo's level goes, as when a game returns to the menus.
        ReleasePlay();
    }
    const auto [pack, level] = levels[demo_.nextTitleLevel % levels.size()];
    demo_.nextTitleLevel = (demo_.nextTitleLevel + 1) % levels.size();
    if (!BeginDemo(DemoKind::Title, pack, level)) {
        return false;
    }
    ctx_.appState = AppState::InGame;
    return true;
}

void Application::ReleasePlay() {
    view_->Release(*renderer_);
    playInterface_->Release();
    session_->Release();
}

void Application::ReturnToTitle() {
    if (ctx_.appState == AppState::InGame) {
        ReleasePlay();
    }
    packs_.currentPack = demo_.menuPack;
    packs_.currentLevel = demo_.menuLevel;
    ctx_.viewX = demo_.menuViewX;
    ctx_.viewY = demo_.menuViewY;
    ctx_.FreezeGame = 0;
    ctx_.appState = AppState::Menu;
    startLevelPending_ = false;
    demo_.idleMs = 0.0;
    renderer_->ResetShake();
    renderer_->SetBrightness(100.0);
    renderer_->Clear(kOpaqueBlack);
    if (music_) {
        music_->Stop();
    }
    MusicStep(true);
    log_.Write("Back to the main menu\n");
}

}  // namespace gemrake
