/*
 * Checks how player profiles are kept: the fixed layout of one PlayerProfile record, and how
 * ProfileStore loads, saves, sets aside damaged files and applies its progress and unlocking rules
 * to a LevelPackList built by MakePacks. Each fixture test gets a fresh TempDir and a log opened
 * in SetUp, and Store() builds a new store over the same packs, path and log, so two stores in one
 * test read and write the same data.ssp. The damaged-file cases start from bytes made by
 * SerializeProfileFile and change one field each. The last test forks a child that saves in a loop
 * and kills it at random moments.
 */
#include "frontend/profile_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "frontend/profile_file.h"
#include "platform/file_system.h"
#include "platform/log_file.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

using test::ReadAll;
using test::TempDir;

// Packs of the given level counts.
void MakePacks(LevelPackList& packs, const std::vector<int>& counts) {
    // Clearing first lets a test call MakePacks again with another list, as PackQueries does with
    // an empty one.
    packs.Packs().clear();
    for (size_t p = 0; p < counts.size(); ++p) {
        LevelPack pack;
        pack.filePath = "packs\\standard\\" + std::to_string(p) + ".gkp";
        pack.levels.resize(size_t(counts[p]));
        for (LevelRecord& level : pack.levels) {
            // Worlds cycle 0, 1, 2 by pack index, so pack 2's levels are world 2, which
            // RestoreSavedPosition later reports.
            level.SetWorldIndex(uint16_t(p % 3));
        }
        packs.Packs().push_back(std::move(pack));
    }
    // The selection starts on the first level of the first pack; with an empty list that pack does
    // not exist.
    packs.currentPack = 0;
    packs.currentLevel = 0;
}

PlayerProfile SampleProfile() {
    // Values are chosen so that each field differs: the name ends in a unit above 0xFF,
    // progress[1] uses both bytes, and progress[99] is the last slot, at 200 + 99 x 2 = 398.
    PlayerProfile p;
    p.name = u"Ann\u00e9";
    p.progress[0] = 3;
    p.progress[1] = 0x1234;
    p.progress[99] = 7;
    p.lastPack = 2;
    p.savedValid = 1;
    p.savedLives = 4;
    p.savedScore = 0xBEEF;
    p.savedPack = 1;
    p.savedLevel = 12;
    // Two saved items, while the record itself only holds their count at offset 416.
    p.savedItems = {{373, 5, 7}, {378, 39, 29}};
    return p;
}

uint16_t At16(const std::array<uint8_t, PlayerProfile::kRecordSize>& r, size_t at) {
    // Little-endian: bytes 0x34, 0x12 read as 0x1234.
    return uint16_t(r[at] | (r[at + 1] << 8));
}

TEST(PlayerProfileTest, RecordHoldsEveryFieldAtItsOffsetAndReadsBack) {
    PlayerProfile p = SampleProfile();
    auto r = p.ToRecord();
    // Name units take two bytes each from offset 0: 'A' at 0, 'n' at 2 and 4, the accented unit at
    // 6, so the terminator lands at 8.
    EXPECT_EQ(At16(r, 0), u'A');
    EXPECT_EQ(At16(r, 6), 0xE9);
    EXPECT_EQ(At16(r, 8), 0);  // the terminator
    // The progress slots start at 200, two bytes per pack.
    EXPECT_EQ(At16(r, 200), 3);
    EXPECT_EQ(At16(r, 202), 0x1234);
    EXPECT_EQ(At16(r, 398), 7);
    EXPECT_EQ(At16(r, 400), 2);
    EXPECT_EQ(At16(r, 402), 0);
    EXPECT_EQ(At16(r, 404), 1);
    EXPECT_EQ(At16(r, 406), 4);
    EXPECT_EQ(At16(r, 408), 0xBEEF);
    EXPECT_EQ(At16(r, 410), 1);
    EXPECT_EQ(At16(r, 412), 12);
    EXPECT_EQ(At16(r, 414), 0);
    EXPECT_EQ(At16(r, 416), 2);  // the item count
    // Everything after the item count up to the end of the record stays zero.
    for (size_t i = 418; i < 424; ++i) {
        EXPECT_EQ(r[i], 0) << i;
    }

    // Starting at -1 shows that FromRecord really writes the count.
    int32_t count = -1;
    PlayerProfile back = PlayerProfile::FromRecord(r, &count);
    EXPECT_EQ(count, 2);
    // FromRecord reports only how many items there were, so the items are copied in before the
    // whole profile is compared; writing the result again must give the same bytes.
    back.savedItems = p.savedItems;
    EXPECT_EQ(back, p);
    EXPECT_EQ(back.ToRecord(), r);
}

