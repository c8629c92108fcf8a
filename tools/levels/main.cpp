// levelc: compiles level pack sources into ".gkp" packs, decompiles packs back into
// text, and checks that every level can be played.
//
//   levelc compile SOURCE.txt PACK.gkp [--no-check]
//   levelc decompile PACK.gkp SOURCE.txt
//   levelc titles SOURCE.txt TABLE.uini   (the string table of the level titles that the
//                                  game shows beside the pack: [Titles] Level1=...)
//   levelc check [--solutions DIR] [--replays DIR] [--require [PACK:]RULE,...] FILE...
//                                 (packs or sources; also prints what each level holds
//                                  and the campaign's figures, see level_figures.h)
//   levelc solutions DATA OUT SOLUTION... (files the recorded solutions under the content
//                                  key of the packs they were recorded on, as compiled
//                                  into the data set DATA, with their index, in OUT)

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "levels/level_check.h"
#include "levels/level_figures.h"
#include "levels/level_text.h"
#include "platform/file_system.h"
#include "resources/string_table.h"
#include "strings/uini_writer.h"
#include "world/level_solutions.h"

namespace fs = std::filesystem;
using namespace gemrake;

namespace {

// Prints the usage and the rules that `--require` accepts, as listed by `CampaignRules`, then
// returns 2, so a bad command line is told apart from a failed command, which returns 1.
int Usage() {
    std::fprintf(
        stderr,
        "usage: levelc compile SOURCE PACK.gkp [--no-check]\n"
        "       levelc decompile PACK.gkp SOURCE\n"
        "       levelc check [--solutions DIR] [--replays DIR] [--require [PACK:]RULE,...] "
        "FILE...\n"
        "  --solutions DIR  the recorded solutions, PACK_NN.txt\n"
        "  --replays DIR    the logs of their replays, PACK_NN.log\n"
        "  --require RULES  fail when a pack does not meet one of these rules\n"
        "                   (RULE for every pack, PACK:RULE for one):\n"
        "       levelc solutions DATA OUT SOLUTION...\n");
    for (const levelc::CampaignRule& rule : levelc::CampaignRules()) {
        std::fprintf(stderr, "    %-17s %s\n", rule.name, rule.says);
    }
    return 2;
}

// The extension is compared case-insensitively, so "A.GKP" is read as a pack, and any other
// extension is read as source text.
bool IsPackFile(const fs::path& p) {
    std::string ext = p.extension().string();
    for (char& c : ext) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext == ".gkp";
}

// Reads a pack or a source; prints what is wrong with the file itself.
std::optional<levelc::TextPack> Load(const fs::path& file) {
    // A pack is parsed from its bytes, and any problem the parser reports rejects the whole file;
    // a source goes through `ParsePackText` below instead.
    if (IsPackFile(file)) {
        std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(file);
        if (!bytes) {
            std::fprintf(stderr, "%s: can't be read\n", file.string().c_str());
            return std::nullopt;
        }
        levelc::TextPack pack;
        pack.contents = ParseLevelPack(*bytes);
        if (!pack.contents.problem.empty()) {
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), pack.contents.problem.c_str());
            return std::nullopt;
        }
        // The titles the game shows beside the pack, when there are any.
        fs::path tablePath = file;
        // `replace_extension` changes the path in place, so it works on the copy and `file` stays
        // unchanged for messages. A missing table is not an error: `titles` then stays empty.
        if (std::optional<std::vector<uint8_t>> table =
                ReadBinaryFile(tablePath.replace_extension(".uini"))) {
            for (size_t i = 0; i < pack.contents.levels.size(); ++i) {
                // Keys count from one, so the first level is looked up as "Level1" and the tenth
                // as "Level10".
                std::u16string title = LookUpString(*table, "Titles", "Level" + std::to_string(i + 1),
                                                    u"", kStringTableLineUnits);
                // Trailing CR and LF units are stripped, so a title read from the table carries no
                // line ending.
                while (!title.empty() && (title.back() == u'\r' || title.back() == u'\n')) {
                    title.pop_back();
                }
                pack.titles.push_back(Utf16ToUtf8(title));
            }
        }
        return pack;
    }
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        std::fprintf(stderr, "%s: can't be read\n", file.string().c_str());
        return std::nullopt;
    }
    levelc::TextPack pack = levelc::ParsePackText(*text, file.string());
    // Every error is printed before the result is judged, so one run shows all the problems in a
    // source.
    for (const std::string& e : pack.errors) {
        std::fprintf(stderr, "%s\n", e.c_str());
    }
    if (!pack.ok()) {
        return std::nullopt;
    }
    return pack;
}

