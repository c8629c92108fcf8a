#pragma once
// Writing the game's INI description files: sections in brackets, Key=Value lines, ';'
// comments, CR LF line ends as the game's files have them.

#include <filesystem>
#include <string>
#include <string_view>

#include "artkit/strip.h"

namespace gemrake::art {

class IniWriter {
  public:
    IniWriter& Comment(std::string_view text);
    // Starts a section; a blank line separates it from the one before.
    IniWriter& Section(std::string_view name);
    IniWriter& Key(std::string_view key, std::string_view value);
    IniWriter& Int(std::string_view key, int value);
    // The shortest text that reads back as the same double, with at least one decimal
    // ("1.4", "6.0"), as the game converts it with atof.
    IniWriter& Real(std::string_view key, double value);
    // The six animation keys in the order the game reads them.
    IniWriter& Animation(const AnimationSpec& anim);
    IniWriter& BlankLine();

    const std::string& Text() const { return text_; }
    // Writes the file (creating its folders) unless it already holds exactly this text.
    // Returns an empty string or what went wrong.
    std::string WriteTo(const std::filesystem::path& file) const;

  private:
    std::string text_;
};

// "1.4", "6.0", "0.125": the shortest round-tripping text with a decimal point.
std::string FormatReal(double value);

// Writes bytes to a file through a temporary file and a rename, creating the folders,
// and leaves an existing file with the same bytes untouched (so the build does not see
// a change). Returns an empty string or what went wrong.
std::string WriteFileIfChanged(const std::filesystem::path& file, std::string_view bytes);

}  // namespace gemrake::art
