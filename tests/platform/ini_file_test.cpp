#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace gemrake {
namespace {

using test::ReadAll;
using test::TempDir;

constexpr std::string_view kSample =
    "; settings\r\n"
    "[CONFIG]\r\n"
    "FullScreen=0\r\n"
    "Depth = 32bit\r\n"
    "Negative=-1\r\n"
    "Empty=\r\n"
    "Words=abc\r\n"
    "Quoted=\"hello world\"\r\n"
    "\r\n"
    "[Other]\r\n"
    "Depth=16\r\n";

TEST(IniFile, ReadsIntegersWithTheLeadingNumberRule) {
    TempDir dir;
    auto file = dir.Write("a.ini", kSample);
    struct Case {
        const char* section;
        const char* key;
        int fallback;
        int expected;
    } cases[] = {
        {"CONFIG", "FullScreen", 3, 0},
        {"config", "DEPTH", 3, 32},  // case-insensitive; leading number of "32bit"
        {"CONFIG", "Negative", 3, -1},
        {"CONFIG", "Empty", 7, 7},  // an empty value gives the fallback
        {"CONFIG", "Words", 7, 0},  // no number at the start
        {"CONFIG", "Missing", 3, 3},
        {"Nowhere", "Depth", 5, 5},
        {"Other", "Depth", 3, 16},  // keys belong to their own section
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniReadInt(file, c.section, c.key, c.fallback), c.expected)
            << c.section << "/" << c.key;
    }
    EXPECT_EQ(IniReadInt(dir / "missing.ini", "CONFIG", "Depth", 3), 3);
}

TEST(IniFile, DescriptionNumbersStayWithinTheirLimit) {
    TempDir dir;
    auto file = dir.Write("d.ini",
                          "[D]\nMin=-2147483648\nMax=2147483647\nBig=1e30\nSmall=-1e30\nNan=nan\n"
                          "Inf=inf\nEmpty=\nText=text\nPlain=-12.5\n");
    struct Case {
        const char* key;
        int asInt;
        double asReal;
    } cases[] = {
        {"Min", -kIniNumberLimit, -kIniNumberLimit},
        {"Max", kIniNumberLimit, kIniNumberLimit},
        {"Big", 1, kIniNumberLimit},
        {"Small", -1, -kIniNumberLimit},
        {"Nan", 0, 2.5},  // no number: the fallback
        {"Inf", 0, kIniNumberLimit},
        {"Empty", 9, 0},
        {"Text", 0, 0},
        {"Plain", -12, -12.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniReadBoundedInt(file, "D", c.key, 9), c.asInt) << c.key;
        EXPECT_EQ(IniReadReal(file, "D", c.key, "2.5"), c.asReal) << c.key;
    }
}

TEST(IniFile, ReadsStringsCutToTheBuffer) {
    TempDir dir;
    auto file = dir.Write("a.ini", kSample);
    EXPECT_EQ(IniReadString(file, "CONFIG", "Words", "x"), "abc");
    EXPECT_EQ(IniReadString(file, "CONFIG", "Quoted", "x"), "hello world");
    EXPECT_EQ(IniReadString(file, "CONFIG", "Empty", "x"), "");
    EXPECT_EQ(IniReadString(file, "CONFIG", "Missing", "50.0"), "50.0");
    EXPECT_EQ(IniReadString(file, "CONFIG", "Words", "x", 3), "ab");
    EXPECT_EQ(IniReadString(file, "CONFIG", "Missing", "12345", 4), "123");
}

TEST(IniFile, WritesKeepEverythingElse) {
    TempDir dir;
    auto file = dir.Write("a.ini", kSample);
    ASSERT_TRUE(IniWriteString(file, "config", "depth", "16"));
    ASSERT_TRUE(IniWriteString(file, "CONFIG", "VSync", "1"));
    ASSERT_TRUE(IniWriteString(file, "New", "Key", "v"));
    EXPECT_EQ(ReadAll(file),
              "; settings\r\n"
              "[CONFIG]\r\n"
              "FullScreen=0\r\n"
              "Depth=16\r\n"
              "Negative=-1\r\n"
              "Empty=\r\n"
              "Words=abc\r\n"
              "Quoted=\"hello world\"\r\n"
              "VSync=1\r\n"
              "\r\n"
              "[Other]\r\n"
              "Depth=16\r\n"
              "[New]\r\n"
              "Key=v\r\n");
    EXPECT_EQ(IniReadInt(file, "CONFIG", "Depth", 0), 16);
}

// A change of several keys is one save: the file is replaced once, with all of them.
TEST(IniFile, SeveralKeysAreWrittenInOneSave) {
    TempDir dir;
    auto file = dir.Write("Config.ini", "[CONFIG]\r\nDepth=32\r\nFullScreen=1\r\n");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const IniSetting change[] = {{"Depth", "16"}, {"VSync", "0"}};
    ASSERT_TRUE(IniWriteStrings(file, "CONFIG", change));
    EXPECT_EQ(ReadAll(file), "[CONFIG]\r\nDepth=16\r\nFullScreen=1\r\nVSync=0\r\n");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // One rename: the file's entry changed once (a second save would have replaced the
    // first one's file as well, which a reader could have met with half the change).
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(IniWriteStrings(dir / "Config.ini" / "x", "CONFIG", change), false);
}

TEST(IniFile, WriteCreatesAMissingFile) {
    TempDir dir;
    ASSERT_TRUE(IniWriteString(dir / "new.ini", "CONFIG", "Depth", "32"));
    EXPECT_EQ(ReadAll(dir / "new.ini"), "[CONFIG]\r\nDepth=32\r\n");
    EXPECT_FALSE(IniWriteString(dir / "no" / "such" / "folder.ini", "CONFIG", "Depth", "32"));
    // A file that is there but cannot be read is not replaced by one holding a single key.
    std::filesystem::create_directories(dir / "Config.ini" / "inside");
    EXPECT_FALSE(IniWriteString(dir / "Config.ini", "CONFIG", "Depth", "32"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Config.ini" / "inside"));
}

}  // namespace
}  // namespace gemrake
