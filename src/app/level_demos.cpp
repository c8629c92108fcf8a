/*
 * Finds the solutions the install ships and turns them into demos. LevelSolutions reads the
 * solution index once, then matches a loaded pack to its entries by a hash of the pack's levels,
 * computed once per pack address and cached. DemoOfSolution turns one entry into a LoadedReplay
 * whose frame lengths come from the entry. TitleDemoLevels lists the unlocked levels that have a
 * solution. The WatchedInput checks compare the devices' state with an earlier reading, so that
 * only a fresh press ends a demo.
 */
#include "app/level_demos.h"

#include <algorithm>

#include "platform/file_system.h"

namespace gemrake {

void LevelSolutions::Load(const InstallFolder& install, LogFile* log) {
    entries_.clear();
    keys_.clear();
    // Set before reading, so a missing or unreadable index still counts as loaded and leaves no
    // entries; callers that check Loaded() then do not read it again.
    loaded_ = true;
    std::string why;
    const std::filesystem::path index = install.Resolve(kSolutionIndex);
    std::optional<std::string> text = ReadTextFile(index, &why);
    if (!text) {
        // A missing index stays silent; only one that exists but cannot be read is logged.
        if (log && std::filesystem::exists(index)) {
            log->Write("The level solutions cannot be read: %s\n", why.c_str());
        }
        return;
    }
    entries_ = ReadSolutionIndex(*text);
    if (log) {
        log->Write("Level solutions: %zu\n", entries_.size());
    }
}

const SolutionEntry* LevelSolutions::Find(const LevelPack& pack, int level) {
    // With no entries, nothing is hashed; the level must lie within the pack.
    if (entries_.empty() || level < 0 || size_t(level) >= pack.levels.size()) {
        return nullptr;
    }
    // The pack's address is the cache key, so each pack's levels are hashed once, however often
    // they are looked up.
    auto known = std::find_if(keys_.begin(), keys_.end(),
                              [&](const auto& k) { return k.first == &pack; });
    if (known == keys_.end()) {
        keys_.emplace_back(&pack, PackContentHash(pack.levels));
        known = keys_.end() - 1;
    }
    // The index numbers levels from 1: level 2 here looks up the entry for level 3.
    return FindSolution(entries_, known->second, level + 1);
}

std::optional<LoadedReplay> DemoOfSolution(const SolutionEntry& entry, const LevelPack& pack,
                                           const InstallFolder& install, std::string* why) {
    const std::filesystem::path file =
        install.Resolve(std::string(kSolutionsFolder) + "/" + entry.file);
    std::string problem;
    std::optional<std::string> text = ReadTextFile(file, &problem);
    InputScriptParse parsed;
    if (text) {
        parsed = ParseInputScript(*text);
        problem = parsed.error;
    }
    // The reason is the file's path followed by the read error or, when the file was read, the
    // parser's error.
    if (!text || !problem.empty()) {
        if (why) {
            *why = file.string() + ": " + problem;
        }
        return std::nullopt;
    }
    LoadedReplay demo;
    Replay& r = demo.replay;
    r.program = ProgramVersion();
    r.packHash = entry.packHash;
    r.packName = pack.filePath;
    r.level = entry.level;
    r.loadSeed = entry.seed;
    r.lives = 5;
    r.score = 0;
    r.controls = ControlsOf(ActionBinding::ReadForPlay(install.Resolve("Data\\Config\\Controls.ini")));
    // A level run directly starts in the program's first frame, which has no length yet.
    r.AddFrame(0);
    // Frames 1 up to frames + tail - 1 each last the solution's step, which with frame 0 makes
    // entry.frames + kDemoTailFrames frames, e.g. 400 + 125 = 525.
    for (long f = 1; f < entry.frames + kDemoTailFrames; ++f) {
        r.AddFrame(entry.stepMs);
    }
    r.input = *text;
    demo.script = std::move(parsed.script);
    demo.packPath = pack.filePath;
    demo.playSeedKnown = false;
    return demo;
}

std::vector<std::pair<int, int>> TitleDemoLevels(const ProfileStore& profiles,
                                                 LevelSolutions& solutions) {
    std::vector<std::pair<int, int>> levels;
    const LevelPackList& packs = profiles.packs;
    if (!profiles.HasProfile()) {
        return levels;
    }
    const PlayerProfile& player = profiles.Current();
    // Only packs that have a progress slot are looked at. Pack 0 is never skipped; the others are
    // skipped when the profile has not opened them.
    for (int p = 0; p < packs.PackCount() && p < PlayerProfile::kPackSlots; ++p) {
        if (p > 0 && !profiles.IsPackAvailable(p)) {
            continue;
        }
        // Progress is capped at the pack's last level: progress 3 in a 10-level pack lists levels
        // 0 to 3. A pack with no levels gives last -1 and adds none.
        const int last = std::min(int(player.progress[size_t(p)]), packs.LevelCount(p) - 1);
        for (int level = 0; level <= last; ++level) {
            if (solutions.Find(packs.Packs()[size_t(p)], level)) {
                levels.emplace_back(p, level);
            }
        }
    }
    return levels;
}

bool WatchedInput::AnyHeld() const {
    for (int k = 0; k < 256; ++k) {
        if (keys.Down(k)) {
            return true;
        }
    }
    for (int b = 0; b < 8; ++b) {
        if (mouse.ButtonDown(b)) {
            return true;
        }
    }
    for (int b = 0; b < ControllerState::kButtonCount; ++b) {
        if (pad.ButtonDown(b)) {
            return true;
        }
    }
    return false;
}

// A key held in `before` and still held does not count, so the press that started a demo, or a
// hold that does not change, cannot end it.
bool WatchedInput::PressedSince(const WatchedInput& before) const {
    for (int k = 0; k < 256; ++k) {
        if (keys.Down(k) && !before.keys.Down(k)) {
            return true;
        }
    }
    for (int b = 0; b < 8; ++b) {
        if (mouse.ButtonDown(b) && !before.mouse.ButtonDown(b)) {
            return true;
        }
    }
    for (int b = 0; b < ControllerState::kButtonCount; ++b) {
        if (pad.ButtonDown(b) && !before.pad.ButtonDown(b)) {
            return true;
        }
    }
    return false;
}

bool WatchedInput::TriggerHeld() const {
    // Only the two triggers count; no key or mouse button does here.
    return pad.ButtonDown(pad::kLeftTrigger) || pad.ButtonDown(pad::kRightTrigger);
}

}  // namespace gemrake
