#include "platform/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "platform/user_data_folder.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

using test::ReadAll;
using test::TempDir;

TEST(InstallFolder, ResolvesBackslashPathsInAnyLetterCase) {
    TempDir dir;
    auto file = dir.Write("Data/game/hero/Run.dds", "x");
    InstallFolder install(dir.Path());
    for (const char* path : {"Data\\game\\hero\\Run.dds", "data\\GAME\\hero\\run.DDS",
                             "DATA/game/Hero/run.dds", "\\data\\\\game\\hero\\run.dds"}) {
        EXPECT_EQ(install.Resolve(path), file) << path;
        EXPECT_TRUE(install.Exists(path)) << path;
    }
    EXPECT_FALSE(install.Exists("data\\game\\hero\\walk.dds"));
    EXPECT_FALSE(install.Exists("data\\game\\hero"));  // a folder is not a file
    // A missing file still gets a usable path with the existing part resolved.
    EXPECT_EQ(install.Resolve("data\\GAME\\new\\x.ini"),
              dir.Path() / "Data" / "game" / "new" / "x.ini");
}

// A folder left unchanged for a while has its entries read once; any change to it moves
// its modification time and is seen at the next lookup, and an exact name still wins.
TEST(InstallFolder, SeesEveryChangeOfAListedFolder) {
    TempDir dir;
    std::filesystem::path game = dir.Path() / "Data" / "Game";
    dir.Write("Data/Game/run.dds", "x");
    auto age = [](const std::filesystem::path& folder, int secondsAgo) {
        timespec then{time(nullptr) - secondsAgo, 0};
        timespec times[2] = {then, then};
        ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
    };
    age(dir.Path() / "Data", 3600);
    age(game, 3600);
    InstallFolder install(dir.Path());
    EXPECT_EQ(install.Resolve("data\\game\\RUN.DDS"), game / "run.dds");
    EXPECT_FALSE(install.Exists("data\\game\\walk.dds"));

    dir.Write("Data/Game/walk.dds", "x");
    EXPECT_TRUE(install.Exists("data\\game\\WALK.dds"));  // changed just now
    dir.Write("Data/Game/RUN.DDS", "x");
    age(game, 1800);  // changed, but long enough ago to be listed again
    EXPECT_EQ(install.Resolve("data\\game\\RUN.DDS"), game / "RUN.DDS");
    EXPECT_EQ(install.Resolve("data\\game\\run.dds"), game / "run.dds");
    EXPECT_TRUE(install.Exists("data\\game\\WALK.dds"));

    std::filesystem::remove(game / "walk.dds");
    age(game, 1200);
    EXPECT_FALSE(install.Exists("data\\game\\walk.dds"));
}

TEST(InstallFolder, ListsFilesByPattern) {
    TempDir dir;
    dir.Write("packs/standard/b.gkp", "");
    dir.Write("packs/standard/A.GKP", "");
    dir.Write("packs/standard/notes.txt", "");
    InstallFolder install(dir.Path());
    auto names = install.ListFiles("Packs\\Standard", "*.gkp");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.GKP", "b.gkp"}));
    EXPECT_TRUE(install.ListFiles("packs\\missing", "*.gkp").empty());
}

TEST(WildcardMatch, FollowsDirectorySearchRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.gkp", "level.gkp", true},
        {"*.gkp", "LEVEL.GKP", true},
        {"*.gkp", "level.gk", false},
        {"*.ogg", "a.ogg.bak", false},
        {"?.ogg", "a.ogg", true},
        {"a*b*c", "aXXbYYc", true},
        {"*", "", true},
        {"a*", "ba", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
    }
}

