/*
 * Reads and writes level pack files: a little-endian header holding a magic word, a reserved word
 * and a level count, then fixed-size level records, then any trailing bytes. LevelRecord accessors
 * decode hint targets and cover links straight from a record's bytes at fixed offsets.
 * LevelPackList loads the listed packs and the .gkp files of a user folder, parses each one,
 * attaches titles from a companion table and, for user packs, whether each level has a solution
 * file. It then keeps a current pack and level cursor, which the stepping, lookup and copy methods
 * all read and move. Content keys and hashes identify levels by their bytes alone.
 */
#include "world/level_pack.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/content_hash.h"
#include "platform/file_system.h"
#include "platform/log_file.h"
#include "resources/string_table.h"

namespace gemrake {

namespace {

// Assembles four bytes low byte first. The caller must keep at + 3 inside the span.
uint32_t ReadLe32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) |
           (uint32_t(b[at + 3]) << 24);
}

// Writes low byte first, so 0x11223344 is appended as 44 33 22 11, matching ReadLe32.
void AppendLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(uint8_t(v >> (8 * i)));
    }
}

// Two bytes low first: 0x34 then 0x12 read as 0x1234.
uint16_t Le16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | (b[at + 1] << 8));
}

void PutLe16(std::span<uint8_t> b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

}  // namespace

// Each hint target takes 6 bytes: target code, column and row as 16-bit values. Index 2 starts at
// kHintTargetOffset + 12. The index is expected in 0..kHintTargetCount-1.
HintTarget LevelRecord::HintTargetAt(int index) const {
    size_t at = kHintTargetOffset + size_t(index) * 6;
    return {Le16(bytes_, at), Le16(bytes_, at + 2), Le16(bytes_, at + 4)};
}

void LevelRecord::SetHintTarget(int index, const HintTarget& target) {
    size_t at = kHintTargetOffset + size_t(index) * 6;
    PutLe16(bytes_, at, target.targetCode);
    PutLe16(bytes_, at + 2, target.column);
    PutLe16(bytes_, at + 4, target.row);
}

// Each cover link takes 8 bytes: column, row, target column and target row.
CoverLink LevelRecord::CoverLinkAt(int index) const {
    size_t at = kCoverLinkOffset + size_t(index) * 8;
    return {Le16(bytes_, at), Le16(bytes_, at + 2), Le16(bytes_, at + 4), Le16(bytes_, at + 6)};
}

void LevelRecord::SetCoverLink(int index, const CoverLink& link) {
    size_t at = kCoverLinkOffset + size_t(index) * 8;
    PutLe16(bytes_, at, link.column);
    PutLe16(bytes_, at + 2, link.row);
    PutLe16(bytes_, at + 4, link.targetColumn);
    PutLe16(bytes_, at + 6, link.targetRow);
}

// Scans every slot and returns the first link at this cell. With no match it returns the cell
// itself with a (0, 0) target.
CoverLink LevelRecord::FindCoverLink(int column, int row) const {
    for (int i = 0; i < kCoverLinkCount; ++i) {
        CoverLink link = CoverLinkAt(i);
        if (link.column == column && link.row == row) {
            return link;
        }
    }
    return {uint16_t(column), uint16_t(row), 0, 0};
}

