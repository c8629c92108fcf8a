#pragma once
// The program's desktop icon: a red brilliant on an earth block with the hero's pick,
// drawn afresh at each size so small icons stay sharp instead of being shrunk.

#include "artkit/image.h"

namespace gemrake::art {

// The sizes of the icon theme's fixed-size folders ("hicolor/NxN/apps").
inline constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The icon at size x size pixels. Below 48 pixels the pick is left out and the outline
// is kept at least one pixel wide, so the gem still reads.
Image DrawDesktopIcon(int size);

}  // namespace gemrake::art
