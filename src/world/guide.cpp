/*
 * Picks the guide's target by tiers with ChooseGuideTarget: standing gems, else gems carried by
 * monsters, else untaken keys, else exits, the nearest to the view point winning in each tier.
 * Guide::Step runs once per sub-step. It takes the first target directly, and a different later
 * target starts a switch into pending. Update places the arrow where the line toward current
 * leaves a fixed rectangle, holds gems back for the gem delay, and fades alpha. It adopts pending
 * only after alpha has faded to zero. Draw renders with a renderer, or only advances frames
 * without one.
 */
#include "world/guide.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ini_file.h"

namespace gemrake {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The rectangle the arrow runs along, around the screen point (400, 280).
constexpr int kCentreX = 400, kCentreY = 280;
// The rectangle runs from x 64 to 736 and y 64 to 496 on the screen.
constexpr int kHalfWidth = 336, kHalfHeight = 216;
constexpr int kLeft = kCentreX - kHalfWidth, kRight = kCentreX + kHalfWidth;
constexpr int kTop = kCentreY - kHalfHeight, kBottom = kCentreY + kHalfHeight;

int Distance(double x, double y, int cx, int cy) {
    // The Euclidean distance, truncated to whole units.
    return int(std::hypot(x - cx, y - cy));
}

}  // namespace

GuideChoice ChooseGuideTarget(const GuideWorld& world, int cx, int cy) {
    GuideChoice choice;
    // Starts far above any distance met, so the first candidate always replaces it.
    int best = 9999999;
    // A strictly nearer candidate replaces the best, so the first of equals stays.
    auto consider = [&](double x, double y, int kind, int id, const AnimationStrip* strip,
                        const Animation* animation) {
        int d = Distance(x, y, cx, cy);
        if (d < best) {
            best = d;
            choice.found = true;
            choice.target = {int(x), int(y), kind};
            choice.id = id;
            choice.strip = strip;
            choice.animation = animation;
        }
    };
    auto gemPicture = [&](int code, const AnimationStrip*& strip, const Animation*& animation) {
        // The gem code picks one of six pictures, clamped: Gem1 + 2 gives index 2, and
        // out-of-range codes take the first or last. Without gem graphics both pointers are null,
        // and Step then keeps the old ring picture.
        size_t kind = size_t(std::clamp(code - int(CellCode::Gem1), 0, 5));
        strip = world.gemGraphics ? &world.gemGraphics->strips[kind] : nullptr;
        animation = world.gemGraphics ? &world.gemGraphics->animations[kind] : nullptr;
    };
    if (world.gemsRemaining > 0) {
        for (const Gem& g : world.gems) {
            if (!g.finished) {
                const AnimationStrip* strip = nullptr;
                const Animation* animation = nullptr;
                gemPicture(g.code, strip, animation);
                consider(g.posx, g.posy, g.code, g.index, strip, animation);
            }
        }
        if (choice.found) {
            return choice;
        }
        // Carried gems are considered only when no standing gem was found.
        for (const Monster& m : world.creatures) {
            if (m.IsRegular() && !m.finished && m.carryingGem) {
                const AnimationStrip* strip = nullptr;
                const Animation* animation = nullptr;
                gemPicture(m.carriedGem, strip, animation);
                consider(m.posx, m.posy, m.carriedGem, m.carriedIndex, strip, animation);
            }
        }
        return choice;
    }
    // Keys and exits are considered only when no gem remains. Every exit takes part whatever its
    // code.
    const AnimationStrip* keyStrip =
        world.itemGraphics ? &world.itemGraphics->pickups[size_t(ItemKind::Key)].strip : nullptr;
    for (const ItemPickup& item : world.items) {
        // A key already taken is on its way out, not a place to go.
        if (item.IsKey() && !item.finished) {
            // Keys and exits all report id -2, so they never change currentId.
            consider(item.posx, item.posy, item.code, -2, keyStrip, &item.animation);
        }
    }
    if (choice.found) {
        return choice;
    }
    const AnimationStrip* exitStrip =
        world.exitGraphics ? &world.exitGraphics->strips[ExitGraphics::Stand] : nullptr;
    for (const Exit& e : world.exits) {
        consider(e.posx, e.posy, e.code, -2, exitStrip, &e.anims[ExitGraphics::Stand]);
    }
    return choice;
}

