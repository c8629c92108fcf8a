/*
 * Tests the byte layout of a level record, the pack file reader and writer, and LevelPackList's
 * loading, titles, numbering, stepping and copying into game layers. MakeLevel puts known values
 * at fixed cells and slots, so byte offsets and round trips can be checked. Pack files are written
 * into a temporary install folder and loaded through the list with a log file. The list tests then
 * set currentPack and currentLevel directly before each call.
 */
#include "world/level_pack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/log_file.h"
#include "resources/string_table.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

// A record with values at both ends of the terrain, one pickup, and slot 0 of the hint and cover
// tables, so each region of the layout holds something non-zero.
LevelRecord MakeLevel(uint16_t world, int32_t background, uint16_t marker) {
    LevelRecord level;
    level.SetWorldIndex(world);
    level.SetBackgroundSet(background);
    level.SetTerrain(0, 0, CellCode::Brick);
    level.SetTerrain(39, 29, marker);
    level.SetTerrain(7, 3, CellCode::HeroStart);
    level.SetPickup(5, 2, CellCode::Gem1 + 2);
    level.SetHintTarget(0, {135, 4, 5});
    level.SetCoverLink(0, {10, 11, 12, 13});
    return level;
}

// Byte-for-byte copy into a std::string, used both to compare byte ranges and to write binary
// content through the text file helper.
std::string AsString(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(LevelRecordTest, FieldsSitAtTheirFileOffsets) {
    LevelRecord level = MakeLevel(2, 1, 0x1234);
    // Multi-byte fields are little-endian, so background set 1 shows up in its first byte, at
    // offset 8.
    auto b = level.Bytes();
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[8], 1);
    // Cell (c, r) of the terrain is at 408 + 2 x (40 r + c); the pickups 2400 bytes later.
    size_t at = 408 + 2 * (40 * 29 + 39);
    EXPECT_EQ(b[at], 0x34);
    EXPECT_EQ(b[at + 1], 0x12);
    // The pickup region starts at 408 + 2400 = 2808; cell (5, 2) is at 2808 + 2 × 85 = 2978, where
    // Gem1 + 2 reads back as 375.
    size_t gem = 2808 + 2 * (40 * 2 + 5);
    EXPECT_EQ(b[gem] | (b[gem + 1] << 8), 375);
    // Hint slot 0 starts at 6808 with 16-bit fields, so its second value sits at 6810; cover link
    // slot 0 starts at 13408, and its fourth field, 13, is at +6.
    EXPECT_EQ(b[6808], 135);
    EXPECT_EQ(b[6808 + 2], 4);
    EXPECT_EQ(b[13408 + 6], 13);
}

TEST(LevelRecordTest, HintTargetCodesNameHints) {
    // Two ranges map onto hint numbers: 135..194 gives 0..59 (code minus 135), and 105..134 gives
    // 30..59 (code minus 75); 104 and below give -1.
    EXPECT_EQ(HintNumberOfTarget(135), 0);
    EXPECT_EQ(HintNumberOfTarget(194), 59);
    EXPECT_EQ(HintNumberOfTarget(105), 30);
    EXPECT_EQ(HintNumberOfTarget(134), 59);
    EXPECT_EQ(HintNumberOfTarget(104), -1);
    EXPECT_EQ(HintNumberOfTarget(0), -1);
}

TEST(LevelRecordTest, CoverUsesTheFirstMatchingLinkAndCellZeroWithoutOne) {
    LevelRecord level;
    // Two links share the source (8, 9); the one in the lower slot, 3, is returned.
    level.SetCoverLink(3, {8, 9, 1, 2});
    level.SetCoverLink(7, {8, 9, 30, 20});
    EXPECT_EQ(level.FindCoverLink(8, 9), (CoverLink{8, 9, 1, 2}));
    // Without a match, the result's target is cell (0, 0).
    CoverLink none = level.FindCoverLink(20, 20);
    EXPECT_EQ(none.targetColumn, 0);
    EXPECT_EQ(none.targetRow, 0);
}

