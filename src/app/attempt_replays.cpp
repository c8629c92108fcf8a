/*
 * Records level attempts for replays and loads replay files for playback. AttemptRecorder puts an
 * InputRecorder around the input source in Wrap, takes each frame's length through Frame, and
 * starts a fresh Replay in Begin when a level has been set up; Rewind trims it, and Attempt joins
 * the frames with the recorder's input text. ReplayPacer holds playback to wall-clock pace.
 * LoadReplay checks the file's program version, finds the installed pack whose level content
 * hashes the same, and checks that the level number fits that pack.
 */
#include "app/attempt_replays.h"

#include <algorithm>
#include <cstdio>

#include "platform/user_data_folder.h"

namespace gemrake {

std::string ProgramVersion() {
    return GEMRAKE_VERSION;
}

// Tries the packs in the order DiscoverPacks gives them, reading and hashing each; the first whose
// levels hash to `hash` wins, so the match goes by content, not by file name. An unreadable pack
// is skipped.
std::optional<std::string> FindPackByContent(const InstallFolder& install, uint64_t hash,
                                             const std::string& preferred) {
    std::vector<std::string> candidates = DiscoverPacks(install, preferred);
    for (const std::string& path : candidates) {
        std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(install.Resolve(path));
        if (bytes && PackContentHash(ParseLevelPack(*bytes).levels) == hash) {
            return path;
        }
    }
    return std::nullopt;
}

// The replay's control list: the slot values in order, then the joystick's +X, -X, +Y and -Y;
// BindingOf reads them back in the same order.
std::vector<int> ControlsOf(const ActionBinding& binding) {
    std::vector<int> values(binding.slots.begin(), binding.slots.end());
    values.insert(values.end(),
                  {binding.joyPlusX, binding.joyMinusX, binding.joyPlusY, binding.joyMinusY});
    return values;
}

ActionBinding BindingOf(const std::vector<int>& controls) {
    ActionBinding binding;
    // A list of any other length gives the default binding, never a partly filled one.
    if (controls.size() != size_t(kReplayControlValues)) {
        return ActionBinding::Defaults();
    }
    for (int i = 0; i < kActionSlotCount; ++i) {
        binding.slots[size_t(i)] = int16_t(controls[size_t(i)]);
    }
    binding.joyPlusX = controls[kActionSlotCount];
    binding.joyMinusX = controls[kActionSlotCount + 1];
    binding.joyPlusY = controls[kActionSlotCount + 2];
    binding.joyMinusY = controls[kActionSlotCount + 3];
    return binding;
}

// Ownership goes to the caller while recorder_ keeps a raw pointer, so the returned source must
// stay alive as long as this recorder is used.
std::unique_ptr<InputSource> AttemptRecorder::Wrap(std::unique_ptr<InputSource> source) {
    auto recorder = std::make_unique<InputRecorder>(std::move(source));
    recorder_ = recorder.get();
    return recorder;
}

// Before Wrap there is no recorder and key events are dropped.
void AttemptRecorder::KeyEvent(long frame, const WindowEvent& event) {
    if (recorder_) {
        recorder_->SetFrame(frame);
        recorder_->KeyEvent(event);
    }
}

void AttemptRecorder::Frame(long frame, uint32_t ms) {
    if (recorder_) {
        recorder_->SetFrame(frame);
    }
    lastFrame_ = frame;
    // The length is capped before it is stored; frames are added only while an attempt runs, from
    // its origin on, and stop at kReplayMaxFrames.
    lastMs_ = std::min(ms, kReplayMaxFrameMs);
    if (running_ && frame >= origin_ && replay_.FrameCount() < kReplayMaxFrames) {
        replay_.AddFrame(lastMs_);
    }
}

void AttemptRecorder::Begin(long origin, const AttemptStart& start) {
    // Without a recorder or a pack nothing changes, not even whether an earlier attempt is held.
    if (!recorder_ || !start.pack) {
        return;
    }
    replay_ = Replay();
    replay_.program = ProgramVersion();
    replay_.packHash = PackContentHash(start.pack->levels);
    replay_.packName = start.pack->filePath;
    // Stored one-based: level index 0 is written as level 1.
    replay_.level = start.level + 1;
    replay_.loadSeed = start.loadSeed;
    replay_.playSeed = start.playSeed;
    replay_.lives = start.lives;
    replay_.score = start.score;
    replay_.debugCheats = start.debugCheats;
    replay_.controls = ControlsOf(start.controls);
    origin_ = origin;
    if (lastFrame_ == origin) {
        // The level was set up inside its first frame, whose length is known already.
        replay_.AddFrame(lastMs_);
    }
    // The recorder's frame is still the running one: the held state becomes frame 0.
    recorder_->Restart(origin);
    running_ = has_ = true;
}

void ReplayPacer::Wait(uint32_t ms) {
    if (fast_) {
        return;
    }
    if (!started_) {
        started_ = true;
        start_ = wall_->NowMs();
    }
    // Fast forward counts a frame at a quarter of its length: a 20 ms frame adds 5 ms to the due
    // time.
    due_ += fastForward ? ms / 4.0 : double(ms);
    double now = double(uint32_t(wall_->NowMs() - start_));
    if (due_ > now) {
        wall_->SleepMs(uint32_t(due_ - now));
    } else if (now - due_ > 250.0) {
        // A stall is not made up for by running the next frames faster.
        due_ = now;
    }
}

// Afterwards the attempt holds `kept` frames and its origin lies that many frames before `frame`:
// kept 100 at frame 500 gives origin 400.
void AttemptRecorder::Rewind(long kept, long frame) {
    if (!recorder_ || !has_) {
        return;
    }
    replay_.KeepFrames(kept);
    recorder_->Rewind(kept, frame);
    origin_ = frame - kept;
}

Replay AttemptRecorder::Attempt() const {
    // A copy; without a recorder its input stays as stored.
    Replay replay = replay_;
    if (recorder_) {
        replay.input = recorder_->Text();
    }
    return replay;
}

std::string ReplayFileName(const Replay& replay, const std::string& timeStamp) {
    // The pack's file name without its folder and extension; anything but letters,
    // digits, '-' and '_' becomes '_', so the name is safe in any folder.
    std::string pack = replay.packName;
    size_t slash = pack.find_last_of("/\\");
    if (slash != std::string::npos) {
        pack = pack.substr(slash + 1);
    }
    // Only a name with something before ".gkp" loses it; a bare ".gkp" stays and becomes "_gkp"
    // below.
    if (pack.size() > 4 && pack.substr(pack.size() - 4) == ".gkp") {
        pack.resize(pack.size() - 4);
    }
    for (char& c : pack) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_';
        c = plain ? c : '_';
    }
    // For example a path ending in a slash.
    if (pack.empty()) {
        pack = "pack";
    }
    char level[16];
    // Two-digit level: level 3 of "rocks.gkp" gives "rocks-level03-<stamp>.replay".
    std::snprintf(level, sizeof level, "level%02d", replay.level);
    return pack + "-" + level + "-" + timeStamp + ".replay";
}

