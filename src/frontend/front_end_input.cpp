// The front end's input: keys, typed characters, the mouse buttons and the controller,
// all turned into presses and releases at the cursor or into actions.

#include <algorithm>

#include "frontend/front_end.h"
#include "platform/keycodes.h"

namespace gemrake {

// Picks the one dialog whose buttons are on show: name entry comes first, then the name-taken
// notice, then the delete question, so two open flags never mix their buttons. Every input path
// below iterates this span, so a button outside it never takes a press, a release or the
// highlight.
std::span<const ButtonId> FrontEnd::LiveButtons() const {
    PlayerDialog dialog = PlayerDialog::None;
    if (players_.nameEntry) {
        dialog = PlayerDialog::NameEntry;
    } else if (players_.alreadyExistsShown) {
        dialog = PlayerDialog::NameTaken;
    } else if (players_.deleteConfirmShown) {
        dialog = PlayerDialog::DeleteQuestion;
    }
    return ShownButtons(Current(), dialog);
}

// Returns the first match in the order of `LiveButtons`, so overlapping buttons resolve to the
// earlier one. Before the buttons are created, no point hits anything.
std::optional<ButtonId> FrontEnd::LiveButtonAt(int x, int y) const {
    if (!buttons_.Created()) {
        return std::nullopt;
    }
    for (ButtonId id : LiveButtons()) {
        const MenuButton& b = buttons_[id];
        if (b.enabled && b.interactive && b.HitTest(x, y)) {
            return id;
        }
    }
    return std::nullopt;
}

// `spots_` is rebuilt on every call, so a button that became disabled or hidden since the last
// look drops out at once.
std::optional<size_t> FrontEnd::RefreshFocus() {
    spots_.clear();
    if (!buttons_.Created()) {
        focus_.reset();
        return std::nullopt;
    }
    for (ButtonId id : LiveButtons()) {
        const MenuButton& b = buttons_[id];
        if (b.enabled && b.interactive && b.Loaded()) {
            spots_.push_back(FocusSpot::Of(id, b.Centre()));
        }
    }
    MenuScreen screen = Current();
    // The two knobs and the sync box are reachable only once the options screen has loaded, since
    // their centres come from it.
    if (screen == MenuScreen::Options && options_.Loaded()) {
        spots_.push_back({FocusSpot::Kind::EffectsKnob, 0, options_.KnobCentre(false)});
        spots_.push_back({FocusSpot::Kind::MusicKnob, 0, options_.KnobCentre(true)});
        spots_.push_back({FocusSpot::Kind::VSyncBox, 0, options_.VSyncCentre()});
    } else if (screen == MenuScreen::Controls) {
        for (int i = 0; i < ControlsScreen::kEntries; ++i) {
            spots_.push_back({FocusSpot::Kind::KeyEntry, i, controls_.KeyCentre(i)});
        }
    }
    SortReadingOrder(spots_);
    // A live button under the cursor takes the highlight first, which is how the highlight follows
    // the mouse.
    if (std::optional<ButtonId> under = LiveButtonAt(cursor_.x, cursor_.y)) {
        focus_ = FocusSpot::Of(*under, buttons_[*under].Centre());
    }
    // With no highlight, the `focus_` test ends the loop at once and the screen's usual spot is
    // used.
    for (size_t i = 0; focus_ && i < spots_.size(); ++i) {
        if (spots_[i].SameAs(*focus_)) {
            focus_ = spots_[i];  // a knob's place moves with its value
            return i;
        }
    }
    // Reached when the old highlight is no longer among the spots. The cursor jumps to the usual
    // spot only in keyboard mode, so a mouse player's pointer never moves by itself.
    std::optional<size_t> usual = DefaultFocus(spots_);
    focus_.reset();
    if (usual) {
        focus_ = spots_[*usual];
        if (cursor_.keyboardMode) {
            cursor_.x = focus_->centre.x;
            cursor_.y = focus_->centre.y;
        }
    }
    return usual;
}

std::optional<FocusSpot> FrontEnd::Highlight() {
    RefreshFocus();
    return focus_;
}

void FrontEnd::FocusOn(const FocusSpot& spot) {
    focus_ = spot;
    cursor_.x = spot.centre.x;
    cursor_.y = spot.centre.y;
}

// A knob or key-entry highlight never moves the hover look away from the cursor; only a
// highlighted button does, and only while the cursor is not over a live button.
Point FrontEnd::HighlightPoint() const {
    if (focus_ && focus_->kind == FocusSpot::Kind::Button && !LiveButtonAt(cursor_.x, cursor_.y)) {
        return focus_->centre;
    }
    return {cursor_.x, cursor_.y};
}

// Only the four arrow keys move anything; other non-character keys are ignored here.
void FrontEnd::Navigate(int key) {
    const bool sideways = key == vk::kLeft || key == vk::kRight;
    if (!sideways && key != vk::kUp && key != vk::kDown) {
        return;
    }
    MenuScreen screen = Current();
    // Left and Right turn the pages, packs and levels there (as the key comes up).
    if (sideways && (screen == MenuScreen::Help || screen == MenuScreen::LevelSelect ||
                     (screen == MenuScreen::PackSelect && profiles_.IsPackAvailable(1)))) {
        return;
    }
    std::optional<size_t> at = RefreshFocus();
    // On a knob, Left and Right change the volume instead of leaving the knob.
    if (sideways && at &&
        (spots_[*at].kind == FocusSpot::Kind::EffectsKnob ||
         spots_[*at].kind == FocusSpot::Kind::MusicKnob)) {
        StepKnob(spots_[*at].kind, key == vk::kLeft ? -kKnobStep : kKnobStep);
        return;
    }
    // Up and Down move through the player list itself.
    if (!sideways && screen == MenuScreen::PlayerSelect && !players_.DialogOpen()) {
        Dispatch(key == vk::kUp ? MenuAction::ScrollUp : MenuAction::ScrollDown);
        return;
    }
    // The highlight stays put when `StepFocus` finds no spot in that direction.
    if (std::optional<size_t> to = StepFocus(spots_, at, key)) {
        FocusOn(spots_[*to]);
    }
}

// Both volumes are copied from the profiles and only the one for this knob changes, clamped to
// 0..100: effects at 98 stepped by +5 gives 100, and at 3 stepped by −5 gives 0.
void FrontEnd::StepKnob(FocusSpot::Kind knob, int delta) {
    const bool music = knob == FocusSpot::Kind::MusicKnob;
    int effects = profiles_.effectsVolume;
    int musicVolume = profiles_.musicVolume;
    int& value = music ? musicVolume : effects;
    value = std::clamp(value + delta, 0, 100);
    // The knob that was not stepped gets −1 instead of its value.
    options_.SetValues(music ? -1 : effects, music ? musicVolume : -1);
    ApplyVolumes(effects, musicVolume);
    if (!music) {
        // The new effects volume is heard at once.
        sounds_.Play(SoundId::MenuActivateButton);
    }
    // The knob's centre moves with its value, so the focus is refreshed and the cursor is put on
    // the new place.
    if (std::optional<size_t> at = RefreshFocus()) {
        FocusOn(spots_[*at]);
    }
}

// With no highlight at all, the press still lands at the cursor.
void FrontEnd::PressHighlighted() {
    std::optional<size_t> at = RefreshFocus();
    if (at) {
        const FocusSpot& spot = spots_[*at];
        if (spot.kind == FocusSpot::Kind::EffectsKnob || spot.kind == FocusSpot::Kind::MusicKnob) {
            // A knob moves with Left and Right; a press would only grab it.
            return;
        }
        // When the cursor is already inside the highlighted button, it stays where it is;
        // otherwise it jumps to the spot's centre first, so the press hits the highlight.
        bool inside = spot.kind == FocusSpot::Kind::Button &&
                      buttons_[ButtonId(spot.index)].HitTest(cursor_.x, cursor_.y);
        if (!inside) {
            FocusOn(spot);
        }
    }
    // Only the press happens here; the release comes from `KeyUp` or `ControllerFireReleased`.
    MouseDown(true);
}

// Keys are ignored until the front end is built and input is enabled. The editor screen takes
// every key for itself.
void FrontEnd::KeyDown(int key, bool isCharacter) {
    if (!inputEnabled_ || !built_) {
        return;
    }
    if (Current() == MenuScreen::Editor) {
        editor_->KeyDown(key, isCharacter);
        return;
    }
    MenuScreen screen = Current();
    // Typed characters go only to a name being entered or to an open high-score entry; elsewhere
    // they are dropped.
    if (isCharacter) {
        char16_t c = char16_t(key);
        if (screen == MenuScreen::FirstPlayerName ||
            (screen == MenuScreen::PlayerSelect && players_.nameEntry)) {
            players_.Type(c);
        } else if (screen == MenuScreen::HighScores && !highScoreDone_) {
            HighScoreEntry(c);
        }
        return;
    }
    cursor_.keyboardMode = true;
    // While a controls entry waits for a key, neither Enter nor the arrows act on the menu.
    bool capturing = screen == MenuScreen::Controls && controls_.capturing;
    if (key == vk::kReturn) {
        if (!capturing) {
            PressHighlighted();
        }
        return;
    }
    if (!capturing) {
        Navigate(key);
    }
}

// Escape's action on a screen, after the release at the cursor.
void FrontEnd::EscapeAction(MenuScreen screen) {
    switch (screen) {
        case MenuScreen::Options:
            Dispatch(MenuAction::CancelOptions);
            break;
        case MenuScreen::HighScores:
        case MenuScreen::ExitConfirm:
        case MenuScreen::ContinueChoice:
            Dispatch(MenuAction::BackToMain);
            break;
        case MenuScreen::PackSelect:
            Dispatch(MenuAction::PackCancel);
            break;
        case MenuScreen::LevelSelect:
            Dispatch(MenuAction::Play);
            break;
        case MenuScreen::PlayerSelect:
            // When the player screens do not take Escape themselves, it acts like the OK button.
            if (!players_.Escape()) {
                Dispatch(MenuAction::PlayersOk);
            }
            break;
        case MenuScreen::Controls:
            Dispatch(MenuAction::CancelControls);
            break;
        case MenuScreen::MainMenu:
            Dispatch(MenuAction::AskExit);
            break;
        default:
            // The first start's name has to be given.
            break;
    }
}

// Ends what `KeyDown` began, screen by screen. Any case that returns skips the shared Enter and
// Escape handling at the end.
void FrontEnd::KeyUp(int key) {
    if (!inputEnabled_ || !built_) {
        return;
    }
    if (Current() == MenuScreen::Editor) {
        editor_->KeyUp(key);
        return;
    }
    MenuScreen screen = Current();
    bool enter = key == vk::kReturn;
    bool escape = key == vk::kEscape;
    switch (screen) {
        case MenuScreen::Help:
            // On Help, Enter with no button under the cursor pressed nothing on key-down. So OK is
            // both pressed and released here, and the page is left exactly once.
            if (enter && LiveButtonAt(cursor_.x, cursor_.y)) {
                // The highlighted button, pressed when the key went down.
                MouseUp();
            } else if (enter || escape) {
                // Otherwise the page is left once.
                cursor_.PlaceOn(buttons_[ButtonId::HelpOk]);
                MouseDown(true);
                MouseUp();
            } else if (key == vk::kLeft || key == vk::kRight) {
                Dispatch(key == vk::kLeft ? MenuAction::HelpPrevious : MenuAction::HelpNext);
                // After a page turn, the cursor rests on OK, so a later Enter leaves the page.
                cursor_.PlaceOn(buttons_[ButtonId::HelpOk]);
            }
            return;
        case MenuScreen::HighScores:
            // While the high-score name is still being typed, Enter does not release anything. The
            // final check below also skips HighScores for that reason.
            if (enter && highScoreDone_) {
                if (!LiveButtonAt(cursor_.x, cursor_.y)) {
                    cursor_.PlaceOn(buttons_[ButtonId::HighscoreOk]);
                }
                MouseUp();
                return;
            }
            break;
        case MenuScreen::PlayerSelect:
            // During name entry, Enter releases only once a valid name has been confirmed
            // (`enterTyped`).
            if (enter && (!players_.nameEntry || players_.enterTyped)) {
                MouseUp();
                return;
            }
            if (key == vk::kDelete && !players_.DialogOpen() &&
                buttons_[ButtonId::ChangeDelete].enabled) {
                Dispatch(MenuAction::AskDelete);
                return;
            }
            break;
        case MenuScreen::Controls:
            // While a key is being captured, every key-up is swallowed, including Escape.
            if (controls_.capturing) {
                return;
            }
            break;
        case MenuScreen::PackSelect:
            // The arrows change packs only once a second pack can be chosen at all.
            if ((key == vk::kLeft || key == vk::kRight) && profiles_.IsPackAvailable(1)) {
                Dispatch(key == vk::kLeft ? MenuAction::PackPrevious : MenuAction::PackNext);
                return;
            }
            break;
        case MenuScreen::LevelSelect:
            if (key == vk::kLeft || key == vk::kRight) {
                Dispatch(key == vk::kLeft ? MenuAction::LevelPrevious : MenuAction::LevelNext);
                return;
            }
            break;
        default:
            break;
    }
    // Escape first ends any press with a release at the cursor, then runs the screen's escape
    // action.
    if (enter && screen != MenuScreen::HighScores && screen != MenuScreen::PlayerSelect) {
        MouseUp();
    } else if (escape) {
        MouseUp();
        EscapeAction(screen);
    }
}

void FrontEnd::MouseDown(bool fromKeyboard) {
    // The mode is recorded even while input is off, so the cursor knows which device moved last.
    cursor_.keyboardMode = fromKeyboard;
    if (!inputEnabled_ || startingGame_ || !built_) {
        return;
    }
    MenuScreen screen = Current();
    const int x = cursor_.x;
    const int y = cursor_.y;
    // Only the buttons on show take the press; the highlight follows it.
    for (ButtonId id : LiveButtons()) {
        // Every live button gets the press; whichever takes it also takes the highlight.
        if (buttons_[id].Press(x, y)) {
            focus_ = FocusSpot::Of(id, buttons_[id].Centre());
        }
    }
    if (screen == MenuScreen::PackSelect) {
        // A hit on an open pack picture dispatches the matching pack action by offset: the pack at
        // index 2 dispatches `SelectPack1` + 2.
        int pack = packs_.PackAt(x, y, OpenPacks());
        if (pack >= 0) {
            Dispatch(MenuAction(int(MenuAction::SelectPack1) + pack));
        }
    } else if (screen == MenuScreen::LevelSelect) {
        // A click on the level preview starts the game, but only while the start button is
        // enabled.
        if (buttons_[ButtonId::PlayStart].enabled && preview_.ContainsPoint(x, y)) {
            Dispatch(MenuAction::StartGame);
        }
    } else if (screen == MenuScreen::PlayerSelect) {
        players_.MouseDown(x, y);
    } else if (screen == MenuScreen::Options) {
        options_.MouseDown(x, y);
    } else if (screen == MenuScreen::Controls) {
        controls_.UpdateHover(x, y, true);
    }
}

// Needs only a built front end, not enabled input, so presses still end and the pressed flags are
// cleared even while input is off.
void FrontEnd::MouseUp() {
    if (!built_) {
        return;
    }
    MenuScreen screen = Current();
    players_.MouseUp();
    if (screen == MenuScreen::Options) {
        OptionsScreen::Released let = options_.MouseUp(cursor_.x, cursor_.y);
        if (let.effectsKnob) {
            // The new effects volume is heard at once.
            sounds_.Play(SoundId::MenuActivateButton);
        }
        if (let.vsyncToggled) {
            sounds_.Play(SoundId::MenuClickButton);
        }
    } else if (screen == MenuScreen::Controls) {
        controls_.MouseUp();
    }
    // A click is a button on show pressed and released under the cursor; a release
    // anywhere else does nothing. Every other press ends here too.
    std::optional<ButtonId> clicked;
    if (buttons_.Created()) {
        for (ButtonId id : LiveButtons()) {
            // Every live button gets the release so each can reset its own state, but the first
            // one in order that reports a click wins.
            if (buttons_[id].Release(cursor_.x, cursor_.y) && !clicked) {
                clicked = id;
            }
        }
        // Clearing every button, not only the live ones, prevents a pressed look from lingering on
        // a button that was hidden since the press.
        for (int i = 0; i < kMenuButtonCount; ++i) {
            buttons_[ButtonId(i)].pressed = false;
        }
    }
    if (!inputEnabled_) {
        return;
    }
    bool typing = screen == MenuScreen::FirstPlayerName ||
                  (screen == MenuScreen::PlayerSelect && players_.nameEntry);
    if (typing && players_.enterTyped) {
        // Enter typed on a valid name confirms it, wherever the cursor is.
        clicked = ButtonId::NewPlayerOk;
    }
    if (!clicked) {
        return;
    }
    // The first start's name screen acts only on its OK button; other clicks there do nothing.
    if (screen == MenuScreen::FirstPlayerName) {
        if (*clicked == ButtonId::NewPlayerOk) {
            ConfirmFirstName();
        }
        return;
    }
    Dispatch(ClickAction(*clicked));
}

// The controller's counterpart of the Enter handling in `KeyUp`. The press itself came earlier
// from `PressHighlighted`.
void FrontEnd::ControllerFireReleased() {
    switch (Current()) {
        case MenuScreen::HighScores:
            if (highScoreDone_) {
                cursor_.PlaceOn(buttons_[ButtonId::HighscoreOk]);
                MouseUp();
            }
            break;
        case MenuScreen::Help:
            if (LiveButtonAt(cursor_.x, cursor_.y)) {
                MouseUp();
            } else {
                cursor_.PlaceOn(buttons_[ButtonId::HelpOk]);
                MouseDown(true);
                MouseUp();
            }
            break;
        case MenuScreen::PlayerSelect:
            // A name confirmed with the fire button is taken like one confirmed with Enter.
            if (!players_.nameEntry || players_.enterTyped) {
                MouseUp();
            }
            break;
        case MenuScreen::Controls:
            if (!controls_.capturing) {
                MouseUp();
            }
            break;
        default:
            MouseUp();
            break;
    }
}

// The controller, once per frame: the dig buttons act as Enter, the escape button as
// Escape, the stick and pad move the cursor like the arrow keys. A held button acts once
// (the latch); a held direction repeats every kRepeatMs.
void FrontEnd::PollController() {
    ControllerState pad;
    // With no controller, the stored state is cleared, so no release is reported later from a
    // stale held button.
    if (!input_.ReadController(pad)) {
        padBefore_.Clear();
        return;
    }
    auto fire = [&](const ControllerState& s) {
        return s.ButtonDown(joy_[ActionSlot::JoyDigLeft]) ||
               s.ButtonDown(joy_[ActionSlot::JoyDigRight]);
    };
    auto escape = [&](const ControllerState& s) { return s.ButtonDown(joy_[ActionSlot::JoyESC]); };
    const bool fireNow = fire(pad);
    const bool escapeNow = escape(pad);
    // The release edges are taken against the previous frame's state before it is overwritten.
    const bool fireBefore = fire(padBefore_);
    const bool escapeBefore = escape(padBefore_);
    padBefore_ = pad;

    if (fireBefore && !fireNow && inputEnabled_) {
        ControllerFireReleased();
    }
    if (escapeBefore && !escapeNow) {
        KeyUp(vk::kEscape);
    }
    // After any button acted, nothing else happens until fire and escape are both up again. This
    // is how a held button acts only once.
    if (padLatch_ && (escapeNow || fireNow)) {
        return;
    }
    padLatch_ = false;
    // A new action waits `kRepeatMs` after the last one: an action at 1000 ms allows the next at
    // 1151 ms at the earliest.
    if (repeatRunning_ && clock_.now - repeatStart_ < kRepeatMs) {
        return;
    }
    if (!inputEnabled_) {
        return;
    }
    MenuScreen screen = Current();
    bool typing = screen == MenuScreen::FirstPlayerName ||
                  (screen == MenuScreen::PlayerSelect && players_.nameEntry);
    bool capturing = screen == MenuScreen::Controls && controls_.capturing;
    if (fireNow && capturing) {
        // The button that the waiting key takes does not also press once it is taken.
        padLatch_ = true;
    } else if (fireNow) {
        // During name entry, fire types Enter into the name. On the player screen, it then presses
        // nothing, since the release confirms the name.
        if (typing) {
            players_.Type(NameEntry::kEnter);
        }
        if (screen == MenuScreen::HighScores && !highScoreDone_) {
            HighScoreEntry(NameEntry::kEnter);
        } else if (screen != MenuScreen::PlayerSelect || !typing) {
            PressHighlighted();
        }
        padLatch_ = true;
    } else if (escapeNow) {
        if (typing) {
            players_.Type(NameEntry::kEscape);
        } else if (screen == MenuScreen::HighScores && !highScoreDone_) {
            HighScoreEntry(NameEntry::kEscape);
        }
        padLatch_ = true;
    } else {
        int key = 0;
        // The horizontal axis is checked first, so a diagonal stick moves left or right. Each
        // direction compares against its own threshold from the binding.
        if (pad.x < -joy_.joyMinusX) {
            key = vk::kLeft;
        } else if (pad.x > joy_.joyPlusX) {
            key = vk::kRight;
        } else if (pad.y < -joy_.joyMinusY) {
            key = vk::kUp;
        } else if (pad.y > joy_.joyPlusY) {
            key = vk::kDown;
        }
        if (key == 0) {
            return;
        }
        // The stick types nothing into a name; it moves between the name's buttons.
        if (!capturing) {
            cursor_.keyboardMode = true;
            Navigate(key);
        }
    }
    // Every action that got this far, including presses, restarts the repeat timer.
    repeatRunning_ = true;
    repeatStart_ = clock_.now;
}

}  // namespace gemrake
