/*
 * Tests how input recordings and the solution index are read, and checks that the game data set
 * ships every recorded solution. DescribeRecording takes pack, level, seed, step and frame count
 * from a recording's comment lines, or names what is missing. WriteSolutionIndex and
 * ReadSolutionIndex round-trip index lines, and FindSolution looks entries up by pack hash and
 * level. The last test ties these together against the real source and data folders.
 */
#include "world/level_solutions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content_hash.h"
#include "platform/file_system.h"
#include "support/test_support.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;

TEST(LevelSolutions, ARecordingTellsItsLevelSeedStepAndLength) {
    const std::string script =
        "# Gemrake 3 input recording: play it with --input FILE and these options\n"
        "# options: --seed 7 --fixed-step 12 --play packs/standard/2_halls.gkp --level 4\n"
        "frame 10: down RIGHT\n"
        "# frame 999: Level 4 of pack packs/standard/2_halls.gkp completed (lives 5, score 1)\n"
        "# frame 1500: Level 5 of pack packs/standard/2_halls.gkp completed (lives 5, score 2)\n";
    std::string why;
    // The options line gives seed, fixed step, pack and level. The frame count is the first
    // completion's frame plus one, 999 + 1 = 1000; the later completion at 1500 is ignored.
    std::optional<RecordedSolution> r = DescribeRecording(script, &why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->pack, "packs/standard/2_halls.gkp");
    EXPECT_EQ(r->level, 4);
    EXPECT_EQ(r->seed, 7u);
    EXPECT_EQ(r->stepMs, 12u);
    // Up to the frame after the first completion.
    EXPECT_EQ(r->frames, 1000);
}

TEST(LevelSolutions, ARecordingThatLacksWhatAReplayNeedsIsRefusedWithTheReason) {
    const std::string done = "# frame 9: Level 1 of pack p.gkp completed (lives 5, score 0)\n";
    struct Case {
        std::string script;
        std::string reason;
    } cases[] = {
        {"frame 1: down LEFT\n" + done, "no \"# options:\" line"},
        {"# options: --fixed-step 12 --play p.gkp\n" + done, "no --seed"},
        {"# options: --seed 1 --play p.gkp\n" + done, "no --fixed-step"},
        {"# options: --seed 1 --fixed-step 0 --play p.gkp\n" + done, "no --fixed-step"},
        {"# options: --seed 1 --fixed-step 12\n" + done, "no --play"},
        {"# options: --seed 1 --fixed-step 12 --play p.gkp --level 0\n" + done, "no valid --level"},
        {"# options: --seed 1 --fixed-step 12 --play p.gkp\nframe 3: down LEFT\n",
         "no completed level"},
    };
    // Each script drops or spoils one requirement. A --fixed-step of 0 counts as missing and
    // --level 0 as invalid, and the reason text names the failed requirement.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(DescribeRecording(c.script, &why)) << c.script;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.script << " gave: " << why;
    }
}

TEST(LevelSolutions, TheIndexReadsBackWhatWasWrittenAndSkipsLinesItCannotTrust) {
    std::vector<SolutionEntry> entries = {
        {0x89f9229b1708cf1full, 1, 1, 12, 1000, SolutionFileName(0x89f9229b1708cf1full, 1),
         "packs/standard/1_forest.gkp"},
        {0x0000000000000abcull, 12, 4, 10, 77, SolutionFileName(0xabc, 12), "x.gkp"},
    };
    // An entry's file name is the hash as 16 hex digits, a dash, and the level as two digits.
    EXPECT_EQ(entries[0].file, "89f9229b1708cf1f-01.txt");
    std::string text = WriteSolutionIndex(entries);
    text +=
        "0000000000000abc 3 1 12 100 ../../etc/passwd x.gkp\n"  // out of the folder
        "0000000000000abc 0 1 12 100 a.txt x.gkp\n"             // no level 0
        "0000000000000abc 3 1 12 0 a.txt x.gkp\n"               // no frames
        "00000000000zzabc 3 1 12 100 a.txt x.gkp\n"             // no hash
        "0000000000000abc 3 1 12 100 a.txt\n";                  // short line
    // Only the two written entries survive the read, so each appended line is rejected on its own
    // without spoiling the rest.
    EXPECT_EQ(ReadSolutionIndex(text), entries);
    // Lookup needs both hash and level to match: level 1 exists only under the other hash, and
    // that hash has no level 12.
    EXPECT_EQ(FindSolution(entries, 0xabc, 12), &entries[1]);
    EXPECT_EQ(FindSolution(entries, 0xabc, 1), nullptr);
    EXPECT_EQ(FindSolution(entries, 0x89f9229b1708cf1full, 12), nullptr);
}

// The data set carries every recorded solution, filed under the content of the pack it
// solves as the data set has compiled it.
TEST(LevelSolutions, EveryRecordedSolutionShipsUnderItsCompiledPacksContent) {
    // GEMRAKE_GAMEDATA_DIR and GEMRAKE_SOURCE_DIR are build-time paths to the compiled data set
    // and to the source tree.
    const fs::path data = GEMRAKE_GAMEDATA_DIR;
    std::optional<std::string> index = ReadTextFile(data / kSolutionIndex);
    ASSERT_TRUE(index) << "no " << kSolutionIndex << " in the data set";
    std::vector<SolutionEntry> entries = ReadSolutionIndex(*index);
    size_t recordings = 0;
    for (const auto& f :
         fs::directory_iterator(fs::path(GEMRAKE_SOURCE_DIR) / "data/levels/solutions")) {
        // Only .txt files count as recordings.
        if (f.path().extension() != ".txt") {
            continue;
        }
        ++recordings;
        const std::string script = test::ReadAll(f.path());
        std::optional<RecordedSolution> r = DescribeRecording(script, nullptr);
        ASSERT_TRUE(r) << f.path();
        std::optional<std::vector<uint8_t>> pack = ReadBinaryFile(data / r->pack);
        ASSERT_TRUE(pack) << r->pack;
        // The hash is taken over the parsed levels of the shipped pack, so the header's reserved
        // bytes and any trailing bytes do not enter it.
        const uint64_t hash = PackContentHash(ParseLevelPack(*pack).levels);
        const SolutionEntry* e = FindSolution(entries, hash, r->level);
        ASSERT_NE(e, nullptr) << f.path() << " is not in the index under " << HashText(hash);
        // The shipped copy must match the source recording byte for byte, and its recorded frame
        // count must agree.
        EXPECT_EQ(test::ReadAll(data / kSolutionsFolder / e->file), script);
        EXPECT_EQ(e->frames, r->frames);
    }
    // Each recording was found in the index, so equal counts leave the index with no more entries
    // than there are recordings.
    EXPECT_EQ(entries.size(), recordings);
}

}  // namespace
}  // namespace gemrake