// Whatever stands under a file's name, the readers answer contents or a reason, never
// throw or block: a folder and a pipe are refused like a missing file. The unreadable
// file is one whose reads fail (a permission bit would not stop the root user).
TEST(Files, WholeFileReadsRefuseWhatIsNoReadableFile) {
    TempDir dir;
    std::filesystem::create_directories(dir / "Config.ini");
    dir.Write("empty.ini", "");
    ASSERT_EQ(::mkfifo((dir / "pipe.ini").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path file;
        const char* why;  // empty: read
    } cases[] = {
        {dir / "Config.ini", "it is a folder"},
        {dir / "missing.ini", "it does not exist"},
        {dir / "pipe.ini", "it is not a regular file"},
        {"/proc/self/mem", "it cannot be read: Input/output error"},
        {dir / "empty.ini", ""},
    };
    for (const Case& c : cases) {
        std::string whyText = "untouched", whyBinary = "untouched";
        std::optional<std::string> text = ReadTextFile(c.file, &whyText);
        std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(c.file, &whyBinary);
        if (*c.why) {
            EXPECT_FALSE(text) << c.file;
            EXPECT_FALSE(bytes) << c.file;
            EXPECT_EQ(whyText, c.why) << c.file;
            EXPECT_EQ(whyBinary, c.why) << c.file;
        } else {
            ASSERT_TRUE(text && bytes) << c.file;
            EXPECT_TRUE(text->empty() && bytes->empty());
            EXPECT_EQ(whyText, "untouched");
        }
    }
}

// A save never writes through what was planted beside the file: links at the names
// temporary files once had lead nowhere, a pipe there cannot hold the save up, and the
// saved file is a new regular file with the old one's permissions.
TEST(Files, SavesWriteThroughNoPlantedLinkOrPipe) {
    TempDir dir;
    auto victim = dir.Write("victim", "precious");
    auto file = dir.Write("data.ssp", "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    std::filesystem::create_symlink(victim, dir / "data.ssp.tmp");
    ASSERT_EQ(::mkfifo((dir / "Config.ini.tmp").c_str(), 0600), 0);
    std::filesystem::create_directories(dir / "Controls.ini.tmp");
    for (const char* name : {"data.ssp", "Config.ini", "Controls.ini"}) {
        std::string why;
        EXPECT_TRUE(WriteFileAtomically(dir / name, "new", &why)) << name << ": " << why;
        EXPECT_EQ(ReadAll(dir / name), "new") << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / name)));
    }
    EXPECT_EQ(ReadAll(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "data.ssp.tmp"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the player's permissions are kept";

    // A save over a link replaces the link and leaves its target alone.
    std::filesystem::create_symlink(victim, dir / "linked.ini");
    EXPECT_TRUE(WriteFileAtomically(dir / "linked.ini", "mine"));
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "linked.ini"));
    EXPECT_EQ(ReadAll(victim), "precious");

    // Nothing but the saved files and what was planted is left behind.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Config.ini", "Config.ini.tmp", "Controls.ini",
                                               "Controls.ini.tmp", "data.ssp", "data.ssp.tmp",
                                               "linked.ini", "victim"}));
}

// The log's file: a link under its name is replaced, never written through; a folder or a
// pipe is refused at once with the reason.
TEST(Files, AFileWrittenAsItGoesIsARegularFileInItsOwnPlace) {
    TempDir dir;
    auto victim = dir.Write("victim", "precious");
    std::filesystem::create_symlink(victim, dir / "linked.log");
    std::filesystem::create_directories(dir / "folder.log");
    ASSERT_EQ(::mkfifo((dir / "pipe.log").c_str(), 0600), 0);
    dir.Write("old.log", "last run");
    struct Case {
        const char* name;
        const char* why;  // empty: made
    } cases[] = {
        {"linked.log", ""},
        {"old.log", ""},
        {"new.log", ""},
        {"folder.log", "it is a folder"},
        {"pipe.log", "it is not a regular file"},
    };
    for (const Case& c : cases) {
        std::string why;
        int fd = CreateFileInPlaceOf(dir / c.name, &why);
        EXPECT_EQ(why, c.why) << c.name;
        if (*c.why) {
            EXPECT_EQ(fd, -1) << c.name;
            continue;
        }
        ASSERT_GE(fd, 0) << c.name;
        EXPECT_EQ(::write(fd, "run", 3), 3);
        ::close(fd);
        EXPECT_EQ(ReadAll(dir / c.name), "run") << c.name;
    }
    EXPECT_EQ(ReadAll(victim), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "linked.log"));
}

