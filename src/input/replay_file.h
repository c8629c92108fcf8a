#pragma once
// Replay files: one level attempt, recorded so that it plays again to the tick. The file
// is text: a header that names what the attempt needs (the level pack's content, the
// level, the random seeds, the lives and score it began with, the controls and the length
// of every frame), the attempt's input as an input script, and a check sum over all of
// it. docs/replay-format.md describes the format.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/scripted_input.h"
#include "platform/content_hash.h"

namespace gemrake {

// The format version this program writes and reads.
inline constexpr int kReplayFormat = 1;
// The number of integers on the "controls" line: the 21 binding slots and the four
// controller axis thresholds.
inline constexpr int kReplayControlValues = 25;
// An attempt longer than this many frames (about 3 days of play) is refused.
inline constexpr long kReplayMaxFrames = 20'000'000;
// No frame is recorded as lasting longer than this many milliseconds.
inline constexpr uint32_t kReplayMaxFrameMs = 60'000;

// Frames of equal length, run-length coded.
struct FrameRun {
    uint32_t ms = 0;
    long count = 0;
    friend bool operator==(const FrameRun&, const FrameRun&) = default;
};

struct Replay {
    std::string program;    // the version of the program that recorded it
    uint64_t packHash = 0;  // ContentHash of the pack's level records
    std::string packName;   // the pack's file as the game names it, for messages
    int level = 1;          // 1-based within the pack
    uint32_t loadSeed = 0;  // the seed the level's set-up drew from
    uint32_t playSeed = 0;  // the random source's state when play began
    int lives = 5;
    int score = 0;
    bool debugCheats = false;   // which typed words act (the "DebugCheats" setting)
    std::vector<int> controls;  // kReplayControlValues values
    std::vector<FrameRun> frames;
    std::string input;  // the input script, frames counted from the attempt's start

    // The number of frames the attempt lasted.
    long FrameCount() const;
    // The length of frame `frame` in milliseconds (0 beyond the end).
    uint32_t FrameMs(long frame) const;
    // Adds one frame of `ms` milliseconds.
    void AddFrame(uint32_t ms);
    // Keeps the first `count` frames.
    void KeepFrames(long count);
};

// The file's text.
std::string WriteReplay(const Replay& replay);

struct ReplayParse {
    std::optional<Replay> replay;
    InputScript script;  // the parsed input
    // Empty when the file was understood; otherwise the reason, in words fit for a
    // message: "it is truncated (its end line is missing)".
    std::string error;
};

// Reads a replay file. A file that is not a replay, of an unknown format version, cut
// short, altered (the check sum differs) or with a field that cannot be understood is
// refused with the reason.
ReplayParse ReadReplay(std::string_view text);

}  // namespace gemrake
