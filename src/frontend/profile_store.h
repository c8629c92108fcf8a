#pragma once
// Player profiles, the high-score table and the two volumes, kept in one binary file
// ("data.ssp") in the user data folder.
//
// A profile is a fixed 424-byte little-endian record:
//   0   name, 100 UTF-16 units, zero-terminated (at most 99 units)
//   200 progress, 100 x u16: per pack, the index of the next level to play
//   400 lastPack u16, 402 reserved
//   404 savedValid u16, 406 savedLives u16, 408 savedScore u16 (score mod 65536),
//   410 savedPack u16, 412 savedLevel u16 (global level number), 414 reserved,
//   416 savedItemCount i32, 420 (in the file: a meaningless pointer slot)
// followed in the file by savedItemCount 8-byte items (i32 code, i16 column, i16 row).
//
// The file: a 20-byte header (magic 0x00005353, 16, 10, 0, 1, 1, music volume, effects
// volume), ten high-score entries (length byte, UTF-16 units, i32 score), a profile
// count byte, the profiles with their items, the current profile index (i32) and a
// trailing byte 1.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "world/game_session.h"
#include "world/level_pack.h"

namespace gemrake {

class LogFile;

// One saved gem of an interrupted game.
struct SavedItem {
    int32_t code = 0;
    int16_t column = 0;
    int16_t row = 0;
    friend bool operator==(const SavedItem&, const SavedItem&) = default;
};

struct PlayerProfile {
    static constexpr size_t kRecordSize = 424;
    static constexpr int kNameUnits = 100;  // including the terminator
    static constexpr int kPackSlots = 100;

    std::u16string name;  // at most 99 units
    std::array<uint16_t, kPackSlots> progress{};
    uint16_t lastPack = 0;
    uint16_t savedValid = 0;
    uint16_t savedLives = 0;
    uint16_t savedScore = 0;
    uint16_t savedPack = 0;
    uint16_t savedLevel = 0;
    std::vector<SavedItem> savedItems;

    // A saved game is offered only when it is valid and not on the very first level.
    bool HasSavedGame() const { return savedValid != 0 && savedLevel != 0; }

    // The 424 bytes as stored (the pointer slot written as 0).
    std::array<uint8_t, kRecordSize> ToRecord() const;
    // Reads the record's fields; the item count comes back separately because the
    // items follow the record in the file.
    static PlayerProfile FromRecord(const std::array<uint8_t, kRecordSize>& record,
                                    int32_t* itemCount);

    friend bool operator==(const PlayerProfile&, const PlayerProfile&) = default;
};

struct HighScoreEntry {
    std::u16string name;  // at most 99 units
    int32_t score = 0;
    friend bool operator==(const HighScoreEntry&, const HighScoreEntry&) = default;
};

class ProfileStore {
  public:
    static constexpr int kHighScoreCount = 10;
    static constexpr int kMaxProfiles = 127;

    // `file` is the profile file's path ("data.ssp" in the user data folder); `noname`
    // is the name empty high-score entries get.
    ProfileStore(LevelPackList& packs, std::filesystem::path file, std::u16string noname,
                 LogFile* log);

    // Reads the file, or prepares a fresh store. Returns firstRun: true only when no file
    // existed (no profile yet; the caller appends one and asks for a name). A damaged
    // file is set aside under a new name and reported, and the store starts afresh.
    // The first name confirmed: clear firstRun, make the new profile current and `Save`,
    // which writes the file for the first time.
    bool Load();
    // Writes the whole file safely (temporary file, flush, rename). False on failure,
    // which is logged. With no profile yet nothing is written: the file appears once the
    // first player has a name.
    bool Save();

    // Appends a zeroed profile (the name is typed into it afterwards). False, changing
    // nothing, when the file's limit of 127 profiles is reached.
    bool AddProfile();
    bool HasProfile() const { return !profiles.empty(); }

    // Level flow: after moving to the next level (completed = false) or after finishing
    // the last level of a pack (completed = true).
    void RecordProgress(bool completed);
    // The session's interrupted game, kept in the current profile, then `Save`.
    void StoreSavedGame(const InProgressRecord& record);
    InProgressRecord ReadSavedGame() const;
    bool SelectLevel(int pack, int level, bool global);
    // The index within `pack` of its level `level` (counted over every pack when
    // `global`), or -1 when the pack or the level does not exist.
    int LevelInPack(int pack, int level, bool global) const;
    // Continue: moves the pack list to the saved position. Returns the world index of
    // the new current level, or -1 (nothing moved) when there is no saved game or its
    // level no longer exists (a pack file removed since).
    int RestoreSavedPosition();
    // Whether the current profile's saved game names a level that exists.
    bool SavedPositionExists() const;
    bool IsCurrentLevelUnlocked() const;
    bool IsFirstPack() const;
    bool IsLastPack() const;
    // Pack 2 and 3 (index 1 and 2) are available once the pack before is complete.
    bool IsPackAvailable(int pack) const;
    // The menu cheat: every level of every loaded pack opened for the current profile.
    void UnlockAll();

    // The current profile. Before the first profile exists, a blank one that is never
    // saved, so callers need no special case.
    PlayerProfile& Current();
    const PlayerProfile& Current() const;

    LevelPackList& packs;
    bool runDirect = false;
    bool firstRun = false;
    // A replay or demo plays: nothing is kept (no progress, no saved game) and nothing is
    // written (Save succeeds without writing).
    bool readOnly = false;
    std::array<HighScoreEntry, kHighScoreCount> highScores;
    std::vector<PlayerProfile> profiles;
    int current = 0;
    int musicVolume = 50;
    int effectsVolume = 100;

  private:
    void Reset();
    void SetAside(const std::string& problem);

    std::filesystem::path file_;
    std::u16string noname_;
    LogFile* log_ = nullptr;
    PlayerProfile scratch_;
    // A damaged file could not be moved out of the way: it is never written over.
    bool saveBlocked_ = false;
};

}  // namespace gemrake
