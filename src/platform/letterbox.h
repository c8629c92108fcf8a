#pragma once
// Where the game's fixed-size picture sits in a window of any size: scaled to fit,
// centred, with black bars on the sides that do not match its shape, and how a pointer
// position in the window maps to a pixel of the picture and back.

#include "platform/types.h"

namespace gemrake {

// How the picture is scaled ("IntegerScaling" in "Config.ini").
enum class IntegerScaling {
    Never = 0,       // always as large as the window allows
    WhenItFits = 1,  // a whole multiple when that is nearly as large as the fitted size
    WholeOnly = 2,   // a whole multiple whenever the window holds the picture once
};

struct PresentationSettings {
    IntegerScaling integerScaling = IntegerScaling::WhenItFits;
    // Scales that are not whole multiples are filtered smoothly; off, every picture
    // pixel stays a sharp block of window pixels.
    bool smooth = true;
};

// A whole multiple is taken under `WhenItFits` when it keeps at least this share of the
// fitted scale: a 1700 x 1300 window shows the picture doubled and sharp, a full-HD
// screen (fitted scale 1.8) still fills its height.
inline constexpr double kWholeScaleMinShare = 0.9;

struct Letterbox {
    Rect picture;         // the picture's rectangle in window pixels (origin top left)
    bool smooth = false;  // linear filtering; false for whole multiples and sharp scaling
    int pictureWidth = 0;
    int pictureHeight = 0;

    // The placement for a window (drawable) of windowWidth x windowHeight pixels. An
    // empty window gives an empty rectangle.
    static Letterbox Compute(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight,
                             const PresentationSettings& settings);

    // The picture pixel under a window pixel; positions on the bars give the nearest
    // edge pixel of the picture.
    Point WindowToPicture(double x, double y) const;
    // The window pixel at the centre of a picture pixel.
    Point PictureToWindow(int x, int y) const;
};

}  // namespace gemrake
