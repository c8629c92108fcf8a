/*
 * Exercises the level text format: ParsePackText turns a pack's text into level records, titles
 * and a list of errors, WritePackText turns records back into text, and SerializeLevelPack gives
 * the bytes that are compared. The Source and Row helpers build a complete level with two maps of
 * 30 rows by 40 columns, so each test spells out only the rows it cares about. The tests check
 * compiled cells, legend entries and lists. They check a text-to-records-to-text trip that must
 * give the same bytes and the same text. They check error messages that carry the file name and
 * line number.
 */
#include "levels/level_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace gemrake::levelc {
namespace {

// A level source with `rows` replacing the first terrain rows (the rest stays empty).
std::string Source(std::vector<std::string> terrainTop, std::vector<std::string> pickupTop,
                   std::string extra = "", std::string header = "world 2\nbackground 2\n") {
    std::string s = "; test pack\nlevel Test level\n" + header + extra + "terrain\n";
    for (int r = 0; r < 30; ++r) {
        // Rows past the given ones are 40 dots, so every map always has 30 rows of 40 characters.
        s += r < int(terrainTop.size()) ? terrainTop[size_t(r)] : std::string(40, '.');
        s += "\n";
    }
    s += "pickups\n";
    for (int r = 0; r < 30; ++r) {
        s += r < int(pickupTop.size()) ? pickupTop[size_t(r)] : std::string(40, '.');
        s += "\n";
    }
    return s;
}

std::string Row(std::string start) {
    // Pads with dots to 40 characters; start must not be longer than 40.
    return start + std::string(40 - start.size(), '.');
}

TEST(LevelTextTest, CompilesMapsLegendAndLists) {
    std::string text = Source({Row("#%@~?Hh-EDPCmktbf"), Row("MRAB12")}, {Row("1.6x")},
                              "legend M = monster 3\nlegend R = respawn 3\n"
                              "legend A = teleport-in 14\nlegend B = teleport-out 14\n"
                              "legend 1 = preset40x80 2\nlegend 2 = stoneman2 right\n"
                              "legend x = hint 59\n",
                              "world 3\nbackground 2\n") +
                       "cover 11,0 -> 5,6\ncover 11,0 -> 7,7\ntarget hint 0 at 3,4\n"
                       "target code 105 at 1,2 @9\nend\n";
    TextPack pack = ParsePackText(text, "t.txt");
    ASSERT_TRUE(pack.ok()) << pack.errors[0];
    ASSERT_EQ(pack.contents.levels.size(), 1u);
    EXPECT_EQ(pack.titles[0], "Test level");
    const LevelRecord& l = pack.contents.levels[0];
    // The header said world 3 and background 2, and the record holds both counted from zero.
    EXPECT_EQ(l.WorldIndex(), 2);
    EXPECT_EQ(l.BackgroundSet(), 1);
    const uint16_t row0[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 587, 266, 268, 269, 271, 272, 0};
    // Column 17 lies past the 17 given characters, so it is a padding dot and reads as 0.
    for (int c = 0; c < 18; ++c) {
        EXPECT_EQ(l.Terrain(c, 0), row0[c]) << c;
    }
    EXPECT_EQ(l.Terrain(0, 1), 149);
    EXPECT_EQ(l.Terrain(1, 1), 159);
    EXPECT_EQ(l.Terrain(2, 1), 26);
    EXPECT_EQ(l.Terrain(3, 1), 41);
    EXPECT_EQ(l.Terrain(4, 1), 967) << "a legend entry replaces the default character";
    EXPECT_EQ(l.Terrain(5, 1), 145);
    EXPECT_EQ(l.Pickup(0, 0), 373);
    EXPECT_EQ(l.Pickup(2, 0), 378);
    EXPECT_EQ(l.Pickup(3, 0), 894);
    EXPECT_EQ(l.CoverLinkAt(0), (CoverLink{11, 0, 5, 6}));
    EXPECT_EQ(l.CoverLinkAt(1), (CoverLink{11, 0, 7, 7}));
    EXPECT_EQ(l.HintTargetAt(0), (HintTarget{135, 3, 4}));
    // '@9' puts the target in slot 9, with the code stored as given.
    EXPECT_EQ(l.HintTargetAt(9), (HintTarget{105, 1, 2}));
    // Slot 1 was never filled and reads as a default HintTarget.
    EXPECT_EQ(l.HintTargetAt(1), HintTarget{});
}

TEST(LevelTextTest, DecompiledTextCompilesToTheSameBytes) {
    TextPack pack = ParsePackText(
        Source({Row("P#H"), Row("M")}, {Row("3")}, "legend M = monster 0\n") + "cover 1,0 -> 2,2\n",
        "t.txt");
    ASSERT_TRUE(pack.ok());
    // A second level of random bytes everywhere, reserved ranges included: far more
    // distinct codes than legend characters, odd list slots and raw header values.
    std::mt19937 rng(7);
    LevelRecord noise;
    // Roughly one byte in four gets a random value and the rest stay zero.
    for (uint8_t& b : noise.MutableBytes()) {
        b = uint8_t(rng() % 4 == 0 ? rng() : 0);
    }
    pack.contents.levels.push_back(noise);
    // Header and trailing values that have no map or list meaning must still survive the trip
    // through text.
    pack.contents.headerReserved = 0xDEADBEEF;
    pack.contents.trailing = {1, 2, 3};
    // These bytes are taken before any text is written, as the reference for the reparsed pack.
    std::vector<uint8_t> bytes = SerializeLevelPack(
        pack.contents.levels, pack.contents.headerReserved, pack.contents.trailing);

    std::string text = WritePackText(pack.contents, pack.titles);
    TextPack again = ParsePackText(text, "again.txt");
    ASSERT_TRUE(again.ok()) << again.errors[0];
    EXPECT_EQ(SerializeLevelPack(again.contents.levels, again.contents.headerReserved,
                                 again.contents.trailing),
              bytes);
    // Writing the reparsed pack must give the very same text again.
    EXPECT_EQ(WritePackText(again.contents, again.titles), text);
}

TEST(LevelTextTest, ErrorsNameTheLine) {
    struct Case {
        std::string text;
        std::string want;
    };
    // good parses cleanly, and the broken cases below are made from it.
    std::string good = Source({Row("P")}, {Row("1")});
    std::string shortRow = good;
    shortRow.replace(shortRow.find("P..."), 40, "P.");
    std::string badChar = good;
    // Overwrites the first two characters of that row so that column 1 holds 'Z'.
    badChar.replace(badChar.find("P..."), 2, "PZ");
    const Case cases[] = {
        {shortRow, "t.txt:6: terrain row 0 has 2 characters, not 40"},
        {badChar, "t.txt:6: 'Z' (column 1) means nothing in the terrain map"},
        {Source({Row("P")}, {Row("1")}, "", "background 1\n"), "t.txt:2: level has no world"},
        {Source({Row("P")}, {Row("1")}, "", "world 4\nbackground 1\n"),
         "t.txt:3: 'world' takes a number from 1 to 3"},
        {Source({Row("P")}, {Row("x")}, "legend x = monster 1\n"),
         "'x' (column 0) means nothing in the pickups map"},
        {Source({Row("P")}, {Row("1")}, "legend x = monster 10\n"),
         "t.txt:5: 'monster' takes a number from 0 to 9"},
        {Source({Row("P")}, {Row("1")}, "legend x monster\n"), "legend needs '='"},
        {good + "cover 1,1 -> 2,2 @3\ncover 1,1 -> 2,2 @3\n", "slot 3 is given twice"},
        {good + "reserved 407 ffff\n", "not inside one reserved range"},
        {good + "target hint 60 at 1,1\n", "'60' is not a hint number"},
        {good + "jump\n", "unknown command 'jump'"},
        {"level\nworld 1\nbackground 1\nterrain\n" + Row("P") + "\n",
         "terrain map ends after 1 of 30 rows"},
        {"world 1\n", "t.txt:1: 'world' outside a level"},
    };
    for (const Case& c : cases) {
        TextPack pack = ParsePackText(c.text, "t.txt");
        // ASSERT ends the whole test at the first case that parses without error.
        ASSERT_FALSE(pack.ok()) << c.want;
        std::string all;
        for (const std::string& e : pack.errors) {
            all += e + "\n";
        }
        // A substring match, so a case may leave out the file and line prefix.
        EXPECT_NE(all.find(c.want), std::string::npos) << "want: " << c.want << "\ngot: " << all;
    }
}

}  // namespace
}  // namespace gemrake::levelc