TEST(Files, CopyIfAbsentNeverOverwrites) {
    TempDir dir;
    auto from = dir.Write("from.ini", "new");
    auto to = dir.Write("to.ini", "mine");
    EXPECT_TRUE(CopyFileIfAbsent(from, to));
    EXPECT_EQ(ReadAll(to), "mine");
    EXPECT_TRUE(CopyFileIfAbsent(from, dir / "fresh.ini"));
    EXPECT_EQ(ReadAll(dir / "fresh.ini"), "new");
    EXPECT_FALSE(CopyFileIfAbsent(dir / "missing.ini", dir / "other.ini"));
    EXPECT_FALSE(std::filesystem::exists(dir / "other.ini"));
}

TEST(UserDataFolder, SeedsTheSettingsOnceAndReadsTheStartSettings) {
    TempDir install, home;
    install.Write("Data/config/Config.ini", "[CONFIG]\r\nDefaultVolume=70\r\nRunStr=\r\n");
    install.Write("Data/config/Controls.ini", "[CONTROLS]\r\nUp=200\r\n");
    UserDataFolder user(home / "Korrivale" / "Gemrake3");
    user.PrepareUserFolder(InstallFolder(install.Path()));
    EXPECT_EQ(ReadStartSettings(user).musicVolume, 70);
    EXPECT_EQ(ReadAll(user.UserFile("Controls.ini")), "[CONTROLS]\r\nUp=200\r\n");

    // The player's copy stays the player's: a changed default has no effect any more.
    install.Write("Data/config/Config.ini",
                  "[CONFIG]\r\nDefaultVolume=10\r\nRunStr=packs\\x.gkp\r\n");
    user.PrepareUserFolder(InstallFolder(install.Path()));
    StartSettings s = ReadStartSettings(user);
    EXPECT_EQ(s.musicVolume, 70);
    EXPECT_EQ(s.runStr, "");
}

TEST(UserDataFolder, AFolderThatCannotBeCreatedGivesDefaults) {
    TempDir dir;
    auto blocker = dir.Write("file", "not a folder");
    UserDataFolder user(blocker / "Gemrake3");
    user.PrepareUserFolder(InstallFolder(dir.Path()));
    StartSettings s = ReadStartSettings(user);
    EXPECT_EQ(s.musicVolume, 50);
    EXPECT_EQ(s.runStr, "");
}

TEST(DiscoverPacks, SortsByteWiseAfterTheDirectRunPack) {
    TempDir dir;
    for (const char* name : {"b.gkp", "B.gkp", "a.gkp", "A2.gkp", "_x.gkp", "z.txt"}) {
        dir.Write(std::string("packs/standard/") + name, "");
    }
    InstallFolder install(dir.Path());
    EXPECT_EQ(DiscoverPacks(install, ""),
              (std::vector<std::string>{"packs\\standard\\A2.gkp", "packs\\standard\\B.gkp",
                                        "packs\\standard\\_x.gkp", "packs\\standard\\a.gkp",
                                        "packs\\standard\\b.gkp"}));
    std::vector<std::string> direct = DiscoverPacks(install, "packs\\zz.gkp");
    ASSERT_EQ(direct.size(), 6u);
    EXPECT_EQ(direct.front(), "packs\\zz.gkp");  // always first, never sorted
    EXPECT_EQ(direct[1], "packs\\standard\\A2.gkp");
    EXPECT_TRUE(DiscoverPacks(InstallFolder(dir / "nowhere"), "").empty());
}

}  // namespace
}  // namespace gemrake