TEST(PlayerProfileTest, NamesKeepAtMostNinetyNineUnits) {
    PlayerProfile p;
    // 120 units are cut to 99: index 98 (offset 196) keeps its 'x' and offset 198 holds the
    // terminator.
    p.name = std::u16string(120, u'x');
    auto r = p.ToRecord();
    EXPECT_EQ(At16(r, 98 * 2), u'x');
    EXPECT_EQ(At16(r, 99 * 2), 0);
    // A record without a terminator reads as the first 99 units.
    for (size_t i = 0; i < 200; i += 2) {
        r[i] = 'y';
    }
    // FromRecord takes nullptr when the caller does not want the count.
    EXPECT_EQ(PlayerProfile::FromRecord(r, nullptr).name, std::u16string(99, u'y'));
}

class ProfileStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Packs of 3, 2, 4 and 2 levels give the global numbers 0-2, 3-4, 5-8 and 9-10 that the
        // level tests use.
        MakePacks(packs, {3, 2, 4, 2});
        log.Open(dir / "test.log");
    }
    std::filesystem::path File() const { return dir / "data.ssp"; }
    // A new store on each call, over the shared packs, path and log; "Noname" is the name that
    // empty high-score entries receive.
    ProfileStore Store() { return ProfileStore(packs, File(), u"Noname", &log); }
    std::string Log() {
        log.Close();
        return ReadAll(dir / "test.log");
    }

    TempDir dir;
    LevelPackList packs;
    LogFile log;
};

TEST_F(ProfileStoreTest, FirstStartWritesNothingUntilTheFirstPlayerHasAName) {
    ProfileStore store = Store();
    // Load returns true when the store starts fresh, here because no file exists.
    EXPECT_TRUE(store.Load());
    EXPECT_TRUE(store.firstRun);
    EXPECT_TRUE(store.profiles.empty());
    EXPECT_EQ(store.highScores[9].name, u"Noname");
    // Save reports success but writes nothing while there is no profile.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(File()));
    // Without a profile the store still answers, from a blank profile.
    EXPECT_EQ(store.Current().progress[0], 0);
    EXPECT_FALSE(store.Current().HasSavedGame());

    ASSERT_TRUE(store.AddProfile());
    store.profiles.back().name = u"ann";
    // Confirming the name loads again: the missing file is written with this profile.
    EXPECT_FALSE(store.Load());
    EXPECT_FALSE(store.firstRun);
    ProfileStore again = Store();
    EXPECT_FALSE(again.Load());
    ASSERT_EQ(again.profiles.size(), 1u);
    EXPECT_EQ(again.profiles[0].name, u"ann");
    EXPECT_FALSE(again.profiles[0].HasSavedGame());
    // The header, ten "Noname" entries, the count, one record, the trailer.
    EXPECT_EQ(ReadAll(File()).size(), 20u + 10 * (1 + 12 + 4) + 1 + 424 + 5);
}

