/*
 * Finds values in UTF-16 little-endian INI string tables and converts text between UTF-8 and
 * UTF-16. LookUpString checks the byte-order mark, then walks the table with LineReader one CR LF
 * line at a time. A line starting with '[' is matched as a section header by the low bytes of its
 * units, and the lines after a matching header are searched for the key until the next header.
 * GetString reads a file and hands its bytes to LookUpString, and StringTableProblem walks the
 * same reader to explain why lookups would fail. Every returned value or fallback goes through
 * Fitting's buffer-length rule.
 */
#include "resources/string_table.h"

#include "platform/file_system.h"

namespace gemrake {

namespace {

// Reads the table as lines of UTF-16 units; a line ends only with CR LF.
class LineReader {
  public:
    // Starts at 2 to step over the byte-order mark, which both callers check before building a
    // reader.
    explicit LineReader(std::span<const uint8_t> table) : bytes_(table), at_(2) {}

    // The next line with its CR LF (when it has one), cut to the longest line a table
    // holds. False at the end of the table.
    bool Next(std::u16string& line) {
        line.clear();
        // A single trailing byte of an odd-sized table cannot form a unit, so it counts as the
        // end.
        if (at_ + 1 >= bytes_.size()) {
            return false;
        }
        while (at_ + 1 < bytes_.size()) {
            line.push_back(Unit(at_));
            at_ += 2;
            // Only the pair CR LF ends a line, so a lone CR or LF stays inside it: the units
            // "a\nb\r\n" form one five-unit line.
            if (line.size() >= 2 && line.back() == u'\n' && line[line.size() - 2] == u'\r') {
                break;
            }
        }
        // The cut comes after the whole line has been read, so the reader already stands past the
        // line break and the dropped tail is never taken for the next line.
        if (line.size() > kStringTableLineUnits) {
            line.resize(kStringTableLineUnits);
        }
        return true;
    }

  private:
    // Little-endian: the first byte of the pair is the low one.
    char16_t Unit(size_t at) const { return char16_t(bytes_[at] | (bytes_[at + 1] << 8)); }

