// Settings and description files are outside input. On any file text the INI reads must
// answer without reading outside it, and a write must keep its promise: the keys written
// read back as written, and every other key reads as before.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/ini_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path& File() {
    static const fs::path file = [] {
        fs::path dir = fs::temp_directory_path() / ("gemrake_ini_fuzz_" + std::to_string(getpid()));
        fs::create_directories(dir);
        return dir / "fuzz.ini";
    }();
    return file;
}

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A name or value the file format can hold as it is: one line, no surrounding blanks.
bool OneTrimmedLine(std::string_view s) {
    return !s.empty() && s.find_first_of("\r\n") == std::string_view::npos && !Blank(s.front()) &&
           !Blank(s.back());
}

bool WritableSection(std::string_view s) {
    return OneTrimmedLine(s) && s.find(']') == std::string_view::npos;
}

bool WritableKey(std::string_view s) {
    return OneTrimmedLine(s) && s.find('=') == std::string_view::npos && s.front() != ';' &&
           s.front() != '[';
}

bool WritableValue(std::string_view s) {
    bool quoted = s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front();
    return OneTrimmedLine(s) && !quoted && s.size() < 1000;
}

}  // namespace

// The input: section, key, value, a second section and key, each ended by a zero
// byte, then one byte for the read's buffer size, then the file's text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    auto field = [&in]() {
        size_t end = std::min(in.find('\0'), in.size());
        std::string f(in.substr(0, end));
        in.remove_prefix(std::min(end + 1, in.size()));
        return f;
    };
    const std::string section = field();
    const std::string key = field();
    const std::string value = field();
    const std::string otherSection = field();
    const std::string otherKey = field();
    size_t capacity = 1024;
    if (!in.empty()) {
        capacity = size_t(uint8_t(in.front())) * 5;
        in.remove_prefix(1);
    }
    const std::string text(in);
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out << text;
    }

    gemrake::IniReadInt(File(), section, key, 7);
    gemrake::IniReadString(File(), section, key, "fallback", capacity);
    gemrake::IniLeadingInt(value);
    const std::string otherBefore = gemrake::IniReadString(File(), otherSection, otherKey, "\n");

    if (!WritableSection(section) || !WritableKey(key) || !WritableValue(value)) {
        return 0;
    }
    if (!gemrake::IniWriteString(File(), section, key, value)) {
        std::abort();
    }
    if (gemrake::IniReadString(File(), section, key, "\n") != value) {
        std::abort();
    }
    bool written =
        gemrake::EqualsNoCase(section, otherSection) && gemrake::EqualsNoCase(key, otherKey);
    if (!written && gemrake::IniReadString(File(), otherSection, otherKey, "\n") != otherBefore) {
        std::abort();
    }
    // Two keys of one section in one save: both read back as written (the later one wins
    // when they are the same key).
    if (!WritableKey(otherKey)) {
        return 0;
    }
    const gemrake::IniSetting both[] = {{key, value}, {otherKey, value + "2"}};
    if (!gemrake::IniWriteStrings(File(), section, both)) {
        std::abort();
    }
    const bool same = gemrake::EqualsNoCase(key, otherKey);
    if (gemrake::IniReadString(File(), section, key, "\n") != (same ? value + "2" : value) ||
        gemrake::IniReadString(File(), section, otherKey, "\n") != value + "2") {
        std::abort();
    }
    return 0;
}
