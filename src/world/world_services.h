#pragma once
// What the game world's objects need from the rest of the program while they play: the
// sound effects and the pictures. Sounds are named by their game paths
// ("data\sounds\game\hero_dig.ogg"); the session's implementation plays them through the
// sound bank, tests record them.

#include <string_view>

#include "render/sprite_renderer.h"
#include "resources/texture_loader.h"

namespace gemrake {

// Pan for sounds played in the middle.
inline constexpr int kPanCentre = 0;

class WorldSounds {
  public:
    virtual ~WorldSounds() = default;
    // `pan` is the position on the screen relative to its centre (x - (viewX + 400)); 0
    // plays centred. Centred sounds play at volume 10, panned ones at 6.
    virtual void Play(std::string_view path, int pan = kPanCentre, bool loop = false) = 0;
    virtual void Stop(std::string_view path) = 0;
};

// Plays nothing (logic tests, benchmarks).
class SilentSounds : public WorldSounds {
  public:
    void Play(std::string_view, int, bool) override {}
    void Stop(std::string_view) override {}
};

}  // namespace gemrake
