/*
 * Converts level packs between a line-based text form and LevelPackContents records, in both
 * directions. ParsePackText splits the text into lines and Parser::Run hands each non-blank line
 * not starting with ';' to Command, which opens a level on "level", lets ReadMap consume the map
 * rows that follow a "terrain" or "pickups" command, and closes the level on "end", on the next
 * "level" or at the end of the text. Errors are collected as "source:line: message" instead of
 * stopping the parse. WritePackText emits the same commands from records, choosing legend
 * characters for codes that have no default character, and TitleTableText lists the titles under a
 * [Titles] heading.
 */
#include "levels/level_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

namespace gemrake::levelc {

namespace {

// Bit flags, combined with | in Meaning::layers; because they are 1 and 2, WriteLevel indexes its
// two-element numeric[] with layer - 1.
constexpr int kTerrainLayer = 1;
constexpr int kPickupLayer = 2;

// A legend entry's code and the layers it may be used in; CodeOf only takes an entry whose layers
// include the map being read.
struct Meaning {
    uint16_t code = 0;
    int layers = 0;  // kTerrainLayer, kPickupLayer or both
};

// Read in both directions: ParseMeaning maps a name to its code, and NameOf maps a code back to
// the first entry carrying it. Every entry is a terrain-layer meaning.
struct FixedName {
    const char* name;
    uint16_t code;
};

constexpr FixedName kTerrainNames[] = {
    {"empty", CellCode::Empty},
    {"brick", CellCode::Brick},
    {"brick2", CellCode::Brick2},
    {"concrete", CellCode::Concrete},
    {"ice", CellCode::Ice},
    {"false-brick", CellCode::FalseBrick},
    {"ladder", CellCode::Ladder},
    {"hidden-ladder", CellCode::HiddenLadder},
    {"hand-bar", CellCode::HandBar},
    {"exit-hidden", CellCode::ExitHidden},
    {"exit-closed", CellCode::ExitClosed},
    {"hero", CellCode::HeroStart},
    {"hammer", CellCode::ItemHammer},
    {"key", CellCode::ItemKey},
    {"trap", CellCode::ItemTrap},
    {"bomb", CellCode::ItemBomb},
    {"decoy", CellCode::ItemFakeHero},
    {"cover", CellCode::Cover},
    {"preset80x80", CellCode::Preset80x80},
};

// Characters every level understands without a legend.
const std::map<char, uint16_t>& DefaultTerrainChars() {
    // Built once on the first call and shared after that; WriteLevel inverts it into a
    // code-to-character map.
    static const std::map<char, uint16_t> chars = {
        {'.', CellCode::Empty},      {'#', CellCode::Brick},        {'%', CellCode::Brick2},
        {'@', CellCode::Concrete},   {'~', CellCode::Ice},          {'?', CellCode::FalseBrick},
        {'H', CellCode::Ladder},     {'h', CellCode::HiddenLadder}, {'-', CellCode::HandBar},
        {'E', CellCode::ExitHidden}, {'D', CellCode::ExitClosed},   {'P', CellCode::HeroStart},
        {'C', CellCode::Cover},      {'m', CellCode::ItemHammer},   {'k', CellCode::ItemKey},
        {'t', CellCode::ItemTrap},   {'b', CellCode::ItemBomb},     {'f', CellCode::ItemFakeHero},
    };
    return chars;
}

const std::map<char, uint16_t>& DefaultPickupChars() {
    // In the pickup map '.' means code 0, the code ParseMeaning also gives to "none". The digits 1
    // to 5 are offsets from Gem1, so '3' gives Gem1 + 2, the same code as the legend meaning "gem
    // 3".
    static const std::map<char, uint16_t> chars = {
        {'.', 0},
        {'1', CellCode::Gem1},
        {'2', CellCode::Gem1 + 1},
        {'3', CellCode::Gem1 + 2},
        {'4', CellCode::Gem1 + 3},
        {'5', CellCode::Gem1 + 4},
        {'6', CellCode::Gem6},
    };
    return chars;
}

// Characters the decompiler gives to legend entries: none of them is a default.
constexpr std::string_view kLegendPool =
    "MNORSQKGIJLUVWXYZABFTacdegijlnopqrsuvwxyz0789!$&*+/<>^_{|}:'\"`[]()\\,=";

// Accepts decimal, or hex after a 0x or 0X prefix, and returns nullopt unless every character is
// consumed, so "12ab" and "" fail. The prefix is stripped only when more text follows it, so a
// bare "0x" is read as decimal and fails at the 'x'. Callers check the range themselves.
std::optional<long long> ParseNumber(std::string_view s) {
    long long v = 0;
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        base = 16;
    }
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) {
        return std::nullopt;
    }
    return v;
}

