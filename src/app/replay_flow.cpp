// Level attempts and replays in the program: every attempt recorded from its level's
// set-up, the frame's length taken from the clock or from the replay being played, the
// start of a replayed attempt made as it was recorded, and the keys that steer a replay.

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/application.h"
#include "platform/keycodes.h"

namespace gemrake {

void Application::PrepareReplay() {
    if (!options_.replay) {
        return;
    }
    ReplayLoad load = LoadReplay(*options_.replay, install_);
    if (!load.loaded) {
        replayError_ = "Cannot play the replay " + options_.replay->string() + ": " + load.error;
        return;
    }
    replay_ = std::move(load.loaded);
    const Replay& r = replay_->replay;
    // The attempt's level, run directly, set up from the recorded seed, for as many
    // frames as the attempt lasted; its input comes from the file.
    options_.play = replay_->packPath;
    options_.level = r.level;
    options_.seed = r.loadSeed;
    options_.frames = r.FrameCount();
    givenScript_ = std::make_unique<ScriptedInput>(replay_->script);
    replayPacer_ = std::make_unique<ReplayPacer>(MakeSystemClock(), options_.fast);
}

void Application::SampleFrameClock() {
    if (replay_) {
        // The player's own keys, buttons and triggers, which the replayed game never reads.
        WatchRealInput();
    }
    if (replayInput_ && framesRun_ - replayOrigin_ >= replay_->replay.FrameCount()) {
        EndInGameReplay();
    }
    if (replay_) {
        const long frame = framesRun_ - replayOrigin_;
        if (replayInput_) {
            // The replay's key messages of this frame, as the window's would come.
            for (const WindowEvent& event : replayInput_->AdvanceTo(frame)) {
                HandleEvent(event);
            }
        }
        const uint32_t ms = replay_->replay.FrameMs(frame);
        frameClock_.Advance(ms, ctx_);
        replayPacer_->Wait(ms);
        return;
    }
    frameClock_.Sample(*clock_, ctx_);
    attempts_.Frame(framesRun_, uint32_t(frameClock_.elapsedMs));
}

void Application::AttemptBegins(long origin, uint32_t loadSeed) {
    GameSession& session = *session_;
    OfferShowMe();
    if (replay_) {
        // The replayed attempt starts as the recorded one did; a level started again
        // within it (a typed word) plays on from there.
        if (!replayStarted_) {
            replayStarted_ = true;
            const Replay& r = replay_->replay;
            if (replay_->playSeedKnown) {
                ctx_.random.Seed(r.playSeed);
            }
            session.lives = r.lives;
            session.score = r.score;
            binding_ = BindingOf(r.controls);
            debugCheats_ = r.debugCheats ? 1 : 0;
            session.SetDebugCheats(r.debugCheats);
        }
        // The end panels' buttons take the keys as they did in the attempt; what they ask
        // for is not served while a replay plays. A demo's recording never had them.
        playInterface_->replayAvailable = demo_.kind == DemoKind::None;
        return;
    }
    if (packs_.currentPack >= packs_.PackCount()) {
        return;
    }
    AttemptStart start;
    start.pack = &packs_.Packs()[size_t(packs_.currentPack)];
    start.level = packs_.currentLevel;
    start.loadSeed = loadSeed;
    start.playSeed = ctx_.random.State();
    start.lives = session.lives;
    start.score = session.score;
    start.debugCheats = debugCheats_ != 0;
    start.controls = binding_;
    attempts_.Begin(origin, start);
    playInterface_->replayAvailable = attempts_.HasAttempt();
}

bool Application::ReplayTakesWindowKey(const WindowEvent& event) {
    if (!replay_) {
        return false;
    }
    // The keys of the real keyboard do not reach the replayed game: any key held fast
    // forwards, Escape ends the replay. Any key ends a demo.
    switch (event.type) {
        case WindowEvent::Type::KeyDown:
            if (demo_.kind != DemoKind::None) {
                AskToEndDemo();
                return true;
            }
            if (event.virtualKey == vk::kEscape && !replayInput_) {
                quit_ = true;
            } else if (event.virtualKey == vk::kEscape && !replaySkipping_) {
                // The rest of a replay inside the game runs undrawn, as fast as it can.
                replaySkipping_ = true;
                replayPacer_ = std::make_unique<ReplayPacer>(MakeSystemClock(), true);
                renderer_->SetDrawing(false);
            }
            replayKeyHeld_ = true;
            return true;
        case WindowEvent::Type::KeyUp:
            replayKeyHeld_ = false;
            return true;
        case WindowEvent::Type::Character:
            return true;
        default:
            return false;
    }
}

void Application::HandleScriptEvent(const WindowEvent& event) {
    // With --replay the script is the replay's own input, which the game must get.
    if (!replayInput_ || !ReplayTakesWindowKey(event)) {
        HandleEvent(event);
    }
}

void Application::ServeReplayRequests() {
    GameInterface& panel = *playInterface_;
    if (replay_) {
        panel.saveReplayRequested = panel.replayRequested = panel.showMeRequested = false;
        return;
    }
    if (panel.saveReplayRequested) {
        panel.saveReplayRequested = false;
        const Replay attempt = attempts_.Attempt();
        std::time_t now = std::time(nullptr);
        char stamp[32] = "0";
        if (std::tm local{}; localtime_r(&now, &local)) {
            std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        }
        const std::filesystem::path folder = user_.UserFile("replays");
        const std::filesystem::path file = folder / ReplayFileName(attempt, stamp);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string why;
        if (WriteFileAtomically(file, WriteReplay(attempt), &why)) {
            panel.replaySaved = true;
            log_.Write("Replay saved: %s\n", file.c_str());
        } else {
            log_.Write("The replay cannot be saved to %s: %s\n", file.c_str(), why.c_str());
        }
    }
    if (panel.replayRequested) {
        panel.replayRequested = false;
        StartAttemptReplay();
    }
    if (panel.showMeRequested) {
        panel.showMeRequested = false;
        StartShowMe();
    }
}

void Application::StartAttemptReplay() {
    if (replay_ || !attempts_.HasAttempt() || packs_.currentPack >= packs_.PackCount()) {
        return;
    }
    // Up to the frame before this one: this frame's release of the button asked for it.
    LoadedReplay loaded;
    loaded.replay = attempts_.Attempt();
    const long length = loaded.replay.FrameCount() - 1;
    InputScriptParse parsed = ParseInputScript(loaded.replay.input);
    if (length < 1 || !parsed.error.empty()) {
        return;
    }
    loaded.replay.KeepFrames(length);
    while (!parsed.script.steps.empty() && parsed.script.steps.back().frame >= length) {
        parsed.script.steps.pop_back();
    }
    loaded.script = std::move(parsed.script);
    loaded.packPath = packs_.Packs()[size_t(packs_.currentPack)].filePath;
    BeginInGameReplay(std::move(loaded));
    log_.Write("Replay of the attempt at level %d started (%ld frames)\n", replay_->replay.level,
               length);
}

void Application::BeginInGameReplay(LoadedReplay loaded) {
    replayInput_ = std::make_unique<ScriptedInput>(loaded.script);
    replayInput_->Start(nullptr);
    replayInput_->SetAcquired(true);
    input_.UseSource(replayInput_.get());
    replay_ = std::move(loaded);
    replayOrigin_ = framesRun_ + 1;
    replayStarted_ = replaySkipping_ = replayKeyHeld_ = false;
    replayPacer_ = std::make_unique<ReplayPacer>(MakeSystemClock(), options_.fast);
    playerDebugCheats_ = debugCheats_;
    playerBinding_ = binding_;
    // Nothing the replay does is kept, and it shows no comic.
    profiles_->readOnly = true;
    comicBeforeShown_ = true;
    session_->SetFixedSeed(replay_->replay.loadSeed);
    continueSaved_ = false;
    startLevelPending_ = true;
}

void Application::EndInGameReplay() {
    if (demo_.kind != DemoKind::None) {
        FinishDemo();
    } else {
        EndAttemptReplay();
    }
}

void Application::EndAttemptReplay() {
    // The game stands where the attempt stood after the replayed frames, and goes on
    // from there: so does the attempt.
    attempts_.Rewind(replay_->replay.FrameCount(), framesRun_);
    RestorePlayerAfterReplay();
    playInterface_->replayAvailable = true;
    log_.Write("Replay ended: the game goes on\n");
}

void Application::RestorePlayerAfterReplay() {
    input_.UseSource(inputSource_.get());
    replayInput_.reset();
    replay_.reset();
    replayPacer_.reset();
    session_->SetFixedSeed(options_.seed);
    profiles_->readOnly = false;
    debugCheats_ = playerDebugCheats_;
    session_->SetDebugCheats(debugCheats_ != 0);
    binding_ = playerBinding_;
    // The time the replay took is no frame of the game's.
    frameClock_.previous = 0;
    if (replaySkipping_ && !options_.fast) {
        renderer_->SetDrawing(true);
    }
}

namespace {
// The banner sits below the hints that show at the top of the screen.
constexpr int kBannerY = 150;
}  // namespace

void Application::DrawReplayBanner() {
    // A run with --fast checks a replay: its picture stays the attempt's own.
    if (!replay_ || options_.fast) {
        return;
    }
    if (!bannerLooks_) {
        bannerLooks_ = buttonLooks_->Acquire();
    }
    if (bannerLooks_ && demo_.kind != DemoKind::None) {
        bannerLooks_->hover.DrawText(*renderer_, u"DEMO", 400, kBannerY, 1.0, false, true,
                                     Argb(0xFFFFFFFFu));
        bannerLooks_->normal.DrawText(
            *renderer_,
            demo_.kind == DemoKind::ShowMe ? u"ANY KEY: PLAY IT YOURSELF" : u"PRESS ANY KEY",
            400, kBannerY + 36, 0.6, true, true, Argb(0xC0FFFFFFu));
    } else if (bannerLooks_) {
        bannerLooks_->hover.DrawText(*renderer_, u"REPLAY", 400, kBannerY, 1.0, false, true,
                                     Argb(0xFFFFFFFFu));
        bannerLooks_->normal.DrawText(
            *renderer_,
            replayInput_ ? u"HOLD A KEY OR TRIGGER: FAST   ESCAPE: SKIP"
                           : u"HOLD A KEY: FAST   ESCAPE: END",
            400, kBannerY + 36, 0.6, true, true, Argb(0xC0FFFFFFu));
    }
}

void Application::SaveLastAttempt() {
    if (!options_.saveReplay) {
        return;
    }
    if (!attempts_.HasAttempt()) {
        std::fprintf(stderr, "No level attempt to write to %s\n", options_.saveReplay->c_str());
        return;
    }
    std::string why;
    if (!WriteFileAtomically(*options_.saveReplay, WriteReplay(attempts_.Attempt()), &why)) {
        std::fprintf(stderr, "Cannot write the replay %s: %s\n", options_.saveReplay->c_str(),
                     why.c_str());
    }
}

}  // namespace gemrake
