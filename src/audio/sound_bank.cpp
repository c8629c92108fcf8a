/*
 * Maps each SoundId to a game path through a table in enum order, loads one effect Sound per
 * entry, and finds loaded sounds by path. LoadAll builds sounds_ in the same order as the table,
 * which lets operator[] index it directly by SoundId. Find instead compares paths after folding
 * letter case and separators.
 */
#include "audio/sound_bank.h"

namespace gemrake {
namespace {

// Sized by kSoundCount, so extra initialisers would not compile. Each entry's position must match
// its SoundId.
constexpr std::string_view kPaths[kSoundCount] = {
    "data\\sounds\\game\\hero_appear.ogg",
    "data\\sounds\\game\\hero_fall.ogg",
    "data\\sounds\\game\\hero_landing.ogg",
    "data\\sounds\\game\\hero_death.ogg",
    "data\\sounds\\game\\hero_death2.ogg",
    "data\\sounds\\game\\hero_dig.ogg",
    "data\\sounds\\game\\hero_dig2.ogg",
    "data\\sounds\\game\\hero_dig3.ogg",
    "data\\sounds\\game\\hero_exit.ogg",
    "data\\sounds\\game\\monstersmart_appear.ogg",
    "data\\sounds\\game\\monstersmart_landing.ogg",
    "data\\sounds\\game\\monstersmart_death.ogg",
    "data\\sounds\\game\\getgem1.ogg",
    "data\\sounds\\game\\getgem2.ogg",
    "data\\sounds\\game\\getgem3.ogg",
    "data\\sounds\\game\\getgem4.ogg",
    "data\\sounds\\game\\getscorebonus1.ogg",
    "data\\sounds\\game\\getscorebonus2.ogg",
    "data\\sounds\\game\\getscorebonus3.ogg",
    "data\\sounds\\game\\getscorebonus4.ogg",
    "data\\sounds\\game\\getlifebonus.ogg",
    "data\\sounds\\game\\exit_open.ogg",
    "data\\sounds\\game\\teleport_in.ogg",
    "data\\sounds\\game\\teleport_out.ogg",
    "data\\sounds\\game\\get_item.ogg",
    "data\\sounds\\game\\use_bomb.ogg",
    "data\\sounds\\game\\bomb_stand.ogg",
    "data\\sounds\\game\\bomb_explode.ogg",
    "data\\sounds\\game\\use_trap.ogg",
    "data\\sounds\\game\\trap_catch_hero.ogg",
    "data\\sounds\\game\\trap_catch_monster.ogg",
    "data\\sounds\\game\\use_fakehero.ogg",
    "data\\sounds\\game\\fakehero_stand.ogg",
    "data\\sounds\\game\\fakehero_disappear.ogg",
    "data\\sounds\\game\\use_hammer.ogg",
    "data\\sounds\\game\\cover_in.ogg",
    "data\\sounds\\game\\cover_out.ogg",
    "data\\sounds\\game\\hints_appear.ogg",
    "data\\sounds\\game\\hints_explode.ogg",
    "data\\sounds\\game\\lastgem.ogg",
    "data\\sounds\\game\\levelcompleted.ogg",
    "data\\sounds\\game\\gameover.ogg",
    "data\\sounds\\game\\gameover2.ogg",
    "data\\sounds\\game\\esc.ogg",
    "data\\sounds\\game\\cheat.ogg",
    "data\\sounds\\menu\\activatebutton.ogg",
    "data\\sounds\\menu\\clickbutton.ogg",
    "data\\sounds\\menu\\clickarrow.ogg",
    "data\\sounds\\menu\\switchscreen1.ogg",
    "data\\sounds\\menu\\switchscreen2.ogg",
    "data\\sounds\\menu\\switchscreen3.ogg",
    "data\\sounds\\menu\\error.ogg",
};

// Only ASCII capitals are lowered and '/' is turned into a backslash; all other bytes compare
// unchanged.
char Fold(char c) {
    if (c >= 'A' && c <= 'Z') {
        return char(c - 'A' + 'a');
    }
    return c == '/' ? '\\' : c;
}

bool SamePath(std::string_view a, std::string_view b) {
    // Folding keeps lengths, so paths of different sizes can never match.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view SoundPath(SoundId id) {
    int i = int(id);
    // An id outside 0..kSoundCount-1 gives an empty view.
    return i >= 0 && i < kSoundCount ? kPaths[i] : std::string_view();
}

int SoundChannels(SoundId id) {
    // Only FakeHeroStand is limited to one channel, so a new play of it takes over the one already
    // sounding.
    return id == SoundId::FakeHeroStand ? 1 : 4;
}

void SoundBank::LoadAll(AudioSystem& audio) {
    // Clearing first lets a second call rebuild the list. Reserving the full count avoids
    // reallocation while the 52 sounds are created.
    sounds_.clear();
    sounds_.reserve(kSoundCount);
    for (int i = 0; i < kSoundCount; ++i) {
        SoundId id = SoundId(i);
        sounds_.emplace_back(audio, std::string(SoundPath(id)), SoundChannels(id), false);
    }
}

Sound* SoundBank::Find(std::string_view path) {
    for (Sound& s : sounds_) {
        // A linear search in which the first match wins; for example, "DATA/Sounds/Game/Esc.ogg"
        // matches the esc entry.
        if (SamePath(s.Path(), path)) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace gemrake
