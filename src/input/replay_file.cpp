/*
 * Writes and reads replay files as text. WriteReplay emits the magic line, the header lines in a
 * fixed order, the frame runs on "steps" lines, the "input" line and the script, and closes with
 * an "end" line carrying the ContentHash of everything before it. ReadReplay checks the magic line
 * and that check sum first. ReadHeader then walks the header with Lines in the same order
 * WriteReplay wrote it, and ParseInputScript reads the rest, with its line numbers moved to lines
 * of the file. Replay's frame methods keep the frame lengths run-length coded as FrameRun entries.
 */
#include "input/replay_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace gemrake {
namespace {

constexpr std::string_view kMagic = "Gemrake 3 replay\n";
// Written before the check sum; ReadReplay looks for it as "\nend " so that it only matches at the
// start of a line.
constexpr std::string_view kEnd = "end ";
// Frame runs per "steps" line, so a long attempt keeps lines of a readable length.
constexpr size_t kRunsPerLine = 16;

// The header's lines one by one, with the line number for messages.
class Lines {
  public:
    explicit Lines(std::string_view text) : text_(text) {}
    // Returns the text up to the next '\n' (or the end) and steps past that newline; false once
    // everything is read, so a text ending in '\n' gives no extra empty line.
    bool Next(std::string_view& line) {
        if (at_ >= text_.size()) {
            return false;
        }
        size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) {
            end = text_.size();
        }
        line = text_.substr(at_, end - at_);
        at_ = end + 1;
        ++number_;
        return true;
    }
    // After a Next, the number of the line it returned: the first call gives 2.
    int Number() const { return number_; }
    // Everything after the last line returned, unsplit; empty when nothing follows.
    std::string_view Rest() const { return at_ < text_.size() ? text_.substr(at_) : ""; }

  private:
    std::string_view text_;
    size_t at_ = 0;
    int number_ = 1;  // the first line, "Gemrake 3 replay", is read before
};

