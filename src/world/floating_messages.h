#pragma once
// Floating messages ("THE EXIT IS OPEN!"): the letters of a short text drop onto the
// screen one by one, bounce until they rest in their places, hover slowly upward for
// the message's hold time and then burst away, each in its own direction. One message is
// on screen at a time; the ones asked for meanwhile wait in a queue and come on when
// every letter of the last one has left. The game session owns the messages, runs them
// once per logic sub-step and draws them over the effects.

#include <string>
#include <string_view>
#include <vector>

#include "platform/random.h"
#include "render/text_renderer.h"
#include "render/trail.h"
#include "world/world_services.h"

namespace gemrake {

inline constexpr const char* kSoundMessageAppear = "data\\sounds\\game\\hints_appear.ogg";
inline constexpr const char* kSoundMessageBurst = "data\\sounds\\game\\hints_explode.ogg";

struct MessageLetter {
    // A letter for the glyph laid out at `place`: it starts somewhere above the screen's
    // middle in its own column and falls. `burstAngle` (degrees) is where it flies to
    // when it bursts, before the random spread.
    static MessageLetter Create(const PlacedGlyph& place, int holdTime, int burstAngle,
                                Random& random);

    // One logic sub-step (nothing for a step of 0). True on the first bursting step.
    bool Update(double dt);
    // Arriving and hovering with a short fading trail (stepped by `step`), bursting
    // directly with smooth filtering.
    void Draw(SpriteRenderer& renderer, const Texture& sheet, double step);

    double targetX = 0.0;
    double targetY = 0.0;
    double x = 0.0;
    double y = 0.0;
    Rect glyph;  // the cell of the message font's sheet
    int holdTime = 0;
    double holdTimer = 0.0;
    double fallSpeed = 15.0;
    bool movingX = true;
    bool falling = true;
    bool holding = false;
    bool flying = false;
    bool playsBurstSound = false;
    bool finished = false;
    double approachSpeed = 0.0;
    double angle = 0.0;  // radians
    double rotationSpeed = 0.0;
    double alpha = 255.0;
    double scale = 1.0;
    double scaleSpeed = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double acceleration = 0.25;
    Trail trail{74.0, 0.9, 3.5, 9, 15.0, true};
};

class FloatingMessages {
  public:
    FloatingMessages(Random& random, WorldSounds& sounds);

    // The font the letters are laid out with and drawn from (none: no letters).
    void SetFont(const FontFace* font) { font_ = font; }

    // Puts the text on screen centred on x at y, or queues it while a message is still
    // on screen. `appearSound`: the player has a life left, so the arrival is heard.
    void Show(std::u16string_view text, double x, double y, int holdTime, bool appearSound);
    // One logic sub-step. `blocked`: the level is complete or the game over, so the
    // letters on screen never hold (they keep falling into place) and no queued message
    // comes on; `appearSound` as for Show.
    void Update(double dt, bool blocked, bool appearSound);
    void Draw(SpriteRenderer& renderer, double step);
    // Letters and queue gone (the level is left).
    void Clear();

    const std::vector<MessageLetter>& Letters() const { return letters_; }
    size_t Queued() const { return queue_.size(); }
    // The last text that came on screen, and how many have since the game was made.
    const std::u16string& LastShown() const { return lastShown_; }
    int ShownCount() const { return shownCount_; }

  private:
    struct Waiting {
        std::u16string text;
        double x = 0.0;
        double y = 0.0;
    };

    Random& random_;
    WorldSounds& sounds_;
    const FontFace* font_ = nullptr;
    std::vector<MessageLetter> letters_;
    std::vector<Waiting> queue_;
    std::vector<PlacedGlyph> layout_;
    std::u16string lastShown_;
    int shownCount_ = 0;
};

}  // namespace gemrake
