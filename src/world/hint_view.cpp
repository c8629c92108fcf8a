/*
 * Drives the tutorial panels from the state of the hint points. LoadHints resets every panel state
 * and reads the definitions of the hints that the level's points name. Update runs once per frame:
 * a triggered point calls Show and refills its hintTimer, an untriggered one counts the timer down
 * by the game step and calls Hide once it reaches zero, and Animate then moves each panel's scale
 * and alpha by the interface step. HintCompleted zeroes a hint's timer so the panel goes without
 * the delay. DrawHint reads definitions and states and places the pieces relative to the view
 * unless the hint is fixed to the screen.
 */
#include "world/hint_view.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ini_file.h"
#include "resources/string_table.h"
#include "widgets/menu_config.h"

namespace gemrake {

namespace {

constexpr double kDegreesToRadians = 0.017453287;

bool ValidHint(int hint) {
    // kHintCount bounds both arrays; each public entry that takes a hint number ignores numbers
    // outside it.
    return hint >= 0 && hint < kHintCount;
}

}  // namespace

HintView::HintView(SpriteRenderer& renderer, const HintPoints& points)
    : renderer_(renderer), points_(points) {
    // These paths are resolved once here, while ReadDefinition resolves the arrow animations file
    // on each call.
    const InstallFolder& install = renderer_.Archive().Install();
    speeds = PanelSpeeds::Read(install.Resolve(kMenuSurfacesIni));
    hintsIni_ = install.Resolve(HintPoints::kHintsIni);
    textFile_ = install.Resolve(kHintTextFile);
}

HintView::~HintView() {
    // Textures and strips are freed before the font, both through the renderer, which must still
    // exist.
    ReleaseHints();
    font_.Release(renderer_);
}

void HintView::ReleaseHints() {
    for (HintDefinition& d : definitions) {
        for (HintDefinition::Picture& p : d.pictures) {
            renderer_.ReleaseTexture(p.texture);
            // Marking pictures unloaded and arrows as type 0 makes DrawHint skip them until they
            // are read again.
            p.loaded = false;
        }
        for (HintDefinition::Arrow& a : d.arrows) {
            renderer_.ReleaseAnimationStrip(a.strip);
            a.type = 0;
        }
    }
}

void HintView::LoadHints() {
    // The font loads on the first LoadHints only and is kept until the destructor.
    if (!fontLoaded_) {
        fontLoaded_ = true;
        font_.LoadFont(renderer_, "data\\menu\\fonts\\hint_font.dds",
                       "data\\menu\\fonts\\hint_font.ufpt");
    }
    // Releasing first also frees the pieces of the last level's hints that this level does not
    // use.
    ReleaseHints();
    for (int h = 0; h < kHintCount; ++h) {
        HintDefinition& d = definitions[size_t(h)];
        for (HintDefinition::Text& t : d.texts) {
            t.text.clear();
        }
        d.dontScroll = false;
        HintState& s = states[size_t(h)];
        s.dismissed = false;
        s.scale = speeds.scaleStart;
        // Alpha 0 keeps every panel undrawn until Show.
        s.alpha = 0.0;
        s.alphaSpeed = speeds.alphaSpeedAppear;
        s.shown = s.hiding = s.settled = false;
    }
    // A hint with several points is read once for each.
    for (const HintPoint& p : points_.points) {
        // After a failed load, the points still unread keep the cleared texts and released pieces
        // from above.
        if (!ReadDefinition(p.hintNumber)) {
            break;
        }
    }
}

bool HintView::ReadDefinition(int hint) {
    if (!ValidHint(hint)) {
        // An out-of-range hint counts as read, so LoadHints moves on to the next point.
        return true;
    }
    HintDefinition& d = definitions[size_t(hint)];
    const std::string section = "HINT_" + std::to_string(hint + 1);
    const std::filesystem::path& ini = hintsIni_;
    d.position = {IniReadBoundedInt(ini, section, "position_x", 0),
                  IniReadBoundedInt(ini, section, "position_y", 0)};
    d.dontScroll = IniReadBoundedInt(ini, section, "dont_scroll", 0) != 0;
    d.delay = IniReadReal(ini, section, "delay", "", 256) * 85;
    const std::filesystem::path anims = renderer_.Archive().Install().Resolve(kHintAnimsIni);
    for (int k = 1; k <= kHintPartCount; ++k) {
        const std::string n = std::to_string(k);
        HintDefinition::Picture& picture = d.pictures[size_t(k - 1)];
        // A hint read again (several points) loads its pictures afresh into the same slots.
        renderer_.ReleaseTexture(picture.texture);
        picture.loaded = false;
        const std::string file = IniReadString(ini, section, "picture_" + n, "", 256);
        if (!file.empty()) {
            // A negative result abandons the definition; the parts before it stay loaded and the
            // parts after it stay as they were.
            if (renderer_.LoadTexture(picture.texture, file) < 0) {
                return false;
            }
            picture.loaded = true;
            picture.offset = {IniReadBoundedInt(ini, section, "picture_" + n + "_pos_x", 0),
                              IniReadBoundedInt(ini, section, "picture_" + n + "_pos_y", 0)};
        }
        HintDefinition::Text& text = d.texts[size_t(k - 1)];
        text.text = GetString(section, "text_" + n, u"", 256, textFile_);
        text.offset = {IniReadBoundedInt(ini, section, "text_" + n + "_pos_x", 0),
                       IniReadBoundedInt(ini, section, "text_" + n + "_pos_y", 0)};
        HintDefinition::Arrow& arrow = d.arrows[size_t(k - 1)];
        const std::string name = "arrow" + n;
        arrow.type = IniReadBoundedInt(ini, section, name + "_type", 0);
        // Type 0 means no arrow: its strip is released and its position, angle and animation are
        // left unchanged.
        if (arrow.type == 0) {
            renderer_.ReleaseAnimationStrip(arrow.strip);
            continue;
        }
        arrow.position = {IniReadBoundedInt(ini, section, name + "_pos_x", 0),
                          IniReadBoundedInt(ini, section, name + "_pos_y", 0)};
        arrow.angle = IniReadBoundedInt(ini, section, name + "_angle", 0);
        const std::string arrowSection = "ARROW_" + std::to_string(arrow.type);
        const std::string strip = IniReadString(anims, arrowSection, "Anim_Path", "", 256);
        // On failure the strip is released and the type reset to 0, so DrawHint skips this arrow.
        if (renderer_.LoadAnimationStrip(arrow.strip, strip) < 0 ||
            renderer_.LoadAnimation(arrow.animation, arrowSection, "Anim", kHintAnimsIni) < 0) {
            renderer_.ReleaseAnimationStrip(arrow.strip);
            arrow.type = 0;
            return false;
        }
    }
    return true;
}

void HintView::Show(int hint) {
    // Showing an already shown hint does nothing, so Update can call this on every triggered frame
    // without restarting the zoom.
    if (!ValidHint(hint) || states[size_t(hint)].shown) {
        return;
    }
    HintState& s = states[size_t(hint)];
    renderer_.Log().Write("Hint %d shown\n", hint);
    s.shown = true;
    s.hiding = false;
    s.scale = speeds.scaleStart;
    // Scale falls from scaleStart to 1. With scaleStart 1.5 and scaleSpeedAppear 51, the speed is
    // 0.5*51/255 = 0.1 per step, so scale reaches 1 after 5 steps.
    s.scaleSpeed = (speeds.scaleStart - 1) * speeds.scaleSpeedAppear / 255;
    s.alpha = 0.0;
    s.alphaSpeed = speeds.alphaSpeedAppear;
}

void HintView::Hide(int hint) {
    // A hint that is already hiding is left alone, so repeated calls do not restart its speeds.
    if (!ValidHint(hint) || states[size_t(hint)].hiding) {
        return;
    }
    // Scale then grows from its current value toward scaleFinish, at a speed scaled by that span
    // like Show's.
    StartHiding(states[size_t(hint)], speeds.scaleSpeedDisappear * (speeds.scaleFinish - 1) / 255);
}

void HintView::StartHiding(HintState& s, double scaleSpeed) {
    // settled is set again only by Animate after a new Show.
    s.shown = false;
    s.hiding = true;
    s.settled = false;
    s.alphaSpeed = speeds.alphaSpeedDisappear;
    s.scaleSpeed = scaleSpeed;
}

void HintView::HideAll() {
    for (HintState& s : states) {
        // The raw speed: a panel hidden by a panel of the interface zooms away quickly.
        StartHiding(s, speeds.scaleSpeedDisappear);
    }
}

void HintView::DismissFixedHints() {
    for (int h = 0; h < kHintCount; ++h) {
        if (!definitions[size_t(h)].dontScroll) {
            continue;
        }
        HintState& s = states[size_t(h)];
        // dismissed keeps Update from showing the hint again until LoadHints clears it. The zero
        // timer sends Update straight to Hide, which finds the hint already hiding.
        StartHiding(s, speeds.scaleSpeedDisappear);
        s.hintTimer = 0.0;
        s.dismissed = true;
    }
}

void HintView::HintCompleted(int hintNumber) {
    if (ValidHint(hintNumber)) {
        renderer_.Log().Write("Hint %d completed\n", hintNumber);
        // With the timer at zero, the first Update in which the point is not triggered hides the
        // panel at once.
        states[size_t(hintNumber)].hintTimer = 0.0;
    }
}

void HintView::Update(bool suspend) {
    const GameContext& ctx = renderer_.Context();
    // While suspended, every panel is sent to hiding each frame and no timer runs.
    suspended = suspend;
    if (suspended) {
        HideAll();
    } else {
        for (const HintPoint& p : points_.points) {
            const int h = p.hintNumber;
            if (!ValidHint(h)) {
                continue;
            }
            HintState& s = states[size_t(h)];
            // While triggered, the timer is refilled to the full delay each frame, so the delay
            // counts from the frame the hero leaves. Points that share a hint share one state, so
            // each untriggered point of it also counts that timer down.
            if (p.triggered && !s.dismissed) {
                Show(h);
                s.hintTimer = definitions[size_t(h)].delay;
            } else if (s.hintTimer <= 0) {
                Hide(h);
            } else {
                // The timer counts game steps, while Animate uses the interface step.
                s.hintTimer = std::max(0.0, s.hintTimer - ctx.GameStep);
            }
        }
    }
    Animate(ctx.InterfaceStep);
}

void HintView::Animate(double step) {
    for (HintState& s : states) {
        if (!s.hiding) {
            // Appearing: scale shrinks toward 1 and alpha rises toward 255. The clamps let both
            // reach their limits exactly, which is what settled waits for.
            s.scale = std::max(1.0, s.scale - step * s.scaleSpeed);
            s.alpha = std::min(255.0, s.alpha + step * s.alphaSpeed);
            if (s.alpha == 255.0 && s.scale == 1.0) {
                s.settled = true;
            }
        } else {
            // Hiding: scale grows toward scaleFinish and alpha falls to 0. The state stays hiding
            // until the next Show.
            s.scale = std::min(speeds.scaleFinish, s.scale + step * s.scaleSpeed);
            s.alpha = std::max(0.0, s.alpha - step * s.alphaSpeed);
        }
    }
}

void HintView::Draw() {
    for (int h = 0; h < kHintCount; ++h) {
        DrawHint(h);
    }
}

void HintView::DrawHint(int hint) {
    const GameContext& ctx = renderer_.Context();
    const HintDefinition& d = definitions[size_t(hint)];
    HintState& s = states[size_t(hint)];
    const double scale = s.scale;
    const int alpha = int(s.alpha);
    const Argb colour = Argb::FromBytes(uint8_t(std::clamp(alpha, 0, 255)), 255, 255, 255);
    // Linear filtering is used only while the panel is zoomed.
    const bool linear = scale != 1.0;
    // Fixed hints ignore the view; the others are placed in level coordinates minus the view, so
    // position 300 with viewX 120 draws at 180.
    const int ox = d.dontScroll ? 0 : int(ctx.viewX);
    const int oy = d.dontScroll ? 0 : int(ctx.viewY);
    const Vec2f scaled{float(scale), float(scale)};
    // A hidden panel (alpha 0) leaves the screen as it is; its arrows still advance.
    const bool visible = alpha > 0;
    for (size_t k = 0; k < size_t(kHintPartCount); ++k) {
        const HintDefinition::Picture& picture = d.pictures[k];
        if (picture.loaded && visible) {
            SpriteDrawParams p;
            p.x = d.position.x + picture.offset.x - ox;
            p.y = d.position.y + picture.offset.y - oy;
            p.centred = true;
            p.scale = scaled;
            p.colour = colour;
            p.linearFiltering = linear;
            renderer_.DrawTexture(picture.texture, p);
        }
        // Taken from the non-const definition because drawing advances the arrow's animation.
        HintDefinition::Arrow& arrow = definitions[size_t(hint)].arrows[k];
        if (arrow.type != 0 && !arrow.strip.pieces.empty()) {
            AnimationDrawParams a;
            a.x = arrow.position.x - ox;
            a.y = arrow.position.y - oy;
            a.step = ctx.GameStep;
            a.draw = visible;
            a.looping = true;
            a.centred = true;
            a.scale = scaled;
            // Degrees to radians: 90 gives about 1.571.
            a.angle = float(arrow.angle * kDegreesToRadians);
            a.colour = colour;
            a.linearFiltering = linear;
            renderer_.DrawAnimation(arrow.strip, arrow.animation, a);
        }
        const HintDefinition::Text& text = d.texts[k];
        if (!text.text.empty() && visible) {
            font_.DrawText(renderer_, text.text, d.position.x + text.offset.x - ox,
                           d.position.y + text.offset.y - oy, scale, linear, true, colour);
        }
    }
}

}  // namespace gemrake