// Splits on spaces, tabs and commas, and runs of them count as one separator, so "3,4" and "3 , 4"
// both give {"3", "4"}. No empty token is ever produced.
std::vector<std::string> Tokens(std::string_view line) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : line) {
        if (ch == ' ' || ch == '\t' || ch == ',') {
            if (!cur.empty()) {
                out.push_back(cur);
                cur.clear();
            }
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) {
        out.push_back(cur);
    }
    return out;
}

// Reads the words after a legend's '=': fixed names first, then "none", then the numbered
// families. On failure it writes a message to *error and returns nullopt. "code N" is the only
// meaning valid in both layers, which lets any raw value stand in either map.
std::optional<Meaning> ParseMeaning(const std::vector<std::string>& t, std::string* error) {
    if (t.empty()) {
        *error = "missing meaning";
        return std::nullopt;
    }
    const std::string& n = t[0];
    // Requires exactly one argument after the name, inside the inclusive range lo..hi.
    auto arg = [&](long long lo, long long hi) -> std::optional<long long> {
        if (t.size() != 2) {
            *error = "'" + n + "' takes one number";
            return std::nullopt;
        }
        std::optional<long long> v = ParseNumber(t[1]);
        if (!v || *v < lo || *v > hi) {
            *error = "'" + n + "' takes a number from " + std::to_string(lo) + " to " +
                     std::to_string(hi);
            return std::nullopt;
        }
        return v;
    };
    for (const FixedName& f : kTerrainNames) {
        if (n == f.name) {
            if (t.size() != 1) {
                *error = "'" + n + "' takes no number";
                return std::nullopt;
            }
            return Meaning{f.code, kTerrainLayer};
        }
    }
    // "none" followed by anything matches no branch and ends in the "unknown meaning" error.
    if (n == "none" && t.size() == 1) {
        return Meaning{0, kPickupLayer};
    }
    if (n == "code") {
        auto v = arg(0, 65535);
        return v ? std::optional(Meaning{uint16_t(*v), kTerrainLayer | kPickupLayer})
                 : std::nullopt;
    }
    // The channel number is added to the family's base code, so "teleport-out 2" gives TeleportOut
    // + 2.
    if (n == "teleport-in" || n == "teleport-out") {
        auto v = arg(0, kTeleportChannels - 1);
        uint16_t base = n == "teleport-in" ? CellCode::TeleportIn : CellCode::TeleportOut;
        return v ? std::optional(Meaning{uint16_t(base + *v), kTerrainLayer}) : std::nullopt;
    }
    if (n == "monster" || n == "respawn") {
        auto v = arg(0, kMonsterGroups - 1);
        uint16_t base = n == "monster" ? CellCode::Monster : CellCode::RespawnPoint;
        return v ? std::optional(Meaning{uint16_t(base + *v), kTerrainLayer}) : std::nullopt;
    }
    // Presets are numbered from 1, so "preset40x80 1" is Preset40x80 itself and 3 is Preset40x80 +
    // 2.
    if (n == "preset40x80") {
        auto v = arg(1, 3);
        return v ? std::optional(Meaning{uint16_t(CellCode::Preset40x80 + *v - 1), kTerrainLayer})
                 : std::nullopt;
    }
    // Gems are numbered from 1: "gem 3" gives Gem1 + 2, the same code the default pickup character
    // '3' gives.
    if (n == "gem") {
        auto v = arg(1, 6);
        return v ? std::optional(Meaning{uint16_t(CellCode::Gem1 + *v - 1), kPickupLayer})
                 : std::nullopt;
    }
    if (n == "hint") {
        auto v = arg(0, kHintCount - 1);
        return v ? std::optional(Meaning{uint16_t(CellCode::HintPoint + *v), kPickupLayer})
                 : std::nullopt;
    }
    // "left" gives the family's base code and "right" gives base + 1; NameOf reads the same parity
    // back.
    if (n == "stoneman" || n == "stoneman2") {
        if (t.size() != 2 || (t[1] != "left" && t[1] != "right")) {
            *error = "'" + n + "' is followed by left or right";
            return std::nullopt;
        }
        uint16_t base = n == "stoneman" ? CellCode::Stoneman : CellCode::Stoneman2;
        return Meaning{uint16_t(base + (t[1] == "right" ? 1 : 0)), kTerrainLayer};
    }
    *error = "unknown meaning '" + n + "'";
    return std::nullopt;
}

