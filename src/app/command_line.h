#pragma once
// Command-line options. None of them changes the game's own behaviour; with none
// given the program behaves exactly as it always does.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gemrake {

struct CommandLine {
    std::optional<std::filesystem::path> dataDir;     // --data DIR: the install folder
    std::optional<std::filesystem::path> userDir;     // --user-dir DIR: the user data folder
    std::optional<bool> fullScreen;                   // --windowed / --fullscreen
    std::optional<long> frames;                       // --frames N: quit after N frames
    std::optional<uint32_t> fixedStepMs;              // --fixed-step MS: every frame lasts MS
    std::optional<std::filesystem::path> screenshot;  // --screenshot FILE.png: the last frame
    std::optional<std::string> play;                  // --play PACK: run a pack directly
    std::optional<std::string> edit;                  // --edit [PACK]: the level editor
    std::optional<uint32_t> seed;                     // --seed N: instead of the time
    std::optional<std::filesystem::path> input;       // --input FILE: scripted input
    std::optional<std::filesystem::path> record;      // --record FILE: write the input played
    std::optional<int> level;                         // --level N: with --play, start at level N
    std::optional<std::filesystem::path> replay;      // --replay FILE: play a saved attempt
    std::optional<std::filesystem::path> saveReplay;  // --save-replay FILE: the last attempt
    bool fast = false;                                // --fast: no drawing, no waiting
    bool noQuit = false;                              // --no-quit: the menus' Exit is refused
    bool help = false;
    bool version = false;
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty when the arguments were understood
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

// The install folder: --data when given; otherwise the generated data beside the
// program (build tree), the installed data folder, or the current folder.
std::filesystem::path FindInstallFolder(const CommandLine& options);

}  // namespace gemrake
