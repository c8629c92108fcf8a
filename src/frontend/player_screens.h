#pragma once
// The two player screens: the first start's name entry, and the player list with its
// scrolling, new, delete and "already exists" dialogs. Both type into the last profile's
// name; adding, renaming and deleting change only memory until the store is saved.
//
// The list window shows at most four names, rows top..bottom - 1, with the current one
// highlighted; a thumb beside it shows where the current player is in the whole list.

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/menu_kit.h"
#include "frontend/name_entry.h"
#include "frontend/profile_store.h"
#include "widgets/menu_panel.h"

namespace gemrake {

class PlayerScreens {
  public:
    static constexpr int kRows = 4;
    static constexpr int kRowHeight = 22;
    static constexpr int kThumbTravel = 24;
    // Where the name being typed is drawn (left end, line centre).
    static constexpr int kNameX = 300;
    static constexpr int kNameY = 260;
    // Where a dialog shows a player's name (centre).
    static constexpr int kDialogNameX = 400;
    static constexpr int kDialogNameY = 253;
    // Where the list-is-full line is drawn (centre), above the screen's buttons.
    static constexpr int kNoRoomX = 400;
    static constexpr int kNoRoomY = 432;

    PlayerScreens(ProfileStore& store, MenuButtonSet& buttons, MenuFonts& fonts, MenuSounds& sounds,
                  Random& random)
        : store_(store), buttons_(buttons), fonts_(fonts), sounds_(sounds), random_(random) {}

    // The first start: a new, empty profile whose name is typed at once.
    void BeginFirstName();

    // The pictures and the window's place; the list is set to show the current player.
    // `noRoom` tells the player that the list is full.
    void Load(SpriteRenderer& renderer, const std::filesystem::path& menuSurfacesIni,
              std::u16string playerLabel, std::u16string noRoom);
    void Release();
    // The buttons as the current state wants them: the five list buttons covered while a
    // dialog or the name entry is open, "ChangeDelete" only with two players or more.
    void RefreshButtons();

    // A typed character, while a name is being typed. Answers whether it was taken.
    bool Type(char16_t c);
    // The first start's confirmation: false (nothing done) while the name is not valid.
    bool ConfirmFirstName();

    // The list screen's actions; false for an action that is not theirs.
    bool Dispatch(MenuAction action);
    // Escape on the list screen: closes what is open, innermost first. False when nothing
    // was open (the screen itself is left then).
    bool Escape();

    // Mouse on the list screen: a row press chooses a player, a press on the thumb grabs
    // it; the drag follows the cursor; the button coming up lets go.
    void MouseDown(int x, int y);
    void Drag(int cursorY);
    void MouseUp() { thumbGrabbed_ = false; }

    // The list screen's content (without background, title and the five buttons).
    void DrawList(double scale, double alpha);
    // The dialog on top, if one is open: its plate, its buttons and the name.
    void DrawDialogs(int cursorX, int cursorY, double scale, double alpha, bool active);
    // The name entry's plate, buttons and name (the first start's screen too).
    void DrawNameEntry(int cursorX, int cursorY, double scale, double alpha, bool active);

    bool DialogOpen() const { return nameEntry || deleteConfirmShown || alreadyExistsShown; }

    bool nameEntry = false;
    bool deleteConfirmShown = false;
    bool alreadyExistsShown = false;
    // Enter was typed on a valid name: the next button release confirms it wherever the
    // cursor is.
    bool enterTyped = false;
    // A new player was asked for while the list was full: the screen says so until the
    // next action.
    bool noRoomShown = false;
    int top = 0;
    int bottom = 0;
    double thumbY = 0.0;

  private:
    void ShowCurrent();
    void FollowCurrent();
    void ConfirmName();
    void RemoveLastProfile();
    int RowBase() const { return windowY_ - 33; }
    int ThumbMin() const { return windowY_ + 100; }

    ProfileStore& store_;
    MenuButtonSet& buttons_;
    MenuFonts& fonts_;
    MenuSounds& sounds_;
    Random& random_;
    SpriteRenderer* renderer_ = nullptr;

    int windowX_ = 600;
    int windowY_ = 600;
    int changeX_ = 600;  // the player line's centre
    int changeY_ = 600;
    bool thumbGrabbed_ = false;
    int grabOffset_ = 0;
    NameEntry caret_;
    std::u16string playerLabel_;
    std::u16string noRoom_;
    std::u16string line_;  // the label and the current name, drawn each frame
    std::unique_ptr<MenuPanel> window_, highlight_, scrollbar_, slider_;
    std::unique_ptr<MenuPanel> newPlate_, deletePlate_, alreadyPlate_;
};

}  // namespace gemrake
