#pragma once
// Settings files in the classic private-profile format:
//
//   [Section]
//   Key=Value
//
// Sections and keys are found regardless of letter case; spaces around keys and
// values are ignored; lines starting with ';' are comments. Every call reads the
// file afresh, so a write is seen by the next read.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace gemrake {

// The integer at the start of the value (optional sign, decimal digits); 0 when the
// value does not start with a number; `fallback` when the file, the section or the
// key is missing or the value is empty.
int IniReadInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
               int fallback);

// The value as written (surrounding quotes removed), cut to `capacity - 1` characters
// as a fixed-size buffer of `capacity` bytes would hold it; `fallback` (cut the same
// way) when the file, the section or the key is missing.
std::string IniReadString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view fallback, size_t capacity = 1024);

// Sets the key's value, keeping every other line of the file as it was. Creates the
// file, the section or the key when missing. The file is replaced atomically, so a
// crash never leaves it half-written. Returns false when it cannot be written, or when
// something that cannot be read stands under the name (it is left as it is); `why`
// (when given) then says why.
bool IniWriteString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view value, std::string* why = nullptr);

// Several keys of one section set in one replacement of the file, as IniWriteString sets
// one: a change made of several keys is found whole or not at all.
struct IniSetting {
    std::string key;
    std::string value;
};
bool IniWriteStrings(const std::filesystem::path& file, std::string_view section,
                     std::span<const IniSetting> settings, std::string* why = nullptr);

// Numbers in the game's description and settings files (sizes, positions, speeds,
// delays, thresholds) are outside input. These readers keep them within
// +-kIniNumberLimit (the largest shipped value is a few thousand), so no negation, no
// sum of a few of them and no product of two leaves the range of an int; a value that
// is no number at all ("nan") reads as the fallback.
inline constexpr int kIniNumberLimit = 32767;
int IniReadBoundedInt(const std::filesystem::path& file, std::string_view section,
                      std::string_view key, int fallback);
// The decimal number at the start of the value, as a C library's atof reads it (0 when
// it starts with no number), within the same limits.
double IniReadReal(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, std::string_view fallback, size_t capacity = 256);

// Parses "the integer at the start" as IniReadInt does for a value that is present.
int IniLeadingInt(std::string_view value);

}  // namespace gemrake
