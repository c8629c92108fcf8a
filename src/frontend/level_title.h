#pragma once
// The level's line in level select: its number, and its title when the pack's title
// table gives one ("LEVEL 7 · Hollow Oak").

#include <string>
#include <string_view>

namespace gemrake {

// `numberLine` is the label and number as the menus write it ("LEVEL 7 "); without a
// title it stands as it is.
std::u16string TitledLevelLine(std::u16string_view numberLine, std::u16string_view title);

}  // namespace gemrake
