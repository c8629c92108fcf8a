// Floating messages: a letter's drop, bounces, hover and burst; where the letters of a
// message burst to; one message on screen at a time with the others waiting; the
// session's messages and when they are dropped.

#include "world/floating_messages.h"

#include <gtest/gtest.h>

#include <cmath>

#include "world_fixture.h"

namespace gemrake {
namespace {

using test::RecordingSounds;

// Messages over a font of capital letters, 20 px apart, in cells of 20 x 30.
class MessagesTest : public ::testing::Test {
  protected:
    MessagesTest() : messages(random, sounds) {
        font.SetMetrics(test::LetterMetrics(26, 20, 20, 30));
        messages.SetFont(&font);
    }

    RecordingSounds sounds;
    Random random{3};
    FontFace font;
    FloatingMessages messages;
};

TEST(MessageLetter, DropsBouncesHoversAndBursts) {
    Random random(5);
    PlacedGlyph place{{0, 0, 20, 30}, 100, 300};
    MessageLetter l = MessageLetter::Create(place, 50, 270, random);
    EXPECT_EQ(l.x, 100);
    EXPECT_LE(l.y, 200);
    EXPECT_GT(l.y, -200);
    EXPECT_TRUE(l.falling);
    EXPECT_TRUE(l.movingX);

    // A step of 0 changes nothing.
    double y = l.y;
    EXPECT_FALSE(l.Update(0));
    EXPECT_EQ(l.y, y);

    // It falls at 15 a tick; the first landing bounces it back up at two thirds of that.
    l.y = 270;
    l.Update(1);
    EXPECT_FALSE(l.movingX);  // already in its column
    EXPECT_EQ(l.y, 285);
    l.Update(1);
    EXPECT_EQ(l.y, 300);
    EXPECT_EQ(l.fallSpeed, -10);
    EXPECT_TRUE(l.falling);
    l.Update(1);
    EXPECT_LT(l.y, 300);
    // Each bounce is lower; one slower than 3 a tick ends the fall, in its place.
    int ticks = 0;
    while (l.falling && ticks < 500) {
        l.Update(1);
        ++ticks;
    }
    EXPECT_FALSE(l.falling);
    EXPECT_EQ(l.y, 300);
    EXPECT_GT(l.fallSpeed, -3);
    // Resting without the hold: nothing moves.
    l.Update(1);
    EXPECT_EQ(l.y, 300);
    EXPECT_EQ(l.holdTimer, 0);

    // Holding: it drifts upward for its hold time, then bursts.
    l.holding = true;
    l.playsBurstSound = true;
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(l.Update(1));
        EXPECT_FALSE(l.flying);
    }
    EXPECT_NEAR(l.y, 300 - 0.4 * 50, 1e-9);
    EXPECT_TRUE(l.Update(1));  // the first bursting step, once
    EXPECT_TRUE(l.flying);
    EXPECT_FALSE(l.Update(1));
    ticks = 0;
    while (!l.finished && ticks < 1000) {
        l.Update(1);
        ++ticks;
    }
    EXPECT_TRUE(l.finished);
    EXPECT_TRUE(l.x > 850 || l.x < -50 || l.y > 650 || l.y < -50);
    EXPECT_GT(l.scale, 1.0);
}

TEST_F(MessagesTest, BurstAnglesFanOutFromLeftOverTheTopToTheRight) {
    // Seven letters: 180, 205, ..., 330 degrees, each spread by -15..14.
    messages.Show(u"ABCDEFG", 400, 300, 210, true);
    ASSERT_EQ(messages.Letters().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        const MessageLetter& l = messages.Letters()[size_t(i)];
        double degrees = std::atan2(l.vy, l.vx) * 180 / 3.14159265358979;
        if (degrees < 0) {
            degrees += 360;
        }
        int base = 180 + i * 25;
        EXPECT_GE(degrees, base - 15.5) << i;
        EXPECT_LE(degrees, base + 14.5) << i;
        double speed = std::hypot(l.vx, l.vy);
        EXPECT_GE(speed, 13.9);
        EXPECT_LE(speed, 16.1);
        EXPECT_EQ(l.playsBurstSound, i == 0);
    }
    // Laid out centred on x: 7 x 20 px from 330, each letter in the middle of its advance.
    EXPECT_EQ(messages.Letters()[0].targetX, 340);
    EXPECT_EQ(messages.Letters()[6].targetX, 460);
    EXPECT_EQ(sounds.Count(kSoundMessageAppear), 1);
}

TEST_F(MessagesTest, OneMessageAtATimeTheNextWhenTheLastLetterHasGone) {
    messages.Show(u"AB", 400, 300, 20, true);
    messages.Show(u"CDE", 400, 300, 210, false);
    EXPECT_EQ(messages.Letters().size(), 2u);
    EXPECT_EQ(messages.Queued(), 1u);
    EXPECT_EQ(messages.ShownCount(), 1);
    int ticks = 0;
    bool lettersLeftEarly = false;
    while (messages.ShownCount() == 1 && ticks < 5000) {
        bool allGone = true;
        for (const MessageLetter& l : messages.Letters()) {
            allGone &= l.finished;
        }
        messages.Update(1, false, true);
        lettersLeftEarly |= messages.ShownCount() == 2 && !allGone;
        ++ticks;
    }
    EXPECT_EQ(messages.ShownCount(), 2);
    EXPECT_FALSE(lettersLeftEarly);
    EXPECT_EQ(messages.LastShown(), u"CDE");
    EXPECT_EQ(messages.Letters().size(), 3u);
    EXPECT_EQ(messages.Letters()[0].holdTime, 210);  // a waiting message holds for 210
    EXPECT_EQ(messages.Queued(), 0u);
    EXPECT_EQ(sounds.Count(kSoundMessageBurst), 1);  // the first letter of the first
    EXPECT_EQ(sounds.Count(kSoundMessageAppear), 2);
}

TEST_F(MessagesTest, LettersNeverHoldWhileTheLevelIsOver) {
    messages.Show(u"AB", 400, 300, 20, false);
    messages.Show(u"CD", 400, 300, 20, false);
    for (int i = 0; i < 2000; ++i) {
        messages.Update(1, true, true);
    }
    // Settled in place, never bursting; the waiting message is not shown.
    ASSERT_EQ(messages.Letters().size(), 2u);
    for (const MessageLetter& l : messages.Letters()) {
        EXPECT_FALSE(l.falling);
        EXPECT_FALSE(l.holding);
        EXPECT_EQ(l.y, 300);
    }
    EXPECT_EQ(messages.ShownCount(), 1);
    EXPECT_TRUE(sounds.played.empty());
    messages.Clear();
    EXPECT_TRUE(messages.Letters().empty());
    EXPECT_EQ(messages.Queued(), 0u);
}

class SessionMessagesTest : public test::SessionTest {};

TEST_F(SessionMessagesTest, MessagesAreDroppedOnceTheLevelIsOverAndSilentWithoutLives) {
    session.SetHeroData(test::TestHeroParams(), test::TestHeroAnimations());
    Enter(test::FloorLevel());
    session.ShowMessage(u"HELLO", 400, 300, 210);
    EXPECT_EQ(session.messages.ShownCount(), 1);
    EXPECT_EQ(sounds.Count(kSoundMessageAppear), 1);
    session.levelComplete = true;
    session.ShowMessage(u"LATER", 400, 300, 210);
    session.levelComplete = false;
    session.gameOver = true;
    session.ShowMessage(u"LATER", 400, 300, 210);
    EXPECT_EQ(session.messages.ShownCount(), 1);
    EXPECT_EQ(session.messages.Queued(), 0u);
    session.gameOver = false;
    session.lives = 0;
    session.ShowMessage(u"AGAIN", 400, 300, 210);
    EXPECT_EQ(session.messages.ShownCount(), 2);
    EXPECT_EQ(sounds.Count(kSoundMessageAppear), 1);
}

}  // namespace
}  // namespace gemrake
