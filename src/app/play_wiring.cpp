/*
 * Connects the hero and the world's sounds to the program's devices. PlayerHeroController::Step
 * copies the hero's state into a HeroInput and lets ReadHeroCommand turn device input, under the
 * binding, into a command. It then copies the cooldown, pointer and steering fields back onto the
 * hero. BankSounds passes play and stop to the bank and does nothing while the bank is unloaded.
 */
#include "app/play_wiring.h"

namespace gemrake {

void PlayerHeroController::Step(Hero& hero) {
    HeroInput in;
    in.inputLocked = hero.inputLocked;
    in.onGround = hero.OnGround;
    in.onLadder = hero.OnLadder;
    in.onHBar = hero.OnHBar;
    // carriedItem_ is a reference, so each step reads the item carried at that moment.
    in.carriesHammer = carriedItem_ == CellCode::ItemHammer;
    in.dt = ctx_.LogicStep;
    in.itemCooldown = hero.itemCooldown;
    in.pointerVisible = hero.pointerVisible;
    in.steering = hero.steering;
    HeroCommandResult result = ReadHeroCommand(devices_, binding_, in);
    hero.itemCooldown = in.itemCooldown;
    hero.pointerVisible = in.pointerVisible;
    hero.steering = in.steering;
    if (result.command) {
        hero.Command(*result.command);
    }
    if (result.useItem) {
        hero.useItemRequested = true;
    }
    if (result.mouseStepFollows && cursor_ && view_ && !ctx_.FreezeGame) {
        hero.MouseSteer(cursor_->x, cursor_->y, view_->targetX, view_->targetY, cursor_->Held(1));
    }
}

void PlayerHeroController::MouseButtons(Hero& hero) {
    if (!cursor_ || ctx_.FreezeGame) {
        return;
    }
    // Steering starts on button 0's press and lasts until its release, across frames.
    if (cursor_->Pressed(0)) {
        hero.steering = true;
    } else if (cursor_->Released(0)) {
        hero.steering = false;
    }
}

void BankSounds::Play(std::string_view path, int pan, bool loop) {
    if (!bank_.Loaded()) {
        return;
    }
    if (Sound* s = bank_.Find(path)) {
        // A screen offset of 400 px pans fully to one side.
        s->Play(loop, pan, pan == kPanCentre ? 1 : 4, true);
    }
}

void BankSounds::Stop(std::string_view path) {
    if (!bank_.Loaded()) {
        return;
    }
    if (Sound* s = bank_.Find(path)) {
        s->Stop();
    }
}

}  // namespace gemrake