// The legend text for a code of a layer ("monster 3", "code 101").
std::string NameOf(uint16_t code, int layer) {
    // Tries the fixed names first, then each numbered family in turn, so every name it returns is
    // one ParseMeaning reads back to the same code. Codes that match nothing fall through to "code
    // N".
    if (layer == kTerrainLayer) {
        for (const FixedName& f : kTerrainNames) {
            if (f.code == code) {
                return f.name;
            }
        }
        if (IsTeleportIn(code)) {
            return "teleport-in " + std::to_string(code - CellCode::TeleportIn);
        }
        if (IsTeleportOut(code)) {
            return "teleport-out " + std::to_string(code - CellCode::TeleportOut);
        }
        if (IsMonster(code)) {
            return "monster " + std::to_string(code - CellCode::Monster);
        }
        if (IsRespawnPoint(code)) {
            return "respawn " + std::to_string(code - CellCode::RespawnPoint);
        }
        if (IsStoneCreature(code)) {
            // The family comes from whether the code lies below Stoneman2, and the direction from
            // the parity of its offset from Stoneman: an even offset is left and an odd offset is
            // right.
            return std::string(code < CellCode::Stoneman2 ? "stoneman " : "stoneman2 ") +
                   ((code - CellCode::Stoneman) % 2 ? "right" : "left");
        }
        if (code >= CellCode::Preset40x80 && code <= CellCode::Preset40x80Last) {
            return "preset40x80 " + std::to_string(code - CellCode::Preset40x80 + 1);
        }
    } else {
        if (IsGem(code)) {
            return "gem " + std::to_string(code - CellCode::Gem1 + 1);
        }
        if (IsHintPoint(code)) {
            return "hint " + std::to_string(code - CellCode::HintPoint);
        }
    }
    return "code " + std::to_string(code);
}

