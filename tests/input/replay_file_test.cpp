/*
 * Tests the replay file. It covers writing a Replay's header fields, control values,
 * run-length-coded frame lengths and input script, and reading each field back. It also covers
 * refusing files that are not replays, are cut short, or whose end-line check sum does not match.
 * Resealed recomputes the end line after an edit, so the refusal tests get past the check sum to
 * the field parser and its line-numbered messages. SmallReplay supplies the 40-frame attempt used
 * throughout.
 */
#include "input/replay_file.h"

#include <gtest/gtest.h>

#include <string>

namespace gemrake {
namespace {

Replay SmallReplay() {
    Replay r;
    r.program = "0.1.0";
    r.packHash = 0x0123456789abcdefull;
    r.packName = "packs/standard/my pack.gkp";
    r.level = 3;
    r.loadSeed = 4000000000u;
    r.playSeed = 17;
    r.lives = 4;
    r.score = 1230;
    r.debugCheats = true;
    // Control 20 is -1 and the others run from 200 up, all inside the -32768 to 32767 range the
    // reader allows.
    for (int i = 0; i < kReplayControlValues; ++i) {
        r.controls.push_back(i == 20 ? -1 : 200 + i);
    }
    for (int i = 0; i < 40; ++i) {
        // Thirty frames of 12 ms, then 10, 11, 12 repeating from i=30, which is written as 12*30
        // followed by ten single values.
        r.AddFrame(i < 30 ? 12 : uint32_t(10 + i % 3));
    }
    r.input = "frame 0: down RIGHT\nframe 12: up RIGHT\nframe 39: type SKIPDOOR\n";
    return r;
}

// The file with its end line made anew, as a file edited with care would have it.
std::string Resealed(std::string body) {
    // The end line is the word end followed by the hash of everything before it.
    return body + "end " + HashText(ContentHash(body)) + "\n";
}

std::string BodyOf(const std::string& file) {
    // Cuts at the last "end ", leaving the body the hash covers.
    return file.substr(0, file.rfind("end "));
}

TEST(ReplayFile, WritesAndReadsBackEveryField) {
    const Replay r = SmallReplay();
    const std::string text = WriteReplay(r);
    // Runs of equal frames are coded MS*COUNT, sixteen runs to a line.
    EXPECT_NE(text.find("length 40\nsteps 12*30 10 11 12 10 11 12 10 11 12 10\ninput\n"),
              std::string::npos)
        << text;
    ReplayParse read = ReadReplay(text);
    ASSERT_EQ(read.error, "");
    ASSERT_TRUE(read.replay);
    const Replay& back = *read.replay;
    EXPECT_EQ(back.program, r.program);
    EXPECT_EQ(back.packHash, r.packHash);
    EXPECT_EQ(back.packName, r.packName);
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.loadSeed, r.loadSeed);
    EXPECT_EQ(back.playSeed, 17u);
    EXPECT_EQ(back.lives, 4);
    EXPECT_EQ(back.score, 1230);
    EXPECT_TRUE(back.debugCheats);
    EXPECT_EQ(back.controls, r.controls);
    EXPECT_EQ(back.frames, r.frames);
    EXPECT_EQ(back.FrameCount(), 40);
    // FrameMs(29) is the last frame of the run; frame 31 is 10 + 31 % 3 = 11; any frame past the
    // end gives 0.
    EXPECT_EQ(back.FrameMs(29), 12u);
    EXPECT_EQ(back.FrameMs(31), 11u);
    EXPECT_EQ(back.FrameMs(40), 0u);
    EXPECT_EQ(back.input, r.input);
    // The parsed script has one step per input line, three here.
    EXPECT_EQ(read.script.steps.size(), 3u);
    // Writing the read-back replay reproduces the text exactly.
    EXPECT_EQ(WriteReplay(back), text);
}

TEST(ReplayFile, ALongAttemptSplitsItsFrameLengthsOverLines) {
    Replay r = SmallReplay();
    r.frames.clear();
    for (int i = 0; i < 100; ++i) {
        // Alternating 11 and 12 leaves no runs, so the 100 values must span several lines at
        // sixteen to a line.
        r.AddFrame(uint32_t(i % 2 + 11));
    }
    ReplayParse read = ReadReplay(WriteReplay(r));
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.replay->frames, r.frames);
}