int Guide::Load(TextureLoader& loader, const std::filesystem::path& guideIni) {
    int result = 0;
    // A failed load marks the result but the remaining loads still run.
    auto check = [&](int r) { result = r < 0 ? kGenericFailure : result; };
    check(loader.LoadAnimationStrip(arrowStrip_, "data\\game\\interface\\Guide\\arrow.dds"));
    // The animation keys come from the fixed kGuideIni, while the speeds come from the guideIni
    // argument.
    check(loader.LoadAnimation(arrowAnimation_, "GUIDE", "Arrow", kGuideIni));
    check(loader.LoadAnimationStrip(cloudStrip_, "data\\game\\interface\\Guide\\Cloud.dds"));
    check(loader.LoadAnimation(cloudAnimation_, "GUIDE", "Cloud", kGuideIni));
    speedAlpha = IniReadReal(guideIni, "Common", "speed_alpha", "0.0", 257);
    gemDelay = IniReadReal(guideIni, "Common", "gem_delay", "0.0", 257) * 85;
    // Reset after loading, so a reload starts hidden and with no target.
    Reset();
    return result;
}

void Guide::Release(TextureLoader& loader) {
    loader.ReleaseAnimationStrip(arrowStrip_);
    loader.ReleaseAnimationStrip(cloudStrip_);
    // Cleared so Draw shows no ring picture once the pictures are released.
    targetStrip = nullptr;
}

void Guide::Reset() {
    x = y = 0.0;
    angle = 0.0f;
    alpha = 0.0f;
    delayTimer = 0.0;
    showWanted = true;
    current = pending = GuideTarget{};
    switching = false;
    currentId = newId = -1;
    targetStrip = nullptr;
    targetAnimation = Animation{};
    arrowAnimation_.Frame = 0;
}

void Guide::Step(const GuideWorld& world, const GameContext& ctx) {
    const int cx = int(ctx.viewX) + kCentreX;
    const int cy = int(ctx.viewY) + kCentreY;
    GuideChoice choice = ChooseGuideTarget(world, cx, cy);
    newId = choice.id;
    const GuideTarget& t = choice.target;
    // The target is wanted only when it lies over 400 across or 280 down from the view point: with
    // cx 800, a target at x 1250 is 450 away and is shown.
    showWanted = choice.found && (std::abs(t.x - cx) > 400 || std::abs(t.y - cy) > 280);
    if (choice.found) {
        // While pending is still unset, the first wanted target is taken at once, with no fade.
        if (pending == GuideTarget{} && showWanted) {
            current = pending = t;
        }
        // A new target starts a switch; pending then stays fixed until the fade-out ends, whatever
        // is chosen meanwhile.
        if (!switching && !(t == current) && showWanted) {
            switching = true;
            pending = t;
        }
    }
    // The same gem somewhere else (a monster carries it): follow it without fading.
    if (switching && newId == currentId) {
        switching = false;
        current = pending;
    }
    // The ring picture is not updated during a switch, so the fading arrow keeps the old target's
    // picture. Otherwise the world's animation is copied on every step, so the ring follows the
    // target's own frame.
    if (!switching && choice.strip && choice.animation) {
        targetStrip = choice.strip;
        targetAnimation = *choice.animation;
    }
    // While the game is frozen the guide still moves and fades on the interface step.
    double step = ctx.FreezeGame ? ctx.InterfaceStep : ctx.LogicStep;
    Update(step, ctx);
    Draw(nullptr, false, step);
}

