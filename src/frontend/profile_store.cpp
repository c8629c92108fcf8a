/*
 * Keeps the profiles, high scores and volumes in memory and moves them to and from the profile
 * file through ParseProfileFile and SerializeProfileFile. Load replaces the memory state from the
 * file, sets firstRun when there is no profile to play under, and moves aside a file it cannot
 * use. Save writes everything back atomically unless there is no profile, the run is read-only, or
 * an unmovable damaged file blocks writing. The level-flow methods read and change the current
 * profile against the shared LevelPackList: per-pack progress, the last pack, and one interrupted
 * game. Current() clamps the index on every call and falls back to a blank scratch profile.
 */
#include "frontend/profile_store.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "frontend/profile_file.h"
#include "platform/file_system.h"
#include "platform/log_file.h"

namespace gemrake {
namespace fs = std::filesystem;

// Reset fills the high-score table before any Load, so a store that is never loaded still has a
// full table.
ProfileStore::ProfileStore(LevelPackList& packList, fs::path file, std::u16string noname,
                           LogFile* log)
    : packs(packList), file_(std::move(file)), noname_(std::move(noname)), log_(log) {
    Reset();
}

// Gives each entry the noname text, cut to the file's name limit, and a score of 0. The volumes
// are not touched, so they keep their earlier or default values.
void ProfileStore::Reset() {
    for (HighScoreEntry& entry : highScores) {
        entry.name = noname_.substr(0, size_t(kMaxNameUnits));
        entry.score = 0;
    }
    profiles.clear();
    current = 0;
}

bool ProfileStore::Load() {
    std::error_code ec;
    // The error-code overload does not throw; an error while checking counts as no file here.
    if (!fs::exists(file_, ec)) {
        // Called again once the first player has a name: that writes the first file.
        if (HasProfile()) {
            firstRun = false;
            Save();
            return false;
        }
        Reset();
        firstRun = true;
        if (log_) {
            log_->Write("Profile file %s not found: first start\n", file_.string().c_str());
        }
        return true;
    }
    // Memory is cleared before reading, so any failure below leaves a fresh store rather than a
    // mix of old data and file data.
    Reset();
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(file_, &why);
    if (!bytes) {
        SetAside("cannot be read: " + why);
        firstRun = true;
        return true;
    }
    ProfileFileParse parsed = ParseProfileFile(*bytes);
    if (!parsed.problem.empty()) {
        SetAside(parsed.problem);
        firstRun = true;
        return true;
    }
    ProfileFileContents& c = parsed.contents;
    // Volumes are percentages; a value out of range would reach the mixer as it is.
    musicVolume = std::clamp(c.musicVolume, 0, 100);
    effectsVolume = std::clamp(c.effectsVolume, 0, 100);
    highScores = std::move(c.highScores);
    profiles = std::move(c.profiles);
    // ParseProfileFile has already checked the index against the profile count; with no profiles
    // it is unused and set to 0.
    current = profiles.empty() ? 0 : c.current;
    // A file without profiles (written by another program) asks for a first name too.
    firstRun = profiles.empty();
    if (log_) {
        log_->Write("Profile file %s read: %zu profiles\n", file_.string().c_str(),
                    profiles.size());
    }
    return firstRun;
}

// A damaged file is never written over: it is moved to the first free name beside it
// ("data.ssp.damaged", "data.ssp.damaged-2", ...) so the player or a tool can still
// recover it, and the game starts as on a first start.
void ProfileStore::SetAside(const std::string& problem) {
    std::error_code ec;
    fs::path target;
    // Tries at most 1000 names; when all are taken, target stays empty and the file is treated as
    // unmovable.
    for (int n = 1; n <= 1000; ++n) {
        fs::path candidate = file_;
        candidate += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
        if (!fs::exists(candidate, ec)) {
            target = candidate;
            break;
        }
    }
    if (!target.empty()) {
        fs::rename(file_, target, ec);
    }
    // Either no name was free or the rename failed. The file stays where it is, and saveBlocked_
    // makes every later Save in this run return false instead of replacing it.
    if (target.empty() || ec) {
        saveBlocked_ = true;
        if (log_) {
            log_->Write(
                "Profile file %s: %s; it cannot be moved aside, so it is left as it "
                "is and nothing is saved in this run\n",
                file_.string().c_str(), problem.c_str());
        }
        return;
    }
    if (log_) {
        log_->Write("Profile file %s: %s; kept as %s, starting with fresh profiles\n",
                    file_.string().c_str(), problem.c_str(), target.filename().string().c_str());
    }
}

bool ProfileStore::Save() {
    // Counts as success even though nothing is written.
    if (!HasProfile() || readOnly) {
        return true;
    }
    if (saveBlocked_) {
        return false;
    }
    if (profiles.size() > size_t(kMaxProfiles)) {
        // The count is one signed byte; writing fewer profiles would lose a player.
        if (log_) {
            log_->Write("Profile file %s: %zu profiles do not fit (at most %d); not saved\n",
                        file_.string().c_str(), profiles.size(), kMaxProfiles);
        }
        return false;
    }
    ProfileFileContents c;
    c.musicVolume = musicVolume;
    c.effectsVolume = effectsVolume;
    c.highScores = highScores;
    c.profiles = profiles;
    // The written index must name a stored profile: with 3 profiles, a current of 5 is written as
    // 2 and -1 as 0.
    c.current = std::clamp(current, 0, int(profiles.size()) - 1);
    std::vector<uint8_t> bytes = SerializeProfileFile(c);
    std::string why;
    // The bytes are passed as a string_view over the same buffer; `why` receives the reason for
    // the log.
    if (!WriteFileAtomically(
            file_, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            &why)) {
        if (log_) {
            log_->Write("Profile file %s could not be written, %s\n", file_.string().c_str(),
                        why.c_str());
        }
        return false;
    }
    return true;
}

bool ProfileStore::AddProfile() {
    // The cap keeps the count within the file's signed byte, so Save can write every profile added
    // here.
    if (profiles.size() >= size_t(kMaxProfiles)) {
        return false;
    }
    profiles.emplace_back();
    return true;
}

PlayerProfile& ProfileStore::Current() {
    if (profiles.empty()) {
        return scratch_;
    }
    // Clamped on every call rather than trusted, so a stale index still gives a real profile: with
    // 2 profiles, a current of 4 gives profiles[1].
    return profiles[size_t(std::clamp(current, 0, int(profiles.size()) - 1))];
}

const PlayerProfile& ProfileStore::Current() const {
    if (profiles.empty()) {
        return scratch_;
    }
    return profiles[size_t(std::clamp(current, 0, int(profiles.size()) - 1))];
}

void ProfileStore::RecordProgress(bool completed) {
    // A pack run directly sits at index 0 in place of the first standard pack: its
    // levels are not the profile's.
    int pack = packs.currentPack;
    // Nothing is recorded for a run-direct pack, a replay, a store with no profile, or a pack
    // index outside the profile's slots or the loaded packs.
    if (runDirect || readOnly || !HasProfile() || pack < 0 ||
        pack >= PlayerProfile::kPackSlots || pack >= packs.PackCount()) {
        return;
    }
    PlayerProfile& p = Current();
    p.lastPack = uint16_t(pack);
    int level = packs.currentLevel;
    // In a player's own pack only the levels finished in the editor's test play count.
    const int finished = completed ? level : level - 1;
    // `finished` is the level just done: moving on to level 3 checks level 2, finishing level 3
    // checks level 3, and moving on to level 0 gives -1 and checks nothing.
    if (finished >= 0 && !packs.Packs()[size_t(pack)].Verified(finished)) {
        return;
    }
    // Progress only grows: with progress 5, reaching level 3 changes nothing, reaching level 5
    // keeps 5, and finishing level 5 stores 6. The cap at 65535 keeps the value within u16.
    if (level >= p.progress[size_t(pack)]) {
        p.progress[size_t(pack)] = uint16_t(std::min(completed ? level + 1 : level, 65535));
        Save();
    }
}

void ProfileStore::StoreSavedGame(const InProgressRecord& record) {
    if (!HasProfile() || readOnly) {
        return;
    }
    PlayerProfile& p = Current();
    p.savedValid = uint16_t(record.valid);
    p.savedLives = uint16_t(record.lives);
    p.savedScore = uint16_t(record.score);
    p.savedPack = uint16_t(record.packIndex);
    p.savedLevel = uint16_t(record.globalLevelNumber);
    // The previous saved game's items are replaced, not merged.
    p.savedItems.clear();
    p.savedItems.reserve(record.items.size());
    for (const InProgressRecord::Item& item : record.items) {
        p.savedItems.push_back({item.code, item.column, item.row});
    }
    Save();
}

InProgressRecord ProfileStore::ReadSavedGame() const {
    const PlayerProfile& p = Current();
    InProgressRecord record;
    // The fields come back as signed 16-bit values, so a stored 65535 returns as -1.
    record.valid = int16_t(p.savedValid);
    record.lives = int16_t(p.savedLives);
    record.score = int16_t(p.savedScore);
    record.packIndex = int16_t(p.savedPack);
    record.globalLevelNumber = int16_t(p.savedLevel);
    record.items.reserve(p.savedItems.size());
    for (const SavedItem& item : p.savedItems) {
        record.items.push_back({item.code, item.column, item.row});
    }
    return record;
}

int ProfileStore::LevelInPack(int pack, int level, bool global) const {
    if (pack < 0 || pack >= packs.PackCount()) {
        return -1;
    }
    if (global) {
        // The global number counts every level of the packs before this one.
        level -= packs.LevelsInFirstPacks(pack);
    }
    // Example: if the packs before `pack` hold 25 levels, global level 30 becomes 5, which is
    // returned only when `pack` has more than 5 levels.
    return level >= 0 && level < packs.LevelCount(pack) ? level : -1;
}

bool ProfileStore::SelectLevel(int pack, int level, bool global) {
    level = LevelInPack(pack, level, global);
    if (level < 0) {
        return false;
    }
    // The pack list moves only after the level is known to exist, so a failed call leaves it where
    // it was.
    packs.currentLevel = level;
    packs.currentPack = pack;
    if (HasProfile()) {
        Current().lastPack = uint16_t(pack);
    }
    return true;
}

int ProfileStore::RestoreSavedPosition() {
    const PlayerProfile& p = Current();
    // Current() can be read before the check because with no profile it gives the scratch profile,
    // which the check then rejects.
    if (!HasProfile() || p.savedValid == 0) {
        return -1;
    }
    if (!SelectLevel(p.savedPack, p.savedLevel, true)) {
        return -1;
    }
    // The saved level number is global, so SelectLevel converts it to an index within the saved
    // pack before the world index is read.
    return packs.CurrentRecord().WorldIndex();
}

bool ProfileStore::SavedPositionExists() const {
    if (!HasProfile()) {
        return false;
    }
    const PlayerProfile& p = Current();
    return p.savedValid != 0 && LevelInPack(p.savedPack, p.savedLevel, true) >= 0;
}

bool ProfileStore::IsCurrentLevelUnlocked() const {
    // The player's own packs are open from the start.
    if (packs.currentPack >= 0 && packs.currentPack < packs.PackCount() &&
        packs.Packs()[size_t(packs.currentPack)].user) {
        return true;
    }
    const PlayerProfile& p = Current();
    int a = packs.LevelCount(0);
    int b = packs.LevelCount(1);
    int progress0 = p.progress[0];
    int progress1 = p.progress[1];
    int progress2 = p.progress[2];
    // Levels open strictly in sequence across the first three packs.
    int reached = 0;
    // Example: with 20 levels in each of the first two packs and progress 20, 7, 0, the first pack
    // is done and reached is 27, so global levels up to 27 are open.
    if (progress0 < a) {
        reached = progress0;
    } else if (a + progress1 < a + b) {
        reached = a + progress1;
    } else {
        reached = a + b + progress2;
    }
    return packs.GlobalLevelNumber() <= reached;
}

bool ProfileStore::IsFirstPack() const {
    return !runDirect && packs.currentPack == 0;
}

bool ProfileStore::IsLastPack() const {
    // Also true for any current pack index past the end; with no packs, no pack is last.
    return packs.PackCount() > 0 && packs.currentPack >= packs.PackCount() - 1;
}

bool ProfileStore::IsPackAvailable(int pack) const {
    if (pack < 0 || pack >= packs.PackCount() || pack > PlayerProfile::kPackSlots) {
        return false;
    }
    // Within range, pack 0 and user packs are open at once; any other pack needs the previous
    // pack's progress to reach its level count.
    if (pack == 0 || packs.Packs()[size_t(pack)].user) {
        return true;
    }
    // Example: pack 2 opens once progress[1] is at least LevelCount(1), which UnlockAll's 65535
    // meets for any pack with fewer levels.
    return Current().progress[size_t(pack - 1)] >= packs.LevelCount(pack - 1);
}

void ProfileStore::UnlockAll() {
    if (!HasProfile()) {
        return;
    }
    // Only slots that are both loaded and stored in the profile are set; the change stays in
    // memory until the next Save.
    int count = std::min(packs.PackCount(), PlayerProfile::kPackSlots);
    for (int pack = 0; pack < count; ++pack) {
        Current().progress[size_t(pack)] = 65535;
    }
}

}  // namespace gemrake
