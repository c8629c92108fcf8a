#pragma once
// Animation strips as the game's texture loader cuts them: the strip is as wide as one
// square texture piece; frames of FrameWidth x FrameHeight fill each piece in rows of
// FramesInLine, left to right and top to bottom; piece k holds the strip's rows
// k x side .. (k + 1) x side - 1, and the last piece may be partly empty.

#include <cairo.h>

#include <functional>
#include <string>

#include "artkit/image.h"
#include "platform/types.h"

namespace gemrake::art {

// The six values an animation's INI keys hold, with the key prefix.
struct AnimationSpec {
    std::string prefix;  // "Run" gives Run_NumFrames, Run_FramesInLine, ...
    int frameCount = 1;  // frames in the strip; the "_NumFrames" key holds frameCount - 1
    int framesInLine = 1;
    double startFrame = 0.0;  // "_Frame": where the frame counter starts
    int frameWidth = 0;
    int frameHeight = 0;
    double animSpeed = 0.1;  // frames per tick (85 ticks a second)

    int NumFrames() const { return frameCount - 1; }
};

struct StripLayout {
    int frameWidth = 0;
    int frameHeight = 0;
    int framesInLine = 1;
    int frameCount = 1;

    static StripLayout Of(const AnimationSpec& anim) {
        return StripLayout{anim.frameWidth, anim.frameHeight, anim.framesInLine, anim.frameCount};
    }

    // Side of the square texture pieces: the strip's width.
    int PieceSide() const { return frameWidth * framesInLine; }
    int RowsPerPiece() const { return frameHeight > 0 ? PieceSide() / frameHeight : 0; }
    int FramesPerPiece() const { return framesInLine * RowsPerPiece(); }
    int PieceCount() const;
    // Top-left pixel of a frame in the strip picture.
    Point FrameOrigin(int frame) const;
    // The strip picture: full pieces, then only the used rows of the last piece.
    Size StripSize() const;
    // Empty when the layout is one the loader can use: positive sizes, a power-of-two
    // piece side of at least 2, and frames no taller than a piece.
    std::string Problem() const;
};

// Paints every frame: `draw` gets a context whose origin is the frame's top-left
// corner, clipped to the frame, with the frame's index. Throws std::invalid_argument
// for a layout with a Problem().
Image RenderStrip(const StripLayout& layout, const std::function<void(cairo_t*, int)>& draw);

// One frame cut out of a strip picture (transparent where the picture is too small).
Image ExtractFrame(const Image& strip, const StripLayout& layout, int frame);

}  // namespace gemrake::art
