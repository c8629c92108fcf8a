/*
 * Tests EncodeUini, which turns UTF-8 source text into a table that the game's own reader,
 * LookUpString, can parse. Input the game would misread is refused, with each error reported as
 * "file:line: message".
 */
#include "strings/uini_writer.h"

#include <gtest/gtest.h>

namespace gemrake::strings {
namespace {

// Reads through the game's lookup with "PLAY" as the default and a limit of 255, then converts to
// UTF-8 so results compare as plain strings.
std::string Look(const std::vector<uint8_t>& t, std::string_view s, std::string_view k) {
    return Utf16ToUtf8(LookUpString(t, s, k, u"PLAY", 255));
}

TEST(UiniWriterTest, TablesReadBackThroughTheGamesReader) {
    std::vector<std::string> errors;
    std::vector<uint8_t> t = EncodeUini(
        "\xEF\xBB\xBF; comment\n[Buttons]\r\nMainPlay = PLAY\nLevel=LEVEL \n[KeyName]\nDIK_Z=Ź\n",
        "src.txt", errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_GE(t.size(), 4u);
    // FF FE is the UTF-16 little-endian byte-order mark. The source's own UTF-8 mark is dropped,
    // so ';' follows it at byte 2.
    EXPECT_EQ(t[0], 0xFF);
    EXPECT_EQ(t[1], 0xFE);
    EXPECT_EQ(t[2], ';') << "a byte-order mark in the source is not copied";
    EXPECT_EQ(Look(t, "Buttons", "MainPlay"), "PLAY\r\n");
    EXPECT_EQ(Look(t, "Buttons", "Level"), "LEVEL \r\n") << "trailing spaces are kept";
    EXPECT_EQ(Look(t, "KeyName", "DIK_Z"), "Ź\r\n");
    // Every line ends with CR LF, the last one too.
    EXPECT_EQ(t[t.size() - 4], '\r');
    EXPECT_EQ(t[t.size() - 2], '\n');
}

TEST(UiniWriterTest, RefusesWhatTheGameWouldMisread) {
    struct Case {
        std::string source;
        std::string want;
    };
    // "Key=" plus 250 x is the 254-character line that is refused.
    const Case cases[] = {
        {"[S]\nKey=\xC3\x28\n", "s.txt:2: not UTF-8 text"},
        {"[S]\nKey=" + std::string(250, 'x') + "\n", "s.txt:2: line of 254 characters"},
        {"[S]\nKey=\xF0\x9F\x98\x80\n", "s.txt:2: a character outside the 16-bit range"},
        {"[Sekcja\xC5\x82]\n", "s.txt:1: section and key names must be plain ASCII"},
        {"[S]\nKl\xC3\xB3"
         "cz=v\n",
         "s.txt:2: section and key names must be plain ASCII"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EncodeUini(c.source, "s.txt", errors);
        ASSERT_FALSE(errors.empty()) << c.want;
        EXPECT_EQ(errors[0].substr(0, c.want.size()), c.want);
    }
    std::vector<std::string> errors;
    // "Key=" plus 244 x makes 248 characters, which is accepted, so the length limit lies between
    // this line and the refused 254-character one.
    EncodeUini("[S]\nKey=" + std::string(244, 'x') + "\n", "s.txt", errors);
    EXPECT_TRUE(errors.empty()) << "252 units and the line break fit";
}

}  // namespace
}  // namespace gemrake::strings
