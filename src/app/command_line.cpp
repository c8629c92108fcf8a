/*
 * Turns the program's arguments into a CommandLine and finds the install folder. ParseCommandLine
 * walks the arguments once, left to right, filling the options and returning at the first argument
 * it cannot use, with a message in error. Only when every argument was read does it check how the
 * options combine. Numbers go through ParseNumber, which accepts only text that is wholly a number
 * of the option's type. FindInstallFolder reads only the parsed --data and the folders around the
 * program.
 */
#include "app/command_line.h"

#include <charconv>
#include <system_error>

#include "platform/file_system.h"

namespace gemrake {
namespace {

// The whole text must be the number. from_chars has to succeed and consume every character, so
// "12x", " 12" and "" all fail, as does a value out of T's range. For an unsigned T a leading '-'
// is refused, so "-1" for --seed fails here.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
    return "Usage: gemrake3 [options]\n"
           "  --data DIR          install folder holding Data\\ and packs\\ (default: found beside "
           "the program)\n"
           "  --user-dir DIR      folder for settings, profiles and the log\n"
           "                      (default: $XDG_DATA_HOME/Korrivale/Gemrake3)\n"
           "  --windowed          play in a window, whatever the settings say\n"
           "  --fullscreen        play full screen, whatever the settings say\n"
           "  --frames N          quit after N frames\n"
           "  --fixed-step MS     every frame advances the game by MS milliseconds\n"
           "  --screenshot FILE   write the last frame to FILE (PNG) on exit\n"
           "  --play PACK         play the pack file directly, as the RunStr setting does\n"
           "  --edit [PACK]       open the level editor on your pack PACK (a name in the\n"
           "                      user folder's packs/), or on your first pack or a new one\n"
           "  --seed N            seed the random numbers with N instead of the time\n"
           "  --input FILE        play the keyboard, mouse and controller from FILE\n"
           "  --record FILE       write everything played to FILE, in the --input format\n"
           "  --level N           with --play: start at level N of the pack (from 1)\n"
           "  --replay FILE       play a saved level attempt (a replay file) and quit; a key\n"
           "                      held fast forwards, Escape ends it\n"
           "  --save-replay FILE  write the last level attempt to FILE as a replay on exit\n"
           "  --fast              run the game as fast as it can, drawing only the frame\n"
           "                      --screenshot asks for (replays and tests)\n"
           "  --no-quit           the menus' Exit is refused and the menus stay open\n"
           "                      (long runs of random input)\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after `a` as its value and moves i past it, so the loop's ++i lands
        // on the next option. When `a` is the last argument it sets the error instead, and every
        // caller returns at once.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Later options win: --windowed after --fullscreen leaves fullScreen false, and a repeated
        // option with a value keeps the last value.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--windowed") {
            o.fullScreen = false;
        } else if (a == "--fullscreen") {
            o.fullScreen = true;
        } else if (a == "--data") {
            if (!value(v))
                return result;
            o.dataDir = v;
        } else if (a == "--user-dir") {
            if (!value(v))
                return result;
            o.userDir = v;
        } else if (a == "--screenshot") {
            if (!value(v))
                return result;
            o.screenshot = v;
        } else if (a == "--edit") {
            // The pack is optional: the next argument, unless it is an option.
            o.edit = i + 1 < args.size() && !args[i + 1].starts_with("--") ? args[++i] : "";
        } else if (a == "--play") {
            if (!value(v))
                return result;
            o.play = v;
        } else if (a == "--input") {
            if (!value(v))
                return result;
            o.input = v;
        } else if (a == "--record") {
            if (!value(v))
                return result;
            o.record = v;
        } else if (a == "--replay") {
            if (!value(v))
                return result;
            o.replay = v;
        } else if (a == "--save-replay") {
            if (!value(v))
                return result;
            o.saveReplay = v;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--no-quit") {
            o.noQuit = true;
        } else if (a == "--level") {
            if (!value(v))
                return result;
            int n = 0;
            // Levels count from 1, as the usage text gives them; 0 and negatives are refused.
            if (!ParseNumber(v, n) || n < 1) {
                result.error = "--level needs a level number from 1, not \"" + v + "\"";
                return result;
            }
            o.level = n;
        } else if (a == "--seed") {
            if (!value(v))
                return result;
            uint32_t seed = 0;
            // Any value a uint32_t holds is accepted, 0 included; "4294967296" overflows and fails
            // in ParseNumber.
            if (!ParseNumber(v, seed)) {
                result.error =
                    "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                return result;
            }
            o.seed = seed;
        } else if (a == "--frames") {
            if (!value(v))
                return result;
            long n = 0;
            // Zero frames is allowed. long is signed, so "-5" parses and is refused by n < 0.
            if (!ParseNumber(v, n) || n < 0) {
                result.error = "--frames needs a whole number of frames, not \"" + v + "\"";
                return result;
            }
            o.frames = n;
        } else if (a == "--fixed-step") {
            if (!value(v))
                return result;
            uint32_t ms = 0;
            // 0 ms is refused, so every frame advances the game by a positive step.
            if (!ParseNumber(v, ms) || ms == 0) {
                result.error =
                    "--fixed-step needs a positive number of milliseconds, not \"" + v + "\"";
                return result;
            }
            o.fixedStepMs = ms;
        } else {
            result.error = "unknown option \"" + a + "\"";
            return result;
        }
    }
    // These checks only run when every argument was understood, so options may come in any order.
    // Each failed check replaces the message of the one before, so the last conflict found is the
    // one reported.
    if (o.edit && (o.play || o.replay)) {
        result.error = "--edit opens the menus' level editor: it goes without --play and --replay";
    }
    if (o.level && !o.play) {
        result.error = "--level needs --play: it names a level of the pack played directly";
    }
    // o.seed is tested as an optional, not by its value, so "--seed 0" also conflicts with
    // --replay.
    if (o.replay && (o.play || o.input || o.record || o.seed)) {
        result.error =
            "--replay brings its own level, seed and input: it goes without --play, "
            "--input, --record and --seed";
    }
    return result;
}

std::filesystem::path FindInstallFolder(const CommandLine& options) {
    // --data is returned as given, without checking that it holds a Data folder.
    if (options.dataDir) {
        return *options.dataDir;
    }
    std::error_code ec;
    std::filesystem::path exe = ExecutableFolder();
    // The candidates, in order: gamedata beside the program, share/gemrake3 one level up, gamedata
    // one level up. The first that holds a Data folder wins and goes through weakly_canonical, so
    // "bin/../gamedata" comes back without the "..". A file system error counts as not found,
    // through ec, instead of throwing.
    for (const std::filesystem::path& candidate :
         {exe / "gamedata", exe / ".." / "share" / "gemrake3", exe / ".." / "gamedata"}) {
        if (std::filesystem::is_directory(candidate / "Data", ec)) {
            return std::filesystem::weakly_canonical(candidate, ec);
        }
    }
    // With no candidate, the current folder.
    return std::filesystem::current_path(ec);
}

}  // namespace gemrake
