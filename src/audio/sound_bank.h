#pragma once
// The game's 52 sound effects, loaded once at start-up, each reachable by its name.

#include <array>
#include <string_view>
#include <vector>

#include "audio/sound.h"

namespace gemrake {

// In loading order.
enum class SoundId : int {
    HeroAppear,
    HeroFall,
    HeroLanding,
    HeroDeath,
    HeroDeath2,
    HeroDig,
    HeroDig2,
    HeroDig3,
    HeroExit,
    MonsterSmartAppear,
    MonsterSmartLanding,
    MonsterSmartDeath,
    GetGem1,
    GetGem2,
    GetGem3,
    GetGem4,
    GetScoreBonus1,
    GetScoreBonus2,
    GetScoreBonus3,
    GetScoreBonus4,
    GetLifeBonus,
    ExitOpen,
    TeleportIn,
    TeleportOut,
    GetItem,
    UseBomb,
    BombStand,
    BombExplode,
    UseTrap,
    TrapCatchHero,
    TrapCatchMonster,
    UseFakeHero,
    FakeHeroStand,
    FakeHeroDisappear,
    UseHammer,
    CoverIn,
    CoverOut,
    HintsAppear,
    HintsExplode,
    LastGem,
    LevelCompleted,
    GameOver,
    GameOver2,
    Esc,
    Cheat,
    MenuActivateButton,
    MenuClickButton,
    MenuClickArrow,
    MenuSwitchScreen1,
    MenuSwitchScreen2,
    MenuSwitchScreen3,
    MenuError,
};

inline constexpr int kSoundCount = 52;

// The game path of a sound ("data\sounds\game\hero_appear.ogg").
std::string_view SoundPath(SoundId id);
// Simultaneous channels of a sound: 4, and 1 for the decoy's standing sound.
int SoundChannels(SoundId id);

class SoundBank {
  public:
    // Creates every sound in order. Missing files give sounds that play silence.
    void LoadAll(AudioSystem& audio);
    bool Loaded() const { return !sounds_.empty(); }

    // Only after LoadAll.
    Sound& operator[](SoundId id) { return sounds_[size_t(id)]; }
    // By game path in any letter case and with either separator; null when no sound has it.
    Sound* Find(std::string_view path);

  private:
    std::vector<Sound> sounds_;
};

}  // namespace gemrake