TEST_F(ProfileStoreTest, WholeFileReadsBackAsWritten) {
    ProfileStore store = Store();
    store.Load();
    store.musicVolume = 35;
    store.effectsVolume = 80;
    store.highScores[0] = {u"Best", 123456};
    // A 99-unit name is the longest one accepted, and the negative score checks that the sign
    // survives.
    store.highScores[9] = {std::u16string(99, u'z'), -5};
    store.AddProfile();
    store.AddProfile();
    store.profiles[0] = SampleProfile();
    store.profiles[1].name = u"Bo";
    store.current = 1;
    ASSERT_TRUE(store.Save());

    std::string bytes = ReadAll(File());
    const uint8_t header[20] = {0x53, 0x53, 0,  0, 16, 0, 0,  0, 10, 0,
                                1,    1,    35, 0, 0,  0, 80, 0, 0,  0};
    EXPECT_EQ(bytes.substr(0, 20), std::string(reinterpret_cast<const char*>(header), 20));
    // The final byte of the trailer is checked on its own; the current index sits in the four
    // bytes before it, where Set32 later writes.
    EXPECT_EQ(bytes.back(), 1);

    ProfileStore back = Store();
    EXPECT_FALSE(back.Load());
    EXPECT_EQ(back.musicVolume, 35);
    EXPECT_EQ(back.effectsVolume, 80);
    EXPECT_EQ(back.highScores, store.highScores);
    EXPECT_EQ(back.profiles, store.profiles);
    EXPECT_EQ(back.current, 1);
    // Saving what was loaded gives the same bytes, so for this content Load and Save are exact
    // inverses.
    ASSERT_TRUE(back.Save());
    EXPECT_EQ(ReadAll(File()), bytes);
}

// Builds a valid file, then lets each case damage it.
std::string ValidFile(int profiles = 1) {
    // Only the profiles are set; the high-score names stay empty, which fixes the 5-byte entries
    // the offsets below rely on.
    ProfileFileContents c;
    for (int i = 0; i < profiles; ++i) {
        PlayerProfile p = SampleProfile();
        c.profiles.push_back(p);
    }
    std::vector<uint8_t> bytes = SerializeProfileFile(c);
    return {bytes.begin(), bytes.end()};
}

void Set32(std::string& s, size_t at, int32_t v) {
    // Little-endian, so -1 gives four 0xFF bytes.
    for (int i = 0; i < 4; ++i) {
        s[at + size_t(i)] = char(uint32_t(v) >> (8 * i));
    }
}