// Prints the errors (and, with `warnings`, the warnings); true when there is no error.
bool Check(const levelc::TextPack& pack, const fs::path& file, bool warnings) {
    // Messages are labelled with the bare file name, not the full path.
    levelc::PackCheck check = levelc::CheckPack(pack.contents.levels, file.filename().string());
    for (const std::string& p : check.errors) {
        std::fprintf(stderr, "%s\n", p.c_str());
    }
    if (warnings) {
        for (const std::string& p : check.warnings) {
            std::fprintf(stderr, "%s\n", p.c_str());
        }
    }
    return check.errors.empty();
}

// Builds the per-level file name from the pack's stem with a zero-padded number: "world.gkp", 3
// and ".txt" give "world_03.txt", and level 123 gives "world_123.txt".
std::string LevelFileName(const fs::path& pack, size_t number, const char* extension) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "_%02zu", number);
    return pack.stem().string() + digits + extension;
}

// Holds the parsed `check` arguments: the optional solution and replay directories (empty when not
// given), the raw `--require` entries, and the files to check.
struct CheckOptions {
    fs::path solutions;
    fs::path replays;
    std::vector<std::string> required;
    std::vector<fs::path> files;
};

std::optional<CheckOptions> ParseCheckOptions(int argc, char** argv) {
    CheckOptions o;
    // Starts at 2 to skip the program name and "check".
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value but comes last has none, so it falls through to the "--"
        // branch below and the command line is rejected.
        if ((a == "--solutions" || a == "--replays" || a == "--require") && i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--solutions") {
                o.solutions = v;
            } else if (a == "--replays") {
                o.replays = v;
            } else {
                // Splits the value on commas. `end` is clamped to the size, so the last entry ends
                // the loop with `start` one past the end.
                for (size_t start = 0; start <= v.size();) {
                    size_t end = std::min(v.find(',', start), v.size());
                    std::string name = v.substr(start, end - start);
                    // With no colon, `find` returns npos and npos + 1 wraps to 0, so the whole
                    // entry is the rule; "main.gkp:fast" gives "fast".
                    std::string rule = name.substr(name.find(':') + 1);  // "PACK:RULE"
                    const auto& rules = levelc::CampaignRules();
                    if (std::none_of(rules.begin(), rules.end(),
                                     [&](const auto& r) { return rule == r.name; })) {
                        std::fprintf(stderr, "levelc: no rule \"%s\"\n", name.c_str());
                        return std::nullopt;
                    }
                    // Keeps the entry as typed, with its pack prefix, because `CheckCommand`
                    // matches report lines against the prefix.
                    o.required.push_back(name);
                    start = end + 1;
                }
            }
        } else if (a.starts_with("--")) {
            return std::nullopt;
        } else {
            o.files.push_back(a);
        }
    }
    // A `check` with no files is treated as a usage error.
    if (o.files.empty()) {
        return std::nullopt;
    }
    return o;
}