ReplayLoad LoadReplay(const std::filesystem::path& file, const InstallFolder& install) {
    // Each check stops at its first failure with a readable reason in `error`; `loaded` is set
    // only when every check passes.
    ReplayLoad result;
    std::string why;
    std::optional<std::string> text = ReadTextFile(file, &why);
    if (!text) {
        result.error = why;
        return result;
    }
    ReplayParse parsed = ReadReplay(*text);
    if (!parsed.replay) {
        result.error = parsed.error;
        return result;
    }
    const Replay& replay = *parsed.replay;
    if (replay.program != ProgramVersion()) {
        result.error = "it was recorded by version " + replay.program +
                       " of the game, whose rules may differ from this version " + ProgramVersion();
        return result;
    }
    std::optional<std::string> pack = FindPackByContent(install, replay.packHash, replay.packName);
    if (!pack) {
        result.error = "no installed level pack has the levels it was recorded on (" +
                       replay.packName + ", content " + HashText(replay.packHash) + ")";
        return result;
    }
    std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(install.Resolve(*pack));
    size_t levels = bytes ? ParseLevelPack(*bytes).levels.size() : 0;
    // The level is one-based, so a level equal to the count is the pack's last; a pack that cannot
    // be read here counts as having no levels.
    if (size_t(replay.level) > levels) {
        result.error = "its level " + std::to_string(replay.level) + " is not in the pack " +
                       *pack + ", which has " + std::to_string(levels);
        return result;
    }
    result.loaded = LoadedReplay{replay, std::move(parsed.script), *pack};
    return result;
}

}  // namespace gemrake
