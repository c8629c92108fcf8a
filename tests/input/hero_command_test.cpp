/*
 * Checks ReadHeroCommand, which turns held keys and controller state into at most one move command
 * plus an item-use request, and updates the hero's steering, pointer visibility and item cooldown.
 * The fixture starts InputDevices on a ScriptedInput source whose keyboard and controller arrays
 * each case sets directly. It uses the default bindings with all four controller axis thresholds
 * set to 500. A controller command takes priority over the keyboard, and locked input yields
 * nothing.
 */
#include "input/hero_command.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "input/scripted_input.h"
#include "platform/keycodes.h"

namespace gemrake {
namespace {

// Input devices over a scripted source whose state each case sets directly.
class HeroCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(devices.Start(&source), 0);
        devices.SetActive(true);
        binding = ActionBinding::Defaults();
        // With thresholds of 500, an axis at ±500 gives no move and ±501 does, so a move needs
        // strictly more than the threshold.
        binding.joyPlusX = binding.joyMinusX = binding.joyPlusY = binding.joyMinusY = 500;
    }

    // Clears the keyboard first, so each call replaces the held set instead of adding to it.
    void Hold(std::initializer_list<int> keys) {
        source.keyboard.Clear();
        for (int k : keys) {
            source.keyboard.keys[size_t(k)] = kInputDown;
        }
    }

    static HeroInput Standing() {
        HeroInput hero;
        hero.onGround = true;
        // With dt 1.0 each call counts the item cooldown down by one, as the test where it goes
        // from 10 to 9 shows.
        hero.dt = 1.0;
        return hero;
    }

    ScriptedInput source;
    InputDevices devices;
    ActionBinding binding;
};

TEST_F(HeroCommandTest, KeyboardPriorityAndPointerRules) {
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        std::optional<MoveCommand> expected;
        bool pointerHidden;
    } cases[] = {
        {"nothing held", {}, std::nullopt, false},
        {"dig left beats left", {dik::kZ, dik::kLeft}, MoveCommand::DigLeft, false},
        {"dig left beats dig right", {dik::kX, dik::kZ}, MoveCommand::DigLeft, false},
        {"dig right beats every direction",
         {dik::kX, dik::kLeft, dik::kUp},
         MoveCommand::DigRight,
         false},
        {"left beats right", {dik::kLeft, dik::kRight}, MoveCommand::Left, true},
        {"right beats up", {dik::kRight, dik::kUp}, MoveCommand::Right, true},
        {"up beats down", {dik::kDown, dik::kUp}, MoveCommand::Up, true},
        {"down", {dik::kDown}, MoveCommand::Down, true},
        {"second keys count", {dik::kNumpad4}, MoveCommand::Left, true},
        {"second up", {dik::kNumpad8}, MoveCommand::Up, true},
        {"unbound key", {dik::kA}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        Hold(c.keys);
        HeroInput hero = Standing();
        hero.pointerVisible = true;
        hero.steering = true;
        HeroCommandResult r = ReadHeroCommand(devices, binding, hero);
        EXPECT_EQ(r.command, c.expected) << c.name;
        // Any keyboard command ends mouse steering; only directions hide the pointer.
        EXPECT_EQ(hero.steering, !c.expected.has_value()) << c.name;
        EXPECT_EQ(hero.pointerVisible, !c.pointerHidden) << c.name;
        // Without locked input or a controller command, a mouse step is always allowed to follow.
        EXPECT_TRUE(r.mouseStepFollows) << c.name;
    }
}

TEST_F(HeroCommandTest, LockedInputGivesNothingAndKeepsTheCooldown) {
    Hold({dik::kLeft, dik::kSpace});
    HeroInput hero = Standing();
    hero.inputLocked = true;
    hero.itemCooldown = 30;
    HeroCommandResult r = ReadHeroCommand(devices, binding, hero);
    EXPECT_FALSE(r.command);
    EXPECT_FALSE(r.useItem);
    EXPECT_FALSE(r.mouseStepFollows);
    // Locked input does not count the cooldown down either.
    EXPECT_EQ(hero.itemCooldown, 30);
}

TEST_F(HeroCommandTest, HammerStrikesEveryStepOtherItemsOncePerSixtyTicks) {
    Hold({dik::kSpace});
    for (bool hammer : {true, false}) {
        HeroInput hero = Standing();
        hero.carriesHammer = hammer;
        int uses = 0;
        std::vector<int> useSteps;
        for (int step = 0; step < 130; ++step) {
            if (ReadHeroCommand(devices, binding, hero).useItem) {
                ++uses;
                useSteps.push_back(step);
            }
        }
        if (hammer) {
            // The hammer is used on every one of the 130 calls, whatever the cooldown.
            EXPECT_EQ(uses, 130);
        } else {
            // Used at once, then again when 60 ticks have run down.
            EXPECT_EQ(useSteps, (std::vector<int>{0, 60, 120}));
        }
    }
}

TEST_F(HeroCommandTest, ItemsAreUsedOnlyStandingOnTheGround) {
    Hold({dik::kSpace});
    struct Case {
        const char* name;
        bool onGround, onLadder, onHBar;
        bool used;
    } cases[] = {
        {"standing", true, false, false, true},
        {"falling", false, false, false, false},
        {"on a ladder", true, true, false, false},
        {"on a hand bar", true, false, true, false},
    };
    for (const Case& c : cases) {
        HeroInput hero = Standing();
        hero.onGround = c.onGround;
        hero.onLadder = c.onLadder;
        hero.onHBar = c.onHBar;
        EXPECT_EQ(ReadHeroCommand(devices, binding, hero).useItem, c.used) << c.name;
        // The cooldown is set only when the item is actually used; otherwise it stays at 0.
        EXPECT_EQ(hero.itemCooldown, c.used ? kItemCooldown : 0.0) << c.name;
    }
}