// Bad input never fails the parse. It reports a problem string and keeps every whole record it can
// read. Example: with a file holding the header plus 2 records and 5 extra bytes, a count of 3
// gives 2 levels, a problem and no trailing bytes. A count of 2 gives 2 levels and 5 trailing
// bytes. A count of 1 turns the second record into trailing bytes.
LevelPackContents ParseLevelPack(std::span<const uint8_t> file) {
    LevelPackContents pack;
    if (file.size() < kLevelPackHeaderSize) {
        pack.problem = "file too short for a pack header";
        return pack;
    }
    uint32_t magic = ReadLe32(file, 0);
    if (magic != kLevelPackMagic) {
        pack.problem = "not a level pack (wrong magic)";
        return pack;
    }
    // Kept only so SerializeLevelPack can write it back unchanged.
    pack.headerReserved = ReadLe32(file, 4);
    uint32_t count = ReadLe32(file, 8);
    size_t available = (file.size() - kLevelPackHeaderSize) / LevelRecord::kSize;
    // The count is outside input: never trust it for allocation or reading.
    size_t whole = std::min<size_t>(count, available);
    pack.levels.resize(whole);
    for (size_t i = 0; i < whole; ++i) {
        std::memcpy(pack.levels[i].MutableBytes().data(),
                    file.data() + kLevelPackHeaderSize + i * LevelRecord::kSize,
                    LevelRecord::kSize);
    }
    size_t end = kLevelPackHeaderSize + whole * LevelRecord::kSize;
    // Trailing bytes are kept only when the count was met. Otherwise the leftover part of a record
    // is dropped.
    if (whole < count) {
        pack.problem = "file holds " + std::to_string(whole) + " whole level(s) of the " +
                       std::to_string(count) + " its header promises";
    } else {
        pack.trailing.assign(file.begin() + end, file.end());
    }
    return pack;
}

// Writes magic, reserved word, the count taken from levels.size() rather than any earlier header
// count, every record in order, and then the trailing bytes.
std::vector<uint8_t> SerializeLevelPack(std::span<const LevelRecord> levels,
                                        uint32_t headerReserved,
                                        std::span<const uint8_t> trailing) {
    std::vector<uint8_t> out;
    out.reserve(kLevelPackHeaderSize + levels.size() * LevelRecord::kSize + trailing.size());
    AppendLe32(out, kLevelPackMagic);
    AppendLe32(out, headerReserved);
    AppendLe32(out, uint32_t(levels.size()));
    for (const LevelRecord& level : levels) {
        out.insert(out.end(), level.Bytes().begin(), level.Bytes().end());
    }
    out.insert(out.end(), trailing.begin(), trailing.end());
    return out;
}

namespace {

// The titles are read once, with the pack: a lookup reads the whole table.
void LoadTitles(LevelPack& pack, const InstallFolder& folder) {
    // The extension is cut only when no backslash follows the last dot, so a dot in a folder name
    // is kept. "packs\main.gkp" looks up "packs\main.uini".
    std::string path = pack.filePath;
    if (size_t dot = path.rfind('.');
        dot != std::string::npos && path.find('\\', dot) == std::string::npos) {
        path.erase(dot);
    }
    std::optional<std::vector<uint8_t>> table = ReadBinaryFile(folder.Resolve(path + ".uini"));
    // Without a table the pack gets no titles, and CurrentTitle returns an empty view for each of
    // its levels.
    if (!table) {
        return;
    }
    // Keys are one-based: level index 0 reads "Level1" in the "Titles" section.
    for (size_t i = 0; i < pack.levels.size(); ++i) {
        // A table value keeps its line break; a title is one line.
        std::u16string title = LookUpString(*table, "Titles", "Level" + std::to_string(i + 1), u"",
                                            kStringTableLineUnits);
        while (!title.empty() && (title.back() == u'\r' || title.back() == u'\n')) {
            title.pop_back();
        }
        pack.titles.push_back(std::move(title));
    }
}

}  // namespace