TEST(LevelPackFormatTest, WriterAndReaderAgreeByteForByte) {
    std::vector<LevelRecord> levels = {MakeLevel(0, 0, 1), MakeLevel(2, 1, 2)};
    // Reserved ranges are carried unchanged.
    levels[1].MutableBytes()[3] = 0xAB;
    levels[1].MutableBytes()[7407] = 0xCD;
    std::vector<uint8_t> file = SerializeLevelPack(levels);
    // A 12-byte header, then one 15808-byte record per level; the level count sits at offset 8.
    ASSERT_EQ(file.size(), 12 + 2 * 15808u);
    // The first four bytes must equal this fixed magic; the damaged-file cases change byte 1 to
    // get a file the reader refuses.
    EXPECT_EQ(AsString({file.begin(), file.begin() + 4}), std::string("\x47\x33\x00\x00", 4));
    EXPECT_EQ(file[8], 2);

    LevelPackContents back = ParseLevelPack(file);
    EXPECT_TRUE(back.problem.empty());
    ASSERT_EQ(back.levels.size(), 2u);
    EXPECT_EQ(back.levels[0], levels[0]);
    EXPECT_EQ(back.levels[1], levels[1]);
    // Passing back the header's reserved bytes and the trailing bytes reproduces the input
    // exactly.
    EXPECT_EQ(SerializeLevelPack(back.levels, back.headerReserved, back.trailing), file);
}

TEST(LevelPackFormatTest, DamagedFilesGiveOnlyWholeRecords) {
    std::vector<LevelRecord> two = {MakeLevel(0, 0, 1), MakeLevel(1, 0, 2)};
    std::vector<uint8_t> good = SerializeLevelPack(two);
    // Keeps at most `keep` bytes of the good file and, when a full header remains, overwrites the
    // 32-bit little-endian count at offset 8.
    auto withCount = [&](uint32_t count, size_t keep) {
        std::vector<uint8_t> f(good.begin(), good.begin() + long(std::min(keep, good.size())));
        for (int i = 0; i < 4 && f.size() >= 12; ++i) {
            f[8 + i] = uint8_t(count >> (8 * i));
        }
        return f;
    };
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[1] = 0x34;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        size_t levels;
        bool problem;
    };
    // A count that disagrees with the file length keeps each record that is both counted and
    // whole, and reports a problem; only a count smaller than the file is accepted without one.
    std::vector<Case> cases = {
        {"empty file", {}, 0, true},
        {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 11), 0, true},
        {"wrong magic", wrongMagic, 0, true},
        {"count 0", withCount(0, 12), 0, false},
        {"count larger than the file", withCount(2, 12 + 15808 + 100), 1, true},
        {"huge count", withCount(0xFFFFFFFFu, good.size()), 2, true},
        {"last record cut by one byte", withCount(2, good.size() - 1), 1, true},
        {"count smaller than the file", withCount(1, good.size()), 1, false},
    };
    for (const Case& c : cases) {
        LevelPackContents pack = ParseLevelPack(c.file);
        EXPECT_EQ(pack.levels.size(), c.levels) << c.name;
        EXPECT_EQ(!pack.problem.empty(), c.problem) << c.name << ": " << pack.problem;
        if (!pack.levels.empty()) {
            EXPECT_EQ(pack.levels[0], two[0]) << c.name;
        }
    }
    // Bytes past the counted records stay with the pack, so a rewrite gives the same file.
    LevelPackContents shorter = ParseLevelPack(withCount(1, good.size()));
    // Count 1 with two records on disk leaves exactly one record, 15808 bytes, as trailing data.
    EXPECT_EQ(shorter.trailing.size(), 15808u);
}

class LevelPackListTest : public ::testing::Test {
  protected:
    // Files are written with forward-slash paths, while the list is given backslash paths; the
    // level counts show the list still finds them.
    void WritePack(const std::string& name, std::vector<uint8_t> bytes) {
        dir.Write("packs/standard/" + name, AsString(bytes));
    }
    std::vector<LevelRecord> Levels(int n, uint16_t world) {
        std::vector<LevelRecord> v;
        for (int i = 0; i < n; ++i) {
            // The background set alternates 0, 1, 0, and the marker cell (39, 29) holds 100 + i,
            // so each level can be told apart after a copy.
            v.push_back(MakeLevel(world, i % 2, uint16_t(100 + i)));
        }
        return v;
    }
    void LoadFour() {
        // Four paths, four outcomes: a.gkp is whole with 3 levels, B.gkp is never written, c.gkp
        // has its first magic byte zeroed, and d.gkp loses its last 10 bytes and so keeps one of
        // its two records.
        WritePack("a.gkp", SerializeLevelPack(Levels(3, 0)));
        std::vector<uint8_t> bad = SerializeLevelPack(Levels(2, 1));
        bad[0] = 0;
        WritePack("c.gkp", bad);
        std::vector<uint8_t> cut = SerializeLevelPack(Levels(2, 2));
        cut.resize(cut.size() - 10);
        WritePack("d.gkp", cut);
        std::vector<std::string> paths = {"packs\\standard\\a.gkp", "packs\\standard\\B.gkp",
                                          "packs\\standard\\c.gkp", "packs\\standard\\d.gkp"};
        // The log is closed before any test reads it back.
        ASSERT_TRUE(log.Open(dir / "test.log"));
        list.LoadAllPacks(paths, InstallFolder(dir.Path()), &log);
        log.Close();
    }

