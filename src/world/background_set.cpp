/*
 * Loads a set of background layers, decorations and light effects from three INI files and draws
 * them each frame. Load clears the old set, then reads layers, decorations and effects in that
 * order. It loads each slot's picture and stops at the first failure. Draw first settles every
 * layer's parallax offset through FollowCamera. It then draws the layers back to front, each
 * followed by the effects and decorations whose 1-based back number names it. Effect flash state
 * and layer scrolling advance while drawing, so they move only as often as Draw is called.
 */
#include "world/background_set.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/ini_file.h"

namespace gemrake {

namespace {

constexpr double kTicksPerSecond = 85.0;

// Section names are 1-based and zero-padded, so index 0 gives "Back01" and index 98 gives
// "Back99".
std::string Numbered(const char* prefix, int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%02d", prefix, index + 1);
    return name;
}

double ReadDouble(const std::filesystem::path& file, const std::string& section, const char* key,
                  const char* fallback, size_t capacity) {
    return IniReadReal(file, section, key, fallback, capacity);
}

// Rounds to the nearest whole pixel, halves away from zero.
long Nearest(double v) {
    return v >= 0 ? long(v + 0.5) : long(v - 0.5);
}

}  // namespace

BackgroundSet::Files BackgroundSet::FilesFor(int world, int set) {
    Files f;
    if (set == kMenuSet) {
        f.configFolder = "data\\config\\backgrounds\\menu\\background\\";
        f.pictureFolder = "data\\menu\\background\\";
    } else {
        std::string w = std::to_string(world + 1);
        f.configFolder = "data\\config\\backgrounds\\worlds\\" + w + "\\background\\";
        f.pictureFolder = "data\\game\\worlds\\" + w + "\\background\\";
    }
    // Only set 1 reads the files ending in 2; the menu set and every other set number use the
    // plain names.
    bool second = set == 1;
    f.layers = f.configFolder + (second ? "backgrounds2.ini" : "backgrounds.ini");
    f.animations = f.configFolder + (second ? "animation2.ini" : "animation.ini");
    f.effects = f.configFolder + (second ? "effects2.ini" : "effects.ini");
    return f;
}

double BackgroundSet::RandomPause(const LightEffect& e, Random& random) {
    // A pause range that rounds to no tick (or is upside down) adds nothing at random
    // instead of dividing by zero.
    int range = int((e.maxPause - e.minPause + 1) * kTicksPerSecond);
    // Example: minPause 1 and maxPause 2 give a range of int(2 × 85) = 170, so the pause is 85
    // plus 0..169 ticks.
    int extra = range > 0 ? random.Next() % range : 0;
    return e.minPause * kTicksPerSecond + extra;
}

double BackgroundSet::ParallaxX(double cameraX, int sizeX) {
    // A layer exactly the screen's width never follows the camera horizontally.
    if (sizeX == kScreenWidth) {
        return 0.0;
    }
    // A camera offset of 800 px moves a layer by its width beyond the screen's.
    double a = -(cameraX * 0.2800022400179201);
    // The offset is proportional to how far the layer exceeds the screen, and its sign is opposite
    // to the camera's, so a layer twice as much wider moves twice as far.
    return a / (224.0 / (sizeX - kScreenWidth));
}

double BackgroundSet::ParallaxY(double cameraY, int sizeY) {
    if (sizeY == kScreenHeight) {
        return 0.0;
    }
    double b = -(cameraY * 0.7067137809187279);
    return b / (424.0 / (sizeY - kScreenHeight));
}

int BackgroundSet::Load(int worldIndex, int set) {
    // Clear runs first, so a failed load leaves only the slots read before the failure.
    Clear();
    if (worldIndex >= 0 && worldIndex < 3) {
        world = worldIndex;
    }
    Files files = FilesFor(world, set);
    // The readers short-circuit: a failure in the layers means decorations and effects are not
    // read at all.
    if (ReadLayers(files) < 0 || ReadDecorations(files) < 0 || ReadEffects(files) < 0) {
        return kGenericFailure;
    }
    return 0;
}

int BackgroundSet::ReadLayers(const Files& files) {
    std::filesystem::path ini = renderer_.Archive().Install().Resolve(files.layers);
    for (int b = 0; b < kSlots; ++b) {
        std::string section = Numbered("Back", b);
        Layer& l = layers[size_t(b)];
        l.sizeX = IniReadBoundedInt(ini, section, "SizeX", -1);
        l.sizeY = IniReadBoundedInt(ini, section, "SizeY", -1);
        // A slot missing either size is left empty and skipped by every later pass, because the
        // other passes all test Exists.
        if (!l.Exists()) {
            continue;
        }
        std::string file = IniReadString(ini, section, "Back_Path", "", 256);
        l.scrollSpeed = ReadDouble(ini, section, "Speed", "0.0", 21);
        l.filtering = IniReadBoundedInt(ini, section, "Filtering", 0) != 0;
        if (renderer_.LoadTexture(l.picture, files.pictureFolder + file) < 0) {
            return kGenericFailure;
        }
    }
    return 0;
}

int BackgroundSet::ReadDecorations(const Files& files) {
    std::filesystem::path ini = renderer_.Archive().Install().Resolve(files.animations);
    for (int a = 0; a < kSlots; ++a) {
        std::string section = Numbered("Anim", a);
        Decoration& d = decorations[size_t(a)];
        d.posX = IniReadBoundedInt(ini, section, "PosX", -1);
        d.posY = IniReadBoundedInt(ini, section, "PosY", -1);
        if (!d.Exists()) {
            continue;
        }
        d.back = IniReadBoundedInt(ini, section, "Back", -1);
        d.mirror = IniReadBoundedInt(ini, section, "Mirror", 0) != 0;
        d.scale = ReadDouble(ini, section, "Scale", "1.0", 11);
        d.filtering = IniReadBoundedInt(ini, section, "Filtering", 0) != 0;
        std::string strip = IniReadString(ini, section, "Anim_Path", "", 256);
        // The animation's frame data is read from the same section of the animation file, under
        // the key prefix "Anim".
        if (renderer_.LoadAnimation(d.animation, section, "Anim", files.animations) < 0 ||
            renderer_.LoadAnimationStrip(d.strip, files.pictureFolder + strip) < 0) {
            return kGenericFailure;
        }
    }
    return 0;
}

int BackgroundSet::ReadEffects(const Files& files) {
    std::filesystem::path ini = renderer_.Archive().Install().Resolve(files.effects);
    for (int i = 0; i < kSlots; ++i) {
        std::string section = Numbered("Effect", i);
        LightEffect& e = effects[size_t(i)];
        e.posX = IniReadBoundedInt(ini, section, "PosX", -1);
        e.posY = IniReadBoundedInt(ini, section, "PosY", -1);
        if (!e.Exists()) {
            continue;
        }
        std::string file = IniReadString(ini, section, "Effect_Path", "", 256);
        e.back = IniReadBoundedInt(ini, section, "Back", -1);
        e.minCycles = IniReadBoundedInt(ini, section, "Min_Count_Cycles", 1);
        e.maxCycles = IniReadBoundedInt(ini, section, "Max_Count_Cycles", 1);
        e.minPause = ReadDouble(ini, section, "Min_Pause", "1.0", 11);
        e.maxPause = ReadDouble(ini, section, "Max_Pause", "1.0", 11);
        e.fadeSpeed = ReadDouble(ini, section, "Speed_Appear", "1.0", 11);
        e.inverse = IniReadBoundedInt(ini, section, "Inverse", 0) != 0;
        e.overlay = IniReadBoundedInt(ini, section, "Overlay", 0) != 0;
        e.minAlpha = IniReadBoundedInt(ini, section, "Min_Alpha", 0);
        e.maxAlpha = IniReadBoundedInt(ini, section, "Max_Alpha", 255);
        e.filtering = IniReadBoundedInt(ini, section, "Filtering", 0) != 0;
        // An inverse effect rests fully visible at maxAlpha; a normal one rests at minAlpha.
        e.alpha = e.inverse ? e.maxAlpha : e.minAlpha;
        e.active = e.rising = false;
        e.cycles = 0;
        // This count is only a placeholder; StepEffect draws the real count when the first pause
        // ends.
        e.cycleCount = 1;
        e.pauseTimer = 0.0;
        // Each effect draws its own first pause from the shared random source.
        e.pauseLength = RandomPause(e, renderer_.Context().random);
        if (renderer_.LoadTexture(e.picture, files.pictureFolder + file) < 0) {
            return kGenericFailure;
        }
    }
    return 0;
}

void BackgroundSet::Clear() {
    for (Layer& l : layers) {
        renderer_.ReleaseTexture(l.picture);
        // Resetting to defaults makes the slot report not existing and sets drawnX and drawnY back
        // to kNotDrawn. The next FollowCamera therefore snaps a reloaded layer straight to its
        // offset.
        l = Layer{};
    }
    for (Decoration& d : decorations) {
        renderer_.ReleaseAnimationStrip(d.strip);
        d = Decoration{};
    }
    for (LightEffect& e : effects) {
        renderer_.ReleaseTexture(e.picture);
        e = LightEffect{};
    }
}

void BackgroundSet::StepEffect(LightEffect& e, double step, Random& random) {
    if (!e.active) {
        e.pauseTimer += step;
        // When the rest ends, the next rest length and this run's cycle count are drawn at once.
        // Example: minCycles 2 and maxCycles 4 give range 3 and a count of 2..4.
        if (e.pauseTimer > e.pauseLength) {
            e.pauseTimer = 0.0;
            e.pauseLength = RandomPause(e, random);
            e.cycles = 0;
            int range = e.maxCycles - e.minCycles + 1;
            e.cycleCount = e.minCycles + (range > 0 ? random.Next() % range : 0);
            e.active = true;
            // A normal effect starts by rising to maxAlpha; an inverse one starts by dipping
            // toward minAlpha.
            e.rising = !e.inverse;
        }
        return;
    }
    // Alpha moves by fadeSpeed per tick and bounces between minAlpha and maxAlpha, clamped at each
    // end. An effect that goes inactive is left resting at the bound it just reached.
    double d = step * e.fadeSpeed;
    if (!e.rising) {
        e.alpha -= d;
        if (e.alpha < e.minAlpha) {
            e.alpha = e.minAlpha;
            e.rising = true;
            // A flash counts when it has faded back out.
            if (!e.inverse && ++e.cycles >= e.cycleCount) {
                e.active = false;
            }
        }
    } else {
        e.alpha += d;
        if (e.alpha > e.maxAlpha) {
            e.alpha = e.maxAlpha;
            e.rising = false;
            // A dip counts when the effect is back at full strength.
            if (e.inverse && ++e.cycles >= e.cycleCount) {
                e.active = false;
            }
        }
    }
}

void BackgroundSet::FollowCamera(double cameraX, double cameraY) {
    std::array<double, kSlots> tx{}, ty{};
    for (int b = 0; b < kSlots; ++b) {
        Layer& l = layers[size_t(b)];
        if (!l.Exists()) {
            continue;
        }
        tx[size_t(b)] = ParallaxX(cameraX, l.sizeX);
        ty[size_t(b)] = ParallaxY(cameraY, l.sizeY);
        // A layer seen for the first time takes its target at once instead of waiting for the
        // whole-pixel check below.
        if (l.drawnX == kNotDrawn && l.drawnY == kNotDrawn) {
            l.drawnX = tx[size_t(b)];
            l.drawnY = ty[size_t(b)];
        }
    }
    // Layers move only in whole-pixel steps of the front layer, so the back layers'
    // sub-pixel drift never shows as the layers shearing against each other.
    bool front = true;
    // The pass runs from the highest slot, the front, down to slot 0.
    for (int b = kSlots - 1; b >= 0; --b) {
        Layer& l = layers[size_t(b)];
        if (!l.Exists()) {
            continue;
        }
        // Example: front target 10.4 and drawn 10.2 both round to 10. The loop breaks, and no
        // layer moves this frame, even a back layer whose own rounded target changed.
        bool moves = Nearest(tx[size_t(b)]) != Nearest(l.drawnX) ||
                     Nearest(ty[size_t(b)]) != Nearest(l.drawnY);
        if (moves) {
            l.drawnX = tx[size_t(b)];
            l.drawnY = ty[size_t(b)];
        } else if (front) {
            break;
        }
        // After the front layer has moved, every layer behind it is checked on its own and updated
        // whenever its rounded position differs.
        front = false;
    }
}

void BackgroundSet::DrawLayer(Layer& l) {
    SpriteDrawParams p;
    p.linearFiltering = l.filtering;
    p.y = l.drawnY;
    if (l.scroll == 0.0) {
        p.x = l.drawnX;
        renderer_.DrawTexture(l.picture, p);
        return;
    }
    p.x = l.drawnX + l.scroll;
    renderer_.DrawTexture(l.picture, p);
    // A sliding layer is drawn twice, the second copy one width away on the side the slide
    // uncovers. Example: scroll −30 and sizeX 1000 give copies at drawnX − 30 and drawnX + 970.
    p.x += l.scroll < 0 ? l.sizeX : -l.sizeX;
    renderer_.DrawTexture(l.picture, p);
}

void BackgroundSet::Draw(double cameraX, double cameraY, double step) {
    // −1 is a sentinel, so callers can pass an explicit step or let the set use the frame's step.
    if (step == -1.0) {
        step = renderer_.Context().GameStep;
    }
    Random& random = renderer_.Context().random;
    renderer_.EnableShake(0);
    FollowCamera(cameraX, cameraY);
    for (int b = 0; b < kSlots; ++b) {
        Layer& l = layers[size_t(b)];
        if (!l.Exists()) {
            continue;
        }
        DrawLayer(l);
        for (int i = 0; i < kSlots; ++i) {
            LightEffect& e = effects[size_t(i)];
            if (e.Exists() && e.back == b + 1) {
                // A normal effect is visible only during its flashes; an inverse one is visible at
                // rest too.
                if (e.active || e.inverse) {
                    SpriteDrawParams p;
                    p.x = e.posX + l.drawnX;
                    p.y = e.posY + l.drawnY;
                    // Alpha goes into the top byte of a white colour, clamped to 0..255 because
                    // fadeSpeed can carry it past its bounds between clamps.
                    uint32_t alpha = uint32_t(std::clamp(int(e.alpha), 0, 255));
                    p.colour = Argb((alpha << 24) | 0xFFFFFFu);
                    p.linearFiltering = e.filtering;
                    if (e.overlay) {
                        renderer_.SetBlendMode(BlendMode::Glow);
                    }
                    renderer_.DrawTexture(e.picture, p);
                    // Blending goes back to normal after every effect, so a glow effect never
                    // leaks into the next draw.
                    renderer_.SetBlendMode(BlendMode::Normal);
                }
                // Effects advance only here, so an effect whose back number names no existing
                // layer never steps.
                StepEffect(e, step, random);
            }
            Decoration& d = decorations[size_t(i)];
            if (d.Exists() && d.back == b + 1) {
                AnimationDrawParams p;
                p.x = d.posX + l.drawnX;
                p.y = d.posY + l.drawnY;
                p.step = step;
                p.looping = true;
                p.mirror = d.mirror;
                p.centred = true;
                p.scale = Vec2f{float(d.scale), float(d.scale)};
                p.linearFiltering = d.filtering;
                renderer_.DrawAnimation(d.strip, d.animation, p);
            }
        }
        if (l.scrollSpeed != 0.0) {
            l.scroll += step * l.scrollSpeed;
            // With speed 2 and sizeX 1000, scroll reaches 1002 after 501 ticks and wraps to 0.
            // Scrolling advances after drawing, so it first shows on the next frame.
            if (l.scroll > l.sizeX || l.scroll < -l.sizeX) {
                l.scroll = 0.0;
            }
        }
    }
    renderer_.DisableShake();
}

}  // namespace gemrake