// Two lowercase digits per byte, high nibble first: {0x1f, 0xa0} gives "1fa0".
std::string Hex(std::span<const uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Joins the tokens from index `from` onward, so hex may be broken up by spaces or commas: "1f a0"
// and "1fa0" give the same bytes. An empty or odd-length string gives nullopt, as does any pair
// that is not a hex number.
std::optional<std::vector<uint8_t>> ParseHex(const std::vector<std::string>& tokens, size_t from) {
    std::string all;
    for (size_t i = from; i < tokens.size(); ++i) {
        all += tokens[i];
    }
    if (all.empty() || all.size() % 2) {
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    for (size_t i = 0; i < all.size(); i += 2) {
        auto v = ParseNumber("0x" + all.substr(i, 2));
        if (!v) {
            return std::nullopt;
        }
        out.push_back(uint8_t(*v));
    }
    return out;
}

// One level while its text is read.
struct LevelState {
    LevelRecord record;
    size_t line = 0;
    bool world = false, background = false, terrain = false, pickups = false;
    std::map<char, Meaning> legend;
    int nextCover = 0, nextTarget = 0;
    std::vector<bool> coverUsed = std::vector<bool>(kCoverLinkCount);
    std::vector<bool> targetUsed = std::vector<bool>(kHintTargetCount);
};

class Parser {
  public:
    // Only trailing CR, space and tab are stripped. This keeps CRLF files and trailing blanks from
    // changing a 40-character map row, while leading whitespace is kept because ReadMap reads rows
    // untrimmed.
    Parser(std::string_view text, std::string_view source) : source_(source) {
        std::string line;
        std::istringstream in{std::string(text)};
        while (std::getline(in, line)) {
            while (!line.empty() &&
                   (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
                line.pop_back();
            }
            lines_.push_back(line);
        }
    }

    // next_ is a member because ReadMap advances it past the map rows, and the loop must resume
    // after them. `number` is the zero-based line index that Error turns into a one-based line
    // number. The FinishLevel after the loop closes a last level that has no "end".
    TextPack Run() {
        for (next_ = 0; next_ < lines_.size();) {
            size_t number = next_;
            std::string line = lines_[next_++];
            std::string_view trimmed = Trim(line);
            if (trimmed.empty() || trimmed[0] == ';') {
                continue;
            }
            Command(number, trimmed);
        }
        FinishLevel();
        return std::move(out_);
    }

  private:
    static std::string_view Trim(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
            s.remove_prefix(1);
        }
        return s;
    }

    // `line` is a zero-based index, reported plus one.
    void Error(size_t line, const std::string& message) {
        out_.errors.push_back(std::string(source_) + ":" + std::to_string(line + 1) + ": " +
                              message);
    }

    // Only the first missing part is reported, and the record is appended anyway. Records and
    // titles therefore stay index-aligned, since "level" pushes a title for every level it opens.
    // Does nothing when no level is open, as after an "end".
    void FinishLevel() {
        if (!level_) {
            return;
        }
        const char* missing = !level_->world        ? "world"
                              : !level_->background ? "background"
                              : !level_->terrain    ? "terrain map"
                              : !level_->pickups    ? "pickups map"
                                                    : nullptr;
        if (missing) {
            Error(level_->line, std::string("level has no ") + missing);
        }
        out_.contents.levels.push_back(level_->record);
        level_.reset();
    }

    // Lookup order is the level legend, then the file legend, then the defaults, so a per-level
    // entry overrides a file entry for the same character. An entry for the other layer is passed
    // over: if 'M' means a gem, an 'M' in the terrain map falls through to the defaults, which
    // lack it, and the result is nullopt.
    std::optional<uint16_t> CodeOf(char ch, int layer) {
        for (const std::map<char, Meaning>* legend : {&level_->legend, &fileLegend_}) {
            auto it = legend->find(ch);
            // An entry belongs to the layers its meaning exists in; elsewhere the
            // character keeps its usual meaning.
            if (it != legend->end() && (it->second.layers & layer)) {
                return it->second.code;
            }
        }
        const auto& defaults =
            layer == kTerrainLayer ? DefaultTerrainChars() : DefaultPickupChars();
        auto it = defaults.find(ch);
        if (it == defaults.end()) {
            return std::nullopt;
        }
        return it->second;
    }

    // Consumes exactly kLevelRows lines after the command, with no trimming and no skipping of
    // blank or ';' lines, so such a line counts as a malformed row. A bad row is reported and
    // skipped rather than ending the map, so the rows after it keep their positions.
    void ReadMap(size_t number, int layer, bool numeric) {
        const char* name = layer == kTerrainLayer ? "terrain" : "pickups";
        for (int row = 0; row < kLevelRows; ++row) {
            if (next_ >= lines_.size()) {
                Error(lines_.size() - 1,
                      std::string(name) + " map ends after " + std::to_string(row) + " of 30 rows");
                return;
            }
            size_t at = next_++;
            const std::string& line = lines_[at];
            if (numeric) {
                std::vector<std::string> t = Tokens(line);
                if (t.size() != size_t(kLevelColumns)) {
                    Error(at, std::string(name) + " row " + std::to_string(row) + " has " +
                                  std::to_string(t.size()) + " codes, not 40");
                    continue;
                }
                for (int c = 0; c < kLevelColumns; ++c) {
                    auto v = ParseNumber(t[size_t(c)]);
                    // Each bad cell is reported on its own; the other cells of the row are still
                    // stored.
                    if (!v || *v < 0 || *v > 65535) {
                        Error(at, "'" + t[size_t(c)] + "' is not a cell code");
                        continue;
                    }
                    Put(layer, c, row, uint16_t(*v));
                }
                continue;
            }
            if (line.size() != size_t(kLevelColumns)) {
                Error(at, std::string(name) + " row " + std::to_string(row) + " has " +
                              std::to_string(line.size()) + " characters, not 40");
                continue;
            }
            for (int c = 0; c < kLevelColumns; ++c) {
                std::optional<uint16_t> code = CodeOf(line[size_t(c)], layer);
                if (!code) {
                    Error(at, std::string("'") + line[size_t(c)] + "' (column " +
                                  std::to_string(c) + ") means nothing in the " + name + " map");
                    continue;
                }
                Put(layer, c, row, *code);
            }
        }
        (void)number;
    }

    void Put(int layer, int column, int row, uint16_t code) {
        if (layer == kTerrainLayer) {
            level_->record.SetTerrain(column, row, code);
        } else {
            level_->record.SetPickup(column, row, code);
        }
    }

    // "@slot" at the end of a list entry, or the next free slot.
    std::optional<int> Slot(size_t number, std::vector<std::string>& t, int& next, int count,
                            std::vector<bool>& used) {
        int slot = next;
        if (!t.empty() && t.back().size() > 1 && t.back()[0] == '@') {
            auto v = ParseNumber(t.back().substr(1));
            if (!v || *v < 0 || *v >= count) {
                Error(number, "slot " + t.back() + " is outside 0.." + std::to_string(count - 1));
                return std::nullopt;
            }
            slot = int(*v);
            t.pop_back();
        }
        if (slot >= count) {
            Error(number, "more than " + std::to_string(count) + " entries");
            return std::nullopt;
        }
        if (used[size_t(slot)]) {
            Error(number, "slot " + std::to_string(slot) + " is given twice");
            return std::nullopt;
        }
        used[size_t(slot)] = true;
        next = slot + 1;
        return slot;
    }

    // Any stored value is accepted so every pack can be written back; whether a cell
    // lies inside the level is the checker's business.
    std::optional<uint16_t> Coordinate(size_t number, const std::string& s) {
        // Only the 0..65535 range of a stored uint16_t is enforced here.
        auto v = ParseNumber(s);
        if (!v || *v < 0 || *v > 65535) {
            Error(number, "'" + s + "' is not a cell coordinate");
            return std::nullopt;
        }
        return uint16_t(*v);
    }

    // substr(6) skips the word "legend". The character may be any non-space character, and it must
    // be followed by '=' and at least one more character, as in "legend M = monster 2". A later
    // entry for the same character silently replaces the earlier one.
    void Legend(size_t number, std::string_view line, std::map<char, Meaning>& legend) {
        // legend X = meaning words
        std::string_view rest = Trim(line.substr(6));
        if (rest.size() < 3 || rest[0] == ' ') {
            Error(number, "legend needs a character, '=' and a meaning");
            return;
        }
        char ch = rest[0];
        std::string_view after = Trim(rest.substr(1));
        if (after.empty() || after[0] != '=') {
            Error(number, "legend needs '=' after the character");
            return;
        }
        std::string error;
        std::optional<Meaning> m = ParseMeaning(Tokens(after.substr(1)), &error);
        if (!m) {
            Error(number, error);
            return;
        }
        legend[ch] = *m;
    }

    void Command(size_t number, std::string_view line) {
        // Run has already skipped blank lines, and the first token decides the command.
        std::vector<std::string> t = Tokens(line);
        const std::string& word = t[0];
        if (word == "level") {
            FinishLevel();
            level_.emplace();
            level_->line = number;
            // The title is the rest of the line with leading blanks removed; a bare "level" gives
            // an empty title.
            out_.titles.push_back(std::string(Trim(line.substr(5))));
            return;
        }
        if (word == "legend") {
            // A legend inside an open level goes to that level. Outside, it goes to the file
            // legend, which CodeOf consults whenever a map is read, so it affects only the maps
            // read after it.
            Legend(number, line, level_ ? level_->legend : fileLegend_);
            return;
        }
        if (!level_) {
            // Only pack-level commands are valid outside a level. Repeated "trailing" lines append
            // in order, which is how WritePackText's 32-byte lines are joined again.
            if (word == "pack-reserved" && t.size() == 2 && ParseNumber(t[1]) &&
                *ParseNumber(t[1]) >= 0 && *ParseNumber(t[1]) <= 0xFFFFFFFFll) {
                out_.contents.headerReserved = uint32_t(*ParseNumber(t[1]));
            } else if (word == "trailing" && ParseHex(t, 1)) {
                auto bytes = *ParseHex(t, 1);
                out_.contents.trailing.insert(out_.contents.trailing.end(), bytes.begin(),
                                              bytes.end());
            } else {
                Error(number, "'" + word + "' outside a level");
            }
            return;
        }
        LevelState& lv = *level_;
        // Requires exactly one argument, inside the inclusive range lo..hi.
        auto number1 = [&](long long lo, long long hi) -> std::optional<long long> {
            std::optional<long long> v = t.size() == 2 ? ParseNumber(t[1]) : std::nullopt;
            if (!v || *v < lo || *v > hi) {
                Error(number, "'" + word + "' takes a number from " + std::to_string(lo) + " to " +
                                  std::to_string(hi));
                return std::nullopt;
            }
            return v;
        };
        if (word == "world" || word == "world-index") {
            bool raw = word == "world-index";
            // "world" is numbered from 1 and stored minus one, so "world 3" stores index 2;
            // "world-index" stores its raw value. WriteLevel picks between the two forms the same
            // way.
            if (auto v = raw ? number1(0, 65535) : number1(1, 3)) {
                lv.record.SetWorldIndex(uint16_t(raw ? *v : *v - 1));
                lv.world = true;
            }
        } else if (word == "background" || word == "background-set") {
            bool raw = word == "background-set";
            // "background 1" and "background 2" store sets 0 and 1; "background-set" takes any
            // int32 value as it is.
            if (auto v = raw ? number1(INT32_MIN, INT32_MAX) : number1(1, 2)) {
                lv.record.SetBackgroundSet(int32_t(raw ? *v : *v - 1));
                lv.background = true;
            }
        } else if (word == "terrain" || word == "pickups") {
            bool numeric = t.size() == 2 && t[1] == "codes";
            if (t.size() > 2 || (t.size() == 2 && !numeric)) {
                Error(number, "'" + word + "' is followed by nothing or by 'codes'");
                return;
            }
            int layer = word == "terrain" ? kTerrainLayer : kPickupLayer;
            bool& seen = layer == kTerrainLayer ? lv.terrain : lv.pickups;
            // A second map is still read after the error: ReadMap must consume its rows so they
            // are not taken for commands, and its cells overwrite the first map.
            if (seen) {
                Error(number, "second " + word + " map in one level");
            }
            seen = true;
            ReadMap(number, layer, numeric);
        } else if (word == "cover") {
            // cover C,R -> TC,TR [@slot]
            auto slot = Slot(number, t, lv.nextCover, kCoverLinkCount, lv.coverUsed);
            if (!slot) {
                return;
            }
            // Once an "@slot" is removed and commas are split, a valid link tokenises as {"cover",
            // C, R, "->", TC, TR}.
            if (t.size() != 6 || t[3] != "->") {
                Error(number, "write a cover link as: cover C,R -> C,R");
                return;
            }
            auto c = Coordinate(number, t[1]);
            auto r = Coordinate(number, t[2]);
            auto tc = Coordinate(number, t[4]);
            auto tr = Coordinate(number, t[5]);
            if (c && r && tc && tr) {
                lv.record.SetCoverLink(*slot, {*c, *r, *tc, *tr});
            }
        } else if (word == "target") {
            // target hint N at C,R [@slot]   or   target code N at C,R [@slot]
            auto slot = Slot(number, t, lv.nextTarget, kHintTargetCount, lv.targetUsed);
            if (!slot) {
                return;
            }
            if (t.size() != 6 || (t[1] != "hint" && t[1] != "code") || t[3] != "at") {
                Error(number, "write a hint target as: target hint N at C,R");
                return;
            }
            auto v = ParseNumber(t[2]);
            bool hint = t[1] == "hint";
            // A hint number must lie in 0..kHintCount-1 and a raw target code in 0..65535;
            // WriteLevel turns codes in 135..134+kHintCount back into "target hint N".
            if (!v || *v < 0 || *v > (hint ? kHintCount - 1 : 65535)) {
                Error(number, "'" + t[2] + "' is not a " + (hint ? "hint number" : "target code"));
                return;
            }
            auto c = Coordinate(number, t[4]);
            auto r = Coordinate(number, t[5]);
            if (c && r) {
                uint16_t code = uint16_t(hint ? 135 + *v : *v);
                lv.record.SetHintTarget(*slot, {code, *c, *r});
            }
        } else if (word == "reserved") {
            // The bytes must fit wholly inside one of LevelRecord::kReserved's ranges, which also
            // keeps the copy inside those ranges. With a range at offset 100 of size 8, "reserved
            // 104 aabbccdd" ends at 108 and fits, while "reserved 106 aabbcc" ends at 109 and is
            // rejected.
            auto offset = t.size() >= 3 ? ParseNumber(t[1]) : std::nullopt;
            auto bytes = t.size() >= 3 ? ParseHex(t, 2) : std::nullopt;
            if (!offset || !bytes) {
                Error(number, "write reserved bytes as: reserved OFFSET HEXBYTES");
                return;
            }
            bool inside = false;
            for (const ReservedRange& r : LevelRecord::kReserved) {
                inside = inside ||
                         (*offset >= (long long)r.offset &&
                          *offset + (long long)bytes->size() <= (long long)(r.offset + r.size));
            }
            if (!inside) {
                Error(number, "bytes at " + t[1] + " are not inside one reserved range");
                return;
            }
            std::copy(bytes->begin(), bytes->end(), lv.record.MutableBytes().begin() + *offset);
        } else if (word == "end") {
            FinishLevel();
        } else {
            Error(number, "unknown command '" + word + "'");
        }
    }

    // Points at the name passed to ParsePackText, which outlives the Parser because the Parser
    // lives only inside that call.
    std::string_view source_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    std::map<char, Meaning> fileLegend_;
    std::optional<LevelState> level_;
    TextPack out_;
};

// A link equal to a value-initialised CoverLink counts as an empty slot and is not written;
// IsEmptyTarget treats hint targets the same way.
bool IsEmptyLink(const CoverLink& l) {
    return l == CoverLink{};
}
bool IsEmptyTarget(const HintTarget& t) {
    return t == HintTarget{};
}

// Writes the commands in the order the Parser reads them: world and background, then the legend,
// the two maps, the lists and the reserved bytes.
void WriteLevel(std::ostringstream& out, const LevelRecord& level, const std::string& title) {
    out << "level" << (title.empty() ? "" : " " + title) << "\n";
    if (level.WorldIndex() <= 2) {
        out << "world " << level.WorldIndex() + 1 << "\n";
    } else {
        out << "world-index " << level.WorldIndex() << "\n";
    }
    if (level.BackgroundSet() == 0 || level.BackgroundSet() == 1) {
        out << "background " << level.BackgroundSet() + 1 << "\n";
    } else {
        out << "background-set " << level.BackgroundSet() << "\n";
    }

    // Legend characters for every code the default characters do not cover.
    std::map<uint16_t, char> terrainChars, pickupChars;
    // Inverts the default tables to code-to-character maps; codes missing from them get characters
    // from kLegendPool.
    for (const auto& [ch, code] : DefaultTerrainChars()) {
        terrainChars[code] = ch;
    }
    for (const auto& [ch, code] : DefaultPickupChars()) {
        pickupChars[code] = ch;
    }
    size_t pool = 0;
    std::vector<std::pair<char, std::string>> legend;
    bool numeric[2] = {false, false};
    // The pool index is shared by both layers, so no character gets two meanings in one level's
    // legend. If the pool has 10 characters left and the terrain map needs 12, the whole terrain
    // map is written as numbers and the 10 stay free for the pickups.
    for (int layer : {kTerrainLayer, kPickupLayer}) {
        std::map<uint16_t, char>& chars = layer == kTerrainLayer ? terrainChars : pickupChars;
        std::vector<uint16_t> missing;
        for (int row = 0; row < kLevelRows; ++row) {
            for (int c = 0; c < kLevelColumns; ++c) {
                uint16_t code =
                    layer == kTerrainLayer ? level.Terrain(c, row) : level.Pickup(c, row);
                if (!chars.contains(code) &&
                    std::find(missing.begin(), missing.end(), code) == missing.end()) {
                    missing.push_back(code);
                }
            }
        }
        // Sorting makes the legend order, and so the characters chosen, depend only on which codes
        // occur and not on where they first appear.
        std::sort(missing.begin(), missing.end());
        if (missing.size() > kLegendPool.size() - pool) {
            numeric[layer - 1] = true;
            continue;
        }
        for (uint16_t code : missing) {
            char ch = kLegendPool[pool++];
            chars[code] = ch;
            legend.emplace_back(ch, NameOf(code, layer));
        }
    }
    for (const auto& [ch, name] : legend) {
        out << "legend " << ch << " = " << name << "\n";
    }
    for (int layer : {kTerrainLayer, kPickupLayer}) {
        bool isTerrain = layer == kTerrainLayer;
        out << (isTerrain ? "terrain" : "pickups") << (numeric[layer - 1] ? " codes" : "") << "\n";
        const std::map<uint16_t, char>& chars = isTerrain ? terrainChars : pickupChars;
        for (int row = 0; row < kLevelRows; ++row) {
            for (int c = 0; c < kLevelColumns; ++c) {
                uint16_t code = isTerrain ? level.Terrain(c, row) : level.Pickup(c, row);
                if (numeric[layer - 1]) {
                    out << (c ? " " : "") << code;
                } else {
                    // at() finds every code here, because a layer written as characters had a
                    // character assigned to each of its missing codes.
                    out << chars.at(code);
                }
            }
            out << "\n";
        }
    }

    // Lists: entries in slot order; slots are written only when the entries do not fill
    // the first slots without a gap.
    int links = 0, lastLink = -1;
    // Slots are written when the occupied slots do not run from 0 without a gap. With entries in
    // slots 0 and 2, links is 2 and lastLink is 2, so "@0" and "@2" are written. With entries in 0
    // and 1, no slots are written, and Slot's next-free counter gives back 0 and 1.
    for (int i = 0; i < kCoverLinkCount; ++i) {
        if (!IsEmptyLink(level.CoverLinkAt(i))) {
            ++links;
            lastLink = i;
        }
    }
    for (int i = 0; i < kCoverLinkCount; ++i) {
        CoverLink l = level.CoverLinkAt(i);
        if (!IsEmptyLink(l)) {
            out << "cover " << l.column << "," << l.row << " -> " << l.targetColumn << ","
                << l.targetRow << (lastLink + 1 != links ? " @" + std::to_string(i) : "") << "\n";
        }
    }
    int targets = 0, lastTarget = -1;
    for (int i = 0; i < kHintTargetCount; ++i) {
        if (!IsEmptyTarget(level.HintTargetAt(i))) {
            ++targets;
            lastTarget = i;
        }
    }
    for (int i = 0; i < kHintTargetCount; ++i) {
        HintTarget t = level.HintTargetAt(i);
        if (IsEmptyTarget(t)) {
            continue;
        }
        // The inverse of the 135 + N that Command stores for "target hint N".
        if (t.targetCode >= 135 && t.targetCode < 135 + kHintCount) {
            out << "target hint " << t.targetCode - 135;
        } else {
            out << "target code " << t.targetCode;
        }
        out << " at " << t.column << "," << t.row
            << (lastTarget + 1 != targets ? " @" + std::to_string(i) : "") << "\n";
    }

    // Reserved bytes that are not zero, in runs of at most 32.
    auto bytes = level.Bytes();
    // Runs stop at a zero byte, after 32 bytes and at the end of a range. A run of 40 non-zero
    // bytes gives one line at i and a second at i + 32, and because no run crosses a range
    // boundary, each line passes the parser's range check.
    for (const ReservedRange& r : LevelRecord::kReserved) {
        size_t i = r.offset;
        size_t end = r.offset + r.size;
        while (i < end) {
            if (bytes[i] == 0) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < end && j - i < 32 && bytes[j] != 0) {
                ++j;
            }
            out << "reserved " << i << " " << Hex(bytes.subspan(i, j - i)) << "\n";
            i = j;
        }
    }
    out << "end\n";
}

}  // namespace

