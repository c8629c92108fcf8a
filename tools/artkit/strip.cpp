/*
 * Computes where each frame of an animation strip lies, and paints or cuts out frames by that
 * layout. FrameOrigin, StripSize and PieceCount all derive from FramesPerPiece, which is zero
 * unless frameHeight is positive. Callers therefore need a layout whose Problem() is empty.
 * RenderStrip checks this itself, but ExtractFrame does not.
 */
#include "artkit/strip.h"

#include <stdexcept>

namespace gemrake::art {

int StripLayout::PieceCount() const {
    int g = FramesPerPiece();
    // This is a rounded-up division. For example, 40 frames at 32 per piece give 2 pieces.
    return g > 0 ? (frameCount + g - 1) / g : 0;
}

// For example, take 64x128 frames with 8 per line: the side is 512, there are 4 rows and so 32
// frames per piece. Frame 35 is then piece 1, position 3, at (192, 512).
Point StripLayout::FrameOrigin(int frame) const {
    int g = FramesPerPiece();
    int piece = frame / g;
    int inPiece = frame - piece * g;
    return Point{(inPiece % framesInLine) * frameWidth,
                 piece * PieceSide() + (inPiece / framesInLine) * frameHeight};
}

Size StripLayout::StripSize() const {
    int pieces = PieceCount();
    // With the same layout and 40 frames, the last piece holds 8 frames in 1 row, so the strip is
    // 512 x 640.
    int lastFrames = frameCount - (pieces - 1) * FramesPerPiece();
    int lastRows = (lastFrames + framesInLine - 1) / framesInLine;
    return Size{PieceSide(), (pieces - 1) * PieceSide() + lastRows * frameHeight};
}

std::string StripLayout::Problem() const {
    if (frameWidth <= 0 || frameHeight <= 0 || framesInLine <= 0 || frameCount <= 0) {
        return "frame size, frames per line and frame count must be positive";
    }
    int side = PieceSide();
    // A power of two has exactly one bit set, so side & (side - 1) is zero only for powers of two.
    if (side < 2 || (side & (side - 1)) != 0) {
        return "strip width " + std::to_string(side) + " is not a power of two";
    }
    if (frameHeight > side) {
        return "frame height " + std::to_string(frameHeight) + " exceeds the piece side " +
               std::to_string(side);
    }
    return {};
}

Image RenderStrip(const StripLayout& layout, const std::function<void(cairo_t*, int)>& draw) {
    if (std::string why = layout.Problem(); !why.empty()) {
        throw std::invalid_argument(why);
    }
    Size size = layout.StripSize();
    Canvas canvas(size.width, size.height);
    cairo_t* cr = canvas.Context();
    for (int f = 0; f < layout.frameCount; ++f) {
        Point o = layout.FrameOrigin(f);
        // Each frame's clip and translation are undone when `saved` goes out of scope, so frames
        // never affect one another.
        SavedState saved(cr);
        cairo_rectangle(cr, o.x, o.y, layout.frameWidth, layout.frameHeight);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_translate(cr, o.x, o.y);
        draw(cr, f);
    }
    return canvas.ToImage();
}

Image ExtractFrame(const Image& strip, const StripLayout& layout, int frame) {
    Point o = layout.FrameOrigin(frame);
    Image out(layout.frameWidth, layout.frameHeight);
    for (int y = 0; y < layout.frameHeight; ++y) {
        for (int x = 0; x < layout.frameWidth; ++x) {
            int sx = o.x + x;
            int sy = o.y + y;
            // Only the upper bounds are checked, so frame origins are taken to be non-negative.
            if (sx < strip.width && sy < strip.height) {
                out.At(x, y) = strip.At(sx, sy);
            }
        }
    }
    return out;
}

}  // namespace gemrake::art
