#pragma once
// The recorded solutions of the shipped levels, as the data set carries them: each one an
// input script that wins its level from its start (docs/scripted-input.md), filed under
// the content key of its pack and the level's number, so a solution is only ever offered
// for the very levels it was recorded on. An index lists them with what a replay of one
// needs: the seed the level was set up with and the length of every frame.
// docs/replay-format.md describes the index.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gemrake {

// The folder of the solutions in the install folder, and its index.
inline constexpr const char* kSolutionsFolder = "packs/solutions";
inline constexpr const char* kSolutionIndex = "packs/solutions/index.txt";

struct SolutionEntry {
    uint64_t packHash = 0;  // PackContentHash of the pack it was recorded on
    int level = 1;          // 1-based within the pack
    uint32_t seed = 0;      // the seed the level was set up with
    uint32_t stepMs = 0;    // every frame after the first lasted this long
    long frames = 0;        // frames from the level's start to the one after its completion
    std::string file;       // the script, in the solutions folder
    std::string pack;       // the pack it was recorded on, as the game names it (for people)
    friend bool operator==(const SolutionEntry&, const SolutionEntry&) = default;
};

// "89f9229b1708cf1f-01.txt".
std::string SolutionFileName(uint64_t packHash, int level);

std::string WriteSolutionIndex(std::span<const SolutionEntry> entries);
// The entries of an index; a line that cannot be understood is left out.
std::vector<SolutionEntry> ReadSolutionIndex(std::string_view text);
// The entry of the level, if any.
const SolutionEntry* FindSolution(std::span<const SolutionEntry> entries, uint64_t packHash,
                                  int level);

// What a recording says about itself in its comments: the options it was recorded with
// ("# options: --seed 1 --fixed-step 12 --play PACK --level N") and the frame in which it
// completed its level ("# frame F: Level N of pack PACK completed ...").
struct RecordedSolution {
    std::string pack;
    int level = 1;
    uint32_t seed = 0;
    uint32_t stepMs = 0;
    long frames = 0;  // F + 1
};
// Nothing, with the reason in `why`, when the recording lacks one of them.
std::optional<RecordedSolution> DescribeRecording(std::string_view script, std::string* why);

}  // namespace gemrake
