#pragma once
// The families of pictures this generator makes, each with the INI files that describe
// them and the objects' behaviour.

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

// Picture folders of the generated install folder.
inline constexpr const char* kConfigFolder = "Data/config/";

}  // namespace gemrake::art::objects
