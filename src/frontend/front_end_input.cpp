// The front end's input: keys, typed characters, the mouse buttons and the controller,
// all turned into presses and releases at the cursor or into actions.

#include "frontend/front_end.h"
#include "platform/keycodes.h"

namespace gemrake {

std::optional<ButtonId> FrontEnd::ButtonUnderCursor(MenuScreen screen) const {
    for (ButtonId id : PressableButtons(screen)) {
        if (buttons_[id].HitTest(cursor_.x, cursor_.y)) {
            return id;
        }
    }
    return std::nullopt;
}

void FrontEnd::KeyDown(int key, bool isCharacter) {
    if (!inputEnabled_ || !built_) {
        return;
    }
    MenuScreen screen = Current();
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
    bool capturing = screen == MenuScreen::Controls && controls_.capturing;
    if (key == vk::kReturn) {
        if (!capturing) {
            MouseDown(true);
        }
        return;
    }
    if (capturing) {
        return;
    }
    if (std::optional<ButtonId> target = NavigationTarget(screen, key, ButtonUnderCursor(screen))) {
        cursor_.PlaceOn(buttons_[*target]);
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
            Dispatch(MenuAction::BackToMain);
            break;
        case MenuScreen::PackSelect:
            Dispatch(MenuAction::PackCancel);
            break;
        case MenuScreen::LevelSelect:
            Dispatch(MenuAction::Play);
            break;
        case MenuScreen::PlayerSelect:
            if (!players_.Escape()) {
                Dispatch(MenuAction::PlayersOk);
            }
            break;
        case MenuScreen::Controls:
            Dispatch(MenuAction::CancelControls);
            break;
        default:
            // The main menu, the continue choice and the first name take no Escape.
            break;
    }
}

void FrontEnd::KeyUp(int key) {
    if (!inputEnabled_ || !built_) {
        return;
    }
    MenuScreen screen = Current();
    bool enter = key == vk::kReturn;
    bool escape = key == vk::kEscape;
    switch (screen) {
        case MenuScreen::Help:
            if (enter || escape) {
                // Whatever the cursor was on, the page is left once.
                cursor_.PlaceOn(buttons_[ButtonId::HelpOk]);
                MouseDown(true);
                MouseUp();
            } else if (key == vk::kLeft || key == vk::kRight) {
                Dispatch(key == vk::kLeft ? MenuAction::HelpPrevious : MenuAction::HelpNext);
                cursor_.PlaceOn(buttons_[ButtonId::HelpOk]);
            }
            return;
        case MenuScreen::HighScores:
            if (enter && highScoreDone_) {
                cursor_.PlaceOn(buttons_[ButtonId::HighscoreOk]);
                MouseUp();
                return;
            }
            break;
        case MenuScreen::PlayerSelect:
            if (enter && (!players_.nameEntry || players_.enterTyped)) {
                MouseUp();
                return;
            }
            break;
        case MenuScreen::Controls:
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
    if (enter && screen != MenuScreen::HighScores && screen != MenuScreen::PlayerSelect) {
        MouseUp();
    } else if (escape) {
        MouseUp();
        EscapeAction(screen);
    }
}

void FrontEnd::MouseDown(bool fromKeyboard) {
    cursor_.keyboardMode = fromKeyboard;
    if (!inputEnabled_ || startingGame_ || !built_) {
        return;
    }
    MenuScreen screen = Current();
    const int x = cursor_.x;
    const int y = cursor_.y;
    for (ButtonId id : PressableButtons(screen)) {
        buttons_[id].Press(x, y);
    }
    if (screen == MenuScreen::PackSelect) {
        int pack = packs_.PackAt(x, y, OpenPacks());
        if (pack >= 0) {
            Dispatch(MenuAction(int(MenuAction::SelectPack1) + pack));
        }
    } else if (screen == MenuScreen::LevelSelect) {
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
    std::optional<ButtonId> clicked;
    for (ButtonId id : PressableButtons(screen)) {
        if (buttons_[id].Release(cursor_.x, cursor_.y) && !clicked) {
            clicked = id;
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
    if (screen == MenuScreen::FirstPlayerName) {
        if (*clicked == ButtonId::NewPlayerOk) {
            ConfirmFirstName();
        }
        return;
    }
    Dispatch(ClickAction(*clicked));
}

void FrontEnd::ControllerFireReleased() {
    switch (Current()) {
        case MenuScreen::HighScores:
            if (highScoreDone_) {
                cursor_.PlaceOn(buttons_[ButtonId::HighscoreOk]);
                MouseUp();
            }
            break;
        case MenuScreen::Help:
            cursor_.PlaceOn(buttons_[ButtonId::HelpOk]);
            MouseDown(true);
            MouseUp();
            break;
        case MenuScreen::PlayerSelect:
            if (!players_.nameEntry) {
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
    const bool fireBefore = fire(padBefore_);
    const bool escapeBefore = escape(padBefore_);
    padBefore_ = pad;

    if (fireBefore && !fireNow && inputEnabled_) {
        ControllerFireReleased();
    }
    if (escapeBefore && !escapeNow) {
        KeyUp(vk::kEscape);
    }
    if (padLatch_ && (escapeNow || fireNow)) {
        return;
    }
    padLatch_ = false;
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
        if (typing) {
            players_.Type(NameEntry::kEnter);
        }
        if (screen == MenuScreen::HighScores && !highScoreDone_) {
            HighScoreEntry(NameEntry::kEnter);
        } else if (screen != MenuScreen::PlayerSelect || !typing) {
            MouseDown(true);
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
        // While a name is typed the stick does nothing: it has no character to type.
        if (!typing && !capturing) {
            if (std::optional<ButtonId> target =
                    NavigationTarget(screen, key, ButtonUnderCursor(screen))) {
                cursor_.PlaceOn(buttons_[*target]);
            }
        }
    }
    repeatRunning_ = true;
    repeatStart_ = clock_.now;
}

}  // namespace gemrake
