#pragma once
// Level packs (".gkp"): the fixed-size level records, the cell codes every part of the
// game world shares, and the in-memory list of every pack found at start-up.
//
// A pack file is a 12-byte header (magic, a reserved word, the level count) followed by
// the records in play order. A record is kept as its raw bytes: the reserved ranges
// travel with it unchanged, and the accessors below read the fields in place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gemrake {

class InstallFolder;
class LogFile;

inline constexpr int kLevelColumns = 40;
inline constexpr int kLevelRows = 30;
inline constexpr int kLevelCells = kLevelColumns * kLevelRows;
inline constexpr int kCellSize = 40;

// Runtime grids are column-major: the cell (column, row) sits at column x 30 + row.
constexpr int GridIndex(int column, int row) {
    return column * kLevelRows + row;
}

// Cell codes of the terrain and pickup layers and of the runtime grids. The codes are
// plain 16-bit values; the enumerators only name them, so they compare directly with
// the grid arrays.
struct CellCode {
    enum : uint16_t {
        Empty = 0,
        Brick = 1,
        Brick2 = 2,
        Concrete = 3,
        Ice = 4,  // drawn by the level preview only; empty in play
        FalseBrick = 5,
        Ladder = 6,
        HiddenLadder = 7,
        HandBar = 8,
        ExitHidden = 9,  // in the live grid 9 always means an open exit
        ExitClosed = 10,
        HeroStart = 11,
        TeleportIn = 12,  // 12..26: entrance of channel code - 12
        TeleportInLast = 26,
        TeleportOut = 27,  // 27..41: exit of channel code - 27
        TeleportOutLast = 41,
        HoleOpen = 101,
        HoleClosing = 102,
        Stoneman = 142,  // starts facing left (direction 0)
        StonemanRight = 143,
        Stoneman2 = 144,
        Stoneman2Right = 145,
        Monster = 146,  // 146..155: regular monster of respawn group code - 146
        MonsterLast = 155,
        RespawnPoint = 156,  // 156..165: respawn point of group code - 156
        RespawnPointLast = 165,
        ItemHammer = 266,
        ItemKey = 268,
        ItemTrap = 269,
        ItemBomb = 271,
        ItemFakeHero = 272,
        Cover = 587,
        Preset40x80 = 966,  // 966..968: pictures 1..3, this cell and the one below
        Preset40x80Last = 968,
        Preset80x80 = 978,  // this cell, the right, below and below-right neighbours
        LadderAppearing = 10007,
        ConcreteRuin = 10020,
        ConcreteBreaking = 10021,

        // Pickup layer.
        Gem1 = 373,  // 373..378: gem kinds 1..6
        Gem6 = 378,
        HintPoint = 835,  // 835..894: hint numbers 0..59
        HintPointLast = 894,
    };
};

inline constexpr int kTeleportChannels = 15;
inline constexpr int kMonsterGroups = 10;
inline constexpr int kHintCount = 60;

constexpr bool IsTeleportIn(uint16_t c) {
    return c >= CellCode::TeleportIn && c <= CellCode::TeleportInLast;
}
constexpr bool IsTeleportOut(uint16_t c) {
    return c >= CellCode::TeleportOut && c <= CellCode::TeleportOutLast;
}
constexpr bool IsMonster(uint16_t c) {
    return c >= CellCode::Monster && c <= CellCode::MonsterLast;
}
constexpr bool IsRespawnPoint(uint16_t c) {
    return c >= CellCode::RespawnPoint && c <= CellCode::RespawnPointLast;
}
constexpr bool IsStoneCreature(uint16_t c) {
    return c >= CellCode::Stoneman && c <= CellCode::Stoneman2Right;
}
constexpr bool IsItem(uint16_t c) {
    return c == CellCode::ItemHammer || c == CellCode::ItemKey || c == CellCode::ItemTrap ||
           c == CellCode::ItemBomb || c == CellCode::ItemFakeHero;
}
constexpr bool IsGem(uint16_t c) {
    return c >= CellCode::Gem1 && c <= CellCode::Gem6;
}
constexpr bool IsHintPoint(uint16_t c) {
    return c >= CellCode::HintPoint && c <= CellCode::HintPointLast;
}

// One entry of a level's hint target table: the cell that completes a hint.
struct HintTarget {
    uint16_t targetCode = 0;  // 0: empty entry
    uint16_t column = 0;
    uint16_t row = 0;
    friend bool operator==(const HintTarget&, const HintTarget&) = default;
};

// The hint a target entry names: codes 135 and up name hint code - 135, codes 105..134
// name hints 30..59 (code - 75); anything lower names none (-1).
constexpr int HintNumberOfTarget(uint16_t targetCode) {
    if (targetCode >= 135) {
        return targetCode - 135;
    }
    if (targetCode >= 105) {
        return targetCode - 75;
    }
    return -1;
}

