#include "input/typed_words.h"

#include <gtest/gtest.h>

namespace gemrake {
namespace {

TEST(TypedCharacterBuffer, KeepsTheLastThirtyKeysAndMatchesWordsExactly) {
    TypedCharacterBuffer buffer;
    EXPECT_EQ(buffer.Text(), std::string(30, '0'));
    for (char c : std::string("abc")) {
        buffer.PushTypedChar(c);
    }
    EXPECT_EQ(buffer.Text(), std::string(27, '0') + "abc");
    EXPECT_FALSE(buffer.MatchTyped("ABC"));  // letter case counts
    EXPECT_FALSE(buffer.MatchTyped("ab"));   // the word must end the buffer
    EXPECT_EQ(buffer.Text(), std::string(27, '0') + "abc");
    EXPECT_TRUE(buffer.MatchTyped("abc"));
    EXPECT_EQ(buffer.Text(), std::string(30, '0'));
    EXPECT_FALSE(buffer.MatchTyped("abc"));  // a match empties the buffer
}

TEST(TypedCharacterBuffer, OldKeysFallOutAndOverlongWordsNeverMatch) {
    TypedCharacterBuffer buffer;
    for (int i = 0; i < 40; ++i) {
        buffer.PushTypedChar(char('A' + i % 26));
    }
    EXPECT_EQ(buffer.Text().size(), 30u);
    EXPECT_EQ(buffer.Text().substr(25), "JKLMN");
    EXPECT_FALSE(buffer.MatchTyped(std::string(31, 'A')));
    EXPECT_TRUE(buffer.MatchTyped("MN"));
    // The fresh buffer's own zeros end with "0".
    EXPECT_TRUE(buffer.MatchTyped("000"));
}

}  // namespace
}  // namespace gemrake
