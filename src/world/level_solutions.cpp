/*
 * Reads and writes the text index of recorded level solutions, and pulls the replay settings out
 * of a recording's own comment lines. Both readers split text with EachLine and Words and parse
 * numbers with Number. A bad index line is silently dropped, while DescribeRecording reports the
 * first setting it could not find. WriteSolutionIndex and ReadSolutionIndex share one layout of
 * seven space-separated fields, and FindSolution searches the entries the reader returns.
 */
#include "world/level_solutions.h"

#include <charconv>
#include <cstdio>

#include "platform/content_hash.h"

namespace gemrake {

namespace {

// True only when the whole word parses as a T with nothing left over, so "12x", an empty word or a
// value out of T's range fails. On failure from_chars leaves `value` as it was, and an unsigned T
// rejects a leading minus.
template <typename T>
bool Number(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

// Splits at runs of spaces, tabs and carriage returns, so the '\r' of a CRLF line never ends up in
// its last word; an all-blank line gives no words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Calls `f` with each line of the text.
template <typename F>
void EachLine(std::string_view text, F f) {
    // A final '\n' empties the text and ends the loop, so a trailing newline adds no empty last
    // line.
    while (!text.empty()) {
        size_t end = text.find('\n');
        f(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
}

}  // namespace

// %02d pads to at least two digits: level 1 gives "-01.txt", level 123 gives "-123.txt".
std::string SolutionFileName(uint64_t packHash, int level) {
    char number[16];
    std::snprintf(number, sizeof number, "-%02d.txt", level);
    return HashText(packHash) + number;
}

// The field order is the one ReadSolutionIndex expects; `file` and `pack` must hold no whitespace,
// or the line splits into more than seven words and does not read back.
std::string WriteSolutionIndex(std::span<const SolutionEntry> entries) {
    std::string text =
        "# Gemrake 3 level solutions: pack content, level, seed, frame step (ms), frames, "
        "file, pack\n";
    for (const SolutionEntry& e : entries) {
        text += HashText(e.packHash) + " " + std::to_string(e.level) + " " +
                std::to_string(e.seed) + " " + std::to_string(e.stepMs) + " " +
                std::to_string(e.frames) + " " + e.file + " " + e.pack + "\n";
    }
    return text;
}

std::vector<SolutionEntry> ReadSolutionIndex(std::string_view text) {
    std::vector<SolutionEntry> entries;
    EachLine(text, [&](std::string_view line) {
        std::vector<std::string_view> w = Words(line);
        // The header line fails the seven-word test, and the "#" test drops a comment that happens
        // to have seven words. The first word must be exactly 16 hex digits.
        if (w.size() != 7 || w[0].size() != 16 || w[0].starts_with("#")) {
            return;
        }
        SolutionEntry e;
        uint64_t hash = 0;
        auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + 16, hash, 16);
        bool ok = ec == std::errc() && p == w[0].data() + 16 && Number(w[1], e.level) &&
                  Number(w[2], e.seed) && Number(w[3], e.stepMs) && Number(w[4], e.frames);
        // A file name of the folder itself: no way out of it.
        ok = ok && e.level >= 1 && e.frames > 0 && e.stepMs > 0 &&
             w[5].find_first_of("/\\") == std::string_view::npos && !w[5].starts_with(".");
        if (!ok) {
            return;
        }
        e.packHash = hash;
        e.file = std::string(w[5]);
        e.pack = std::string(w[6]);
        entries.push_back(std::move(e));
    });
    return entries;
}

// Linear search for the first match, so with duplicate lines for one level the earlier wins; the
// pointer is into `entries`.
const SolutionEntry* FindSolution(std::span<const SolutionEntry> entries, uint64_t packHash,
                                  int level) {
    for (const SolutionEntry& e : entries) {
        if (e.packHash == packHash && e.level == level) {
            return &e;
        }
    }
    return nullptr;
}

std::optional<RecordedSolution> DescribeRecording(std::string_view script, std::string* why) {
    RecordedSolution r;
    bool options = false, seed = false, step = false, completed = false;
    EachLine(script, [&](std::string_view line) {
        // Only the first options line is read; substr(10) drops the ten characters of "#
        // options:".
        if (!options && line.starts_with("# options:")) {
            options = true;
            std::vector<std::string_view> w = Words(line.substr(10));
            // The bound keeps a value after every flag, and ++i steps over it; a flag as the last
            // word or an unknown word is ignored, and a repeated flag takes its last value.
            for (size_t i = 0; i + 1 < w.size(); ++i) {
                if (w[i] == "--seed") {
                    seed = Number(w[++i], r.seed);
                } else if (w[i] == "--fixed-step") {
                    step = Number(w[++i], r.stepMs) && r.stepMs > 0;
                } else if (w[i] == "--play") {
                    r.pack = std::string(w[++i]);
                } else if (w[i] == "--level") {
                    Number(w[++i], r.level);
                }
            }
        } else if (!completed && line.starts_with("# frame ") &&
                   line.find(" completed (") != std::string_view::npos) {
            // substr(8) drops "# frame " and the number runs up to ':'. Example: "# frame 1234:
            // Level 3 of pack P completed (" gives frame 1234 and frames 1235. If the number
            // fails, completed stays false, so a later completion line is still tried.
            std::string_view rest = line.substr(8);
            long frame = 0;
            completed = Number(rest.substr(0, rest.find(':')), frame) && frame >= 0;
            r.frames = frame + 1;
        }
    });
    // Only the first failing check, in this order, ends up in `why`.
    const char* missing = !options ? "no \"# options:\" line"
                          : !seed  ? "no --seed among its options"
                          : !step  ? "no --fixed-step among its options"
                          : r.pack.empty() ? "no --play among its options"
                          : r.level < 1    ? "no valid --level among its options"
                          : !completed     ? "no completed level"
                                           : nullptr;
    if (missing) {
        if (why) {
            *why = missing;
        }
        return std::nullopt;
    }
    return r;
}

}  // namespace gemrake