void LevelPackList::LoadAllPacks(std::span<const std::string> paths, const InstallFolder& folder,
                                 LogFile* log, const std::filesystem::path& userPacks) {
    packs_.clear();
    for (const std::string& path : paths) {
        packs_.push_back(LevelPack{path, {}, {}, {}, false});
    }
    if (!userPacks.empty()) {
        std::vector<std::string> own;
        std::error_code ec;
        // Errors go into ec: an unreadable user folder yields no user packs and no exception.
        for (const std::filesystem::directory_entry& e :
             std::filesystem::directory_iterator(userPacks, ec)) {
            std::error_code ec2;
            std::string ext = e.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            // The extension was lowered, so ".GKP" also matches.
            if (e.is_regular_file(ec2) && ext == ".gkp") {
                own.push_back(std::filesystem::absolute(e.path(), ec2).string());
            }
        }
        // Sorting the absolute paths gives a fixed order for user packs from one run to the next.
        std::sort(own.begin(), own.end());
        for (std::string& path : own) {
            packs_.push_back(LevelPack{std::move(path), {}, {}, {}, true});
        }
    }
    for (LevelPack& pack : packs_) {
        std::string why;
        std::optional<std::vector<uint8_t>> bytes =
            ReadBinaryFile(folder.Resolve(pack.filePath), &why);
        // An unreadable pack stays in the list with no levels and a problem.
        if (!bytes) {
            pack.problem = "it cannot be read (" + why + ")";
            if (log) {
                log->Write("Level pack %s -> can't be read (%s), no levels\n",
                           pack.filePath.c_str(), why.c_str());
            }
            continue;
        }
        LevelPackContents contents = ParseLevelPack(*bytes);
        if (!contents.problem.empty() && log) {
            log->Write("Level pack %s -> %s\n", pack.filePath.c_str(), contents.problem.c_str());
        }
        // Levels are kept even when the parse reported a problem.
        pack.levels = std::move(contents.levels);
        pack.problem = std::move(contents.problem);
        LoadTitles(pack, folder);
        if (pack.user) {
            // One verified flag per level, true when that level's solution file exists.
            for (const LevelRecord& level : pack.levels) {
                std::error_code ec;
                pack.verified.push_back(
                    std::filesystem::is_regular_file(SolutionPath(pack.filePath, level), ec));
            }
        }
    }
    // The cursor is reset even when no pack has levels; the accessors treat an out-of-range cursor
    // as having no record.
    currentPack = 0;
    currentLevel = 0;
}

uint64_t LevelContentKey(const LevelRecord& level) {
    // 64-bit FNV-1a over every byte of the record, so any change to a level changes its key.
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t b : level.Bytes()) {
        h = (h ^ b) * 0x100000001b3ull;
    }
    return h;
}

// "user\a.gkp" maps to "user\a.solutions\<16 hex digits>.replay". An edited level therefore loses
// its solution, and identical levels in one pack share a file.
std::filesystem::path SolutionPath(const std::filesystem::path& pack, const LevelRecord& level) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.replay",
                  static_cast<unsigned long long>(LevelContentKey(level)));
    std::filesystem::path folder = pack;
    folder.replace_extension(".solutions");
    return folder / name;
}

// Compares the path strings exactly, so the same file spelled differently is not found. Returns -1
// on no match.
int LevelPackList::FindPack(std::string_view path) const {
    for (size_t i = 0; i < packs_.size(); ++i) {
        if (packs_[i].filePath == path) {
            return int(i);
        }
    }
    return -1;
}

// Replaces the pack with this path, or appends it when the path is new.
int LevelPackList::PutUserPack(const std::string& path, std::vector<LevelRecord> levels,
                               std::vector<std::u16string> titles, std::vector<bool> verified) {
    int at = FindPack(path);
    if (at < 0) {
        packs_.push_back(LevelPack{path, {}, {}, {}, true});
        at = PackCount() - 1;
    }
    LevelPack& pack = packs_[size_t(at)];
    pack.levels = std::move(levels);
    pack.titles = std::move(titles);
    pack.verified = std::move(verified);
    pack.problem.clear();
    pack.user = true;
    // Keeps the cursor on a real level. A current level of 7 with 5 new levels becomes 4, and an
    // empty pack gives 0.
    if (at == currentPack) {
        currentLevel = std::clamp(currentLevel, 0, std::max(0, LevelCount(at) - 1));
    }
    return at;
}

std::u16string_view LevelPackList::CurrentTitle() const {
    if (!HasCurrentRecord()) {
        return {};
    }
    const std::vector<std::u16string>& titles = packs_[size_t(currentPack)].titles;
    return size_t(currentLevel) < titles.size() ? std::u16string_view(titles[size_t(currentLevel)])
                                                : std::u16string_view();
}

int LevelPackList::LevelCount(int pack) const {
    if (pack < 0 || pack >= PackCount()) {
        return 0;
    }
    return int(packs_[size_t(pack)].levels.size());
}

bool LevelPackList::HasCurrentRecord() const {
    return currentLevel >= 0 && currentLevel < LevelCount(currentPack);
}

