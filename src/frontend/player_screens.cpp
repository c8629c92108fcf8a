/*
 * Runs the player list and its dialogs over the profile store. In the list, rows top to bottom-1
 * are visible, a highlight marks store_.current, and the slider's thumb maps to the current index.
 * Name entry always edits the last profile. Dispatch, Escape and ConfirmName move among the
 * new-name, already-exists and delete-confirm dialogs. RefreshButtons re-derives which buttons
 * respond after each such change. Load must run before drawing, because the draw methods use
 * renderer_ and the panels without checking them individually.
 */
#include "frontend/player_screens.h"

#include <algorithm>

#include "platform/ini_file.h"

namespace gemrake {

namespace {

constexpr const char* kSurfaces = "data\\menu\\surfaces\\";

std::string Surface(const char* name) {
    return std::string(kSurfaces) + name;
}

}  // namespace

void PlayerScreens::BeginFirstName() {
    // AddProfile's result is not checked here, unlike in Dispatch.
    store_.AddProfile();
    nameEntry = true;
}

void PlayerScreens::Load(SpriteRenderer& renderer, const std::filesystem::path& ini,
                         std::u16string playerLabel, std::u16string noRoom) {
    // Release first so reloading replaces the old panels.
    Release();
    renderer_ = &renderer;
    playerLabel_ = std::move(playerLabel);
    noRoom_ = std::move(noRoom);
    noRoomShown = false;
    windowX_ = IniReadBoundedInt(ini, "PlayerWindow", "Xpos", 600);
    windowY_ = IniReadBoundedInt(ini, "PlayerWindow", "Ypos", 600);
    changeX_ = IniReadBoundedInt(ini, "PlayerChange", "Xpos", 600);
    changeY_ = IniReadBoundedInt(ini, "PlayerChange", "Ypos", 600);
    auto panel = [&](const char* section, const char* file) {
        return SurfacePanel(renderer, ini, section, file);
    };
    double x = windowX_;
    window_ =
        std::make_unique<MenuPanel>(renderer, x, windowY_, Surface("player_window.dds"), false);
    highlight_ =
        std::make_unique<MenuPanel>(renderer, x, RowBase(), Surface("player_selected.dds"), false);
    scrollbar_ = std::make_unique<MenuPanel>(renderer, x + 202, windowY_ + 64,
                                             Surface("scrollbar.dds"), false);
    slider_ =
        std::make_unique<MenuPanel>(renderer, x + 250, ThumbMin(), Surface("slider.dds"), false);
    newPlate_ = panel("NewPlayer", "new_player_screen.dds");
    deletePlate_ = panel("DeletePlayer", "del_player_screen.dds");
    alreadyPlate_ = panel("AlreadyExist", "alreadyexist.dds");
    // Room for the label and a name, so rebuilding line_ each frame in DrawList can reuse the
    // buffer.
    line_.reserve(2 * PlayerProfile::kNameUnits + playerLabel_.size());
    // Places the new highlight and slider on the current player straight away.
    ShowCurrent();
}

void PlayerScreens::Release() {
    for (auto* p : {&window_, &highlight_, &scrollbar_, &slider_, &newPlate_, &deletePlate_,
                    &alreadyPlate_}) {
        p->reset();
    }
    thumbGrabbed_ = false;
}

// The list as a build sets it: the current player on the last visible row at the most.
void PlayerScreens::ShowCurrent() {
    int count = int(store_.profiles.size());
    // If current is below kRows the list shows from row 0. Otherwise current becomes the last
    // visible row: current 9 of 20 gives bottom 10 and top 10 - kRows.
    bottom = std::min(store_.current > kRows - 1 ? store_.current + 1 : kRows, count);
    top = std::max(bottom - kRows, 0);
    FollowCurrent();
}

// The highlight and the thumb move to the current player.
void PlayerScreens::FollowCurrent() {
    int count = int(store_.profiles.size());
    if (highlight_) {
        highlight_->y = RowBase() + (store_.current - top) * kRowHeight;
    }
    // The thumb spreads players evenly over kThumbTravel: the first at ThumbMin, the last at
    // ThumbMin + kThumbTravel. A single player stays at the top, and the count test avoids
    // dividing by zero.
    thumbY =
        count > 1 ? ThumbMin() + double(kThumbTravel) / (count - 1) * store_.current : ThumbMin();
    if (slider_) {
        slider_->y = thumbY;
    }
}

void PlayerScreens::RefreshButtons() {
    if (!buttons_.Created()) {
        return;
    }
    // The list buttons stop responding while any dialog is open.
    buttons_.SetInteractive({ButtonId::ChangeNew, ButtonId::ChangeOk, ButtonId::ChangeDelete,
                             ButtonId::ScrollUp, ButtonId::ScrollDown},
                            !DialogOpen());
    // Delete needs at least two players, so the list cannot be emptied through it.
    buttons_[ButtonId::ChangeDelete].enabled = store_.profiles.size() >= 2;
    if (nameEntry && !store_.profiles.empty()) {
        buttons_[ButtonId::NewPlayerOk].enabled = NameEntry::IsValid(store_.profiles.back().name);
    }
}

bool PlayerScreens::Type(char16_t c) {
    if (!nameEntry || store_.profiles.empty()) {
        return false;
    }
    std::u16string& name = store_.profiles.back().name;
    // Enter confirms only a name with a non-space unit; any typed unit is consumed while entry is
    // active.
    if (NameEntry::Type(name, c, fonts_.text) == NameEntry::Result::Enter &&
        NameEntry::IsValid(name)) {
        enterTyped = true;
    }
    RefreshButtons();
    return true;
}

bool PlayerScreens::ConfirmFirstName() {
    enterTyped = false;
    // An invalid name returns false and leaves name entry open.
    if (store_.profiles.empty() || !NameEntry::IsValid(store_.profiles.back().name)) {
        return false;
    }
    NameEntry::TrimTrailingSpaces(store_.profiles.back().name);
    nameEntry = false;
    store_.current = int(store_.profiles.size()) - 1;
    store_.packs.currentLevel = 0;
    ShowCurrent();
    // Sets thumbY to the top after ShowCurrent placed it for the new current player.
    thumbY = ThumbMin();
    RefreshButtons();
    return true;
}

void PlayerScreens::RemoveLastProfile() {
    if (!store_.profiles.empty()) {
        store_.profiles.pop_back();
    }
    // The clamp keeps current inside the shrunken list, and at 0 when no profile is left.
    store_.current = std::clamp(store_.current, 0, std::max(int(store_.profiles.size()) - 1, 0));
}

void PlayerScreens::ConfirmName() {
    enterTyped = false;
    nameEntry = false;
    if (store_.profiles.empty()) {
        RefreshButtons();
        return;
    }
    std::u16string& name = store_.profiles.back().name;
    // A blank name withdraws the new profile; CancelName clears the name first, so it always takes
    // this path.
    if (!NameEntry::IsValid(name)) {
        RemoveLastProfile();
        RefreshButtons();
        return;
    }
    NameEntry::TrimTrailingSpaces(name);
    // The new name is compared with every profile but itself, the last. A duplicate stays in the
    // list until AlreadyOk removes it.
    for (size_t i = 0; i + 1 < store_.profiles.size(); ++i) {
        if (store_.profiles[i].name == name) {
            alreadyExistsShown = true;
            RefreshButtons();
            sounds_.Play(SoundId::MenuError);
            return;
        }
    }
    int count = int(store_.profiles.size());
    store_.current = count - 1;
    // The new player is last, so the list scrolls to show the bottom rows.
    bottom = count;
    top = std::max(count - kRows, 0);
    FollowCurrent();
    store_.packs.currentLevel = 0;
    RefreshButtons();
    PlaySwitchSound(sounds_, random_);
}

bool PlayerScreens::Dispatch(MenuAction action) {
    int count = int(store_.profiles.size());
    // Any action clears the no-room message.
    noRoomShown = false;
    switch (action) {
        case MenuAction::NewProfile:
            // The profile file keeps a limited number of players: the player is told.
            if (!store_.AddProfile()) {
                noRoomShown = true;
                sounds_.Play(SoundId::MenuError);
                if (renderer_) {
                    // count was taken before the failed add, so it is the number of players kept.
                    renderer_->Log().Write("No room for another player (%d kept)\n", count);
                }
                return true;
            }
            nameEntry = true;
            enterTyped = false;
            RefreshButtons();
            return true;
        case MenuAction::ConfirmName:
            ConfirmName();
            return true;
        case MenuAction::CancelName:
            if (!store_.profiles.empty()) {
                store_.profiles.back().name.clear();
            }
            ConfirmName();
            return true;
        case MenuAction::AlreadyOk:
            alreadyExistsShown = false;
            RemoveLastProfile();
            RefreshButtons();
            PlaySwitchSound(sounds_, random_);
            return true;
        case MenuAction::AskDelete:
            deleteConfirmShown = true;
            RefreshButtons();
            sounds_.Play(SoundId::MenuError);
            return true;
        case MenuAction::DeleteYes:
            if (count >= 2) {
                store_.profiles.erase(store_.profiles.begin() + store_.current);
                count = int(store_.profiles.size());
                // The visible window shrinks only when deletion cut the list below its bottom.
                if (count < bottom) {
                    bottom = count;
                    top = std::max(count - kRows, 0);
                }
                // Deleting the last player moves the current one up to the new last row.
                store_.current = std::max(std::min(store_.current, count - 1), 0);
                FollowCurrent();
            }
            // Both answers close the dialog, refresh the buttons and play the switch sound.
            [[fallthrough]];
        case MenuAction::DeleteNo:
            deleteConfirmShown = false;
            RefreshButtons();
            PlaySwitchSound(sounds_, random_);
            return true;
        case MenuAction::ScrollDown:
            if (count > 1) {
                store_.current = std::min(store_.current + 1, count - 1);
                // The window scrolls one row once current moves past the last visible row: from
                // bottom 5, moving current to 5 gives bottom 6.
                if (store_.current >= bottom - 1) {
                    bottom = store_.current + 1;
                    top = std::max(bottom - kRows, 0);
                }
                FollowCurrent();
                sounds_.Play(SoundId::MenuClickArrow);
            } else {
                FollowCurrent();
            }
            return true;
        case MenuAction::ScrollUp:
            if (count > 1) {
                store_.current = std::max(store_.current - 1, 0);
                // Moving above the first visible row makes current the new top.
                if (store_.current < top) {
                    top = store_.current;
                    bottom = std::min(top + kRows, count);
                }
                FollowCurrent();
                sounds_.Play(SoundId::MenuClickArrow);
            } else {
                FollowCurrent();
            }
            return true;
        default:
            return false;
    }
}

// Name entry is checked first, then the duplicate notice, then the delete question; false means no
// dialog was open.
bool PlayerScreens::Escape() {
    if (nameEntry) {
        return Dispatch(MenuAction::CancelName);
    }
    if (alreadyExistsShown) {
        return Dispatch(MenuAction::AlreadyOk);
    }
    if (deleteConfirmShown) {
        return Dispatch(MenuAction::DeleteNo);
    }
    return false;
}

void PlayerScreens::MouseDown(int x, int y) {
    int count = int(store_.profiles.size());
    // Clicks do nothing while a dialog is open or with fewer than two players.
    if (DialogOpen() || count < 2) {
        return;
    }
    int rowBase = RowBase();
    // Rows start 115 pixels below RowBase and are kRowHeight tall. A click kRowHeight + 1 pixels
    // into the band gives row 1, and both edges are exclusive.
    if (rowBase + 115 < y && y < rowBase + 115 + kRows * kRowHeight && windowX_ + 10 < x &&
        x < windowX_ + 240) {
        int row = (y - rowBase - 115) / kRowHeight;
        // Rows below the last profile ignore clicks.
        if (top + row < count) {
            store_.current = top + row;
            FollowCurrent();
        }
    }
    int thumbX = windowX_ + 250;
    if (thumbY + 6 < y && y < thumbY + 23 && thumbX + 5 < x && x < thumbX + 29) {
        thumbGrabbed_ = true;
        // The offset keeps the grabbed point under the cursor, so the thumb does not jump on
        // press.
        grabOffset_ = int(y - thumbY);
    }
}

void PlayerScreens::Drag(int cursorY) {
    int count = int(store_.profiles.size());
    if (!thumbGrabbed_ || count < 2) {
        return;
    }
    thumbY = std::clamp(double(cursorY - grabOffset_), double(ThumbMin()),
                        double(ThumbMin() + kThumbTravel));
    // The index is the thumb's offset divided by the spacing, truncated: with three players, a
    // thumb just short of mid travel is still player 0.
    int current = int((thumbY - ThumbMin()) / (double(kThumbTravel) / (count - 1)));
    store_.current = std::clamp(current, 0, count - 1);
    // These two steps keep current within the visible rows, and the later min trims bottom to the
    // list.
    if (store_.current < top) {
        top = store_.current;
        bottom = store_.current + kRows;
    }
    if (store_.current >= bottom) {
        top = std::max(store_.current - (kRows - 1), 0);
        bottom = top + kRows;
    }
    bottom = std::min(bottom, count);
    if (highlight_) {
        highlight_->y = RowBase() + (store_.current - top) * kRowHeight;
    }
    // Unlike FollowCurrent, the thumb follows the cursor and does not snap to the player's slot.
    if (slider_) {
        slider_->y = thumbY;
    }
}

void PlayerScreens::DrawList(double scale, double alpha) {
    if (!window_) {
        return;
    }
    SpriteRenderer& r = *renderer_;
    Argb colour = MenuWhite(alpha);
    window_->Draw(scale, alpha);
    highlight_->Draw(scale, alpha);
    scrollbar_->Draw(scale, alpha);
    slider_->Draw(scale, alpha);
    int count = int(store_.profiles.size());
    for (int i = top; i < bottom && i < count; ++i) {
        // The current player is drawn in the text font, the others in the playerName font.
        const FontFace& font = i == store_.current ? fonts_.text : fonts_.playerName;
        font.DrawText(r, store_.profiles[size_t(i)].name, windowX_ + 29,
                      RowBase() + 128 + (i - top) * kRowHeight, scale, false, false, colour);
    }
    if (count > 0) {
        // The label and the current name are rebuilt each frame below the window.
        line_.assign(playerLabel_);
        line_.append(store_.Current().name);
        fonts_.text.DrawText(r, line_, changeX_, changeY_, scale, false, true, colour);
    }
    if (noRoomShown) {
        fonts_.playerName.DrawText(r, noRoom_, kNoRoomX, kNoRoomY, scale, false, true, colour);
    }
}

void PlayerScreens::DrawNameEntry(int cursorX, int cursorY, double scale, double alpha,
                                  bool active) {
    if (!newPlate_ || store_.profiles.empty()) {
        return;
    }
    newPlate_->Draw(scale, alpha);
    buttons_[ButtonId::NewPlayerOk].UpdateAndDraw(cursorX, cursorY, scale, alpha, active, false);
    buttons_[ButtonId::NewPlayerCancel].UpdateAndDraw(cursorX, cursorY, scale, alpha, active,
                                                      false);
    // The caret timer advances only on frames that draw the name entry plate.
    caret_.StepCaret(renderer_->Context().InterfaceStep);
    const std::u16string& name = store_.profiles.back().name;
    Argb colour = MenuWhite(alpha);
    fonts_.text.DrawText(*renderer_, name, kNameX, kNameY, scale, false, false, colour);
    if (caret_.CaretVisible()) {
        // The caret sits right after the name, measured at the same scale it is drawn with.
        fonts_.text.DrawText(*renderer_, u"_", kNameX + fonts_.text.MeasureText(scale, name),
                             kNameY, scale, false, false, colour);
    }
}

void PlayerScreens::DrawDialogs(int cursorX, int cursorY, double scale, double alpha, bool active) {
    // The name entry plate replaces the other dialogs entirely.
    if (nameEntry) {
        DrawNameEntry(cursorX, cursorY, scale, alpha, active);
        return;
    }
    if (store_.profiles.empty()) {
        return;
    }
    Argb colour = MenuWhite(alpha);
    // The delete question takes precedence over the duplicate notice.
    if (deleteConfirmShown && deletePlate_) {
        deletePlate_->Draw(scale, alpha);
        buttons_[ButtonId::DeleteYes].UpdateAndDraw(cursorX, cursorY, scale, alpha, active, false);
        buttons_[ButtonId::DeleteNo].UpdateAndDraw(cursorX, cursorY, scale, alpha, active, false);
        fonts_.text.DrawText(*renderer_, store_.Current().name, kDialogNameX, kDialogNameY, scale,
                             false, true, colour);
    } else if (alreadyExistsShown && alreadyPlate_) {
        alreadyPlate_->Draw(scale, alpha);
        fonts_.text.DrawText(*renderer_, store_.profiles.back().name, kDialogNameX, kDialogNameY,
                             scale, false, true, colour);
        buttons_[ButtonId::AlreadyOk].UpdateAndDraw(cursorX, cursorY, scale, alpha, active, false);
    }
}

}  // namespace gemrake
