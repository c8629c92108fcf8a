/*
 * Shows one text at a time as loose letters: Show lays the text out with the font, and each
 * laid-out glyph becomes a MessageLetter that drops onto its place, bounces, hovers, then bursts
 * off screen. Update removes letters that have left, lets the others hover once every letter has
 * settled, steps each letter, plays the burst sound once per message and, when the screen is
 * empty, takes the oldest queued text. Draw renders the letters from the font's sheet, so SetFont
 * must come before Show for any letters to appear.
 */
#include "world/floating_messages.h"

#include <algorithm>

#include "render/trig_tables.h"

namespace gemrake {

namespace {

// The hold time of a message that waited in the queue.
constexpr int kQueuedHoldTime = 210;

}  // namespace

MessageLetter MessageLetter::Create(const PlacedGlyph& place, int holdTime, int burstAngle,
                                    Random& random) {
    MessageLetter l;
    l.targetX = place.x;
    l.targetY = place.y;
    l.glyph = place.source;
    l.holdTime = holdTime;
    l.x = l.targetX;
    // Starting height is 200 minus 0..399, i.e. between -199 and 200 for a non-negative Next().
    l.y = 200 - random.Next() % 400;
    l.approachSpeed = (l.targetX - l.x) * 0.01;
    // Spin of -0.03 to 0.028 per unit step, then a random sign flip.
    l.rotationSpeed = (random.Next() % 30 - 15) * 0.002;
    if (random.Next() % 2 == 0) {
        l.rotationSpeed = -l.rotationSpeed;
    }
    l.scaleSpeed = (random.Next() % 3 + 1) / 150.0;
    // Spread of -15 to +14 degrees around burstAngle; e.g. 365 wraps to 6, where 360 would give 5.
    int a = burstAngle + (random.Next() % 30 - 15);
    // Angles of a full turn and more wrap by 359 degrees, not 360: the burst directions
    // of the last letters of a long message stay where they always were.
    if (a >= 360) {
        a %= 359;
    }
    // Burst speed from 14.0 to 16.0.
    double e = (random.Next() % 21 + 140) * 0.1;
    const DegreeTables& d = Degrees();
    l.vx = e * d.cosine[size_t(a)];
    l.vy = e * d.sine[size_t(a)];
    return l;
}

bool MessageLetter::Update(double dt) {
    if (dt == 0) {
        return false;
    }
    // Arrival and hover phase: the letter keeps to it until holdTimer reaches holdTime, and
    // holdTimer only grows once the letter rests and is told to hold.
    if (holdTimer < holdTime) {
        if (movingX) {
            if (x == targetX) {
                movingX = false;
            } else {
                double before = x;
                x += dt * approachSpeed;
                // Stops at the target even when the step overshoots it, by noticing that x crossed
                // to the other side.
                if ((before < targetX) != (x < targetX) || x == targetX) {
                    x = targetX;
                    movingX = false;
                }
            }
        }
        if (falling) {
            if (fallSpeed < 15) {
                fallSpeed = std::min(15.0, fallSpeed + 0.6 * dt);
            }
            y += dt * fallSpeed;
            if (y >= targetY) {
                y = targetY;
                // Each bounce keeps two thirds of the speed, upward: 15 gives -10, then about
                // -6.7, -4.4 and -3.0, which ends the falling; with whole steps the numbers are
                // approximate.
                fallSpeed = -fallSpeed * 2 / 3;
                if (fallSpeed > -3) {
                    falling = false;
                }
            }
        }
        if (!movingX && !falling && holding) {
            holdTimer += dt;
            // Hovering lifts the letter 0.4 per unit step.
            y -= 0.4 * dt;
        }
        return false;
    }
    // First step of the burst phase, used for the return value below.
    bool first = !flying;
    flying = true;
    x += dt * vx;
    if (vy < 40) {
        vy += dt * acceleration;
        if (vy > 0) {
            acceleration += 0.8 * dt;
        }
    }
    vy = std::min(vy, 40.0);
    y += dt * vy;
    angle += dt * rotationSpeed;
    scale += dt * scaleSpeed;
    if (vx > 0) {
        // Sideways speed fades by 0.005 per unit step and stops at 0 rather than changing sign.
        vx = std::max(0.0, vx - 0.005 * dt);
    } else if (vx < 0) {
        vx = std::min(0.0, vx + 0.005 * dt);
    }
    vy = std::min(vy + 0.1 * dt, 6.0);
    // A letter is done once it leaves the area from -50 to 850 across and -50 to 650 down.
    if (x > 850 || x < -50 || y > 650 || y < -50 || alpha == 0 || scale == 0) {
        finished = true;
    }
    // Only the letter flagged in Show returns true, so one burst sound plays per message.
    return first && playsBurstSound;
}

void MessageLetter::Draw(SpriteRenderer& renderer, const Texture& sheet, double step) {
    SpriteDrawParams p;
    p.centred = true;
    p.sourceRect = glyph;
    p.scale = Vec2f{float(scale), float(scale)};
    p.angle = float(angle);
    // Alpha is clamped to 0..255 before it becomes the colour's byte.
    p.colour = Argb::FromBytes(uint8_t(std::clamp(int(alpha), 0, 255)), 255, 255, 255);
    if (!flying) {
        trail.DrawWithTrail(renderer, sheet, x, y, step, p);
        return;
    }
    p.x = x;
    p.y = y;
    p.linearFiltering = true;
    renderer.DrawTexture(sheet, p);
}

FloatingMessages::FloatingMessages(Random& random, WorldSounds& sounds)
    : random_(random), sounds_(sounds) {
    letters_.reserve(64);
    layout_.reserve(64);
    queue_.reserve(8);
    lastShown_.reserve(64);
}

void FloatingMessages::Show(std::u16string_view text, double x, double y, int holdTime,
                            bool appearSound) {
    // Anything still on screen, even letters that are only bursting away, sends the new text to
    // the queue; the text is copied because the view may not outlive the call.
    if (!letters_.empty()) {
        queue_.push_back({std::u16string(text), x, y});
        return;
    }
    // Set only when a text really comes on, so a queued text updates it when it leaves the queue.
    lastShown_ = text;
    ++shownCount_;
    layout_.clear();
    if (font_) {
        font_->LayoutGlyphs(text, x, y, 1.0, true, layout_);
    }
    const int length = int(text.size());
    for (size_t i = 0; i < layout_.size(); ++i) {
        // 180 / length is integer division: 12 characters give 15 degrees apart, 180, 195 .. 345,
        // so letters burst through the upper half of the circle.
        int angle = int(i) * (180 / length) + 180;
        MessageLetter& l =
            letters_.emplace_back(MessageLetter::Create(layout_[i], holdTime, angle, random_));
        // Only the first laid-out glyph sounds its burst.
        l.playsBurstSound = i == 0;
    }
    if (appearSound) {
        sounds_.Play(kSoundMessageAppear);
    }
}

void FloatingMessages::Update(double dt, bool blocked, bool appearSound) {
    // Letters that finished last step are dropped before anything else looks at the list.
    std::erase_if(letters_, [](const MessageLetter& l) { return l.finished; });
    // Checked before this step's movement, so a letter settling now lets the message hold one step
    // later; an empty list counts as settled.
    bool allSettled = std::none_of(letters_.begin(), letters_.end(),
                                   [](const MessageLetter& l) { return l.movingX || l.falling; });
    for (MessageLetter& l : letters_) {
        if (l.Update(dt)) {
            sounds_.Play(kSoundMessageBurst);
        }
    }
    // While blocked, holding is never set, so holdTimer does not grow and the letters stay in
    // place without bursting.
    if (allSettled && !blocked) {
        for (MessageLetter& l : letters_) {
            l.holding = true;
        }
    }
    if (letters_.empty() && !queue_.empty()) {
        Waiting next = std::move(queue_.front());
        queue_.erase(queue_.begin());
        // The oldest waiting text is removed even when blocked, so it is dropped rather than kept
        // for later.
        if (!blocked) {
            // Queued texts hold for kQueuedHoldTime whatever hold time their Show was given.
            Show(next.text, next.x, next.y, kQueuedHoldTime, appearSound);
        }
    }
}

void FloatingMessages::Draw(SpriteRenderer& renderer, double step) {
    if (!font_) {
        return;
    }
    for (MessageLetter& l : letters_) {
        l.Draw(renderer, font_->Sheet(), step);
    }
}

void FloatingMessages::Clear() {
    letters_.clear();
    // The last shown text and the shown count are kept.
    queue_.clear();
}

}  // namespace gemrake
