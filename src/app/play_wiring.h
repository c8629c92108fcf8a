#pragma once
// The game world's connections to the program's devices: the hero reads the player's
// bindings through the input devices, and the world's sounds play from the sound bank.

#include "audio/sound_bank.h"
#include "input/action_binding.h"
#include "input/hero_command.h"
#include "input/input_devices.h"
#include "world/hero.h"
#include "world/level_view.h"
#include "world/world_services.h"

namespace gemrake {

// The hero's input step: the controller or the keyboard through the play bindings.
class PlayerHeroController : public HeroController {
  public:
    PlayerHeroController(InputDevices& devices, const ActionBinding& binding,
                         const int& carriedItem, const GameContext& ctx)
        : devices_(devices), binding_(binding), carriedItem_(carriedItem), ctx_(ctx) {}
    void Step(Hero& hero) override;
    void MouseButtons(Hero& hero) override;
    // The in-game mouse pointer and the camera the steering reads; without them the
    // mouse does not steer.
    void SetMouse(const MouseCursor* cursor, const LevelView* view) {
        cursor_ = cursor;
        view_ = view;
    }

  private:
    const MouseCursor* cursor_ = nullptr;
    const LevelView* view_ = nullptr;
    InputDevices& devices_;
    const ActionBinding& binding_;
    const int& carriedItem_;
    const GameContext& ctx_;
};

// Plays the world's sounds from the bank; silent while the bank is not loaded.
class BankSounds : public WorldSounds {
  public:
    explicit BankSounds(SoundBank& bank) : bank_(bank) {}
    void Play(std::string_view path, int pan, bool loop) override;
    void Stop(std::string_view path) override;

  private:
    SoundBank& bank_;
};

}  // namespace gemrake