    test::TempDir dir;
    LogFile log;
    LevelPackList list;
};

TEST_F(LevelPackListTest, FailedPacksKeepTheirPlaceAndAreLogged) {
    LoadFour();
    // A failed pack still takes its slot, so indices match the path list; pack 4, past the end,
    // reports 0 levels.
    ASSERT_EQ(list.PackCount(), 4);
    EXPECT_EQ(list.LevelCount(0), 3);
    EXPECT_EQ(list.LevelCount(1), 0);  // missing file
    EXPECT_EQ(list.LevelCount(2), 0);  // wrong magic
    EXPECT_EQ(list.LevelCount(3), 1);  // only the whole record of a cut file
    EXPECT_EQ(list.LevelCount(4), 0);
    EXPECT_EQ(list.Packs()[3].filePath, "packs\\standard\\d.gkp");
    std::string text = test::ReadAll(dir / "test.log");
    // Each failure is logged as the given path, an arrow and the reason; for the cut file, the
    // reason gives how many whole levels were kept out of how many were counted.
    EXPECT_NE(text.find("packs\\standard\\B.gkp -> can't be read"), std::string::npos) << text;
    EXPECT_NE(text.find("packs\\standard\\c.gkp -> not a level pack"), std::string::npos);
    EXPECT_NE(text.find("packs\\standard\\d.gkp -> file holds 1 whole level(s) of the 2"),
              std::string::npos);
}

// The table beside a pack gives its levels their titles; a level the table leaves out,
// and every level of a pack without a table, has none.
TEST_F(LevelPackListTest, TitlesComeFromTheTableBesideThePack) {
    // The table is UTF-16 little-endian text with a byte-order mark, each unit written low byte
    // first. LevelN names level index N-1, so Level1 and Level3 title levels 0 and 2.
    std::string table = "[Titles]\r\nLevel1=Hollow Oak\r\nLevel3=Caf\u00e9 \u00b7 Roots\r\n";
    std::u16string wide = Utf8ToUtf16(table);
    std::string bytes = "\xFF\xFE";
    for (char16_t c : wide) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    // The table is found under the pack's name with the .uini extension, in the same folder.
    dir.Write("packs/standard/a.uini", bytes);
    LoadFour();
    struct Case {
        int pack, level;
        std::u16string title;
    };
    const Case cases[] = {
        {0, 0, u"Hollow Oak"}, {0, 1, u""}, {0, 2, u"Caf\u00e9 \u00b7 Roots"},
        {3, 0, u""},           {1, 0, u""},  // an empty pack has no current level
    };
    for (const Case& c : cases) {
        list.currentPack = c.pack;
        list.currentLevel = c.level;
        EXPECT_EQ(list.CurrentTitle(), c.title) << c.pack << " " << c.level;
    }
    EXPECT_TRUE(list.Packs()[3].titles.empty());
}

TEST_F(LevelPackListTest, LevelNumbersCountAcrossPacks) {
    LoadFour();
    list.currentPack = 3;
    list.currentLevel = 0;
    // Packs 1 and 2 are empty, so level 0 of pack 3 comes right after the three levels of pack 0:
    // numbering from 0, it is number 3.
    EXPECT_EQ(list.GlobalLevelNumber(), 3);
    EXPECT_EQ(list.LevelsInFirstPacks(0), 0);
    EXPECT_EQ(list.LevelsInFirstPacks(1), 3);
    // A pack count past the end covers all four packs: 3 + 0 + 0 + 1 = 4 levels.
    EXPECT_EQ(list.LevelsInFirstPacks(10), 4);
    // d.gkp was built from Levels(2, 2), so its surviving record has world 2; being the only level
    // of its pack, it is also the last.
    EXPECT_EQ(list.CurrentRecord().WorldIndex(), 2);
    EXPECT_TRUE(list.IsLastLevel());

    list.currentPack = 1;  // an empty pack: its last level is reached at once
    EXPECT_TRUE(list.IsLastLevel());
    EXPECT_FALSE(list.HasCurrentRecord());
    // With no record in the current pack, CurrentRecord returns a default-built LevelRecord.
    EXPECT_EQ(list.CurrentRecord(), LevelRecord());
}