TEST_F(ProfileStoreTest, DamagedFilesAreSetAsideAndTheGameStartsAfresh) {
    // Ten empty high-score names: the count byte sits at 20 + 10 x 5.
    const size_t countAt = 20 + 10 * 5;
    // The first record follows the one-byte profile count directly.
    const size_t firstRecord = countAt + 1;
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    std::string file = ValidFile();
    std::vector<Case> cases;
    // 19 bytes is one short of the 20-byte header.
    cases.push_back({"short", file.substr(0, 19), "shorter than its header"});
    std::string foreign = file;
    foreign[0] = 'P';
    cases.push_back({"foreign magic", foreign, "wrong magic"});
    std::string longName = file;
    // Byte 20 is the first high-score length, and 100 is one past the longest name allowed.
    longName[20] = 100;
    cases.push_back({"long high-score name", longName, "a high-score name of 100 units"});
    // Three whole empty entries, then two bytes of the fourth.
    std::string cut = file.substr(0, 20 + 3 * 5 + 2);
    cases.push_back({"cut in the high scores", cut, "the high scores are cut off"});
    std::string moreProfiles = file;
    moreProfiles[countAt] = 3;
    cases.push_back({"count larger than the file", moreProfiles, "more profiles counted"});
    std::string negativeCount = file;
    // The count byte is read as signed, so 0x80 is -128.
    negativeCount[countAt] = char(0x80);
    cases.push_back({"negative profile count", negativeCount, "a profile count of -128"});
    std::string negativeItems = file;
    // firstRecord + 416 is the record's item count; both -1 and a million are refused.
    Set32(negativeItems, firstRecord + 416, -1);
    cases.push_back({"negative item count", negativeItems, "counts -1 saved items"});
    std::string manyItems = file;
    Set32(manyItems, firstRecord + 416, 1000000);
    cases.push_back({"oversized item count", manyItems, "counts 1000000 saved items"});
    std::string badCurrent = file;
    // With one profile the only valid index is 0.
    Set32(badCurrent, badCurrent.size() - 5, 1);
    cases.push_back({"current outside", badCurrent, "index 1 names no profile"});
    // Dropping three bytes leaves the current index incomplete.
    std::string noTrailer = file.substr(0, file.size() - 3);
    cases.push_back({"no trailer", noTrailer, "index is missing"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        std::filesystem::path path = folder / "data.ssp";
        LogFile caseLog;
        caseLog.Open(folder / "log.txt");
        folder.Write("data.ssp", c.bytes);
        // The older damaged file forces the store to choose the next free name, "-2", instead of
        // overwriting it.
        folder.Write("data.ssp.damaged", "an older damaged file");
        ProfileStore store(packs, path, u"Noname", &caseLog);
        // A damaged file must leave settings made before Load untouched.
        store.musicVolume = 42;
        EXPECT_TRUE(store.Load());
        EXPECT_TRUE(store.firstRun);
        EXPECT_TRUE(store.profiles.empty());
        EXPECT_EQ(store.musicVolume, 42);
        EXPECT_FALSE(std::filesystem::exists(path));
        // Kept whole under the next free name; the older one is untouched.
        EXPECT_EQ(ReadAll(folder / "data.ssp.damaged-2"), c.bytes);
        EXPECT_EQ(ReadAll(folder / "data.ssp.damaged"), "an older damaged file");
        caseLog.Close();
        std::string logged = ReadAll(folder / "log.txt");
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_NE(logged.find("kept as data.ssp.damaged-2"), std::string::npos) << logged;

        // The next save writes a fresh file beside the kept one.
        store.AddProfile();
        // Cleared by hand so that Save writes, since only Load clears it otherwise.
        store.firstRun = false;
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(ReadAll(folder / "data.ssp.damaged-2"), c.bytes);
    }
}

TEST_F(ProfileStoreTest, TheHundredAndTwentyEighthProfileIsRefused) {
    ProfileStore store = Store();
    store.Load();
    // kMaxProfiles is 127 here; the names repeat every 26 profiles, and repeated names are
    // accepted.
    for (int i = 0; i < ProfileStore::kMaxProfiles; ++i) {
        ASSERT_TRUE(store.AddProfile()) << i;
        store.profiles.back().name = u"p" + std::u16string(1, char16_t(u'A' + i % 26));
    }
    EXPECT_FALSE(store.AddProfile());
    EXPECT_EQ(store.profiles.size(), 127u);
    // The last index must survive the round trip.
    store.current = 126;
    ASSERT_TRUE(store.Save());
    ProfileStore back = Store();
    back.Load();
    EXPECT_EQ(back.profiles.size(), 127u);
    EXPECT_EQ(back.current, 126);
}

TEST_F(ProfileStoreTest, ProgressNeverGoesBackAndIsSaved) {
    ProfileStore store = Store();
    store.Load();
    store.AddProfile();
    store.firstRun = false;
    struct Step {
        int pack, level;
        bool completed;
        int expected;  // progress of the pack afterwards
    };
    // Pack 2 (index 2) has 4 levels.
    const Step steps[] = {
        {2, 2, false, 2}, {2, 2, true, 3},  // completing level index 2 raises 2 to 3
        {2, 1, true, 3},                    // an earlier level leaves it
        {2, 1, false, 3},                   // starting a level never lowers it
        {2, 3, true, 4},                    // the last level completes the pack
    };
    // Starting a level raises the progress to that level index and completing it to the index plus
    // one; a lower value never replaces a higher one, and lastPack follows the pack each time.
    for (const Step& s : steps) {
        packs.currentPack = s.pack;
        packs.currentLevel = s.level;
        store.RecordProgress(s.completed);
        EXPECT_EQ(store.Current().progress[size_t(s.pack)], s.expected)
            << s.level << (s.completed ? " completed" : " started");
        EXPECT_EQ(store.Current().lastPack, s.pack);
    }
    ProfileStore back = Store();
    // A new store reads 4, so RecordProgress saved to the file.
    back.Load();
    EXPECT_EQ(back.Current().progress[2], 4);

    // A pack run directly is not one of the profile's packs.
    store.runDirect = true;
    packs.currentPack = 0;
    packs.currentLevel = 2;
    store.RecordProgress(true);
    EXPECT_EQ(store.Current().progress[0], 0);
}

TEST_F(ProfileStoreTest, LevelsAndPacksOpenInSequence) {
    // Packs of 3, 2, 4 and 2 levels (global numbers 0-2, 3-4, 5-8, 9-10).
    ProfileStore store = Store();
    store.Load();
    store.AddProfile();
    struct Case {
        std::array<uint16_t, 4> progress;
        int pack, level;
        bool unlocked;
        bool pack1, pack2, pack3;  // availability of packs 1..3 (index)
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0, 0, true, false, false, false},
        {{0, 0, 0, 0}, 0, 1, false, false, false, false},
        {{2, 0, 0, 0}, 0, 2, true, false, false, false},
        {{2, 5, 5, 0}, 1, 0, false, false, true, true},  // levels count only in order,
        // but a pack opens whenever the pack before it is complete
        {{3, 0, 0, 0}, 1, 0, true, true, false, false},  // pack 1 complete: pack 2 opens
        {{3, 0, 0, 0}, 1, 1, false, true, false, false},
        {{3, 1, 4, 0}, 2, 0, false, true, false, true},  // pack 3's progress waits for pack 2
        {{3, 2, 0, 0}, 2, 0, true, true, true, false},
        {{3, 2, 1, 0}, 2, 1, true, true, true, false},
        {{3, 2, 4, 0}, 3, 0, true, true, true, true},   // reached 9: global 9 is open
        {{3, 2, 4, 9}, 3, 1, false, true, true, true},  // the fourth pack never adds
    };
    // The highest open global number is the sum of the progress values in pack order. In {3, 2, 4,
    // 9} that is 3 + 2 + 4 = 9, so pack 3 level 1 (global 10) stays locked. In {3, 1, 4, 0} pack 1
    // is incomplete at 1 of 2, which stops the sum at 4 and keeps global 5 closed.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack << " level " << c.level);
        for (size_t p = 0; p < 4; ++p) {
            store.Current().progress[p] = c.progress[p];
        }
        packs.currentPack = c.pack;
        packs.currentLevel = c.level;
        EXPECT_EQ(store.IsCurrentLevelUnlocked(), c.unlocked);
        EXPECT_TRUE(store.IsPackAvailable(0));
        EXPECT_EQ(store.IsPackAvailable(1), c.pack1);
        EXPECT_EQ(store.IsPackAvailable(2), c.pack2);
        EXPECT_EQ(store.IsPackAvailable(3), c.pack3);
        EXPECT_FALSE(store.IsPackAvailable(4));
    }

    // UnlockAll fills only the slots of existing packs with 65535; slot 4 stays 0.
    store.UnlockAll();
    packs.currentPack = 3;
    packs.currentLevel = 1;
    EXPECT_TRUE(store.IsCurrentLevelUnlocked());
    EXPECT_TRUE(store.IsPackAvailable(3));
    EXPECT_EQ(store.Current().progress[3], 65535);
    EXPECT_EQ(store.Current().progress[4], 0);
}

