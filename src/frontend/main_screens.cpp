// Drawing the screens: each one is its background plate, its title, its content and its
// buttons, all at the screen's scale and alpha. The main menu, the continue choice, the
// help pages and the exit question are drawn here; the other screens' contents come
// from their own parts.

#include <cstdio>

#include "frontend/front_end.h"

namespace gemrake {

// Each title's text and place come from titles_, indexed by the Title value. The title is drawn in
// the title font with MenuWhite, so alpha fades it too.
void FrontEnd::DrawTitle(Title title, double scale, double alpha) {
    const TitleText& t = titles_[size_t(title)];
    fonts_.title.DrawText(renderer_, t.text, t.at.x, t.at.y, scale, false, true, MenuWhite(alpha));
}

// Every button in ids is updated and drawn against the same highlight point, which is fetched once
// before the loop. The active and mainStyle flags pass through unchanged to each button.
void FrontEnd::DrawButtons(std::initializer_list<ButtonId> ids, double scale, double alpha,
                           bool active, bool mainStyle) {
    Point at = HighlightPoint();
    for (ButtonId id : ids) {
        buttons_[id].UpdateAndDraw(at.x, at.y, scale, alpha, active, mainStyle);
    }
}

// Builds the label, the number and one space in the shared line_ and returns a reference to it.
// The result holds only until line_ is next written, so callers draw it at once. For example,
// label "LEVEL " and number 7 give "LEVEL 7 ".
const std::u16string& FrontEnd::NumberLine(std::u16string_view label, int number) {
    char digits[16];
    // Sixteen chars hold any int with its sign, the trailing space and the terminator. n counts
    // the chars written, without the terminator.
    int n = std::snprintf(digits, sizeof digits, "%d ", number);
    line_.assign(label);
    // The ASCII digits are widened into UTF-16 one char at a time.
    line_.append(digits, digits + n);
    return line_;
}

void FrontEnd::DrawScreen(MenuScreen screen, double scale, double alpha) {
    // Buttons glow only once the picture has faded in on the screens a game starts from
    // and returns to.
    const bool settled = fadeLevel_ == 100.0;
    // The screen to draw comes in as an argument and is not read from the current screen. The
    // Controls case compares it with Current(), so this can be called for a screen that is not the
    // current one.
    switch (screen) {
        case MenuScreen::MainMenu:
            DrawMainMenu(false, scale, alpha);
            break;
        case MenuScreen::FirstPlayerName:
            DrawMainMenu(true, scale, alpha);
            // The name entry sits over the main menu, which is drawn without its main button
            // style. Its buttons glow only once the fade has settled.
            players_.DrawNameEntry(HighlightPoint().x, HighlightPoint().y, scale, alpha, settled);
            break;
        case MenuScreen::ContinueChoice:
            DrawContinueChoice(scale, alpha);
            break;
        case MenuScreen::Options:
            panelMedium_->Draw(scale, alpha);
            DrawTitle(kOptionsTitle, scale, alpha);
            options_.Draw(scale, alpha);
            DrawButtons({ButtonId::OptionOk, ButtonId::OptionCancel, ButtonId::AdvancedOptions,
                         ButtonId::ChangeDepth1, ButtonId::ChangeDepth2},
                        scale, alpha, true);
            break;
        case MenuScreen::HighScores:
            panelMedium_->Draw(scale, alpha);
            DrawTitle(kHighscoreTitle, scale, alpha);
            // Until highScoreDone_ is set, HighScoreEntry(0) runs on every draw of this screen
            // before the table is drawn. The table is then told that the entry is still going on.
            if (!highScoreDone_) {
                HighScoreEntry(0);
            }
            highScores_.Draw(scale, alpha, !highScoreDone_);
            DrawButtons({ButtonId::HighscoreOk, ButtonId::ScoreBoard, ButtonId::SendScore}, scale,
                        alpha, settled);
            break;
        case MenuScreen::Help:
            DrawHelp(scale, alpha);
            break;
        case MenuScreen::ExitConfirm:
            panelSmall_->Draw(scale, alpha);
            DrawTitle(kExitTitle, scale, alpha);
            really_->Draw(scale, alpha);
            DrawButtons({ButtonId::ExitYes, ButtonId::ExitNo}, scale, alpha, true);
            break;
        case MenuScreen::PackSelect:
            DrawPackSelect(scale, alpha);
            break;
        case MenuScreen::LevelSelect:
            DrawLevelSelect(scale, alpha);
            break;
        case MenuScreen::PlayerSelect:
            panelMedium_->Draw(scale, alpha);
            DrawTitle(kChangeNameTitle, scale, alpha);
            players_.DrawList(scale, alpha);
            DrawButtons({ButtonId::ChangeNew, ButtonId::ChangeOk, ButtonId::ChangeDelete,
                         ButtonId::ScrollUp, ButtonId::ScrollDown},
                        scale, alpha, true);
            players_.DrawDialogs(HighlightPoint().x, HighlightPoint().y, scale, alpha, true);
            break;
        case MenuScreen::Controls:
            panelBig_->Draw(scale, alpha);
            DrawTitle(kAditionalTitle, scale, alpha);
            // A key is captured only when this is the current screen, so drawing Controls while it
            // is not current takes no input.
            if (controls_.capturing && screen == Current()) {
                CaptureKey();
            }
            controls_.Draw(cursor_.x, cursor_.y, scale, alpha, ctx_.InterfaceStep);
            DrawButtons({ButtonId::AdvancedOptionOk, ButtonId::AdvancedOptionCancel,
                         ButtonId::ResetToDefault},
                        scale, alpha, true);
            break;
        case MenuScreen::None:
        case MenuScreen::Editor:  // drawn by EditorFrame, not zoomed
            break;
    }
}

void FrontEnd::DrawMainMenu(bool firstName, double scale, double alpha) {
    const bool settled = fadeLevel_ == 100.0;
    logo_->Draw(scale, alpha);
    DrawTitle(kMainTitle, scale, alpha);
    // With no profiles, the player line is left out. Otherwise line_ becomes the player label
    // followed by the current profile's name.
    if (!profiles_.profiles.empty()) {
        line_.assign(playerLabel_);
        line_.append(profiles_.Current().name);
        fonts_.playerName.DrawText(renderer_, line_, playerPos_.x, playerPos_.y, scale, false, true,
                                   MenuWhite(alpha));
    }
    // The five main buttons take the main style except under the first-name entry. The player and
    // editor buttons are drawn in a separate call without that argument.
    DrawButtons({ButtonId::MainPlay, ButtonId::MainHighscore, ButtonId::MainOptions,
                 ButtonId::MainHelp, ButtonId::MainExit},
                scale, alpha, settled, !firstName);
    DrawButtons({ButtonId::ChangePlayer, ButtonId::MainEditor}, scale, alpha, settled);
}

void FrontEnd::DrawContinueChoice(double scale, double alpha) {
    panelMedium_->Draw(scale, alpha);
    DrawTitle(kContinueTitle, scale, alpha);
    if (!profiles_.profiles.empty()) {
        const PlayerProfile& p = profiles_.Current();
        Argb colour = MenuWhite(alpha);
        // NumberLine reuses line_, so each line is built and drawn within one call before the next
        // call overwrites it.
        auto line = [&](std::u16string_view label, int number, Point at) {
            fonts_.text.DrawText(renderer_, NumberLine(label, number), at.x, at.y, scale, false,
                                 true, colour);
        };
        // The saved level is stored counting from 0 and shown counting from 1, so savedLevel 4
        // reads as level 5.
        line(numLevelLabel_, p.savedLevel + 1, numLevelPos_);
        line(scoreLabel_, p.savedScore, scorePos_);
        // The lives the game had, as its status panel showed them.
        line(livesLabel_, p.savedLives, livesPos_);
        // Packs beyond the third have no picture.
        packs_.DrawPictureAt(p.savedPack, packPicturePos_.x, packPicturePos_.y, scale, alpha);
    }
    DrawButtons({ButtonId::Continue, ButtonId::StartNew, ButtonId::ContinueCancel}, scale, alpha,
                fadeLevel_ == 100.0);
}

void FrontEnd::DrawHelp(double scale, double alpha) {
    panelMedium_->Draw(scale, alpha);
    DrawTitle(kHelpTitle, scale, alpha);
    // A page index outside 0..HelpPageCount()-1 draws no page, but the plate, title and buttons
    // still show.
    if (helpPage_ >= 0 && helpPage_ < HelpPageCount()) {
        helpPages_[size_t(helpPage_)]->Draw(scale, alpha);
    }
    DrawButtons({ButtonId::HelpOk, ButtonId::HelpPrevious, ButtonId::HelpNext}, scale, alpha, true);
}

}  // namespace gemrake
