// Recording a game (--record) and the log lines that replays are checked against: a
// level's completion and where the play stands when the program ends.

#include <chrono>
#include <cstdio>
#include <string>

#include "app/application.h"

namespace gemrake {
namespace {

// The step of a recording made without --fixed-step: about one tick of game time a frame.
constexpr uint32_t kRecordingStepMs = 12;

// The level being played as the log names it: "Level 3 of pack packs\standard\1.gkp".
std::string LevelName(const LevelPackList& packs) {
    const std::string pack = packs.currentPack < packs.PackCount()
                                 ? packs.Packs()[size_t(packs.currentPack)].filePath
                                 : std::string("-");
    return "Level " + std::to_string(packs.currentLevel + 1) + " of pack " + pack;
}

}  // namespace

// A recording replays only with the seed and the step of its run, so a recording run
// without them gets a seed from the time and the default step here, and names both.
CommandLine WithRecordingDefaults(CommandLine o) {
    if (o.record) {
        if (!o.seed) {
            o.seed = uint32_t(std::chrono::system_clock::now().time_since_epoch().count());
        }
        if (!o.fixedStepMs) {
            o.fixedStepMs = kRecordingStepMs;
        }
    }
    return o;
}

// A person recording plays at the normal speed with the fixed step; replays, scripted
// runs and --fast runs never wait.
std::unique_ptr<MillisecondClock> MakeGameClock(const CommandLine& o) {
    if (!o.fixedStepMs) {
        return MakeSystemClock();
    }
    if (o.record && !o.input && !o.fast) {
        return std::make_unique<PacedStepClock>(*o.fixedStepMs, MakeSystemClock());
    }
    return std::make_unique<FixedStepClock>(*o.fixedStepMs);
}

int Application::StartRecording() {
    // The seed and the step are always set for a recording run (see the constructor).
    std::string options = "--seed " + std::to_string(*options_.seed) + " --fixed-step " +
                          std::to_string(*options_.fixedStepMs);
    if (options_.play) {
        options += " --play " + *options_.play;
    }
    if (options_.level) {
        options += " --level " + std::to_string(*options_.level);
    }
    recorder_->Note("Gemrake 3 input recording: play it with --input FILE and these options");
    recorder_->Note("options: " + options);
    // Written at once, so a file that cannot be written stops the start, not the end.
    if (!WriteFileAtomically(*options_.record, recorder_->Text())) {
        return StartUpFailed("Cannot write the recording " + options_.record->string());
    }
    return 0;
}

void Application::SaveRecording() {
    if (recorder_ && !WriteFileAtomically(*options_.record, recorder_->Text())) {
        std::fprintf(stderr, "Cannot write the recording %s\n", options_.record->c_str());
    }
}

void Application::NoteLevelCompleted() {
    const GameSession& session = *session_;
    std::string line = LevelName(packs_) + " completed (lives " + std::to_string(session.lives) +
                       ", score " + std::to_string(session.score) + ")";
    log_.Write("%s\n", line.c_str());
    if (recorder_) {
        // With the frame, so a replay knows how long to run.
        recorder_->Note("frame " + std::to_string(framesRun_) + ": " + line);
        // A finished level is kept even if the program does not end normally.
        SaveRecording();
    }
}

void Application::WritePlayStateLine() {
    if (!session_ || ctx_.appState != AppState::InGame) {
        return;
    }
    const GameSession& s = *session_;
    log_.Write("Play ends in %s: hero at (%.3f, %.3f), lives %d, score %d, gems left %d\n",
               LevelName(packs_).c_str(), s.hero.posx, s.hero.posy_ground, s.lives, s.score,
               s.gemsRemaining);
}

}  // namespace gemrake