TEST_F(LevelPackListTest, StepLevelStaysInsideThePack) {
    LoadFour();
    // From level 0 of pack 0, a backward step returns false and does not move.
    EXPECT_FALSE(list.StepLevel(true, true));
    EXPECT_TRUE(list.StepLevel(false, false));
    EXPECT_EQ(list.currentLevel, 0);  // only asked
    EXPECT_TRUE(list.StepLevel(false, true));
    EXPECT_TRUE(list.StepLevel(false, true));
    EXPECT_EQ(list.currentLevel, 2);
    // Level 2 is the last of pack 0's three, so a further forward step is refused.
    EXPECT_FALSE(list.StepLevel(false, true));
    EXPECT_TRUE(list.IsLastLevel());
    EXPECT_TRUE(list.StepLevel(true, true));
    EXPECT_EQ(list.currentLevel, 1);
}

TEST_F(LevelPackListTest, StepPackChoosesTheLevelOfTheNewPack) {
    LoadFour();
    struct Case {
        int pack, level;
        bool previous, reset;
        int wantPack, wantLevel;
    };
    // With reset, the new pack's level becomes 0 going forward and its last index going back,
    // which for an empty pack is 0 - 1 = -1. Without reset, the old index is kept only if the new
    // pack has it; otherwise it becomes 0.
    const Case cases[] = {
        {0, 2, false, true, 1, 0},   // forward with reset: level 0
        {3, 0, true, true, 2, -1},   // back with reset into an empty pack: its "last" level
        {0, 0, true, false, 0, 0},   // not below pack 0
        {3, 0, false, false, 3, 0},  // not past the last pack
        {2, 0, false, false, 3, 0},  // level 0 exists in the new pack: kept
        {0, 2, false, false, 1, 0},  // the empty pack has no level 2
        {2, 1, false, false, 3, 0},  // the new pack has exactly one level: index 1 is gone
    };
    for (const Case& c : cases) {
        list.currentPack = c.pack;
        list.currentLevel = c.level;
        list.StepPack(c.previous, c.reset);
        EXPECT_EQ(list.currentPack, c.wantPack) << c.pack << "," << c.level;
        EXPECT_EQ(list.currentLevel, c.wantLevel) << c.pack << "," << c.level;
    }
}

TEST_F(LevelPackListTest, CopyTransposesLayersAndFollowsTheRestartRules) {
    LoadFour();
    // Pack 0, level 1 is Levels(3, 0)[1], whose marker cell holds 101.
    list.currentLevel = 1;  // world 0, background set 1
    LevelLayers layers;
    layers.pickups.fill(7);
    // The third argument is compared with the level's background set; both are 1, so no reload is
    // asked for.
    LevelCopyResult r = list.CopyCurrentLevelToGame(false, false, 1, layers);
    // The file's row-major terrain is transposed into the column-major game layer: cell (7, 3)
    // lands at index 7 × 30 + 3.
    EXPECT_EQ(layers.cells[size_t(GridIndex(39, 29))], 101);
    EXPECT_EQ(layers.cells[size_t(GridIndex(7, 3))], CellCode::HeroStart);
    EXPECT_EQ(layers.cells[size_t(7 * 30 + 3)], CellCode::HeroStart);
    EXPECT_EQ(layers.pathCells, layers.cells);
    EXPECT_EQ(layers.pickups[0], 7) << "a restart keeps the taken gems";
    EXPECT_EQ(layers.hintTargets[0], (HintTarget{135, 4, 5}));
    EXPECT_EQ(layers.coverLinks[0], (CoverLink{10, 11, 12, 13}));
    EXPECT_EQ(r.backgroundSet, 1);
    EXPECT_FALSE(r.reloadBackground) << "same set stays loaded";
    EXPECT_FALSE(r.loadWorldAfresh);
    // The global number counts from 0 across packs, so level 1 of pack 0 is number 1.
    EXPECT_EQ(r.globalLevelNumber, 1);

    // With the second flag true, the pickup layer is rewritten from the record: (5, 2) reads 375
    // and cell 0 is cleared. Set 0 differs from the level's set 1, so a reload is asked for.
    r = list.CopyCurrentLevelToGame(false, true, 0, layers);
    EXPECT_EQ(layers.pickups[size_t(GridIndex(5, 2))], 375);
    EXPECT_EQ(layers.pickups[0], 0);
    EXPECT_TRUE(r.reloadBackground) << "a different set is loaded";

    // With the first flag true, both reloads are asked for, even though set 1 matches.
    r = list.CopyCurrentLevelToGame(true, true, 1, layers);
    EXPECT_TRUE(r.reloadBackground);
    EXPECT_TRUE(r.loadWorldAfresh);
}

}  // namespace
}  // namespace gemrake