// Out of range returns blank_, so callers always receive a record.
const LevelRecord& LevelPackList::CurrentRecord() const {
    if (!HasCurrentRecord()) {
        return blank_;
    }
    return packs_[size_t(currentPack)].levels[size_t(currentLevel)];
}

// Zero-based across packs: with packs of 10 and 8 levels, pack 1 level 3 gives 13.
int LevelPackList::GlobalLevelNumber() const {
    return LevelsInFirstPacks(currentPack) + currentLevel;
}

int LevelPackList::LevelsInFirstPacks(int n) const {
    int sum = 0;
    for (int p = 0; p < n && p < PackCount(); ++p) {
        sum += LevelCount(p);
    }
    return sum;
}

bool LevelPackList::IsLastLevel() const {
    // Also true for an empty pack, since 0 >= -1.
    return currentLevel >= LevelCount(currentPack) - 1;
}

// With apply false it only reports whether the step is possible.
bool LevelPackList::StepLevel(bool down, bool apply) {
    bool possible = down ? currentLevel > 0 : currentLevel < LevelCount(currentPack) - 1;
    if (possible && apply) {
        currentLevel += down ? -1 : 1;
    }
    return possible;
}

// A step past either end is ignored.
void LevelPackList::StepPack(bool previous, bool resetLevel) {
    int target = currentPack + (previous ? -1 : 1);
    if (target < 0 || target >= PackCount()) {
        return;
    }
    currentPack = target;
    int count = LevelCount(currentPack);
    // A level index the new pack does not have is never kept: it would name no record.
    if (resetLevel || currentLevel >= count) {
        // Stepping back lands on the last level and stepping forward on level 0. An empty pack
        // gives -1 when stepping back, which HasCurrentRecord treats as no record.
        currentLevel = previous ? count - 1 : 0;
    }
}

// Rows run in the outer loop, but every write goes through GridIndex, so the output follows the
// game's layout.
void TransposeTerrain(const LevelRecord& record, std::span<uint16_t, kLevelCells> out) {
    for (int row = 0; row < kLevelRows; ++row) {
        for (int column = 0; column < kLevelColumns; ++column) {
            out[size_t(GridIndex(column, row))] = record.Terrain(column, row);
        }
    }
}

void TransposePickups(const LevelRecord& record, std::span<uint16_t, kLevelCells> out) {
    for (int row = 0; row < kLevelRows; ++row) {
        for (int column = 0; column < kLevelColumns; ++column) {
            out[size_t(GridIndex(column, row))] = record.Pickup(column, row);
        }
    }
}

LevelCopyResult LevelPackList::CopyCurrentLevelToGame(bool loading, bool reloadPickups,
                                                      int loadedBackgroundSet,
                                                      LevelLayers& out) const {
    const LevelRecord& record = CurrentRecord();
    TransposeTerrain(record, out.cells);
    // The path layer starts as an exact copy of the terrain.
    out.pathCells = out.cells;
    // Without reloadPickups the existing pickup layer is left untouched.
    if (reloadPickups) {
        TransposePickups(record, out.pickups);
    }
    for (int i = 0; i < kCoverLinkCount; ++i) {
        out.coverLinks[size_t(i)] = record.CoverLinkAt(i);
    }
    for (int i = 0; i < kHintTargetCount; ++i) {
        out.hintTargets[size_t(i)] = record.HintTargetAt(i);
    }
    LevelCopyResult result;
    result.worldIndex = record.WorldIndex();
    result.backgroundSet = record.BackgroundSet();
    result.loadWorldAfresh = loading;
    // A loaded set of 2 and a record set of 3 ask for a reload.
    result.reloadBackground = loading || result.backgroundSet != loadedBackgroundSet;
    result.globalLevelNumber = GlobalLevelNumber();
    return result;
}

uint64_t PackContentHash(std::span<const LevelRecord> levels) {
    // Each record's hash seeds the next record's hash, so every byte of every level feeds the
    // result.
    uint64_t hash = kContentHashStart;
    for (const LevelRecord& level : levels) {
        hash = ContentHash(level.Bytes(), hash);
    }
    return hash;
}

}  // namespace gemrake
