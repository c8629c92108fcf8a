#include "render/trail.h"

#include <algorithm>
#include <cmath>

namespace gemrake {

Trail::Trail(double maxAlpha_, double fadeTime_, double alphaRange_, int maxLength_,
             double minSpacing_, bool drawCurrent_)
    : maxAlpha(maxAlpha_),
      fadeTime(fadeTime_),
      alphaRange(alphaRange_),
      maxLength(maxLength_),
      minSpacing(minSpacing_),
      drawCurrent(drawCurrent_) {
    // One more than the length: the list grows past it for a moment before it is cut.
    points_.reserve(size_t(std::max(maxLength, 0)) + 1);
}

void Trail::DrawWithTrail(SpriteRenderer& renderer, const Texture& picture, double x, double y,
                          double step, const SpriteDrawParams& params) {
    // 1. A new point once the picture has moved far enough from the newest one.
    bool append = points_.empty();
    if (!append) {
        const Point& newest = points_.back();
        append = std::hypot(x - newest.x, y - newest.y) > minSpacing;
    }
    if (append) {
        Point& p = points_.emplace_back();
        p.x = int(x);
        p.y = int(y);
        p.picture = picture;
        p.params = params;
    }

    // 2. Draw the oldest maxLength points, newest first; forget the invisible ones. A point
    // appended past the length is not drawn this time.
    int n = std::min(maxLength, int(points_.size()));
    for (int i = n - 1; i >= 0; --i) {
        Point& p = points_[size_t(i)];
        int alpha = int(maxAlpha - p.age / fadeTime * alphaRange);
        if (alpha < 0) {
            points_.erase(points_.begin() + i);
            continue;
        }
        SpriteDrawParams drawn = p.params;
        drawn.x = p.x;
        drawn.y = p.y;
        drawn.colour = Argb((uint32_t(std::min(alpha, 255)) << 24) | 0x00FFFFFFu);
        renderer.DrawTexture(p.picture, drawn);
    }

    // 3. Keep at most maxLength points.
    if (int(points_.size()) > maxLength) {
        points_.erase(points_.begin(), points_.end() - std::max(maxLength, 0));
    }

    // 4. The picture itself.
    if (drawCurrent) {
        SpriteDrawParams drawn = params;
        drawn.x = x;
        drawn.y = y;
        renderer.DrawTexture(picture, drawn);
    }

    // 5.
    for (Point& p : points_) {
        p.age += step;
    }
}

}  // namespace gemrake
