/*
 * Tests ParseCommandLine, which turns a list of argument strings into a CommandLineResult holding
 * an error string and the parsed options. An empty error means success; options that were not
 * given stay empty optionals, while --fast and --no-quit set plain booleans. One test checks the
 * parsed values for three argument lists, plus how --edit picks up an optional pack name. The
 * other test checks the exact error text for each refused argument list.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace gemrake {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    CommandLineResult r =
        ParseCommandLine({"--data", "d", "--user-dir", "u", "--windowed", "--frames", "10",
                          "--fixed-step", "16", "--screenshot", "s.png"});
    // ASSERT stops the test on a parse error, so the dereferences below never touch empty
    // optionals.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.dataDir, "d");
    EXPECT_EQ(*r.options.userDir, "u");
    // --windowed stores false rather than leaving fullScreen unset; with no arguments at all it
    // stays empty.
    EXPECT_EQ(*r.options.fullScreen, false);
    EXPECT_EQ(*r.options.frames, 10);
    EXPECT_EQ(*r.options.fixedStepMs, 16u);
    EXPECT_EQ(*r.options.screenshot, "s.png");
    EXPECT_FALSE(ParseCommandLine({}).options.fullScreen.has_value());

    // --level is accepted here only because --play is also given; alone it is refused in the
    // second test.
    r = ParseCommandLine({"--play", "p.gkp", "--level", "4", "--record", "r.txt", "--fast", "--no-quit"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.level, 4);
    EXPECT_EQ(*r.options.record, "r.txt");
    EXPECT_TRUE(r.options.fast);
    EXPECT_TRUE(r.options.noQuit);

    // --fast may go with --replay, unlike --seed.
    r = ParseCommandLine({"--replay", "a.replay", "--fast", "--save-replay", "b.replay"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.replay, "a.replay");
    EXPECT_EQ(*r.options.saveReplay, "b.replay");

    // --edit takes a pack name when one follows, and none before another option or at
    // the end.
    struct Edit {
        std::vector<std::string> args;
        // An empty string means --edit was given but took no pack name.
        const char* pack;
    } edits[] = {
        {{"--edit", "mine"}, "mine"},
        {{"--edit", "--windowed"}, ""},
        {{"--windowed", "--edit"}, ""},
    };
    for (const Edit& e : edits) {
        r = ParseCommandLine(e.args);
        ASSERT_EQ(r.error, "");
        // edit is set even when no name follows.
        ASSERT_TRUE(r.options.edit);
        EXPECT_EQ(*r.options.edit, e.pack);
    }
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, not \"ten\""},
        {{"--frames", "-1"}, "--frames needs a whole number of frames, not \"-1\""},
        {{"--fixed-step", "0"}, "--fixed-step needs a positive number of milliseconds, not \"0\""},
        {{"--play", "p.gkp", "--level", "0"}, "--level needs a level number from 1, not \"0\""},
        {{"--level", "2"}, "--level needs --play: it names a level of the pack played directly"},
        {{"--record"}, "--record needs a value"},
        {{"--edit", "--play", "p.gkp"},
         "--edit opens the menus' level editor: it goes without --play and --replay"},
        {{"--replay"}, "--replay needs a value"},
        {{"--replay", "a.replay", "--seed", "3"},
         "--replay brings its own level, seed and input: it goes without --play, --input, "
         "--record and --seed"},
    };
    // Messages are compared in full, so any change to their wording must be made here too.
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
    }
}

}  // namespace
}  // namespace gemrake