TEST_F(ProfileStoreTest, PackQueries) {
    ProfileStore store = Store();
    packs.currentPack = 0;
    EXPECT_TRUE(store.IsFirstPack());
    EXPECT_FALSE(store.IsLastPack());
    packs.currentPack = 3;
    EXPECT_FALSE(store.IsFirstPack());
    EXPECT_TRUE(store.IsLastPack());
    packs.currentPack = 0;
    // A directly run pack is never the first pack, and an empty list has no last pack.
    store.runDirect = true;
    EXPECT_FALSE(store.IsFirstPack());
    MakePacks(packs, {});
    EXPECT_FALSE(store.IsLastPack());
}

TEST_F(ProfileStoreTest, SelectLevelTakesPackIndicesOrGlobalNumbers) {
    ProfileStore store = Store();
    store.Load();
    store.AddProfile();
    struct Case {
        int pack, level;
        bool global, selected;
        int expectPack, expectLevel;
    };
    const Case cases[] = {
        {1, 1, false, true, 1, 1},   {1, 2, false, false, 0, 0},  {4, 0, false, false, 0, 0},
        {-1, 0, false, false, 0, 0}, {1, -1, false, false, 0, 0}, {0, 2, true, true, 0, 2},
        {1, 4, true, true, 1, 1},    {2, 5, true, true, 2, 0},    {2, 8, true, true, 2, 3},
        {3, 10, true, true, 3, 1},   {3, 11, true, false, 0, 0},  {2, 4, true, false, 0, 0},
    };
    // Without global, the level is an index in the pack: (1, 2) fails because pack 1 has 2 levels.
    // With global it is a global number that must lie in the named pack: (1, 4) gives 4 - 3 = 1,
    // while (2, 4) is refused because global 4 is in pack 1. A refusal leaves the selection at 0,
    // 0 and lastPack at 9.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.pack << ", " << c.level << (c.global ? " global" : ""));
        packs.currentPack = 0;
        packs.currentLevel = 0;
        store.Current().lastPack = 9;
        EXPECT_EQ(store.SelectLevel(c.pack, c.level, c.global), c.selected);
        EXPECT_EQ(packs.currentPack, c.expectPack);
        EXPECT_EQ(packs.currentLevel, c.expectLevel);
        EXPECT_EQ(store.Current().lastPack, c.selected ? c.pack : 9);
    }
}

