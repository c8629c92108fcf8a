/*
 * Checks the player's own level packs from saving to play. SaveUserPack writes a pack, and
 * LevelPackList loads it after the standard pack. Files in the packs folder that cannot be taken
 * whole are refused. NewUserPackPath picks names, ProfileStore opens the packs and counts
 * progress, and the external levelc tool reproduces the same bytes. Each test works on two
 * temporary folders: an install folder that SetUp fills with a one-level standard pack, and a user
 * folder whose "packs" subfolder holds the player's files.
 */
#include "frontend/editor/user_pack_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/profile_store.h"
#include "platform/file_system.h"
#include "platform/log_file.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

using test::ReadAll;
using test::TempDir;

// Builds a small level with the hero start at (heroColumn, 3), one gem at (5, 3) and world index
// 1. Different heroColumn values give levels that compare unequal, so the tests can tell packs
// apart by content.
LevelRecord Level(int heroColumn) {
    LevelRecord l;
    l.SetTerrain(heroColumn, 3, CellCode::HeroStart);
    l.SetPickup(5, 3, CellCode::Gem1);
    l.SetWorldIndex(1);
    return l;
}

// The standard pack of the install folder and the player's packs, loaded as at start.
LevelPackList Load(const TempDir& install, const std::filesystem::path& user) {
    LevelPackList list;
    // The list names the standard pack with backslashes, while SetUp writes it with forward
    // slashes under the same install folder.
    std::vector<std::string> standard = {"packs\\standard\\1_forest.gkp"};
    list.LoadAllPacks(standard, InstallFolder(install.Path()), nullptr, user);
    return list;
}

