// Level attempts and replays in the program: every attempt recorded from its level's
// set-up, the frame's length taken from the clock or from the replay being played, the
// start of a replayed attempt made as it was recorded, and the keys that steer a replay.

#include <cstdio>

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
        const uint32_t ms = replay_->replay.FrameMs(framesRun_);
        frameClock_.Advance(ms, ctx_);
        replayPacer_->Wait(ms);
        return;
    }
    frameClock_.Sample(*clock_, ctx_);
    attempts_.Frame(framesRun_, uint32_t(frameClock_.elapsedMs));
}

void Application::AttemptBegins(long origin, uint32_t loadSeed) {
    GameSession& session = *session_;
    if (replay_) {
        // The replayed attempt starts as the recorded one did; a level started again
        // within it (a typed word) plays on from there.
        if (!replayStarted_) {
            replayStarted_ = true;
            const Replay& r = replay_->replay;
            ctx_.random.Seed(r.playSeed);
            session.lives = r.lives;
            session.score = r.score;
            binding_ = BindingOf(r.controls);
            debugCheats_ = r.debugCheats ? 1 : 0;
            session.SetDebugCheats(r.debugCheats);
        }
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
}

bool Application::ReplayTakesWindowKey(const WindowEvent& event) {
    if (!replay_) {
        return false;
    }
    // The keys of the real keyboard do not reach the replayed game: any key held fast
    // forwards, Escape ends the replay.
    switch (event.type) {
        case WindowEvent::Type::KeyDown:
            if (event.virtualKey == vk::kEscape) {
                quit_ = true;
            }
            replayPacer_->fastForward = true;
            return true;
        case WindowEvent::Type::KeyUp:
            replayPacer_->fastForward = false;
            return true;
        case WindowEvent::Type::Character:
            return true;
        default:
            return false;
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
