#pragma once
// The game's 52 sound effects: where each file goes in the data set, what it should
// sound like, and the code that makes it.

#include <string_view>
#include <vector>

#include "soundgen/synth.h"

namespace gemrake::soundgen {

struct EffectRecipe {
    std::string_view path;         // inside the data set, e.g. "Data/sounds/game/getgem1.ogg"
    std::string_view description;  // what the player should hear
    double levelDb;                // relative to the common level (0 or less)
    bool loops;                    // played on a loop: the end runs straight into the start
    Samples (*make)(Random& rng);
};

// In the order the game creates its sound bank.
const std::vector<EffectRecipe>& EffectRecipes();

// Before its own level, every effect is as loud as it can be while its peak stays at
// kEffectPeakDb (room for the codec's ripple) and its loudest 50 ms stay at
// kEffectLoudnessDb (RMS).
inline constexpr double kEffectPeakDb = -1.0;
inline constexpr double kEffectLoudnessDb = -9.0;

// The finished mono samples of one effect: made from its own fixed seed, cleaned of
// offset and clicks, and brought to its peak level.
Samples RenderEffect(const EffectRecipe& recipe);

}  // namespace gemrake::soundgen
