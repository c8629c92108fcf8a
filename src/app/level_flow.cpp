// The level flow of a frame in play: starting a pending level, the frame's update and
// drawing, finishing a level (next level, next pack, or the end of the game), leaving to
// the menus and restarting after a death.

#include <chrono>
#include <utility>

#include "app/application.h"

namespace gemrake {

uint32_t Application::TimeSeed() const {
    return uint32_t(std::chrono::system_clock::now().time_since_epoch().count());
}

void Application::WriteLevelStartLine() {
    completionNoted_ = false;
    const LevelPack* pack = packs_.currentPack < packs_.PackCount()
                                ? &packs_.Packs()[size_t(packs_.currentPack)]
                                : nullptr;
    log_.Write("Level %d of pack %s started (level number %d)\n", packs_.currentLevel + 1,
               pack ? pack->filePath.c_str() : "-", packs_.GlobalLevelNumber());
}

void Application::EnterGame(bool continueSaved) {
    ctx_.appState = AppState::InGame;
    startLevelPending_ = true;
    continueSaved_ = continueSaved;
}

void Application::SaveGameInProgress() {
    // A test play from the editor is no game of the player's.
    if (TestPlaying()) {
        return;
    }
    InProgressRecord record;
    session_->SaveInProgress(record);
    profiles_->StoreSavedGame(record);
}

void Application::StartPendingLevel() {
    GameSession& session = *session_;
    // Continuing a saved game starts at its position. A saved game whose level no longer
    // exists (a pack file removed) starts the current level afresh instead.
    bool continuing = continueSaved_ && !runDirect_;
    // After Show me the player's level starts again as they left it (demo_flow.cpp).
    const bool resuming = std::exchange(demo_.resumePending, false);
    const bool restoring = resuming && !demo_.resumeFresh;
    if (continuing && profiles_->RestoreSavedPosition() < 0) {
        continuing = continueSaved_ = false;
    }
    if (!runDirect_ && !comicBeforeShown_ && StartComic(packs_.GlobalLevelNumber(), true)) {
        comicBeforeShown_ = true;
        ctx_.appState = AppState::Comics;
        return;
    }
    comicBeforeShown_ = false;
    if (music_) {
        music_->Stop();
    }
    // What the level start releases and loads again (the same world's pictures, the
    // interface) is taken back from the device instead of being read and sent anew.
    renderer_->SetParking(true);
    currentWorld_ = packs_.CurrentRecord().WorldIndex();
    ctx_.LoadingStage = 1;
    DrawLoadingScreen(false);
    if (!packChanged_) {
        // Entering a game: the bindings are read afresh. A new game takes the level's
        // gems (whatever the last game left the mark at); a continued one takes the
        // level's other pickups, such as the hint points, and the saved gems.
        binding_ = ActionBinding::ReadForPlay(user_.UserFile("Controls.ini"));
        session.reloadPickups = !continuing && !restoring;
        if (continuing || restoring) {
            TransposePickups(packs_.CurrentRecord(), session.grid.pickups);
            for (uint16_t& code : session.grid.pickups) {
                code = IsGem(code) ? uint16_t(0) : code;
            }
        }
    }
    // One seed for the whole set-up, so a replay of the attempt sets the level up alike.
    const uint32_t seed = TimeSeed();
    const uint32_t loadSeed = session.SeedFor(seed);
    session.StartLevel(true, seed);
    if (packChanged_) {
        session.ReloadWorldGraphics();
        session.LevelSetUp();
        packChanged_ = false;
    } else {
        if (session.Load(seed) < 0) {
            log_.Write("Game loading   FAILED: %s\n", session.loadFailure.c_str());
        }
        session.lives = 5;
    }
    if (continuing) {
        session.RestoreInProgress(profiles_->ReadSavedGame());
    } else if (resuming) {
        ResumeAfterDemo();
    } else if (!runDirect_) {
        SaveGameInProgress();
    }
    playInterface_->Load();
    playInterface_->LevelReset(session);
    renderer_->SetParking(false);
    renderer_->DropParked();
    ctx_.LoadingStage = 8;
    DrawLoadingScreen(false);
    startLevelPending_ = false;
    MusicStep(true);
    continueSaved_ = false;
    WriteLevelStartLine();
    // A continued game's saved gems are not part of a replay: its attempt is not kept.
    playInterface_->replayAvailable = false;
    OfferShowMe();
    if (!continuing && !restoring) {
        AttemptBegins(framesRun_, loadSeed);
    }
}

void Application::DrawPlay() {
    SpriteRenderer& r = *renderer_;
    r.Clear(kOpaqueBlack);
    r.BeginScene();
    DrawPlayLayers(*view_, *session_, r);
    playInterface_->Draw(*session_);
    DrawReplayBanner();
    if (showFps_) {
        r.DrawFps(5, 5, Argb(0xFFFF0000u));
    }
    r.EndScene();
}

void Application::FinishLevel() {
    if (TestPlaying()) {
        EndTestPlay(true);
        return;
    }
    GameSession& session = *session_;
    int level = packs_.GlobalLevelNumber();
    // After the comic before the next level the progress already stands on that level,
    // which may be the pack's last: the level boundary being crossed is still this one.
    if (!packs_.IsLastLevel() || comicLevelStepped_) {
        if (!comicLevelStepped_ && !comicAfterShown_ && StartComic(level, false)) {
            comicAfterShown_ = true;
            ctx_.appState = AppState::Comics;
            return;
        }
        if (!comicBeforeShown_) {
            packs_.StepLevel(false, true);
            if (StartComic(packs_.GlobalLevelNumber(), true)) {
                comicBeforeShown_ = true;
                comicLevelStepped_ = true;
                ctx_.appState = AppState::Comics;
                return;
            }
        }
        comicAfterShown_ = comicBeforeShown_ = comicLevelStepped_ = false;
        profiles_->RecordProgress(false);
        const uint32_t loadSeed = ctx_.random.State();
        session.StartLevel(false);
        if (!runDirect_) {
            SaveGameInProgress();
        }
        session.levelCompleteDone = false;
        playInterface_->LevelReset(session);
        WriteLevelStartLine();
        // The next level's play begins with the next frame.
        AttemptBegins(framesRun_ + 1, loadSeed);
        return;
    }
    if (!comicAfterShown_ && StartComic(level, false)) {
        comicAfterShown_ = true;
        ctx_.appState = AppState::Comics;
        return;
    }
    if (!comicBeforeShown_ && StartComic(packs_.LevelsInFirstPacks(packs_.currentPack + 1), true)) {
        comicBeforeShown_ = true;
        ctx_.appState = AppState::Comics;
        return;
    }
    const bool nextPackComicShown = comicBeforeShown_;
    comicAfterShown_ = comicBeforeShown_ = false;
    session.levelCompleteDone = false;
    packs_.StepLevel(false, true);
    profiles_->RecordProgress(true);
    // A pack that holds no level (its file damaged) is passed over: its empty level
    // would leave the player with no way on.
    int next = packs_.currentPack + 1;
    for (; next < packs_.PackCount() && packs_.LevelCount(next) == 0; ++next) {
        log_.Write("Level pack %s holds no level to play: passed over\n",
                   packs_.Packs()[size_t(next)].filePath.c_str());
    }
    // The player's own packs stand each on its own: the campaign does not run into them,
    // nor one into the next.
    const bool ownPack = packs_.Packs()[size_t(packs_.currentPack)].user;
    if (next < packs_.PackCount() && !ownPack && !packs_.Packs()[size_t(next)].user) {
        while (packs_.currentPack < next) {
            packs_.StepPack(false, true);
        }
        // The next pack's first level starts with the same question: a comic already shown
        // for it is not shown twice.
        comicBeforeShown_ = nextPackComicShown;
        currentWorld_ = packs_.CurrentRecord().WorldIndex();
        profiles_->RecordProgress(false);
        view_->Release(*renderer_);
        session.ReleaseWorldGraphics();
        // The interface's pictures do not depend on the world: the next level start takes
        // them back.
        renderer_->SetParking(true);
        playInterface_->Release();
        renderer_->SetParking(false);
        packChanged_ = true;
        startLevelPending_ = true;
        return;
    }
    // Every pack is done.
    session.leaveToMenu = true;
    gameEnded_ = true;
    session.gameOver = true;
    packs_.currentPack = 0;
    packs_.currentLevel = 0;
    profiles_->RecordProgress(false);
    if (!runDirect_) {
        SaveGameInProgress();
    }
    menusNeedReload_ = true;
}

void Application::LeaveToMenu() {
    if (TestPlaying()) {
        EndTestPlay(false);
        return;
    }
    GameSession& session = *session_;
    session.leaveToMenu = false;
    attempts_.End();
    if (!runDirect_) {
        SaveGameInProgress();
    }
    if (frontEnd_) {
        // A game that can be continued returns to the main menu, an ended one to the
        // high scores.
        frontEnd_->GameSaved(!session.gameOver);
    }
    if (session.menusNeedReload) {
        session.menusNeedReload = false;
        menusNeedReload_ = true;
    }
    view_->Release(*renderer_);
    playInterface_->Release();
    session.Release();
    ctx_.appState = AppState::Menu;
    log_.Write(session.gameOver ? "Game over\n" : "Back to the menus\n");
    renderer_->Clear(kOpaqueBlack);
}

void Application::InGameFrame() {
    if (startLevelPending_) {
        StartPendingLevel();
        if (ctx_.appState != AppState::InGame) {
            return;
        }
    }
    GameSession& session = *session_;
    playInterface_->Update(session);
    // In a test play from the editor, Escape (the pause panel) goes back to the editor.
    if (playInterface_->pauseOpen && TestPlaying()) {
        session.leaveToMenu = true;
    }
    ServeReplayRequests();
    view_->Update(session.hero.posx, session.hero.posy);
    session.Update();
    if (session.levelComplete && !completionNoted_) {
        completionNoted_ = true;
        NoteLevelCompleted();
    }
    DrawPlay();
    if (session.levelCompleteDone) {
        FinishLevel();
    }
    if (session.leaveToMenu) {
        LeaveToMenu();
    }
    if (session.restartState == 2) {
        session.restartState = 0;
        session.StartLevel(false);
        playInterface_->LevelReset(session);
    }
}

bool Application::TypedWordsInGame(const WindowEvent& event) {
    int key = event.virtualKey;
    if (key < 0x20 || key > 0x7E) {
        return false;
    }
    typed_.PushTypedChar(char(key));
    if (!session_) {
        return false;
    }
    GameSession& session = *session_;
    auto reload = [&] {
        const uint32_t loadSeed = ctx_.random.State();
        session.StartLevel(false);
        playInterface_->LevelReset(session);
        WriteLevelStartLine();
        AttemptBegins(framesRun_, loadSeed);
    };
    if (debugCheats_ != 0) {
        if (typed_.MatchTyped("R")) {
            reload();
            return true;
        }
        if (typed_.MatchTyped("N")) {
            if (!packs_.IsLastLevel()) {
                session.reloadPickups = true;
                packs_.StepLevel(false, true);
                profiles_->RecordProgress(false);
                reload();
            }
            return true;
        }
        if (typed_.MatchTyped("B")) {
            if (packs_.GlobalLevelNumber() > 0) {
                session.reloadPickups = true;
                packs_.StepLevel(true, true);
                reload();
            }
            return true;
        }
        return false;
    }
    if (typed_.MatchTyped("JUMPAHEADS")) {
        if (!packs_.IsLastLevel()) {
            session.reloadPickups = true;
            packs_.StepLevel(false, true);
            profiles_->RecordProgress(false);
            reload();
        }
        return true;
    }
    return false;
}

}  // namespace gemrake
