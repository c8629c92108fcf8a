#pragma once
// The sounds the menu widgets make (a button lit by the cursor, a click), played as
// one-shot effects: not looping, centred, from the start.

#include "audio/sound_bank.h"

namespace gemrake {

class MenuSounds {
  public:
    virtual ~MenuSounds() = default;
    virtual void Play(SoundId id) = 0;
};

// Plays from the sound bank; silent while the bank is not loaded.
class BankMenuSounds : public MenuSounds {
  public:
    explicit BankMenuSounds(SoundBank& bank) : bank_(bank) {}
    void Play(SoundId id) override {
        if (bank_.Loaded()) {
            bank_[id].Play(false, 0, 10, true);
        }
    }

  private:
    SoundBank& bank_;
};

// Plays nothing (tests, tools).
class SilentMenuSounds : public MenuSounds {
  public:
    void Play(SoundId) override {}
};

}  // namespace gemrake
