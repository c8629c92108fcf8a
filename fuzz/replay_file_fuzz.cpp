// Replay files come from anywhere: a shared file, a damaged disk. Any bytes must be read
// or refused with a reason; a file that is read must write back to a file that reads to
// the same attempt, and its input must stay within the attempt's frames.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "input/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    gemrake::ReplayParse read = gemrake::ReadReplay(text);
    if (!read.replay) {
        if (read.error.empty()) {
            std::abort();
        }
        return 0;
    }
    if (!read.error.empty()) {
        std::abort();
    }
    const gemrake::Replay& replay = *read.replay;
    const long frames = replay.FrameCount();
    if (frames < 1 || frames > gemrake::kReplayMaxFrames ||
        replay.controls.size() != size_t(gemrake::kReplayControlValues)) {
        std::abort();
    }
    if (!read.script.steps.empty() && read.script.steps.back().frame >= frames) {
        std::abort();
    }
    gemrake::ReplayParse again = gemrake::ReadReplay(gemrake::WriteReplay(replay));
    if (!again.replay || again.replay->frames != replay.frames ||
        again.replay->input != replay.input || again.replay->packHash != replay.packHash ||
        again.replay->playSeed != replay.playSeed ||
        again.script.steps.size() != read.script.steps.size()) {
        std::abort();
    }
    return 0;
}