class UserPacksTest : public ::testing::Test {
  protected:
    // Writes exactly one standard pack, so every loaded list has a non-user pack at index 0 and
    // the player's packs start at index 1.
    void SetUp() override {
        std::vector<LevelRecord> one = {Level(1)};
        std::vector<uint8_t> bytes = SerializeLevelPack(one);
        install.Write("packs/standard/1_forest.gkp",
                      std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    TempDir install;
    TempDir user;
    // The folder need not exist yet: NewUserPackPath is first called on it before anything has
    // been written there.
    std::filesystem::path Packs() const { return user / "packs"; }
};

TEST_F(UserPacksTest, SavedPacksComeBackAfterTheShippedOnesWithTheirTitles) {
    const std::vector<LevelRecord> levels = {Level(2), Level(7)};
    const std::vector<std::u16string> titles = {u"Über Cliff", u"Two\nlines"};
    const std::filesystem::path second = Packs() / "pack02.gkp";
    // An empty string means the save succeeded; any other value is the message explaining the
    // refusal.
    ASSERT_EQ(SaveUserPack(second, levels, titles), "");
    ASSERT_EQ(SaveUserPack(Packs() / "pack01.gkp", std::vector<LevelRecord>{Level(3)},
                           std::vector<std::u16string>{u""}),
              "");

    LevelPackList list = Load(install, Packs());
    // The count is one standard pack plus the two saved ones.
    ASSERT_EQ(list.PackCount(), 3);
    EXPECT_FALSE(list.Packs()[0].user);
    EXPECT_TRUE(list.Packs()[1].user);
    // pack01 was saved after pack02 but is listed first, so user packs are ordered by file name
    // rather than by when they were saved.
    EXPECT_TRUE(list.Packs()[1].filePath.ends_with("pack01.gkp"));
    const LevelPack& p = list.Packs()[2];
    EXPECT_TRUE(p.user);
    EXPECT_EQ(p.problem, "");
    EXPECT_EQ(p.levels, levels);
    // The newline in the second title comes back as a space, and the non-ASCII letter survives
    // unchanged.
    EXPECT_EQ(p.titles, (std::vector<std::u16string>{u"Über Cliff", u"Two lines"}));
    // The same bytes as any pack of these levels.
    std::vector<uint8_t> want = SerializeLevelPack(levels);
    // The pack file equals SerializeLevelPack of the levels alone, so the titles are not stored
    // inside it.
    EXPECT_EQ(ReadAll(second), std::string(want.begin(), want.end()));

    // Saved again over itself, with the memory copy following.
    ASSERT_EQ(SaveUserPack(second, std::vector<LevelRecord>{Level(9)},
                           std::vector<std::u16string>{u"Only"}),
              "");
    // PutUserPack replaces the in-memory entry for that path and returns its index, here 2.
    // Reloading from disk must then give the same levels and titles, so the saved file and the
    // in-memory copy agree.
    EXPECT_EQ(list.PutUserPack(p.filePath, {Level(9)}, {u"Only"}), 2);
    LevelPackList again = Load(install, Packs());
    EXPECT_EQ(again.Packs()[2].levels, list.Packs()[2].levels);
    EXPECT_EQ(again.Packs()[2].titles, list.Packs()[2].titles);
}

// A file in the packs folder that is not a whole pack of this game is listed with the
// reason and never written over.
TEST_F(UserPacksTest, DamagedAndForeignPacksAreListedAndKept) {
    std::vector<uint8_t> whole = SerializeLevelPack(std::vector<LevelRecord>{Level(1), Level(2)});
    // Drops the last 100 bytes of a valid two-level pack, while the next line appends four extra
    // bytes.
    std::string truncated(reinterpret_cast<const char*>(whole.data()), whole.size() - 100);
    std::string extra(reinterpret_cast<const char*>(whole.data()), whole.size());
    extra += "more";
    struct Case {
        const char* name;
        std::string bytes;
        bool listedWithProblem;
    };
    // Only the file with trailing bytes loads without a problem, yet saving over it is refused
    // just like over the others.
    const Case cases[] = {
        {"foreign.gkp", "this is some other program's file", true},
        {"short.gkp", std::string("G3\0\0", 4), true},
        {"truncated.gkp", truncated, true},
        {"extra.gkp", extra, false},  // readable, but it holds bytes the editor would drop
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = user.Write(std::string("packs/") + c.name, c.bytes);
        LevelPackList list = Load(install, Packs());
        // Packs are looked up by their absolute path as a string.
        const int at = list.FindPack(std::filesystem::absolute(file).string());
        ASSERT_GE(at, 0) << c.name;
        EXPECT_TRUE(list.Packs()[size_t(at)].user);
        EXPECT_EQ(!list.Packs()[size_t(at)].problem.empty(), c.listedWithProblem) << c.name;
        std::string refusal = SaveUserPack(file, std::vector<LevelRecord>{Level(4)},
                                           std::vector<std::u16string>{u"x"});
        EXPECT_NE(refusal, "") << c.name;
        EXPECT_NE(refusal.find("kept as it is"), std::string::npos) << refusal;
        // The refused save leaves the file byte for byte as it was and creates no title table
        // beside it.
        EXPECT_EQ(ReadAll(file), c.bytes) << c.name;
        EXPECT_FALSE(std::filesystem::exists(TitleTablePath(file))) << c.name;
        // Removing the file keeps each case's load down to the one odd file under test.
        std::filesystem::remove(file);
    }
}

// The first name in an empty folder is pack01.gkp. With zebra.gkp present the result is
// zebra_01.gkp, which sorts after it because '_' comes after '.'.
TEST_F(UserPacksTest, NewPacksSortAfterTheOnesThere) {
    EXPECT_EQ(NewUserPackPath(Packs()).filename(), "pack01.gkp");
    user.Write("packs/pack01.gkp", "x");
    // Only the names matter here; the contents "x" are not a pack, and the .uini file does not
    // change the next number.
    user.Write("packs/pack01.uini", "x");
    EXPECT_EQ(NewUserPackPath(Packs()).filename(), "pack02.gkp");
    user.Write("packs/zebra.gkp", "x");
    EXPECT_EQ(NewUserPackPath(Packs()).filename(), "zebra_01.gkp");
}

TEST_F(UserPacksTest, OwnPacksAreOpenFromTheStart) {
    ASSERT_EQ(SaveUserPack(Packs() / "pack01.gkp", std::vector<LevelRecord>{Level(1), Level(2)},
                           std::vector<std::u16string>{u"a", u"b"}),
              "");
    LevelPackList list = Load(install, Packs());
    LogFile log;
    ProfileStore store(list, user / "data.ssp", u"Noname", &log);
    store.Load();
    // This test never writes data.ssp. A default profile is appended so that the store has a
    // profile to select levels for.
    store.profiles.emplace_back();
    EXPECT_TRUE(store.IsPackAvailable(1));
    ASSERT_TRUE(store.SelectLevel(1, 1, false));
    EXPECT_TRUE(store.IsCurrentLevelUnlocked());
    ASSERT_TRUE(store.SelectLevel(0, 0, false));
    EXPECT_TRUE(store.IsCurrentLevelUnlocked());
}

// Progress in a player's pack counts only the levels finished in the editor's test play
// (the ones with their solution beside the pack).
TEST_F(UserPacksTest, OnlyVerifiedLevelsCountAsFinished) {
    const std::filesystem::path pack = Packs() / "pack01.gkp";
    const std::vector<LevelRecord> levels = {Level(1), Level(2), Level(3)};
    ASSERT_EQ(SaveUserPack(pack, levels, std::vector<std::u16string>{u"a", u"b", u"c"}), "");
    // Only the first level gets a solution file, written at the path SolutionPath derives for it;
    // TempDir::Write takes a path relative to the user folder.
    user.Write(std::filesystem::relative(SolutionPath(pack, levels[0]), user.Path()).string(),
               "run");
    LevelPackList list = Load(install, Packs());
    // Verification is per level and is true only where a solution file exists.
    ASSERT_EQ(list.Packs()[1].verified, (std::vector<bool>{true, false, false}));
    LogFile log;
    ProfileStore store(list, user / "data.ssp", u"Noname", &log);
    store.Load();
    store.profiles.emplace_back();
    store.current = 0;
    // Level 1 finished (verified): the next level to play is level 2.
    ASSERT_TRUE(store.SelectLevel(1, 1, false));
    store.RecordProgress(false);
    // Index 1 is the player's pack; finishing its verified level 1 raises progress to 1.
    EXPECT_EQ(store.Current().progress[1], 1);
    // Level 2 finished but not verified: no further.
    ASSERT_TRUE(store.SelectLevel(1, 2, false));
    store.RecordProgress(false);
    EXPECT_EQ(store.Current().progress[1], 1);
    // An edited level has another key: its old solution no longer counts.
    LevelRecord changed = levels[0];
    // Changing a single cell gives the level a different solution path, so a solution is tied to
    // the level's content.
    changed.SetTerrain(9, 9, CellCode::Brick);
    EXPECT_NE(SolutionPath(pack, changed), SolutionPath(pack, levels[0]));
}

// `levelc decompile` of a pack the editor wrote compiles back to the same bytes.
TEST_F(UserPacksTest, LevelcRoundTripsAnEditorPack) {
    LevelRecord l = Level(1);
    // Fills the level with covers, teleports, monsters with respawn points, a stone figure, a hint
    // and a background set, so the text form must carry each of these kinds of data.
    l.SetTerrain(7, 1, CellCode::Cover);
    l.SetCoverLink(0, {7, 1, 2, 20});
    l.SetTerrain(9, 1, CellCode::TeleportIn + 4);
    l.SetTerrain(9, 5, CellCode::TeleportOut + 4);
    l.SetTerrain(12, 1, CellCode::Monster + 3);
    l.SetTerrain(12, 5, CellCode::RespawnPoint + 3);
    l.SetTerrain(14, 5, CellCode::Stoneman2Right);
    l.SetPickup(2, 2, CellCode::HintPoint + 40);
    l.SetHintTarget(0, {135 + 40, 3, 3});
    l.SetBackgroundSet(1);
    const std::filesystem::path pack = Packs() / "pack01.gkp";
    ASSERT_EQ(SaveUserPack(pack, std::vector<LevelRecord>{l, Level(5)},
                           std::vector<std::u16string>{u"Cover Story", u""}),
              "");
    // The tool is taken from the build directory and run through std::system; each run must exit
    // with status 0.
    const std::string levelc = std::string(GEMRAKE_BINARY_DIR) + "/tools/levelc";
    const std::filesystem::path text = user / "pack01.lvl";
    const std::filesystem::path back = user / "back.gkp";
    ASSERT_EQ(std::system((levelc + " decompile " + pack.string() + " " + text.string()).c_str()), 0);
    // The title is written into the text form as "level Cover Story".
    EXPECT_NE(ReadAll(text).find("level Cover Story"), std::string::npos);
    ASSERT_EQ(std::system((levelc + " compile " + text.string() + " " + back.string() +
                           " --no-check").c_str()),
              0);
    // The pack rebuilt from text must be byte-identical to the one the editor saved.
    EXPECT_EQ(ReadAll(back), ReadAll(pack));
}

}  // namespace
}  // namespace gemrake
