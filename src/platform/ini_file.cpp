/*
 * Reads and writes keys in INI-style text files. Every reader goes through FindValue, which reads
 * the file again on each call and returns the first matching key inside a section matched without
 * regard to case. Numbers and strings are then parsed from that text, with bounded numbers clamped
 * to ±kIniNumberLimit and strings cut to capacity - 1 characters. Writing reads the whole file,
 * rewrites the text once per setting with WithKey, and writes the result in one go; a file that
 * exists but cannot be read is left alone.
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/file_system.h"

namespace gemrake {
namespace {

// A trailing '\r' is also stripped, so CRLF lines parse like LF lines; a leading '\r' is kept.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Splits on '\n' only, so each line keeps any '\r'. A final newline adds no empty line: "a\nb\n"
// gives {"a", "b"}, and empty text gives no lines.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// "[Name]" gives Name; anything else gives nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
    // Text after the first ']' is ignored, so "[Video] ; x" gives Video, and "[]" gives an empty
    // name.
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') {
        return std::nullopt;
    }
    size_t close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// Only lines starting with ';' are comments. The split is at the first '=', so "a=b=c" gives key a
// and value b=c.
std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';') {
        return std::nullopt;
    }
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
        return std::nullopt;
    }
    return KeyLine{Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
}

// Gives nothing when the file is unreadable or the key is absent. Each header resets inSection, so
// a section that appears twice is searched in both places.
std::optional<std::string> FindValue(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key) {
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        return std::nullopt;
    }
    bool inSection = false;
    for (std::string_view line : SplitLines(*text)) {
        if (auto name = SectionName(line)) {
            inSection = EqualsNoCase(*name, section);
            continue;
        }
        if (!inSection) {
            continue;
        }
        auto kv = ParseKeyLine(line);
        if (kv && EqualsNoCase(kv->key, key)) {
            std::string_view v = kv->value;
            // Quotes are stripped only when both ends match: 'x' gives x, but "x' stays as it is.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
                v = v.substr(1, v.size() - 2);
            }
            return std::string(v);
        }
    }
    return std::nullopt;
}

// Keeps what a buffer of `capacity` bytes with a terminator could hold: capacity 4 turns "hello"
// into "hel", and capacity 0 or 1 gives an empty string.
std::string Cut(std::string_view s, size_t capacity) {
    if (capacity == 0) {
        return {};
    }
    return std::string(s.substr(0, capacity - 1));
}

}  // namespace

// Parsing stops at the first non-digit, so "12abc" gives 12 and text with no digits gives 0.
// Overflow wraps modulo 2^32: "4294967297" gives 1, and "-5" becomes 0u - 5, which reads back as
// -5.
int IniLeadingInt(std::string_view value) {
    size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
        negative = value[i] == '-';
        ++i;
    }
    uint32_t result = 0;  // wraps like the 32-bit parse it stands for
    while (i < value.size() && value[i] >= '0' && value[i] <= '9') {
        result = result * 10u + uint32_t(value[i] - '0');
        ++i;
    }
    return int(negative ? 0u - result : result);
}

int IniReadInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
               int fallback) {
    std::optional<std::string> value = FindValue(file, section, key);
    // A key written as "key=" gives the fallback here, not 0.
    if (!value || value->empty()) {
        return fallback;
    }
    return IniLeadingInt(*value);
}

int IniReadBoundedInt(const std::filesystem::path& file, std::string_view section,
                      std::string_view key, int fallback) {
    // The fallback is clamped too, because it passes through IniReadInt.
    return std::clamp(IniReadInt(file, section, key, fallback), -kIniNumberLimit, kIniNumberLimit);
}

double IniReadReal(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, std::string_view fallback, size_t capacity) {
    // The value comes through IniReadString, so it is cut to capacity first. atof gives 0 for text
    // that is not a number. The text "nan" gives NaN, which falls back to the fallback. Infinity
    // is clamped to the limit.
    double value = std::atof(IniReadString(file, section, key, fallback, capacity).c_str());
    if (std::isnan(value)) {
        // Unlike the value above, this fallback is parsed untrimmed and uncut.
        value = std::atof(std::string(fallback).c_str());
    }
    if (std::isnan(value)) {
        value = 0;
    }
    return std::clamp(value, -double(kIniNumberLimit), double(kIniNumberLimit));
}

std::string IniReadString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view fallback, size_t capacity) {
    std::optional<std::string> value = FindValue(file, section, key);
    if (!value) {
        // A missing key gives the trimmed fallback, while a key that is present but empty gives an
        // empty string.
        return Cut(Trim(fallback), capacity);
    }
    return Cut(*value, capacity);
}

namespace {

// The file's text with the key set in the section: the key's line replaced, or a new line
// after the section's last key, or a new section at the end.
std::string WithKey(const std::string& text, std::string_view section, std::string_view key,
                    std::string_view value) {
    std::vector<std::string_view> lines = SplitLines(text);
    // An empty file or any CRLF makes every line end in CRLF; the loop below writes eol after
    // every line, so mixed endings become one style and a missing final newline is added.
    bool crlf = text.empty() || text.find("\r\n") != std::string::npos;
    const char* eol = crlf ? "\r\n" : "\n";

    std::string newLine = std::string(key) + "=" + std::string(value);
    std::vector<std::string> out;
    out.reserve(lines.size() + 2);
    bool inSection = false;
    bool sectionSeen = false;
    bool done = false;
    // Points just past the header or the section's last non-blank line (comments count). For
    // "[A]", "x=1", "", "[B]" it ends at 2, so the new key goes between x=1 and the blank line.
    size_t lastKeyOfSection = 0;  // index in `out` after which a new key goes
    for (std::string_view line : lines) {
        std::string_view bare = line;
        if (!bare.empty() && bare.back() == '\r') {
            bare.remove_suffix(1);
        }
        if (auto name = SectionName(bare)) {
            if (inSection && !done) {
                out.insert(out.begin() + long(lastKeyOfSection), newLine);
                done = true;
            }
            // Once the key is set, no later header counts as the target, so a repeated section
            // stays unchanged.
            inSection = !done && EqualsNoCase(*name, section);
            if (inSection) {
                sectionSeen = true;
            }
            out.emplace_back(bare);
            lastKeyOfSection = out.size();
            continue;
        }
        if (inSection && !done) {
            auto kv = ParseKeyLine(bare);
            if (kv && EqualsNoCase(kv->key, key)) {
                // Keeps the key's spelling as found but drops its old spacing. Only the first
                // match is replaced; later duplicates stay.
                out.push_back(std::string(kv->key) + "=" + std::string(value));
                done = true;
                continue;
            }
            if (!Trim(bare).empty()) {
                lastKeyOfSection = out.size() + 1;
            }
        }
        out.emplace_back(bare);
    }
    // Unfinished with sectionSeen means the target was the file's last section; otherwise a new
    // section is added at the end.
    if (!done) {
        if (sectionSeen) {
            out.insert(out.begin() + long(lastKeyOfSection), newLine);
        } else {
            out.push_back("[" + std::string(section) + "]");
            out.push_back(newLine);
        }
    }
    std::string result;
    for (const std::string& l : out) {
        result += l;
        result += eol;
    }
    return result;
}

}  // namespace

bool IniWriteString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view value, std::string* why) {
    const IniSetting setting{std::string(key), std::string(value)};
    return IniWriteStrings(file, section, std::span(&setting, 1), why);
}

bool IniWriteStrings(const std::filesystem::path& file, std::string_view section,
                     std::span<const IniSetting> settings, std::string* why) {
    std::string unreadable;
    std::optional<std::string> old = ReadTextFile(file, &unreadable);
    std::error_code ec;
    // symlink_status counts a broken link or a status error as present; only a file that does not
    // exist is treated as empty text.
    if (!old &&
        std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
        // Something unreadable is there: writing would replace it with these keys alone.
        if (why) {
            *why = std::move(unreadable);
        }
        return false;
    }
    std::string text = old.value_or(std::string());
    // Settings are applied in order, so a later setting of the same key overrides an earlier one
    // in the text that is written.
    for (const IniSetting& s : settings) {
        text = WithKey(text, section, s.key, s.value);
    }
    return WriteFileAtomically(file, text, why);
}

}  // namespace gemrake