// Splits on spaces only, skipping runs of them, so a tab stays inside a word and "a  b" gives two
// words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Accepts only a whole text that is a number in `base`. A leading '+' is refused, and for an
// unsigned T so is '-'; a value out of T's range fails through from_chars' error.
template <typename T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
    if (text.empty() || text.front() == '+') {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// Exactly 16 lower-case hex digits, so upper-case digits or a shorter hash are refused even though
// from_chars would take them.
bool ParseHash(std::string_view text, uint64_t& hash) {
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos &&
           ParseNumber(text, hash, 16);
}

std::string LineError(int line, std::string_view what) {
    return "line " + std::to_string(line) + ": " + std::string(what);
}

// Reads the header after the magic line into `replay`; empty on success.
std::string ReadHeader(Lines& lines, Replay& replay) {
    std::string_view line;
    // Reads the next line into `line` and its words into `words`; false at the end of the text or
    // when the first word is not `keyword`. Each header line must come in turn and none may be
    // skipped.
    auto expect = [&](std::string_view keyword, std::vector<std::string_view>& words) {
        if (!lines.Next(line)) {
            return false;
        }
        words = Words(line);
        return !words.empty() && words[0] == keyword;
    };
    std::vector<std::string_view> w;
    // Reports the number of the line just read, or of the last line when the text ran out.
    auto missing = [&](std::string_view keyword, std::string_view form) {
        return LineError(lines.Number(),
                         "expected \"" + std::string(keyword) + " " + std::string(form) + "\"");
    };

    int format = 0;
    if (!expect("format", w) || w.size() != 2 || !ParseNumber(w[1], format)) {
        return missing("format", "N");
    }
    // The version is checked before any other field, so a file of another version gets this
    // message rather than a complaint about some field.
    if (format != kReplayFormat) {
        return "it has the format version " + std::string(w[1]) + ", this program reads version " +
               std::to_string(kReplayFormat);
    }
    if (!expect("program", w) || w.size() != 2) {
        return missing("program", "VERSION");
    }
    replay.program = std::string(w[1]);
    if (!expect("pack", w) || w.size() < 3 || !ParseHash(w[1], replay.packHash)) {
        return missing("pack", "HASH FILE");
    }
    // The file name is the rest of the line, spaces and all.
    replay.packName = std::string(line.substr(size_t(w[2].data() - line.data())));
    if (!expect("level", w) || w.size() != 2 || !ParseNumber(w[1], replay.level) ||
        replay.level < 1) {
        return missing("level", "N (from 1)");
    }
    // The seeds are unsigned, so a negative seed fails to parse.
    if (!expect("seeds", w) || w.size() != 3 || !ParseNumber(w[1], replay.loadSeed) ||
        !ParseNumber(w[2], replay.playSeed)) {
        return missing("seeds", "LOAD PLAY");
    }
    if (!expect("start", w) || w.size() != 5 || w[1] != "lives" || w[3] != "score" ||
        !ParseNumber(w[2], replay.lives) || !ParseNumber(w[4], replay.score)) {
        return missing("start", "lives N score N");
    }
    int cheats = 0;
    if (!expect("cheats", w) || w.size() != 2 || !ParseNumber(w[1], cheats) || cheats < 0 ||
        cheats > 1) {
        return missing("cheats", "0|1");
    }
    replay.debugCheats = cheats != 0;
    // Exactly kReplayControlValues numbers must follow the keyword, each within the signed 16-bit
    // range checked below.
    if (!expect("controls", w) || w.size() != size_t(kReplayControlValues) + 1) {
        return missing("controls", std::to_string(kReplayControlValues) + " numbers");
    }
    replay.controls.clear();
    for (size_t i = 1; i < w.size(); ++i) {
        int value = 0;
        if (!ParseNumber(w[i], value) || value < -32768 || value > 32767) {
            return LineError(lines.Number(), "the control value \"" + std::string(w[i]) +
                                                 "\" is not a number from -32768 to 32767");
        }
        replay.controls.push_back(value);
    }
    long length = 0;
    if (!expect("length", w) || w.size() != 2 || !ParseNumber(w[1], length) || length < 1 ||
        length > kReplayMaxFrames) {
        return missing("length", "FRAMES (1 to " + std::to_string(kReplayMaxFrames) + ")");
    }
    replay.frames.clear();
    long counted = 0;
    // Reads "steps" lines until their runs add up to exactly `length` frames; the runs may be
    // spread over any number of lines.
    while (counted < length) {
        if (!expect("steps", w) || w.size() < 2) {
            return LineError(lines.Number(), "expected \"steps MS MS*COUNT ...\" for frames " +
                                                 std::to_string(counted) + " on");
        }
        for (size_t i = 1; i < w.size(); ++i) {
            std::string_view word = w[i];
            // A word without '*' is one frame: substr(0, npos) is then the whole word and the
            // count stays 1. With '*', "16*40" is 40 frames of 16 ms.
            size_t star = word.find('*');
            FrameRun run{0, 1};
            if (!ParseNumber(word.substr(0, star), run.ms) || run.ms > kReplayMaxFrameMs ||
                (star != std::string_view::npos &&
                 (!ParseNumber(word.substr(star + 1), run.count) || run.count < 1))) {
                return LineError(lines.Number(), "the frame length \"" + std::string(word) +
                                                     "\" is not MS or MS*COUNT (MS up to " +
                                                     std::to_string(kReplayMaxFrameMs) + ")");
            }
            // Refuses a run that passes the length: with length 10 and 8 frames counted, "17*3"
            // fails since 3 > 2, so the runs' total can never exceed the length.
            if (run.count > length - counted) {
                return LineError(lines.Number(), "more frame lengths than the length of " +
                                                     std::to_string(length) + " frames");
            }
            counted += run.count;
            replay.frames.push_back(run);
        }
    }
    // The "input" line must follow the last run, alone on its line; after it, Rest holds the
    // script.
    if (!lines.Next(line) || line != "input") {
        return LineError(lines.Number(), "expected \"input\"");
    }
    return "";
}

}  // namespace

long Replay::FrameCount() const {
    long count = 0;
    for (const FrameRun& run : frames) {
        count += run.count;
    }
    return count;
}

// Walks the runs, subtracting each count: with runs 16×8 and 17×2, frame 9 leaves 1 after the
// first run, which is below 2, so the answer is 17.
uint32_t Replay::FrameMs(long frame) const {
    for (const FrameRun& run : frames) {
        if (frame < run.count) {
            return run.ms;
        }
        frame -= run.count;
    }
    return 0;
}

// A frame of the last run's length extends that run, so runs built only this way never have two
// neighbours of equal length.
void Replay::AddFrame(uint32_t ms) {
    if (!frames.empty() && frames.back().ms == ms) {
        ++frames.back().count;
    } else {
        frames.push_back({ms, 1});
    }
}

// Trims the last kept run: runs 16×8 and 17×5 with count 10 become 16×8 and 17×2; a count of 0 or
// less keeps none, and one beyond the total keeps all.
void Replay::KeepFrames(long count) {
    std::vector<FrameRun> kept;
    for (const FrameRun& run : frames) {
        if (count <= 0) {
            break;
        }
        kept.push_back({run.ms, std::min(run.count, count)});
        count -= kept.back().count;
    }
    frames = std::move(kept);
}

