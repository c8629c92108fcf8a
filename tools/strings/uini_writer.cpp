/*
 * Turns UTF-8 string-table text into the byte layout of a .uini table: a byte-order mark, then
 * every line as UTF-16 units written low byte first and ended with CR LF. EncodeUini splits the
 * text into lines, checks each one with ValidUtf8, for units outside one 16-bit code, for length
 * and, through IsAscii, for a plain section or key name, and appends messages prefixed with source
 * name and line number to the caller's list. Lines that fail the later checks are still encoded,
 * so callers must test errors before using the bytes.
 */
#include "strings/uini_writer.h"

namespace gemrake::strings {

namespace {

bool ValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length of 1 to 4; every following byte must
        // start with bits 10, and a sequence cut off by the end of the line fails.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            return false;
        }
        for (size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) {
                return false;
            }
        }
        i += n;
    }
    return true;
}

bool IsAscii(std::u16string_view s) {
    for (char16_t c : s) {
        if (c >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeUini(std::string_view utf8, std::string_view sourceName,
                                std::vector<std::string>& errors) {
    std::vector<uint8_t> out = {0xFF, 0xFE};
    auto error = [&](size_t line, const std::string& message) {
        errors.push_back(std::string(sourceName) + ":" + std::to_string(line) + ": " + message);
    };
    // The three-byte prefix is dropped so it never becomes part of the first line's name.
    if (utf8.starts_with("\xEF\xBB\xBF")) {
        utf8.remove_prefix(3);
    }
    size_t number = 0;
    while (!utf8.empty()) {
        ++number;
        size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        // A last line without a newline is still handled; a final newline adds no empty line,
        // since the loop ends once the text is empty.
        utf8 = end == std::string_view::npos ? std::string_view() : utf8.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!ValidUtf8(line)) {
            error(number, "not UTF-8 text");
            continue;
        }
        std::u16string units = Utf8ToUtf16(line);
        for (char16_t u : units) {
            // Units in D800–DFFF mean the character needed two units.
            if (u >= 0xD800 && u < 0xE000) {
                error(number, "a character outside the 16-bit range");
                break;
            }
        }
        // Two units are reserved for the CR LF appended below.
        if (units.size() + 2 > kStringTableLineUnits) {
            error(number, "line of " + std::to_string(units.size()) +
                              " characters; the game reads at most " +
                              std::to_string(kStringTableLineUnits - 2));
        }
        std::u16string_view name = units;
        // "[Menu]" gives find = 5 and a count of 4, so "Menu"; without a closing bracket the rest
        // of the line is used. Key lines stop at the first space or '=', so "Title = x" gives
        // "Title".
        if (!name.empty() && name[0] == u'[') {
            name = name.substr(1, name.find(u']') == std::u16string_view::npos
                                      ? std::u16string_view::npos
                                      : name.find(u']') - 1);
        } else {
            name = name.substr(0, std::min(name.find(u' '), name.find(u'=')));
        }
        if (!IsAscii(name)) {
            error(number, "section and key names must be plain ASCII");
        }
        units += u"\r\n";
        for (char16_t u : units) {
            out.push_back(uint8_t(u));
            out.push_back(uint8_t(u >> 8));
        }
    }
    return out;
}

}  // namespace gemrake::strings