TEST_F(HeroCommandTest, SecondUseKeyRequestsTheItemToo) {
    // Sets the second use slot for this test so that right control requests the item.
    binding[ActionSlot::AltUseItem] = int16_t(dik::kRControl);
    Hold({dik::kRControl});
    HeroInput hero = Standing();
    EXPECT_TRUE(ReadHeroCommand(devices, binding, hero).useItem);
}

TEST_F(HeroCommandTest, ControllerRules) {
    source.controllerAttached = true;
    struct Case {
        const char* name;
        int x, y;
        std::initializer_list<int> buttons;
        std::optional<MoveCommand> expected;
    } cases[] = {
        {"centred", 0, 0, {}, std::nullopt},
        {"at the threshold", -500, 500, {}, std::nullopt},
        {"left", -501, 0, {}, MoveCommand::Left},
        {"right", 501, 0, {}, MoveCommand::Right},
        {"horizontal before vertical", -900, -900, {}, MoveCommand::Left},
        {"up", 0, -501, {}, MoveCommand::Up},
        {"down", 0, 501, {}, MoveCommand::Down},
        {"dig button replaces the direction", 900, 0, {0}, MoveCommand::DigLeft},
        {"dig right is taken last", 0, 0, {0, 1}, MoveCommand::DigRight},
    };
    // Under these bindings buttons 0 and 1 dig left and right. When both are held, DigRight wins,
    // unlike the keyboard, where DigLeft beats DigRight.
    for (const Case& c : cases) {
        source.controller.Clear();
        source.controller.x = c.x;
        source.controller.y = c.y;
        for (int b : c.buttons) {
            source.controller.buttons[size_t(b)] = kInputDown;
        }
        // The keyboard is silent, so only the controller decides.
        Hold({});
        HeroInput hero = Standing();
        EXPECT_EQ(ReadHeroCommand(devices, binding, hero).command, c.expected) << c.name;
    }
}

TEST_F(HeroCommandTest, ControllerCommandSuppressesTheKeyboard) {
    source.controllerAttached = true;
    source.controller.x = 1000;
    Hold({dik::kZ, dik::kSpace});
    HeroInput hero = Standing();
    hero.steering = true;
    hero.pointerVisible = true;
    HeroCommandResult r = ReadHeroCommand(devices, binding, hero);
    EXPECT_EQ(r.command, MoveCommand::Right);
    // While the controller gives a command, the keyboard has no effect: steering and the pointer
    // stay as they were and no mouse step follows.
    EXPECT_FALSE(r.useItem);  // the keyboard's use key is not read either
    EXPECT_FALSE(r.mouseStepFollows);
    EXPECT_TRUE(hero.steering);
    EXPECT_TRUE(hero.pointerVisible);

    // Without a controller command the keyboard decides.
    source.controller.x = 0;
    r = ReadHeroCommand(devices, binding, hero);
    EXPECT_EQ(r.command, MoveCommand::DigLeft);
    EXPECT_TRUE(r.useItem);
}

TEST_F(HeroCommandTest, ControllerUseButtonEndsTheStep) {
    source.controllerAttached = true;
    // Under these bindings button 2 is the use button. It sets the cooldown and ends the step with
    // no move command, even though left is held on the keyboard.
    source.controller.buttons[2] = kInputDown;
    Hold({dik::kLeft});
    HeroInput hero = Standing();
    HeroCommandResult r = ReadHeroCommand(devices, binding, hero);
    EXPECT_TRUE(r.useItem);
    EXPECT_FALSE(r.command);
    EXPECT_FALSE(r.mouseStepFollows);
    EXPECT_EQ(hero.itemCooldown, kItemCooldown);
}

TEST_F(HeroCommandTest, AttachedControllerDoesNotSpeedUpTheCooldown) {
    source.controllerAttached = true;
    Hold({});
    HeroInput hero = Standing();
    hero.itemCooldown = 10;
    ReadHeroCommand(devices, binding, hero);
    // One call takes exactly one tick off the cooldown even with a controller attached.
    EXPECT_EQ(hero.itemCooldown, 9);
}

TEST_F(HeroCommandTest, UnusableBindingsReadNothing) {
    // -1 (none) and values past the key table, as a damaged bindings file may hold.
    binding[ActionSlot::Left] = -1;
    binding[ActionSlot::AltLeft] = 600;
    binding[ActionSlot::JoyDigLeft] = -1;
    binding[ActionSlot::JoyDigRight] = 600;
    binding[ActionSlot::JoyUseItem] = -1;
    source.controllerAttached = true;
    source.keyboard.keys.fill(kInputDown);
    // With every key and button down, only the usable bindings can act: the keyboard's second left
    // key is out of range, and every controller dig and use slot is -1 or 600.
    source.controller.buttons.fill(kInputDown);
    HeroInput hero = Standing();
    // Every key is down, so the dig key wins; the controller has no command to give.
    EXPECT_EQ(ReadHeroCommand(devices, binding, hero).command, MoveCommand::DigLeft);
}

}  // namespace
}  // namespace gemrake