TEST_F(ProfileStoreTest, SavedGameKeepsItsGemsAndMovesTheProgressBack) {
    ProfileStore store = Store();
    store.Load();
    store.AddProfile();
    store.firstRun = false;
    // No saved game yet, so -1 and nothing moves.
    EXPECT_EQ(store.RestoreSavedPosition(), -1);

    InProgressRecord record;
    record.valid = 1;
    record.lives = 3;
    // 70000 % 65536 = 4464 fits in 16 bits and reads back unchanged.
    record.score = int16_t(uint16_t(70000 % 65536));
    record.packIndex = 2;
    record.globalLevelNumber = 7;
    record.items = {{373, 4, 5}, {376, 39, 0}};
    store.StoreSavedGame(record);
    EXPECT_TRUE(store.Current().HasSavedGame());

    // After a restart of the program.
    ProfileStore back = Store();
    back.Load();
    InProgressRecord read = back.ReadSavedGame();
    EXPECT_EQ(read.valid, 1);
    EXPECT_EQ(read.lives, 3);
    EXPECT_EQ(uint16_t(read.score), 70000 - 65536);
    EXPECT_EQ(read.packIndex, 2);
    EXPECT_EQ(read.globalLevelNumber, 7);
    EXPECT_EQ(read.items, record.items);

    // Global 7 in pack 2, which starts at 5, is level 7 - 5 = 2.
    EXPECT_EQ(back.RestoreSavedPosition(), 2);  // the world of pack 2's levels
    EXPECT_EQ(packs.currentPack, 2);
    EXPECT_EQ(packs.currentLevel, 2);

    // A saved game whose level no longer exists moves nothing.
    back.Current().savedLevel = 40;
    packs.currentPack = 1;
    EXPECT_EQ(back.RestoreSavedPosition(), -1);
    EXPECT_EQ(packs.currentPack, 1);

    // Global level 0 is never offered for "Continue".
    back.Current().savedLevel = 0;
    EXPECT_FALSE(back.Current().HasSavedGame());
}

