#pragma once
// A picture with a fading trail of afterimages behind it (the letters of the floating
// messages). The trail remembers where the picture was drawn, one point every
// `minSpacing` pixels; each point fades as it ages and is forgotten once invisible.

#include <vector>

#include "render/sprite_renderer.h"

namespace gemrake {

class Trail {
  public:
    struct Point {
        int x = 0;
        int y = 0;
        double age = 0.0;  // ticks
        Texture picture;
        SpriteDrawParams params;
    };

    // A point's alpha is maxAlpha - age / fadeTime x alphaRange (truncated).
    Trail(double maxAlpha, double fadeTime, double alphaRange, int maxLength, double minSpacing,
          bool drawCurrent);

    // Draws the trail and (with drawCurrent) the picture at (x, y), then ages the trail by
    // `step`. The params' own x and y are ignored.
    void DrawWithTrail(SpriteRenderer& renderer, const Texture& picture, double x, double y,
                       double step, const SpriteDrawParams& params);

    void Clear() { points_.clear(); }
    // Oldest first.
    const std::vector<Point>& Points() const { return points_; }

    double maxAlpha;
    double fadeTime;
    double alphaRange;
    int maxLength;
    double minSpacing;
    bool drawCurrent;

  private:
    std::vector<Point> points_;
};

}  // namespace gemrake