TEST(ReplayFile, RefusesADamagedOrTruncatedFileWithTheReason) {
    const std::string good = WriteReplay(SmallReplay());
    std::string flipped = good;
    // A change in the header and a change in the input script must each break the check sum.
    flipped[flipped.find("level 3")] = 'L';
    std::string input = good;
    input[input.find("RIGHT")] = 'L';
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "it is not a replay file"},
        {"# Gemrake 3 input recording\nframe 0: down Z\n", "it is not a replay file"},
        {good.substr(0, good.size() / 2), "it is truncated (its end line is missing)"},
        {good.substr(0, good.size() - 6), "it is truncated (its end line is missing)"},
        {good + "frame 50: down Z\n", "it is damaged (its end line is not"},
        {flipped, "it is damaged (its check sum does not match its contents)"},
        {input, "it is damaged (its check sum does not match its contents)"},
    };
    // Each reason is matched as a prefix, since some messages go on past the quoted text; a failed
    // read yields no replay.
    for (const Case& c : cases) {
        ReplayParse read = ReadReplay(c.text);
        EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << read.error << "\n" << c.text;
        EXPECT_FALSE(read.replay);
    }
}

TEST(ReplayFile, RefusesAFieldItCannotUnderstandNamingItsLine) {
    const std::string body = BodyOf(WriteReplay(SmallReplay()));
    auto with = [&](const std::string& from, const std::string& to) {
        std::string b = body;
        // Only the first occurrence is replaced and the file is resealed, so only the field checks
        // can fail.
        b.replace(b.find(from), from.size(), to);
        return Resealed(b);
    };
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {with("format 1", "format 2"), "it has the format version 2, this program reads version 1"},
        {with("format 1", "format one"), "line 2: expected \"format N\""},
        {with("pack 0123456789abcdef", "pack 0123456789ABCDEF"),
         "line 4: expected \"pack HASH FILE\""},
        {with("level 3", "level 0"), "line 5: expected \"level N (from 1)\""},
        {with("seeds 4000000000", "seeds 5000000000"), "line 6: expected \"seeds LOAD PLAY\""},
        {with("score 1230", "score"), "line 7: expected \"start lives N score N\""},
        {with("cheats 1", "cheats 2"), "line 8: expected \"cheats 0|1\""},
        {with("controls 200", "controls 99999"),
         "line 9: the control value \"99999\" is not a number from -32768 to 32767"},
        {with("controls 200 ", "controls "), "line 9: expected \"controls 25 numbers\""},
        {with("length 40", "length 0"), "line 10: expected \"length FRAMES (1 to 20000000)\""},
        {with("length 40", "length 41"),
         "line 12: expected \"steps MS MS*COUNT ...\" for frames 40 on"},
        {with("length 40", "length 39"),
         "line 11: more frame lengths than the length of 39 frames"},
        {with("12*30", "12*0"), "line 11: the frame length \"12*0\" is not MS or MS*COUNT"},
        {with("12*30", "70000*30"), "line 11: the frame length \"70000*30\" is not MS or MS*COUNT"},
        {with("input\n", "inputs\n"), "line 12: expected \"input\""},
        {with("up RIGHT", "up RIGHTER"), "line 14: unknown key \"RIGHTER\""},
        {with("frame 39:", "frame 40:"), "line 15: frame 40 is after the attempt's last frame 39"},
    };
    for (const Case& c : cases) {
        ReplayParse read = ReadReplay(c.text);
        EXPECT_EQ(read.error.substr(0, c.error.size()), c.error) << c.text;
        EXPECT_FALSE(read.replay);
    }
}

}  // namespace
}  // namespace gemrake
