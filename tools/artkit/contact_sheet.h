#pragma once
// Contact sheets: every frame of a set of animation strips (or whole pictures) laid out
// in one labelled picture, to look at art before the game can show it.

#include <optional>
#include <string>
#include <vector>

#include "artkit/image.h"
#include "artkit/strip.h"

namespace gemrake::art {

struct SheetItem {
    std::string label;                  // shown above the frames
    Image picture;                      // the strip or the whole picture
    std::optional<StripLayout> layout;  // cut into frames when set
    std::string note;                   // second label line (speeds, sizes), may be empty
    // Rows of each frame marked with a thin line (for example the feet line), and
    // columns likewise (for example the centre).
    std::vector<int> guideRows;
    std::vector<int> guideColumns;
};

struct SheetOptions {
    int maxWidth = 1600;
    int scale = 0;  // 0: 2 for items whose frames are at most 48 pixels, else 1
};

// Renders the sheet: a title line, then each item's label and its frames on a
// checkerboard (so transparency shows), numbered.
Image RenderContactSheet(const std::string& title, const std::vector<SheetItem>& items,
                         const SheetOptions& options = {});

}  // namespace gemrake::art
