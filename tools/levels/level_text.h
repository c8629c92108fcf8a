#pragma once
// The readable text form of a level pack (see data/levels/README.md): a header per
// level, a 40 x 30 character map for the terrain and one for the pickups, a legend for
// the codes that carry a number (teleport channels, monster and respawn groups, hint
// points, preset pictures), and the cover links and hint targets as lists.

#include <string>
#include <string_view>
#include <vector>

#include "world/level_pack.h"

namespace gemrake::levelc {

struct TextPack {
    LevelPackContents contents;
    std::vector<std::string> titles;  // one per level, may be empty
    std::vector<std::string> errors;  // "source:line: message"
    bool ok() const { return errors.empty(); }
};

// Compiles the text of a whole pack. Every error found is reported, with its line.
TextPack ParsePackText(std::string_view text, std::string_view sourceName);

// The text that compiles back to exactly these bytes (reserved ranges included).
std::string WritePackText(const LevelPackContents& pack,
                          const std::vector<std::string>& titles = {});

// The source of the pack's title table: section "Titles", key "Level" N (from 1) for
// every level that has a title.
std::string TitleTableText(const std::vector<std::string>& titles);

}  // namespace gemrake::levelc