// A new Parser is built for each call, so no legend or level state carries over between texts.
TextPack ParsePackText(std::string_view text, std::string_view sourceName) {
    return Parser(text, sourceName).Run();
}

// pack-reserved is written only when non-zero, as eight hex digits. The trailing bytes go in lines
// of 32 bytes (64 hex digits), and each level is preceded by a blank line. A level without a title
// in `titles` is written with an empty title.
std::string WritePackText(const LevelPackContents& pack, const std::vector<std::string>& titles) {
    std::ostringstream out;
    out << "; Level pack of " << pack.levels.size() << " level(s); the format is described in "
        << "data/levels/README.md.\n";
    if (pack.headerReserved != 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "0x%08x", pack.headerReserved);
        out << "pack-reserved " << buf << "\n";
    }
    for (size_t i = 0; i < pack.trailing.size(); i += 32) {
        size_t n = std::min<size_t>(32, pack.trailing.size() - i);
        out << "trailing " << Hex(std::span(pack.trailing).subspan(i, n)) << "\n";
    }
    for (size_t i = 0; i < pack.levels.size(); ++i) {
        out << "\n";
        WriteLevel(out, pack.levels[i], i < titles.size() ? titles[i] : std::string());
    }
    return out.str();
}

// Keys are numbered from 1 by position and empty titles are skipped without renumbering: {"A", "",
// "C"} gives Level1=A and Level3=C.
std::string TitleTableText(const std::vector<std::string>& titles) {
    std::string out = "[Titles]\n";
    for (size_t i = 0; i < titles.size(); ++i) {
        if (!titles[i].empty()) {
            out += "Level" + std::to_string(i + 1) + "=" + titles[i] + "\n";
        }
    }
    return out;
}

}  // namespace gemrake::levelc
