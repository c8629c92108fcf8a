#pragma once
// Level attempts as replays: every attempt is recorded in memory from its start, so the
// player can save it as a replay file; and a replay file is checked against the install
// and played back (--replay). docs/replay-format.md describes the file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "input/action_binding.h"
#include "input/input_recorder.h"
#include "input/replay_file.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "world/level_pack.h"

namespace gemrake {

// The version of the program, which replays name: another version may play by other
// rules, so its replays are refused.
std::string ProgramVersion();

// The pack file whose levels have the content `hash`: `preferred` when it does, else the
// first of the standard packs that does; nothing when none has.
std::optional<std::string> FindPackByContent(const InstallFolder& install, uint64_t hash,
                                             const std::string& preferred);

// The controls as a replay keeps them, and back.
std::vector<int> ControlsOf(const ActionBinding& binding);
ActionBinding BindingOf(const std::vector<int>& controls);

// What an attempt begins with, taken when the level has been set up.
struct AttemptStart {
    const LevelPack* pack = nullptr;
    int level = 0;  // 0-based within the pack
    uint32_t loadSeed = 0;
    uint32_t playSeed = 0;
    int lives = 0;
    int score = 0;
    bool debugCheats = false;
    ActionBinding controls;
};

// Records the running level attempt: its input, through a recorder between the devices
// and the game, and the length of each of its frames.
class AttemptRecorder {
  public:
    // Puts the recorder between the devices and `source`.
    std::unique_ptr<InputSource> Wrap(std::unique_ptr<InputSource> source);
    // A key message of the window, in frame `frame`.
    void KeyEvent(long frame, const WindowEvent& event);
    // The start of frame `frame`, which lasts `ms`: one more frame of the running attempt.
    void Frame(long frame, uint32_t ms);
    // A level has been set up: a new attempt begins, whose first frame is `origin` (the
    // frame running, when the level was set up before its first update; the next one
    // when it was set up at the end of the frame).
    void Begin(long origin, const AttemptStart& start);
    // A replay of the attempt's first `kept` frames has been played, up to frame `frame`:
    // the attempt goes on from there as if its later frames had not been.
    void Rewind(long kept, long frame);
    // The level is left: the attempt is over (it stays available).
    void End() { running_ = false; }
    bool HasAttempt() const { return has_; }
    // The devices behind the recorder (reading them records nothing), if it wraps them.
    InputSource* Device() { return recorder_ ? &recorder_->Source() : nullptr; }
    // The attempt so far, as a replay.
    Replay Attempt() const;

  private:
    InputRecorder* recorder_ = nullptr;
    Replay replay_;
    long origin_ = 0;
    long lastFrame_ = -1;
    uint32_t lastMs_ = 0;
    bool running_ = false;
    bool has_ = false;
};

// Plays a replay at the pace it was recorded, four times as fast while fast forward is
// held, or as fast as it can (`fast`).
class ReplayPacer {
  public:
    ReplayPacer(std::unique_ptr<MillisecondClock> wall, bool fast)
        : wall_(std::move(wall)), fast_(fast) {}
    // Waits until a frame of `ms` is due.
    void Wait(uint32_t ms);
    bool fastForward = false;

  private:
    std::unique_ptr<MillisecondClock> wall_;
    bool fast_;
    bool started_ = false;
    uint32_t start_ = 0;
    double due_ = 0.0;  // ms after start_
};

// The file name a saved attempt gets in the user folder's "replays" folder: the pack's
// file name, the level and the time, "1_forest-level03-20261214-051233.replay".
std::string ReplayFileName(const Replay& replay, const std::string& timeStamp);

// A replay read from a file and checked against the install: the pack with its content
// found, the level in it, recorded by this version of the program.
struct LoadedReplay {
    Replay replay;
    InputScript script;
    std::string packPath;  // the installed pack that has the replay's content
    // The replay's play seed is the random source's state when play began. A demo's
    // recording has none: it takes the state the level's set-up leaves.
    bool playSeedKnown = true;
};

struct ReplayLoad {
    std::optional<LoadedReplay> loaded;
    std::string error;  // why it cannot be played: "it was recorded by version ..."
};

ReplayLoad LoadReplay(const std::filesystem::path& file, const InstallFolder& install);

}  // namespace gemrake
