#pragma once
// Demos: a level played by its recorded solution, as the game shows it on the player's
// request ("Show me" on the pause panel) and on the title screen after a while without
// input. A demo is a replay of the solution (app/attempt_replays.h), found through the
// solutions index of the install (world/level_solutions.h) by the content of the level's
// pack: a level whose pack changed since the solution was recorded has none.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/attempt_replays.h"
#include "frontend/profile_store.h"
#include "platform/input_state.h"
#include "platform/log_file.h"
#include "world/game_session.h"
#include "world/level_solutions.h"

namespace gemrake {

// After the solution has won its level, the demo goes on this many frames, so the level
// complete panel shows.
inline constexpr long kDemoTailFrames = 125;
// The title screen's demo starts after this long without input on the main menu.
inline constexpr double kTitleDemoIdleMs = 30'000.0;

// The solutions the install ships, looked up by the content of a loaded pack.
class LevelSolutions {
  public:
    // Reads the index; a missing one means no solutions (logged when it cannot be read).
    void Load(const InstallFolder& install, LogFile* log);
    // The solution of level `level` (0-based) of the pack, if it has one.
    const SolutionEntry* Find(const LevelPack& pack, int level);
    bool Loaded() const { return loaded_; }

  private:
    std::vector<SolutionEntry> entries_;
    bool loaded_ = false;
    // The content keys of the packs looked at, by the pack's address (the loaded packs
    // stay where they are while the program runs).
    std::vector<std::pair<const LevelPack*, uint64_t>> keys_;
};

// A solution as a replay: the level set up from the solution's seed, lives 5 and score 0,
// the install's default controls, the first frame of 0 ms and every later one of the
// solution's step, for `frames` frames and a tail. The play seed is not known (the game
// takes the state its set-up leaves). Nothing, with the reason, when the script cannot
// be read.
std::optional<LoadedReplay> DemoOfSolution(const SolutionEntry& entry, const LevelPack& pack,
                                           const InstallFolder& install, std::string* why);

// The levels whose solutions the title screen shows the player: every level the player
// has unlocked (each pack open to them, up to the next level to play) that has a
// solution, as (pack, level) pairs, 0-based, in play order.
std::vector<std::pair<int, int>> TitleDemoLevels(const ProfileStore& profiles,
                                                 LevelSolutions& solutions);

// The real input as a demo or replay watches it while the game reads the recording.
struct WatchedInput {
    KeyboardState keys;
    MouseState mouse;
    ControllerState pad;

    // Any key, mouse button or controller button held.
    bool AnyHeld() const;
    // A key, mouse button or controller button held now that was not in `before`.
    bool PressedSince(const WatchedInput& before) const;
    // A controller trigger held (past half its travel): fast forward.
    bool TriggerHeld() const;
};

enum class DemoKind { None, ShowMe, Title };

struct DemoState {
    DemoKind kind = DemoKind::None;
    // Input asked to end the demo; it ends once every key and button is let go, so the
    // press reaches neither the game nor the menus.
    bool ending = false;
    WatchedInput before;
    // Show me: the player's level as it was when they asked, played on afterwards.
    InProgressRecord resume;
    int resumeLives = 0;
    int resumeScore = 0;
    bool resumeFresh = false;  // no gem had been taken: the level starts as new
    bool resumePending = false;  // the next level start is the player's again
    // The title screen: the menus' pack and level, and the next level to show.
    int menuPack = 0;
    int menuLevel = 0;
    double menuViewX = 0.0;
    double menuViewY = 0.0;
    Point menuCursor;  // the pointer in the last menu frame (a move is input)
    size_t nextTitleLevel = 0;
    double idleMs = 0.0;
    // The music drew from a generator of the demo's own (see MusicStep).
    bool ownMusicRandom = false;
};

}  // namespace gemrake