// One entry of a level's cover link table: while the hero hides under the cover at
// (column, row), the view and the monsters turn to (targetColumn, targetRow).
struct CoverLink {
    uint16_t column = 0;
    uint16_t row = 0;
    uint16_t targetColumn = 0;
    uint16_t targetRow = 0;
    friend bool operator==(const CoverLink&, const CoverLink&) = default;
};

inline constexpr int kHintTargetCount = 100;
inline constexpr int kCoverLinkCount = 300;

// A byte range of the record that the game never interprets.
struct ReservedRange {
    size_t offset;
    size_t size;
};

// One level exactly as stored in a pack: 15808 bytes, copied by value.
class LevelRecord {
  public:
    static constexpr size_t kSize = 15808;
    static constexpr size_t kWorldIndexOffset = 0;
    static constexpr size_t kBackgroundSetOffset = 8;
    static constexpr size_t kTerrainOffset = 408;
    static constexpr size_t kPickupOffset = 2808;
    static constexpr size_t kHintTargetOffset = 6808;
    static constexpr size_t kCoverLinkOffset = 13408;
    static constexpr std::array<ReservedRange, 4> kReserved = {
        {{2, 6}, {12, 396}, {5208, 1600}, {7408, 6000}}};

    LevelRecord() { bytes_.fill(0); }

    // worldIndex 0..2 selects world 1..3; other values load no world pictures.
    uint16_t WorldIndex() const { return Read16(kWorldIndexOffset); }
    void SetWorldIndex(uint16_t world) { Write16(kWorldIndexOffset, world); }
    // 0: the world's first background set, 1: the second.
    int32_t BackgroundSet() const { return int32_t(Read32(kBackgroundSetOffset)); }
    void SetBackgroundSet(int32_t set) { Write32(kBackgroundSetOffset, uint32_t(set)); }

    // The layers are stored row by row (row 0 first, 40 codes per row).
    uint16_t Terrain(int column, int row) const {
        return Read16(kTerrainOffset + LayerOffset(column, row));
    }
    void SetTerrain(int column, int row, uint16_t code) {
        Write16(kTerrainOffset + LayerOffset(column, row), code);
    }
    uint16_t Pickup(int column, int row) const {
        return Read16(kPickupOffset + LayerOffset(column, row));
    }
    void SetPickup(int column, int row, uint16_t code) {
        Write16(kPickupOffset + LayerOffset(column, row), code);
    }

    HintTarget HintTargetAt(int index) const;
    void SetHintTarget(int index, const HintTarget& target);
    CoverLink CoverLinkAt(int index) const;
    void SetCoverLink(int index, const CoverLink& link);

    // The first cover link entry for the cover at (column, row); (0, 0) when none.
    CoverLink FindCoverLink(int column, int row) const;

    std::span<const uint8_t, kSize> Bytes() const { return bytes_; }
    std::span<uint8_t, kSize> MutableBytes() { return bytes_; }

    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;

  private:
    static constexpr size_t LayerOffset(int column, int row) {
        return size_t(row * kLevelColumns + column) * 2;
    }
    uint16_t Read16(size_t at) const { return uint16_t(bytes_[at] | (bytes_[at + 1] << 8)); }
    uint32_t Read32(size_t at) const {
        return uint32_t(bytes_[at]) | (uint32_t(bytes_[at + 1]) << 8) |
               (uint32_t(bytes_[at + 2]) << 16) | (uint32_t(bytes_[at + 3]) << 24);
    }
    void Write16(size_t at, uint16_t v) {
        bytes_[at] = uint8_t(v);
        bytes_[at + 1] = uint8_t(v >> 8);
    }
    void Write32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes_[at + i] = uint8_t(v >> (8 * i));
        }
    }

    std::array<uint8_t, kSize> bytes_;
};

inline constexpr uint32_t kLevelPackMagic = 0x00003347;
inline constexpr size_t kLevelPackHeaderSize = 12;

// What a pack file held. A damaged file gives what could be read safely: no levels for
// a wrong magic or a short header, the whole records only for a file shorter than its
// count promises; `problem` then says what was wrong.
struct LevelPackContents {
    uint32_t headerReserved = 0;
    std::vector<LevelRecord> levels;
    // Bytes after the last record the count names (kept so tools can round-trip them).
    std::vector<uint8_t> trailing;
    std::string problem;
};

LevelPackContents ParseLevelPack(std::span<const uint8_t> file);

// The bytes of a pack file holding these levels.
std::vector<uint8_t> SerializeLevelPack(std::span<const LevelRecord> levels,
                                        uint32_t headerReserved = 0,
                                        std::span<const uint8_t> trailing = {});

// The content key of a pack: the ContentHash of its level records, in play order. A pack
// renamed or copied keeps it; a pack whose levels were edited gets another.
uint64_t PackContentHash(std::span<const LevelRecord> levels);