void Guide::Update(double step, const GameContext& ctx) {
    if (step == 0) {
        return;
    }
    const int cx = int(ctx.viewX) + kCentreX;
    const int cy = int(ctx.viewY) + kCentreY;
    const int tx = current.x, ty = current.y;
    const int dx = cx - tx, dy = cy - ty;
    // The arrow sits where the line from the screen point (400, 280) toward the target
    // leaves the rectangle around it.
    auto leftOrRight = [&](int edgeX, int run) {
        // The edge row in screen coordinates, with run being the positive horizontal distance.
        // With centre (1000, 500) and target (1500, 600), dx is -500 and py = 280 + 100 * 336 /
        // 500 = 347, which lies between 64 and 496, so the arrow sits at (736, 347) pointing right
        // and slightly down.
        int py = kCentreY + (ty - cy) * kHalfWidth / run;
        if (py < kTop) {
            y = kTop;
            // Above the rectangle, cy - ty is positive, and x comes from where the line crosses
            // the top edge; the integer division truncates.
            x = kCentreX + (tx - cx) * kHalfHeight / (cy - ty);
        } else if (py <= kBottom) {
            y = py;
            x = edgeX;
        } else {
            y = kBottom;
            // Below it, cy - ty is negative, so the numerator is flipped to keep the offset on the
            // target's side.
            x = kCentreX + (cx - tx) * kHalfHeight / (cy - ty);
        }
    };
    if (dx < 0) {
        leftOrRight(kRight, tx - cx);
        angle = float(kPi / 2 - std::atan(double(dy) / dx));
    } else if (dx > 0) {
        leftOrRight(kLeft, cx - tx);
        angle = float(3 * kPi / 2 - std::atan(double(dy) / dx));
    } else {
        x = kCentreX;
        // A target straight below or level with the centre puts the arrow at the bottom, pointing
        // down.
        y = ty < cy ? kTop : kBottom;
        angle = ty < cy ? float(kPi) : 0.0f;
    }

    // While a wanted gem's delay has not run out, the arrow stays hidden at alpha 0. A non-gem
    // target or an unwanted gem resets the delay, so a gem that comes on screen has to wait the
    // full delay again.
    bool gem = current.kind >= CellCode::Gem1 && current.kind <= CellCode::Gem1 + 5;
    if (showWanted && gem) {
        if (delayTimer < gemDelay) {
            showWanted = false;
            alpha = 0.0f;
            delayTimer = std::min(gemDelay, delayTimer + step);
        }
    } else {
        delayTimer = 0.0;
    }

    // Alpha moves by step times speedAlpha each update and stays within 0 to 255.
    const float a = float(step * speedAlpha);
    if (switching) {
        alpha -= a;
        // Only a full fade-out completes a switch. The gem id is updated then, but not for keys
        // and exits (-2).
        if (alpha < 0) {
            alpha = 0.0f;
            switching = false;
            current = pending;
            if (newId != -2 && newId != currentId) {
                currentId = newId;
            }
        }
    } else if (showWanted) {
        alpha = std::min(255.0f, alpha + a);
    } else {
        alpha = std::max(0.0f, alpha - a);
    }
}

void Guide::Draw(SpriteRenderer* renderer, bool draw, double step) {
    // White, with only the alpha byte varying.
    const Argb colour = Argb::FromBytes(uint8_t(std::clamp(int(alpha), 0, 255)), 255, 255, 255);
    AnimationDrawParams p;
    p.x = x;
    p.y = y - 10;
    p.step = step;
    p.draw = draw && renderer;
    p.centred = true;
    p.colour = colour;
    if (renderer) {
        // The arrow is rotated, smoothed and not looped. The target's picture is drawn at the same
        // point, unrotated and looping; the cloud is never drawn.
        p.looping = false;
        p.angle = angle;
        p.linearFiltering = true;
        renderer->DrawAnimation(arrowStrip_, arrowAnimation_, p);
        if (targetStrip) {
            p.looping = true;
            p.angle = 0.0f;
            p.linearFiltering = false;
            renderer->DrawAnimation(*targetStrip, targetAnimation, p);
        }
        return;
    }
    // No renderer (the sub-step's advance, logic tests): the same frame counting.
    AdvanceFrame(arrowAnimation_, step * arrowAnimation_.AnimSpeed, false, true);
    AdvanceFrame(targetAnimation, step * targetAnimation.AnimSpeed, true, true);
}

}  // namespace gemrake