TEST_F(ProfileStoreTest, OutOfRangeVolumesAreClamped) {
    ProfileFileContents c;
    c.profiles.resize(1);
    // Out of range in the file; Load clamps them to 0..100.
    c.musicVolume = 500;
    c.effectsVolume = -3;
    std::vector<uint8_t> bytes = SerializeProfileFile(c);
    dir.Write("data.ssp", std::string(bytes.begin(), bytes.end()));
    ProfileStore store = Store();
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(store.musicVolume, 100);
    EXPECT_EQ(store.effectsVolume, 0);
}

// A save killed at any moment leaves either the old or the new file, whole.
TEST_F(ProfileStoreTest, KilledSavesLeaveOneWholeState) {
    // The two states differ in every checked field and in size, so a record mixed from both fails
    // isState.
    auto makeState = [](ProfileStore& store, int which) {
        store.profiles.resize(1);
        PlayerProfile& p = store.profiles[0];
        p.name = which == 0 ? u"first" : u"second state";
        p.progress.fill(uint16_t(which == 0 ? 11 : 22));
        // Different sizes, so a mix of the two would show.
        p.savedItems.assign(which == 0 ? 3 : 300, SavedItem{373 + which, 1, 2});
        store.highScores[0].score = which == 0 ? 111 : 222;
    };
    auto isState = [](const ProfileStore& store, int which) {
        const PlayerProfile& p = store.profiles[0];
        return p.name == (which == 0 ? u"first" : u"second state") &&
               p.progress[50] == (which == 0 ? 11 : 22) &&
               p.savedItems.size() == (which == 0 ? 3u : 300u) &&
               p.savedItems.back().code == 373 + which &&
               store.highScores[0].score == (which == 0 ? 111 : 222);
    };
    {
        ProfileStore store = Store();
        makeState(store, 0);
        ASSERT_TRUE(store.Save());
    }
    std::mt19937 random(1234);
    int seen[2] = {0, 0};
    for (int round = 0; round < 30; ++round) {
        int ready[2];
        // The pipe lets the parent wait until the child has saved the second state once, so either
        // state can be the last whole save.
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the second state first and says so, then alternates until killed.
            ProfileStore store(packs, File(), u"Noname", nullptr);
            // The child never returns; only SIGKILL ends it, so no cleanup runs in the middle of a
            // save.
            for (int i = 1;; ++i) {
                makeState(store, i % 2);
                store.Save();
                if (i == 1) {
                    char done = 1;
                    (void)!write(ready[1], &done, 1);
                }
            }
        }
        char done = 0;
        ASSERT_EQ(read(ready[0], &done, 1), 1);
        close(ready[0]);
        close(ready[1]);
        // A fixed seed gives reproducible delays of 0 to 2999 microseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        ProfileStore store = Store();
        // Load must find a readable file every round, never one it sets aside.
        ASSERT_FALSE(store.Load()) << "round " << round;
        ASSERT_EQ(store.profiles.size(), 1u);
        bool first = isState(store, 0);
        bool second = isState(store, 1);
        ASSERT_TRUE(first || second) << "round " << round;
        ++seen[first ? 0 : 1];
    }
    // Nothing was ever set aside as damaged.
    EXPECT_FALSE(std::filesystem::exists(dir / "data.ssp.damaged"));
    // The counts of each state seen are written to the test report.
    RecordProperty("first", seen[0]);
    RecordProperty("second", seen[1]);
}

}  // namespace
}  // namespace gemrake
