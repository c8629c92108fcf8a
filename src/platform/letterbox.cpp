/*
 * Compute picks either a fitted scale or a whole-number scale and centres the picture. The two
 * mapping methods convert coordinates through the stored rectangle and picture size, so they need
 * a box returned by Compute.
 */
#include "platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace gemrake {

Letterbox Letterbox::Compute(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight,
                             const PresentationSettings& settings) {
    Letterbox box;
    box.pictureWidth = pictureWidth;
    box.pictureHeight = pictureHeight;
    // Any size that is not positive leaves the rectangle at its default and smoothing off, before
    // anything divides by the picture size.
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        return box;
    }
    double fitted =
        std::min(double(windowWidth) / pictureWidth, double(windowHeight) / pictureHeight);
    double whole = std::floor(fitted);
    double scale = fitted;
    // Example with an 800 x 600 picture: a 1700 x 1300 window fits at 2.125, and whole 2 >=
    // 1.9125, which gives 1600 x 1200 at (50, 50). A 1920 x 1080 window fits at 1.8, and whole 1 <
    // 1.62, so it keeps 1440 x 1080 at (240, 0).
    bool useWhole = whole >= 1.0 && (settings.integerScaling == IntegerScaling::WholeOnly ||
                                     (settings.integerScaling == IntegerScaling::WhenItFits &&
                                      whole >= fitted * kWholeScaleMinShare));
    if (useWhole) {
        scale = whole;
    }
    // The side that decides the fit fills the window exactly; rounding the other keeps
    // the picture's shape within a pixel.
    int width = useWhole ? pictureWidth * int(whole)
                         : std::min(windowWidth, int(std::lround(pictureWidth * scale)));
    int height = useWhole ? pictureHeight * int(whole)
                          : std::min(windowHeight, int(std::lround(pictureHeight * scale)));
    box.picture.left = (windowWidth - width) / 2;
    box.picture.top = (windowHeight - height) / 2;
    box.picture.right = box.picture.left + width;
    box.picture.bottom = box.picture.top + height;
    // Smoothing is dropped when both sides are the same whole multiple, as in the 1600 x 1200
    // case.
    bool wholeMultiple = width % pictureWidth == 0 && height % pictureHeight == 0 &&
                         width / pictureWidth == height / pictureHeight;
    box.smooth = settings.smooth && !wholeMultiple;
    return box;
}

Point Letterbox::WindowToPicture(double x, double y) const {
    if (picture.Width() <= 0 || picture.Height() <= 0) {
        return {};
    }
    // The mapping is proportional, then floored and clamped. For example, x 51 in a 1600-wide box
    // at left 50 gives 0.5, which is picture pixel 0.
    double px = (x - picture.left) * pictureWidth / picture.Width();
    double py = (y - picture.top) * pictureHeight / picture.Height();
    return {std::clamp(int(std::floor(px)), 0, pictureWidth - 1),
            std::clamp(int(std::floor(py)), 0, pictureHeight - 1)};
}

Point Letterbox::PictureToWindow(int x, int y) const {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return {};
    }
    // Adding 0.5 aims at the centre of the pixel: picture x 0 at scale 2 with left 50 gives window
    // x 51.
    double wx = picture.left + (x + 0.5) * picture.Width() / pictureWidth;
    double wy = picture.top + (y + 0.5) * picture.Height() / pictureHeight;
    return {int(std::floor(wx)), int(std::floor(wy))};
}

}  // namespace gemrake