std::string WriteReplay(const Replay& replay) {
    std::string text(kMagic);
    text += "format " + std::to_string(kReplayFormat) + "\n";
    text += "program " + replay.program + "\n";
    text += "pack " + HashText(replay.packHash) + " " + replay.packName + "\n";
    text += "level " + std::to_string(replay.level) + "\n";
    text +=
        "seeds " + std::to_string(replay.loadSeed) + " " + std::to_string(replay.playSeed) + "\n";
    text += "start lives " + std::to_string(replay.lives) + " score " +
            std::to_string(replay.score) + "\n";
    text += std::string("cheats ") + (replay.debugCheats ? "1" : "0") + "\n";
    text += "controls";
    for (int value : replay.controls) {
        text += " " + std::to_string(value);
    }
    // The length written is the runs' total, so it agrees with the "steps" lines ReadHeader sums.
    text += "\nlength " + std::to_string(replay.FrameCount()) + "\n";
    // Starts a "steps" line before every 16th run and ends it after the 16th or the last run: 20
    // runs give one line of 16 and one of 4. With no runs, no steps line is written.
    for (size_t i = 0; i < replay.frames.size(); ++i) {
        text += i % kRunsPerLine == 0 ? "steps" : "";
        const FrameRun& run = replay.frames[i];
        text += " " + std::to_string(run.ms);
        if (run.count > 1) {
            text += "*" + std::to_string(run.count);
        }
        text += (i + 1) % kRunsPerLine == 0 || i + 1 == replay.frames.size() ? "\n" : "";
    }
    text += "input\n";
    text += replay.input;
    // Makes the end line start a line of its own, as ReadReplay looks for "\nend ".
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
    }
    // The check sum covers every byte up to and including the newline before "end", the same span
    // ReadReplay hashes as `body`.
    text += std::string(kEnd) + HashText(ContentHash(text)) + "\n";
    return text;
}

ReplayParse ReadReplay(std::string_view text) {
    ReplayParse result;
    if (text.substr(0, kMagic.size()) != kMagic) {
        result.error = "it is not a replay file (it does not begin with \"Gemrake 3 replay\")";
        return result;
    }
    // The end line closes the file: "end " and the check sum of everything before it.
    size_t end = text.rfind("\nend ");
    // The sum starts after the 5 characters of "\nend "; one trailing newline is removed below.
    std::string_view tail = end == std::string_view::npos ? "" : text.substr(end + 5);
    if (!tail.empty() && tail.back() == '\n') {
        tail.remove_suffix(1);
    }
    uint64_t sum = 0;
    // Fewer than 16 characters count as a cut-off file; more, or non-hex ones, fail ParseHash
    // below as damage.
    if (end == std::string_view::npos || tail.size() < 16) {
        result.error = "it is truncated (its end line is missing)";
        return result;
    }
    if (!ParseHash(tail, sum)) {
        result.error = "it is damaged (its end line is not \"end\" and a check sum)";
        return result;
    }
    // `end + 1` keeps the newline before "end" inside the body, matching what WriteReplay hashed.
    std::string_view body = text.substr(0, end + 1);
    if (ContentHash(body) != sum) {
        result.error = "it is damaged (its check sum does not match its contents)";
        return result;
    }

    Replay replay;
    // Skipping the magic line here is why Lines starts counting at 1.
    Lines lines(body.substr(kMagic.size()));
    std::string error = ReadHeader(lines, replay);
    if (!error.empty()) {
        result.error = error;
        return result;
    }
    // The input script's line numbers are given as lines of the file.
    const int inputStart = lines.Number();
    replay.input = std::string(lines.Rest());
    InputScriptParse parsed = ParseInputScript(replay.input);
    if (!parsed.error.empty()) {
        int line = 0;
        // Rewrites a "line N: reason" message with the file's line number; colon + 2 skips the ':'
        // and the space after it.
        if (std::sscanf(parsed.error.c_str(), "line %d:", &line) == 1) {
            size_t colon = parsed.error.find(':');
            result.error = LineError(inputStart + line, parsed.error.substr(colon + 2));
        } else {
            result.error = parsed.error;
        }
        return result;
    }
    const long length = replay.FrameCount();
    // The parser keeps steps in non-decreasing frame order, so checking the last step checks them
    // all; with length 100, frames 0 to 99 are allowed.
    if (!parsed.script.steps.empty() && parsed.script.steps.back().frame >= length) {
        const ScriptStep& last = parsed.script.steps.back();
        result.error = LineError(inputStart + last.line, "frame " + std::to_string(last.frame) +
                                                             " is after the attempt's last frame " +
                                                             std::to_string(length - 1));
        return result;
    }
    result.script = std::move(parsed.script);
    result.replay = std::move(replay);
    return result;
}

}  // namespace gemrake