int CheckCommand(const CheckOptions& o) {
    bool ok = true;
    std::vector<levelc::TextPack> loaded;
    std::vector<levelc::CampaignPack> campaign;
    // Reserving one slot per file means `loaded` never reallocates, so the `record` pointers taken
    // into its packs stay put until `ReportCampaign` reads them.
    loaded.reserve(o.files.size());
    for (const fs::path& file : o.files) {
        std::optional<levelc::TextPack> pack = Load(file);
        // `ok` comes last so that `Check` still runs, and prints its errors and warnings, after an
        // earlier file has failed. A file that won't load makes the run fail and is left out of
        // the campaign.
        ok = pack && Check(*pack, file, true) && ok;
        if (!pack) {
            continue;
        }
        for (const std::string& line :
             levelc::DescribePack(pack->contents.levels, pack->titles, file.filename().string())) {
            std::printf("%s\n", line.c_str());
        }
        loaded.push_back(std::move(*pack));
        const levelc::TextPack& p = loaded.back();
        levelc::CampaignPack c;
        c.name = file.filename().string();
        for (size_t i = 0; i < p.contents.levels.size(); ++i) {
            levelc::CampaignLevel l;
            l.pack = c.name;
            l.number = int(i + 1);
            // A pack with fewer titles than levels gets empty titles for the rest.
            l.title = i < p.titles.size() ? p.titles[i] : std::string();
            l.record = &p.contents.levels[i];
            l.figures = levelc::MeasureLevel(*l.record);
            if (!o.solutions.empty()) {
                // A missing solution or replay file is skipped quietly, leaving those figures of
                // `l.solution` as they were built.
                if (auto text = ReadTextFile(o.solutions / LevelFileName(file, i + 1, ".txt"))) {
                    l.solution.seconds = levelc::SolutionSeconds(*text);
                }
            }
            if (!o.replays.empty()) {
                if (auto log = ReadTextFile(o.replays / LevelFileName(file, i + 1, ".log"))) {
                    levelc::CountMonsterFates(*log, l.solution);
                }
            }
            c.levels.push_back(std::move(l));
        }
        campaign.push_back(std::move(c));
    }
    levelc::CampaignReport report = levelc::ReportCampaign(campaign);
    for (const std::string& line : report.lines) {
        std::printf("%s\n", line.c_str());
    }
    // Each unmet report line is tested against every required entry. A plain "fast" matches any
    // line ending in ": fast", while "main.gkp:fast" matches only the line "main.gkp: fast". Unmet
    // rules that are not required don't change the exit code.
    for (const std::string& unmet : report.unmet) {
        for (const std::string& rule : o.required) {
            const size_t colon = rule.find(':');
            if (colon == std::string::npos
                    ? unmet.ends_with(": " + rule)
                    : unmet == rule.substr(0, colon) + ": " + rule.substr(colon + 1)) {
                std::fprintf(stderr, "%s: a required rule is not met\n", unmet.c_str());
                ok = false;
            }
        }
    }
    return ok ? 0 : 1;
}

