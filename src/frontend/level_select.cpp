// Choosing a pack and a level. The pack screen shows the three pack pictures; the level
// screen shows the level's number and its miniature, and browses every level of every
// pack in order, locked ones included (those cannot be started).

#include "frontend/front_end.h"
#include "frontend/level_title.h"

namespace gemrake {

void FrontEnd::GoToPacks() {
    continueSaved_ = false;
    if (!profiles_.profiles.empty()) {
        int last = profiles_.Current().lastPack;
        if (last < levels_.PackCount()) {
            levels_.currentPack = last;
            levels_.currentLevel =
                std::clamp(levels_.currentLevel, 0, std::max(levels_.LevelCount(last) - 1, 0));
        }
    }
    SwitchTo(MenuScreen::PackSelect);
    UpdatePackAndLevelButtons();
    PlaceCursor(ButtonId::PlayPackOk);
}

void FrontEnd::ShowLevels() {
    SwitchTo(MenuScreen::LevelSelect);
    int pack = levels_.currentPack;
    // The next level to play, or the level shown so far when the whole pack is done.
    if (!profiles_.profiles.empty() && pack >= 0 && pack < PlayerProfile::kPackSlots) {
        profiles_.SelectLevel(pack, profiles_.Current().progress[size_t(pack)], false);
    }
    preview_.SetLevel();
    UpdatePackAndLevelButtons();
    PlaceCursor(ButtonId::PlayStart);
}

void FrontEnd::SelectPack(int pack) {
    // A pack with no level to play (its file damaged, or no pack at all) is still shown,
    // with the reason, so the player learns what became of it.
    if (!profiles_.SelectLevel(pack, 0, false) && pack >= 0 && pack < levels_.PackCount() &&
        levels_.Packs()[size_t(pack)].user) {
        levels_.currentPack = pack;
        levels_.currentLevel = 0;
    }
    int current = levels_.currentPack;
    if (!profiles_.profiles.empty() && current >= 0 && current < PlayerProfile::kPackSlots) {
        profiles_.SelectLevel(current, profiles_.Current().progress[size_t(current)], false);
    }
    RefreshLevel();
}

void FrontEnd::StepLevel(bool down) {
    if (!levels_.StepLevel(down, true)) {
        levels_.StepPack(down, true);
    }
    RefreshLevel();
}

void FrontEnd::RefreshLevel() {
    UpdatePackAndLevelButtons();
    preview_.SetLevel();
    sounds_.Play(SoundId::MenuClickButton);
}

bool FrontEnd::LevelCanStart(bool continuing) {
    // A continued game whose level is gone starts the current level instead.
    if ((continuing && profiles_.SavedPositionExists()) || levels_.HasCurrentRecord()) {
        return true;
    }
    const int pack = levels_.currentPack;
    std::string text = "There is no level to play";
    if (pack >= 0 && pack < levels_.PackCount()) {
        const LevelPack& p = levels_.Packs()[size_t(pack)];
        text = "The level pack " + p.filePath + " cannot be played: " +
               (p.problem.empty() ? std::string("it holds no levels") : p.problem);
    }
    renderer_.Log().Write("Menus: %s; the menus stay open\n", text.c_str());
    host_.ShowMessage(text);
    return false;
}

void FrontEnd::UpdatePackAndLevelButtons() {
    if (!buttons_.Created()) {
        return;
    }
    for (ButtonId id : {ButtonId::PlayPackPrevious, ButtonId::PlayPackNext, ButtonId::LevelDown,
                        ButtonId::LevelUp}) {
        buttons_[id].enabled = true;
    }
    int total = levels_.LevelsInFirstPacks(levels_.PackCount());
    int global = levels_.GlobalLevelNumber();
    buttons_[ButtonId::PlayPackPrevious].enabled = levels_.currentPack > 0;
    buttons_[ButtonId::PlayPackNext].enabled = !profiles_.IsLastPack();
    buttons_[ButtonId::LevelDown].enabled = global != 0;
    buttons_[ButtonId::LevelUp].enabled = global < total - 1;
    buttons_[ButtonId::PlayStart].enabled = profiles_.IsCurrentLevelUnlocked();
}

void FrontEnd::DrawPackSelect(double scale, double alpha) {
    panelPack_->Draw(scale, alpha);
    DrawTitle(kPackTitle, scale, alpha);
    std::array<bool, PackSelection::kPictures> open = OpenPacks();
    packs_.Draw(packs_.PackAt(cursor_.x, cursor_.y, open), open, scale, alpha);
    // A pack without a picture (the player's own, made with the editor) is named, with
    // why it cannot be played when its file is damaged or not a pack.
    const int current = levels_.currentPack;
    if (current >= PackSelection::kPictures && current < levels_.PackCount()) {
        const LevelPack& pack = levels_.Packs()[size_t(current)];
        const std::string name = std::filesystem::path(pack.filePath).stem().string();
        line_.assign(pack.user ? u"YOUR PACK " : u"PACK ");
        line_.append(name.begin(), name.end());
        fonts_.text.DrawText(renderer_, line_, 400, 384, scale * 0.7, true, true, MenuWhite(alpha));
        std::string second = !pack.problem.empty() ? "cannot be played: " + pack.problem
                             : pack.levels.size() == 1 ? std::string("1 level")
                                                       : std::to_string(pack.levels.size()) + " levels";
        line_.assign(second.begin(), second.end());
        fonts_.text.DrawText(renderer_, line_, 400, 414, scale * 0.5, true, true, MenuWhite(alpha));
    }
    DrawButtons({ButtonId::PlayPackPrevious, ButtonId::PlayPackNext, ButtonId::PlayPackOk,
                 ButtonId::PlayPackCancel},
                scale, alpha, true);
}

void FrontEnd::DrawLevelSelect(double scale, double alpha) {
    const bool settled = fadeLevel_ == 100.0;
    panelBig_->Draw(scale, alpha);
    DrawTitle(kLevelPreviewTitle1, scale, alpha);
    DrawTitle(kLevelPreviewTitle2, scale, alpha);
    DrawButtons({ButtonId::LevelUp, ButtonId::LevelDown, ButtonId::PlayCancel}, scale, alpha,
                settled);
    fonts_.text.DrawText(renderer_,
                         TitledLevelLine(NumberLine(levelLabel_, levels_.GlobalLevelNumber() + 1),
                                         levels_.CurrentTitle()),
                         levelNumPos_.x, levelNumPos_.y, scale, false, true, MenuWhite(alpha));
    previewPlate_->Draw(scale, alpha);
    preview_.Draw(scale, alpha);
    DrawButtons({ButtonId::PlayStart}, scale, alpha, settled);
    if (!buttons_[ButtonId::PlayStart].enabled) {
        notAvailable_->Draw(scale, alpha);
    }
}

}  // namespace gemrake
