#pragma once
// The high-score screen: the ten best scores with their players' names, names
// left-aligned in one column and the scores right-aligned in another.

#include <filesystem>
#include <string>

#include "frontend/menu_kit.h"
#include "frontend/profile_store.h"

namespace gemrake {

class HighScoresScreen {
  public:
    static constexpr int kRowHeight = 22;

    HighScoresScreen(ProfileStore& store, MenuFonts& fonts) : store_(store), fonts_(fonts) {}

    // The two columns' places ([BestPlayersPos], [BestScoresPos]).
    void Load(SpriteRenderer& renderer, const std::filesystem::path& menuSurfacesIni);

    // One step of the score entry with a typed character (0: a frame without one).
    // Answers true once the entry is finished (the table is only shown so far: a game's
    // score is not placed in it, so there is never anything to type).
    bool EntryStep(char16_t c);

    void Draw(double scale, double alpha);

  private:
    ProfileStore& store_;
    MenuFonts& fonts_;
    SpriteRenderer* renderer_ = nullptr;
    Point names_{600, 600};
    Point scores_{600, 600};
    std::u16string digits_;
};

}  // namespace gemrake
