/*
 * Runs a crossfade between two screens. Load turns the panel speeds into per-tick steps. SwitchTo
 * records the old and new screen and resets their scale and alpha through Restart. Step, called
 * each frame, moves both screens toward their end values and hands them to the caller's draw
 * callback.
 */
#include "widgets/screen_transition.h"

namespace gemrake {

void ScreenTransition::Load(const PanelSpeeds& s) {
    scaleStart = s.scaleStart;
    scaleFinish = s.scaleFinish;
    // Both scale steps are the distance from scale 1 times the speed over 255. With scaleStart 2
    // and scaleSpeedAppear 51, the new screen shrinks by 0.2 per tick and reaches 1 five ticks
    // after the pause.
    scaleStepIn = (scaleStart - 1) * s.scaleSpeedAppear * 0.00392156862745098;
    scaleStepOut = (scaleFinish - 1) * s.scaleSpeedDisappear / 255;
    alphaStepIn = s.alphaSpeedAppear;
    alphaStepOut = s.alphaSpeedDisappear;
    pauseTicks = s.pauseAppear * 85;
    pauseTimer = 0.0;
    newScale = newAlpha = oldScale = oldAlpha = 0.0;
}

void ScreenTransition::SwitchTo(int screen) {
    previous = current;
    current = screen;
    Restart();
}

void ScreenTransition::Restart() {
    oldAlpha = 255.0;
    oldScale = 1.0;
    newAlpha = 0.0;
    newScale = scaleStart;
}

void ScreenTransition::Step(double d, const DrawScreen& draw) {
    if (current != previous) {
        pauseTimer += d;
        // Only the new screen waits for the pause; the old one starts fading out on the first
        // step.
        if (pauseTimer > pauseTicks) {
            if (scaleStart > 1.0) {
                newScale -= d * scaleStepIn;
            } else {
                newScale += d * scaleStepIn;
            }
            if (newScale < 1.0) {
                newScale = 1.0;
            }
            newAlpha += d * alphaStepIn;
            if (newAlpha > 255.0) {
                newAlpha = 255.0;
            }
        }
        if (scaleFinish > 1.0) {
            oldScale += d * scaleStepOut;
        } else {
            oldScale -= d * scaleStepOut;
        }
        if (oldScale > scaleFinish) {
            oldScale = scaleFinish;
        }
        oldAlpha -= d * alphaStepOut;
        if (oldAlpha < 0.0) {
            oldAlpha = 0.0;
        }
    }
    if (oldAlpha != 0.0 && previous != kNone) {
        draw(previous, oldScale, oldAlpha);
    }
    // Neither SwitchTo nor Restart clears pauseTimer, so this reset, once the new screen has
    // settled, is what makes the next switch wait for the full pause again.
    if (newScale == 1.0 && newAlpha == 255.0) {
        pauseTimer = 0.0;
    }
    if (newAlpha != 0.0) {
        draw(current, newScale, newAlpha);
    }
}

}  // namespace gemrake
