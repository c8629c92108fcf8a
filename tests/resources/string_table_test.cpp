#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace gemrake {
namespace {

// A table file from UTF-8 text, written as it is (line ends included), with the mark.
std::vector<uint8_t> Table(std::string_view utf8, bool mark = true) {
    std::vector<uint8_t> bytes;
    if (mark) {
        bytes = {0xFF, 0xFE};
    }
    for (char16_t u : Utf8ToUtf16(utf8)) {
        bytes.push_back(uint8_t(u));
        bytes.push_back(uint8_t(u >> 8));
    }
    return bytes;
}

std::string Look(const std::vector<uint8_t>& table, std::string_view section, std::string_view key,
                 size_t buffer = 255, std::string_view fallback = "PLAY") {
    return Utf16ToUtf8(LookUpString(table, section, key, Utf8ToUtf16(fallback), buffer));
}

TEST(StringTableTest, KeyAndValueRules) {
    struct Case {
        const char* line;
        const char* want;
    };
    const Case cases[] = {
        {"Key = Play\r\n", "Play\r\n"},      // spaces and one "=" skipped, line break kept
        {"Key==X\r\n", "=X\r\n"},            // only one "=" is skipped
        {"Key =  = X\r\n", "= X\r\n"},       // the second "=" is part of the value
        {"Key Play\r\n", "Play\r\n"},        // a space alone separates too
        {"Key\r\n", "\r\n"},                 // no value: just the line break
        {"Key=Play", "Play"},                // the last line may end without a break
        {"Key=Żółw ąę\r\n", "Żółw ąę\r\n"},  // any UTF-16 text in values
        {"Key=Trailing  \r\n", "Trailing  \r\n"},
        {"key=lower\r\nKey=upper\r\n", "upper\r\n"},  // keys compare with case
        {"KeyX=no\r\nKey=yes\r\n", "yes\r\n"},
        {"Ke=no\r\n", "PLAY"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> t = Table(std::string("[Sec]\r\n") + c.line);
        EXPECT_EQ(Look(t, "Sec", "Key"), c.want) << c.line;
    }
}

TEST(StringTableTest, SectionsAndDamagedTables) {
    std::string text =
        "[Other]\r\nKey=other\r\n[Sec]\r\nA=1\r\n[Later]\r\nKey=later\r\n[Sec]\r\nKey=second\r\n";
    std::vector<uint8_t> t = Table(text);
    EXPECT_EQ(Look(t, "Other", "Key"), "other\r\n");
    EXPECT_EQ(Look(t, "Later", "Key"), "later\r\n");
    EXPECT_EQ(Look(t, "sec", "A"), "PLAY") << "sections compare with case";
    EXPECT_EQ(Look(t, "Sec", "Key"), "PLAY") << "the first section of the name decides";
    EXPECT_EQ(Look(t, "Missing", "Key"), "PLAY");
    EXPECT_EQ(Look(Table("[Sec]\r\nKey=v\r\n", false), "Sec", "Key"), "PLAY") << "no mark";
    std::vector<uint8_t> bigEndian = {0xFE, 0xFF, 0, '[', 0, 'S', 0, ']'};
    EXPECT_EQ(Look(bigEndian, "S", "Key"), "PLAY");
    EXPECT_EQ(Look({}, "S", "Key"), "PLAY");
    EXPECT_EQ(Look({0xFF}, "S", "Key"), "PLAY");
    // A line feed alone does not end a line: everything is the section line.
    EXPECT_EQ(Look(Table("[Sec]\nKey=v\n"), "Sec", "Key"), "PLAY");
    // A section line without "]" names the rest of the line.
    EXPECT_EQ(Look(Table("[Sec\r\nKey=v\r\n"), "Sec", "Key"), "v\r\n");
    // An odd last byte is not half a character.
    std::vector<uint8_t> odd = Table("[Sec]\r\nKey=v");
    odd.push_back('x');
    EXPECT_EQ(Look(odd, "Sec", "Key"), "v");
}

TEST(StringTableTest, NamesCompareOnTheLowByte) {
    // U+0141 has the low byte 0x41 ('A'); U+015B has 0x5B ('[') but only a real "["
    // opens a section.
    EXPECT_EQ(Look(Table("[S]\r\nŁ=low byte\r\n"), "S", "A"), "low byte\r\n");
    EXPECT_EQ(Look(Table("[S]\r\nśX]\r\nKey=v\r\n"), "S", "Key"), "v\r\n");
}

TEST(StringTableTest, BufferLengthRule) {
    std::vector<uint8_t> t = Table("[S]\r\nKey=abcd\r\n");  // value: 6 units with CR LF
    EXPECT_EQ(Look(t, "S", "Key", 7), "abcd\r\n");
    EXPECT_EQ(Look(t, "S", "Key", 6, "dflt"), "dflt") << "a value as long as the buffer";
    EXPECT_EQ(Look(t, "S", "Key", 4, "dflt"), "") << "neither fits: nothing";
    EXPECT_EQ(Look(t, "S", "Missing", 4, "dflt"), "") << "a default as long as the buffer";
    EXPECT_EQ(Look(t, "S", "Missing", 5, "dflt"), "dflt");
}

TEST(StringTableTest, LongLinesAreCutWithoutSpilling) {
    std::string longValue(400, 'x');
    std::vector<uint8_t> t = Table("[S]\r\nLong=" + longValue + "\r\nKey=after\r\n");
    std::string got = Look(t, "S", "Long", 1000);
    EXPECT_EQ(got, std::string(254 - 5, 'x')) << "254 units of line, key and '=' included";
    EXPECT_EQ(Look(t, "S", "Key"), "after\r\n");
}

TEST(StringTableTest, FilesOnDisk) {
    test::TempDir dir;
    std::vector<uint8_t> t = Table("[Buttons]\r\nMainPlay=PLAY GAME\r\n");
    dir.Write("data/config/unistring.uini", std::string(t.begin(), t.end()));
    std::filesystem::path file = dir / "data/config/unistring.uini";
    EXPECT_EQ(Utf16ToUtf8(GetString("Buttons", "MainPlay", u"PLAY", 255, file)), "PLAY GAME\r\n");
    EXPECT_EQ(Utf16ToUtf8(GetString("Buttons", "MainPlay", u"PLAY", 255, dir / "missing.uini")),
              "PLAY");
}

// The one line at start-up says why every lookup in a table gives its fallback.
TEST(StringTableTest, AnUnusableTableSaysWhy) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "folder.uini");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* problem;
    } cases[] = {
        {"good.uini", Table("[Buttons]\r\nMainPlay=PLAY GAME\r\n"), ""},
        {"no_mark.uini", Table("[Buttons]\r\n", false),
         "it is not UTF-16 text with a byte-order mark"},
        {"cut.uini", {0xFF, 0xFE, '[', 0, 'B'}, "it holds no section"},
        {"empty.uini", {}, "it is not UTF-16 text with a byte-order mark"},
        {"keys_only.uini", Table("MainPlay=PLAY\r\n"), "it holds no section"},
    };
    for (const Case& c : cases) {
        dir.Write(c.name, std::string(c.bytes.begin(), c.bytes.end()));
        EXPECT_EQ(StringTableProblem(dir / c.name), c.problem) << c.name;
    }
    EXPECT_EQ(StringTableProblem(dir / "folder.uini"), "it is a folder");
    EXPECT_EQ(StringTableProblem(dir / "missing.uini"), "it does not exist");
}

}  // namespace
}  // namespace gemrake
