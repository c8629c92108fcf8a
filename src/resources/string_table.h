#pragma once
// Localized text: ".uini" string tables. A table is an INI file in UTF-16 little-endian
// with a byte-order mark and CR LF line ends:
//
//   [Buttons]
//   MainPlay = PLAY
//
// A lookup names the section and key in plain ASCII and gets the value in UTF-16. The
// value keeps its line break (fonts have no glyphs for CR and LF, so drawing skips
// them). Nothing is cached: every lookup reads the table again, so callers read their
// strings once when they load.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace gemrake {

// Longest line a table holds, in UTF-16 units including its CR LF. A longer line is
// cut there (the rest of it, up to its line break, is skipped), so its value loses the
// line break but nothing spills into the next entry.
inline constexpr size_t kStringTableLineUnits = 254;

// Looks `key` up in `section` of a table held in memory, as a buffer of `bufferLength`
// UTF-16 units receives it: the value when it is shorter than the buffer, otherwise the
// fallback when that is shorter, otherwise nothing. A table without the byte-order
// mark, a missing section or key: the fallback (when it fits).
std::u16string LookUpString(std::span<const uint8_t> table, std::string_view section,
                            std::string_view key, std::u16string_view fallback,
                            size_t bufferLength);

// The same for a table file on disk; a missing or unreadable file gives the fallback.
// String tables are always loose files.
std::u16string GetString(std::string_view section, std::string_view key,
                         std::u16string_view fallback, size_t bufferLength,
                         const std::filesystem::path& file);

// Why every lookup in the table file gives its fallback, for one log line at start-up:
// the file cannot be read, it lacks the byte-order mark, or it holds no section. Empty
// for a usable table.
std::string StringTableProblem(const std::filesystem::path& file);

// UTF-8 <-> UTF-16 for texts written in code (fallbacks, log lines).
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace gemrake