    std::span<const uint8_t> bytes_;
    size_t at_;
};

// Section and key names are compared on the low byte of each unit.
bool NameEquals(std::u16string_view stored, std::string_view wanted) {
    if (stored.size() != wanted.size()) {
        return false;
    }
    for (size_t i = 0; i < stored.size(); ++i) {
        // Only the low byte counts, so U+0141 matches 'A' (0x41) as well as U+0041 does.
        if (char(stored[i] & 0xFF) != wanted[i]) {
            return false;
        }
    }
    return true;
}

bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

std::u16string_view SectionName(std::u16string_view line) {
    // Callers pass only lines that start with '['. The name ends at the first ']'; without one,
    // trailing CR and LF are stripped, so "[Buttons\r\n" still names "Buttons".
    std::u16string_view name = line.substr(1);
    size_t end = name.find(u']');
    if (end == std::u16string_view::npos) {
        end = name.size();
        while (end > 0 && IsLineBreak(name[end - 1])) {
            --end;
        }
    }
    return name.substr(0, end);
}

std::u16string Fitting(std::u16string_view text, size_t bufferLength) {
    // Strictly shorter: with bufferLength 4, "PLAY" does not fit and the result is empty.
    return text.size() < bufferLength ? std::u16string(text) : std::u16string();
}

}  // namespace

std::u16string LookUpString(std::span<const uint8_t> table, std::string_view section,
                            std::string_view key, std::u16string_view fallback,
                            size_t bufferLength) {
    if (table.size() < 2 || table[0] != 0xFF || table[1] != 0xFE) {
        return Fitting(fallback, bufferLength);
    }
    LineReader reader(table);
    std::u16string line;
    while (reader.Next(line)) {
        // Only the first header with the wanted name is searched, because the break after the
        // inner loop ends the outer loop.
        if (line.empty() || line[0] != u'[' || !NameEquals(SectionName(line), section)) {
            continue;
        }
        while (reader.Next(line)) {
            // The next header closes the section, so the key is absent from it.
            if (!line.empty() && line[0] == u'[') {
                return Fitting(fallback, bufferLength);
            }
            size_t keyEnd = 0;
            // The key ends at a space, '=' or CR LF: in "MainPlay = PLAY\r\n" it is the first 8
            // units.
            while (
                keyEnd < line.size() && line[keyEnd] != u' ' && line[keyEnd] != u'=' &&
                !(line[keyEnd] == u'\r' && keyEnd + 1 < line.size() && line[keyEnd + 1] == u'\n')) {
                ++keyEnd;
            }
            if (!NameEquals(std::u16string_view(line).substr(0, keyEnd), key)) {
                continue;
            }
            size_t valueStart = keyEnd;
            bool equalsSeen = false;
            // Skips spaces and at most one '=': "MainPlay = PLAY\r\n" gives "PLAY\r\n", while
            // "a==b" gives "=b".
            while (valueStart < line.size() &&
                   (line[valueStart] == u' ' || (line[valueStart] == u'=' && !equalsSeen))) {
                equalsSeen = equalsSeen || line[valueStart] == u'=';
                ++valueStart;
            }
            std::u16string_view value = std::u16string_view(line).substr(valueStart);
            // The value includes its CR LF, so "PLAY\r\n" is 6 units and needs bufferLength 7 or
            // more; a longer value yields the fallback, never a shortened value.
            if (value.size() < bufferLength) {
                return std::u16string(value);
            }
            return Fitting(fallback, bufferLength);
        }
        // The table ended inside the section without the key.
        break;
    }
    return Fitting(fallback, bufferLength);
}

std::u16string GetString(std::string_view section, std::string_view key,
                         std::u16string_view fallback, size_t bufferLength,
                         const std::filesystem::path& file) {
    std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(file);
    if (!bytes) {
        return Fitting(fallback, bufferLength);
    }
    return LookUpString(*bytes, section, key, fallback, bufferLength);
}

std::string StringTableProblem(const std::filesystem::path& file) {
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(file, &why);
    if (!bytes) {
        return why;
    }
    if (bytes->size() < 2 || (*bytes)[0] != 0xFF || (*bytes)[1] != 0xFE) {
        return "it is not UTF-16 text with a byte-order mark";
    }
    // Without a section no lookup can find anything (a cut or emptied table).
    LineReader reader(*bytes);
    std::u16string line;
    while (reader.Next(line)) {
        // A header with an empty name, such as "[]", does not count as a section.
        if (!line.empty() && line[0] == u'[' && !SectionName(line).empty()) {
            return {};
        }
    }
    return "it holds no section";
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0xFFFD;
        // The lead byte sets the sequence length n (1 to 4); n is 0 for a continuation byte or an
        // invalid lead byte, which gives U+FFFD and moves on by one byte.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 1) {
            cp = c;
        } else if (n > 1 && i + n <= text.size()) {
            // The mask keeps the lead byte's payload bits: 0x1F for n 2, 0x0F for n 3, 0x07 for n
            // 4. "é" (C3 A9) gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
            cp = c & (0x7F >> n);
            for (size_t k = 1; k < n; ++k) {
                unsigned char d = static_cast<unsigned char>(text[i + k]);
                if ((d >> 6) != 2) {
                    cp = 0xFFFD;
                    // A broken sequence yields one U+FFFD and resumes at the byte that broke it,
                    // so that byte can start the next character.
                    n = k;
                    break;
                }
                cp = (cp << 6) | (d & 0x3F);
            }
        } else {
            n = 1;
        }
        i += n;
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // Code points above the BMP become a surrogate pair: U+1F600 leaves 0xF600, giving
            // 0xD83D then 0xDE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        // Only a high surrogate followed by a low one is joined; an unpaired surrogate is written
        // as its own three-byte sequence.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace gemrake
