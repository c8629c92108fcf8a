#pragma once
// The families of pictures this generator makes, each with the INI files that describe
// them and the objects' behaviour.

#include <cstdint>

#include "object_art/art_set.h"

namespace gemrake::art::objects {

void AddHero(ArtSet& set);
void AddMonsters(ArtSet& set);
void AddItems(ArtSet& set);
void AddWorldObjects(ArtSet& set);
void AddGuide(ArtSet& set);
void AddComics(ArtSet& set);

// An animation of frames laid out `perLine` to a row.
AnimationSpec Anim(const char* prefix, int frames, int perLine, int width, int height,
                   double speed);

// The light rims of creatures and items (see ArtSet::AddRims): a pale tint of a world
// for what only that world shows, a neutral one for what every world shows.
inline constexpr uint32_t kNeutralRim = 0xF3F0E4;
constexpr uint32_t RimOfWorld(int world) {
    return world == 1 ? 0xEEF6CF : world == 2 ? 0xE2ECFF : 0xFFF1CC;
}

// Picture folders of the generated install folder.
inline constexpr const char* kConfigFolder = "Data/config/";

}  // namespace gemrake::art::objects
