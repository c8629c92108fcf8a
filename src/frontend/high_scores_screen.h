#pragma once
// The high-score screen: the ten best scores with their players' names, names
// left-aligned in one column and the scores right-aligned in another.
//
// After a game has ended the screen checks once whether the game's score earns a place.
// A score goes below every entry it only equals, so a tie never pushes an older entry
// down. The new entry starts with the current player's name, which the player may edit
// (typed characters, Backspace) until Enter; a name erased to nothing or to spaces is
// kept as the "Anonymous" entry.

#include <array>
#include <filesystem>
#include <string>

#include "frontend/front_end_host.h"
#include "frontend/menu_kit.h"
#include "frontend/name_entry.h"
#include "frontend/profile_store.h"

namespace gemrake {

using HighScoreTable = std::array<HighScoreEntry, ProfileStore::kHighScoreCount>;

// The row a score earns: the first entry whose score is lower; -1 when there is none.
int HighScorePlace(const HighScoreTable& table, int32_t score);
// Moves the entries from `place` one row down (the last one drops out) and writes the
// score and name into `place`.
void InsertHighScore(HighScoreTable& table, int place, int32_t score, std::u16string name);

class HighScoresScreen {
  public:
    static constexpr int kRowHeight = 22;

    // What one step of the entry did.
    enum class Entry {
        Open,      // a name is being typed
        NoPlace,   // the score earned no place: nothing to type
        Finished,  // Enter ended the typing
    };

    HighScoresScreen(ProfileStore& store, MenuFonts& fonts, FrontEndHost& host)
        : store_(store), fonts_(fonts), host_(host) {}

    // The two columns' places ([BestPlayersPos], [BestScoresPos]) and the name an erased
    // entry gets (section "PlayerName", key "Anonymous" of the menu strings).
    void Load(SpriteRenderer& renderer, const std::filesystem::path& menuSurfacesIni,
              const std::filesystem::path& strings);

    // One step of the score entry with a typed character (0: a frame without one). The
    // first step after a game places the game's score (and clears it) or finds no place.
    Entry EntryStep(char16_t c);

    // `entryOpen`: the caret blinks after the name being typed, and a line under the
    // table says what to do.
    void Draw(double scale, double alpha, bool entryOpen);

    // The row being typed into, or -1.
    int EditRow() const { return editRow_; }

  private:
    ProfileStore& store_;
    MenuFonts& fonts_;
    FrontEndHost& host_;
    SpriteRenderer* renderer_ = nullptr;
    Point names_{600, 600};
    Point scores_{600, 600};
    std::u16string anonymous_ = u"PLAY";
    // The line under the table while a name is typed (section "MenuTexts", key
    // "TypeName").
    std::u16string prompt_;
    // A check for a place is due at the next step (set again by every finished entry).
    bool pending_ = true;
    int editRow_ = -1;
    NameEntry caret_;
    std::u16string digits_;
    std::u16string line_;
};

}  // namespace gemrake
