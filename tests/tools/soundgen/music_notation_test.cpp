/*
 * Tests the text parsers for the music. ParseNotes turns space-separated note:length tokens into
 * events placed one after another from a start step. A token without a length reuses the last one,
 * "-" marks a rest, and malformed tokens throw invalid_argument. ParseChord turns a symbol into a
 * root pitch class and a list of intervals.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "soundgen/music.h"

namespace gemrake::soundgen {
namespace {

TEST(MusicNotation, ReadsNotesRestsAccidentalsAndCarriedLengths) {
    // From step 16, e5:2 lands at 16 as MIDI 76, and f#5 keeps length 2 and lands at 18. The rest
    // is stored as MIDI -1, and c0 is MIDI 12.
    std::vector<NoteEvent> e = ParseNotes("e5:2 f#5 bb4:4 -:4  g5 c0:0.5", 16.0);
    ASSERT_EQ(e.size(), 6u);
    const NoteEvent expected[] = {{16, 2, 76}, {18, 2, 78}, {20, 4, 70},
                                  {24, 4, -1}, {28, 4, 79}, {32, 0.5, 12}};
    for (std::size_t i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e[i].step, expected[i].step);
        EXPECT_EQ(e[i].length, expected[i].length);
        EXPECT_EQ(e[i].midi, expected[i].midi);
    }
    EXPECT_TRUE(ParseNotes("   ").empty());
}

TEST(MusicNotation, RefusesTypos) {
    for (const char* bad : {"h5", "e:2", "e5:0", "e5:x", "e55", "e5:2x", "#5", "e#", "e5:-1"}) {
        EXPECT_THROW(ParseNotes(bad), std::invalid_argument) << bad;
    }
}

TEST(MusicNotation, ReadsChordSymbols) {
    struct Case {
        const char* symbol;
        int root;
        std::vector<int> intervals;
    };
    // Roots are pitch classes 0 to 11, so Cb wraps round to 11.
    const Case cases[] = {{"G", 7, {0, 4, 7}},     {"Em", 4, {0, 3, 7}},   {"D7", 2, {0, 4, 7, 10}},
                          {"Bb", 10, {0, 4, 7}},   {"F#m", 6, {0, 3, 7}},  {"Cb", 11, {0, 4, 7}},
                          {"Bdim", 11, {0, 3, 6}}, {"Asus4", 9, {0, 5, 7}}};
    for (const Case& c : cases) {
        Chord chord = ParseChord(c.symbol);
        EXPECT_EQ(chord.root, c.root) << c.symbol;
        EXPECT_EQ(chord.intervals, c.intervals) << c.symbol;
    }
    for (const char* bad : {"", "H", "Gx", "em7b5"}) {
        EXPECT_THROW(ParseChord(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace gemrake::soundgen