// The solutions as the game finds them: each recording copied under its pack's content
// key and level, and the index. A recording that names no pack of the data set, or a level
// its pack does not have, is left out with a warning: it cannot be offered for any level.
int SolutionsCommand(const fs::path& data, const fs::path& out,
                     const std::vector<fs::path>& recordings) {
    // Filesystem errors go into `ec` instead of throwing; a directory that can't be made or listed
    // surfaces later, when a write fails.
    std::error_code ec;
    fs::create_directories(out, ec);
    // Old recordings are deleted first, so a solution dropped from the list does not linger beside
    // the new index. This also removes "index.txt", which is written again at the end.
    for (const fs::directory_entry& old : fs::directory_iterator(out, ec)) {
        if (old.path().extension() == ".txt") {
            fs::remove(old.path(), ec);
        }
    }
    std::vector<SolutionEntry> entries;
    for (const fs::path& file : recordings) {
        std::string why;
        std::optional<std::string> text = ReadTextFile(file, &why);
        std::optional<RecordedSolution> r;
        if (text) {
            r = DescribeRecording(*text, &why);
        }
        if (!r) {
            std::fprintf(stderr, "levelc: warning: %s: not shipped: %s\n", file.string().c_str(),
                         why.c_str());
            continue;
        }
        // A pack that can't be read or parsed leaves the contents empty, so every level number
        // from 1 up fails the check below.
        std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(data / r->pack);
        LevelPackContents pack = bytes ? ParseLevelPack(*bytes) : LevelPackContents{};
        // A pack of 10 levels accepts recordings for level 10 but not level 11.
        if (size_t(r->level) > pack.levels.size()) {
            std::fprintf(stderr,
                         "levelc: warning: %s: not shipped: the data set's %s has no level %d\n",
                         file.string().c_str(), r->pack.c_str(), r->level);
            continue;
        }
        SolutionEntry e;
        // Entries are keyed by the content hash of the levels in the data set, so a recording
        // follows the pack's levels and not its file name.
        e.packHash = PackContentHash(pack.levels);
        e.level = r->level;
        e.seed = r->seed;
        e.stepMs = r->stepMs;
        e.frames = r->frames;
        e.file = SolutionFileName(e.packHash, e.level);
        e.pack = r->pack;
        // One failed write stops the command before the index is written, so no index names a file
        // that is missing.
        if (!WriteFileAtomically(out / e.file, *text)) {
            std::fprintf(stderr, "%s: can't be written\n", (out / e.file).string().c_str());
            return 1;
        }
        entries.push_back(std::move(e));
    }
    const fs::path index = out / "index.txt";
    // The index is written even when no recording was kept; it is then built from an empty list.
    if (!WriteFileAtomically(index, WriteSolutionIndex(entries))) {
        std::fprintf(stderr, "%s: can't be written\n", index.string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Every command takes at least one argument after its name.
    if (argc < 3) {
        return Usage();
    }
    std::string command = argv[1];
    // "compile" takes exactly SOURCE and PACK, optionally followed by "--no-check" as the fifth
    // argument; any other count falls through to the usage message.
    if (command == "compile" &&
        (argc == 4 || (argc == 5 && std::string(argv[4]) == "--no-check"))) {
        std::optional<levelc::TextPack> pack = Load(argv[2]);
        // Messages from the check are labelled with the output pack's name. With "--no-check" the
        // levels are written even when they would fail it.
        if (!pack || (argc == 4 && !Check(*pack, argv[3], false))) {
            return 1;
        }
        std::vector<uint8_t> bytes = SerializeLevelPack(
            pack->contents.levels, pack->contents.headerReserved, pack->contents.trailing);
        if (!WriteFileAtomically(
                argv[3],
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
            std::fprintf(stderr, "%s: can't be written\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (command == "decompile" && argc == 4) {
        std::optional<levelc::TextPack> pack = Load(argv[2]);
        if (!pack) {
            return 1;
        }
        if (!WriteFileAtomically(argv[3], levelc::WritePackText(pack->contents, pack->titles))) {
            std::fprintf(stderr, "%s: can't be written\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (command == "titles" && argc == 4) {
        std::optional<levelc::TextPack> pack = Load(argv[2]);
        if (!pack) {
            return 1;
        }
        std::vector<std::string> errors;
        // Encoding errors are printed and block the write, and the write failure is then reported
        // as well.
        std::vector<uint8_t> bytes =
            strings::EncodeUini(levelc::TitleTableText(pack->titles), argv[2], errors);
        for (const std::string& e : errors) {
            std::fprintf(stderr, "%s\n", e.c_str());
        }
        if (!errors.empty() ||
            !WriteFileAtomically(
                argv[3],
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
            std::fprintf(stderr, "%s: can't be written\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (command == "solutions" && argc >= 4) {
        // With no recordings after DATA and OUT, the command still clears OUT and writes an empty
        // index.
        return SolutionsCommand(argv[2], argv[3], std::vector<fs::path>(argv + 4, argv + argc));
    }
    if (command == "check") {
        std::optional<CheckOptions> options = ParseCheckOptions(argc, argv);
        // Bad `check` options print the usage and return 2.
        return options ? CheckCommand(*options) : Usage();
    }
    return Usage();
}
