/*
 * Effect particles are created, advanced, pruned and drawn here. Spawn copies the spawn blocks
 * into a new particle at the end of a list, Integrate moves, scales, rotates and fades every
 * particle by one sub-step, and Prune drops those a rule marks as finished. DrawList hands each
 * survivor to the sprite renderer, which draws the particle's frame and advances its animation
 * counter.
 */
#include "render/particles.h"

#include <algorithm>

#include "render/sprite_renderer.h"

namespace gemrake {

// The returned reference points into the vector, so it stays valid only until the list's next
// reallocation.
Particle& ParticleSystem::Spawn(ParticleList& list, const Animation& animation, double x, double y,
                                const ParticleSpawn& spawn) {
    Particle& p = list.emplace_back();
    p.x = x;
    p.y = y;
    p.startX = x;
    p.startY = y;
    p.vx = spawn.velocity.vx;
    p.vy = spawn.velocity.vy;
    p.ay = spawn.velocity.ay;
    p.maxVy = spawn.velocity.maxVy;
    p.dragX = spawn.velocity.dragX;
    p.scale = spawn.scale.scale;
    p.scaleSpeed = spawn.scale.speed;
    p.scaleTarget = spawn.scale.target;
    p.scaleDir = spawn.scale.dir;
    p.angle = spawn.rotation.angle;
    p.angularSpeed = spawn.rotation.angularSpeed;
    p.alpha = spawn.alpha.alpha;
    p.alphaSpeed = spawn.alpha.speed;
    p.alphaDir = spawn.alpha.dir;
    p.colour = spawn.colour;
    p.mirror = spawn.mirror;
    p.loop = spawn.loop;
    p.custom = spawn.custom;
    p.animation = animation;
    return p;
}

// Gravity, fall limit and drag are not applied here, so the velocity never changes. Scale and
// alpha are clamped: scale 0.9 growing at 0.05 with step 4 becomes min(1.1, 1.0) = 1.0.
void ParticleSystem::Integrate(ParticleList& list, double step, unsigned flags) {
    for (Particle& p : list) {
        if (flags & kIntegrateMove) {
            p.x += step * p.vx;
            p.y += step * p.vy;
        }
        if (flags & kIntegrateScale) {
            // A scaleDir other than 1 or -1 leaves the scale unchanged.
            if (p.scaleDir == 1) {
                if (p.scale < p.scaleTarget) {
                    p.scale = std::min(p.scale + step * p.scaleSpeed, p.scaleTarget);
                }
            } else if (p.scaleDir == -1) {
                if (p.scale > p.scaleTarget) {
                    p.scale = std::max(p.scale - step * p.scaleSpeed, p.scaleTarget);
                }
            }
        }
        if (flags & kIntegrateRotate) {
            p.angle += step * p.angularSpeed;
        }
        if (flags & kIntegrateFade) {
            if (p.alphaDir == 1) {
                p.alpha = std::min(p.alpha + step * p.alphaSpeed, 255.0);
            } else if (p.alphaDir == -1) {
                p.alpha = std::max(p.alpha - step * p.alphaSpeed, 0.0);
            }
        }
    }
}

namespace {

// The exact comparisons rely on Integrate's clamping, which lands the scale on its target and the
// alpha on exactly 255 or 0.
bool Finished(const Particle& p, PruneRule rule) {
    switch (rule) {
        case PruneRule::AnimationOver:
            return p.loop == 0 && p.animation.Frame == double(p.animation.NumFrames);
        case PruneRule::ScaleReached:
            return (p.scaleDir == 1 && p.scale >= p.scaleTarget) ||
                   (p.scaleDir == -1 && p.scale <= p.scaleTarget);
        case PruneRule::FadeFinished:
            return (p.alphaDir == 1 && p.alpha == 255.0) || (p.alphaDir == -1 && p.alpha == 0.0);
    }
    return false;
}

}  // namespace

void ParticleSystem::Prune(ParticleList& list, PruneRule rule) {
    // Stable: the survivors keep their drawing order.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [rule](const Particle& p) { return Finished(p, rule); }),
               list.end());
}

void ParticleSystem::DrawList(ParticleList& list, const AnimationStrip& strip, double step,
                              bool draw, bool linearFiltering, double offsetX, double offsetY) {
    // Advancing the frames even when nothing is drawn keeps AnimationOver pruning the same with or
    // without pixels.
    if (!draw) {
        // Nothing shows: only the frame advance of the animation drawing is left.
        for (Particle& p : list) {
            AdvanceFrame(p.animation, step * p.animation.AnimSpeed, p.loop != 0, true);
        }
        return;
    }
    double dx = 0.0, dy = 0.0;
    if (offsetX != kNoOffset && offsetY != kNoOffset) {
        // Whole pixels, as every game object subtracts the view offset.
        dx = double(int(offsetX));
        dy = double(int(offsetY));
    }
    AnimationDrawParams params;
    params.step = step;
    params.draw = draw;
    // -1 makes DrawAnimation use each particle's own AnimSpeed.
    params.speed = -1.0;
    params.forward = true;
    params.centred = true;
    params.linearFiltering = linearFiltering;
    for (Particle& p : list) {
        params.x = p.x - dx;
        params.y = p.y - dy;
        params.looping = p.loop != 0;
        params.mirror = p.mirror != 0;
        // The fractional part is dropped and the result replaces the colour's alpha byte. For
        // example, alpha 200.6 on colour 0x80FF0000 gives 0xC8FF0000.
        uint32_t alpha = uint32_t(int(p.alpha)) & 0xFFu;
        params.colour = Argb((p.colour.value & 0x00FFFFFFu) | alpha << 24);
        params.scale = Vec2f{float(p.scale), float(p.scale)};
        params.angle = float(p.angle);
        renderer_.DrawAnimation(strip, p.animation, params);
    }
}

}  // namespace gemrake