struct LevelPack {
    std::string filePath;  // as discovered, e.g. "packs\standard\1_forest.gkp"
    std::vector<LevelRecord> levels;
    // Why the file gave fewer levels than it should (cannot be read, not a pack), or
    // empty; told to the player who tries to play a pack that holds no level.
    std::string problem;
    // The level titles from the string table beside the pack (the pack's path with
    // ".uini" for ".gkp", section "Titles", keys "Level1", "Level2", ...); empty for a
    // level without one and for every level of a pack without a table.
    std::vector<std::u16string> titles;
    // A pack of the player's own (the user data folder's "packs"), made with the level
    // editor: listed after the shipped packs and open from the start.
    bool user = false;
    // Of a player's pack: which levels were finished in the editor's test play (their
    // solution lies beside the pack, see SolutionPath). Only those count as finished.
    std::vector<bool> verified;
    bool Verified(int level) const {
        return !user || (level >= 0 && size_t(level) < verified.size() && verified[size_t(level)]);
    }
};

// A key of a level's contents (64-bit FNV-1a over its record): a changed level has
// another key, so its old solution no longer counts.
uint64_t LevelContentKey(const LevelRecord& level);
// Where the solution of this level of a player's pack lies: "<pack>.solutions/<key>.replay"
// beside the pack file (by content, so moving levels keeps their solutions).
std::filesystem::path SolutionPath(const std::filesystem::path& pack, const LevelRecord& level);

// The runtime copies a level start fills from the current record: the three grids in
// runtime order (column x 30 + row) and the two tables. The level grid owns these.
struct LevelLayers {
    std::array<uint16_t, kLevelCells> cells{};
    std::array<uint16_t, kLevelCells> pathCells{};
    std::array<uint16_t, kLevelCells> pickups{};
    std::array<CoverLink, kCoverLinkCount> coverLinks{};
    std::array<HintTarget, kHintTargetCount> hintTargets{};
};

// What the level start has to do next with the copied level.
struct LevelCopyResult {
    int worldIndex = 0;
    int backgroundSet = 0;
    // The level view loads the world's pictures and this background set afresh.
    bool loadWorldAfresh = false;
    // The loaded background set is replaced by `backgroundSet` (always when loading).
    bool reloadBackground = false;
    int globalLevelNumber = 0;
};

// Every pack discovered at start-up, with the current pack and level.
class LevelPackList {
  public:
    // Reads every pack in path order. A pack that cannot be read keeps its place with
    // no levels, so later packs keep their indices; each problem is logged.
    // Then every "*.gkp" of `userPacks` (the player's own packs), by name, after them.
    void LoadAllPacks(std::span<const std::string> paths, const InstallFolder& folder,
                      LogFile* log, const std::filesystem::path& userPacks = {});
    // The player's pack at this path after the editor saved it: its entry takes the new
    // levels and titles, or a new entry is added at the end. Returns its index.
    int PutUserPack(const std::string& path, std::vector<LevelRecord> levels,
                    std::vector<std::u16string> titles, std::vector<bool> verified = {});
    // The index of the pack with this path, -1 when none.
    int FindPack(std::string_view path) const;

    std::vector<LevelPack>& Packs() { return packs_; }
    const std::vector<LevelPack>& Packs() const { return packs_; }
    int PackCount() const { return int(packs_.size()); }

    int currentPack = 0;
    int currentLevel = 0;

    // 0 for a pack index that does not exist or a pack whose file failed.
    int LevelCount(int pack) const;
    // The record at (currentPack, currentLevel). Where no such level exists (no packs,
    // an empty pack) it is a blank record, so a level start finds an empty level
    // instead of reading past the list.
    const LevelRecord& CurrentRecord() const;
    // The current level's title (see LevelPack::titles); empty when it has none.
    std::u16string_view CurrentTitle() const;
    bool HasCurrentRecord() const;
    int GlobalLevelNumber() const;
    int LevelsInFirstPacks(int n) const;
    bool IsLastLevel() const;
    bool StepLevel(bool down, bool apply);
    void StepPack(bool previous, bool resetLevel);

    // The first step of every level start: the terrain into the live and path grids,
    // the pickups only when `reloadPickups` is set (a restart after a death keeps the
    // gems already taken), both tables byte for byte. `loadedBackgroundSet` is the set
    // the level view holds now (-1 for none).
    LevelCopyResult CopyCurrentLevelToGame(bool loading, bool reloadPickups,
                                           int loadedBackgroundSet, LevelLayers& out) const;

  private:
    std::vector<LevelPack> packs_;
    LevelRecord blank_;
};

// Transposes one stored layer (row-major) into runtime order (column-major).
void TransposeTerrain(const LevelRecord& record, std::span<uint16_t, kLevelCells> out);
void TransposePickups(const LevelRecord& record, std::span<uint16_t, kLevelCells> out);

}  // namespace gemrake
