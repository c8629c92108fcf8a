// The menu widgets on the recording device: buttons under a scripted cursor (looks,
// glow, hover sound, clicks), the shared looks, panels, the volume regulator, the
// cursor, the screen transition and the panel animation.

#include <gtest/gtest.h>

#include "platform/recording_backend.h"
#include "support/recording_rig.h"
#include "support/test_support.h"
#include "widgets/menu_button.h"
#include "widgets/menu_cursor.h"
#include "widgets/menu_panel.h"
#include "widgets/panel_speeds.h"
#include "widgets/screen_transition.h"
#include "widgets/volume_regulator.h"

namespace gemrake {
namespace {

// Records each requested sound instead of playing it, so the tests can count hover sounds and
// check their ids.
class RecordingMenuSounds : public MenuSounds {
  public:
    void Play(SoundId id) override { played.push_back(id); }
    std::vector<SoundId> played;
};

// Glyphs 'A'..'Z' and ' ', 10 px apart ('I' 6 px), in cells of 16 x 40.
FontMetrics ButtonMetrics() {
    // Glyph i is the letter 'A' + i, so index 8 is 'I', the only narrow glyph. The space is added
    // last, at index 26.
    FontMetrics m;
    m.cellWidth = 16;
    m.cellHeight = 40;
    m.cellsPerRow = 8;
    for (int i = 0; i < 26; ++i) {
        m.glyphs.push_back({int16_t(i), char16_t(u'A' + i), uint16_t(i == 8 ? 6 : 10)});
    }
    m.glyphs.push_back({26, u' ', 10});
    return m;
}

class WidgetTest : public test::RecordingRigTest {
  protected:
    // Writes the font metrics, six sheets, the button positions, the glow speed and the label
    // table into the temporary install folder before any button is built. InterfaceStep 1.0 makes
    // each UpdateAndDraw advance one tick.
    WidgetTest() {
        std::vector<uint8_t> metrics = SerializeFontMetrics(ButtonMetrics());
        dir_.Write("data/menu/fonts/button_font.ufpt", std::string(metrics.begin(), metrics.end()));
        for (const char* sheet :
             {"button_font", "button_font_dis", "button_font_hover", "button_font_pressed",
              "button_font_glow", "button_font_glow_02"}) {
            // Each sheet is an 8 x 8 picture. The tests look at which sheet drew, never at its
            // pixels.
            dir_.Write(std::string("data/menu/fonts/") + sheet + ".dds", test::TgaPicture(8, 8));
        }
        // MainPlay sits at (400, 300) and Tiny at (100, 100). The glow grows 10 per tick.
        dir_.Write("Data/Config/MenuButtons.ini",
                   "[MainPlay]\nXpos=400\nYpos=300\n[Tiny]\nXpos=100\nYpos=100\n"
                   "[Glow]\nSpeed=10.0\n");
        dir_.Write("data/config/unistring.uini",
                   test::StringTableFile({"[Buttons]", "MainPlay = PLAY GAME", "Tiny=I"}));
        ctx_.InterfaceStep = 1.0;
    }

    // Which look drew the last label glyph.
    const FontFace* LastLook(const ButtonLooks& looks) {
        // Flushes, then matches the last vertex's layer and the last batch's page against each
        // look's sheet texture. It returns nullptr when no look matches.
        renderer_.Flush();
        const SpriteVertex& v = backend_.vertices.back();
        for (const FontFace* f : {&looks.normal, &looks.disabled, &looks.hover, &looks.pressed}) {
            TextureId t = f->Sheet().texture;
            if (float(TextureLayerOf(t)) == v.layer &&
                backend_.batches.back().page == TexturePageOf(t)) {
                return f;
            }
        }
        return nullptr;
    }
    // Glow sprites in the last frame.
    int GlowSprites() {
        renderer_.Flush();
        int n = 0;
        for (const auto& b : backend_.batches) {
            if (b.blend == BlendMode::Glow) {
                // Each glow sprite is a quad of four vertices, so dividing the glow batches'
                // vertex counts by 4 counts sprites.
                n += int(b.vertexCount / 4);
            }
        }
        return n;
    }
    // Clears the recorded vertices and batches, so each check sees only the frame drawn after it.
    void NewFrame() {
        renderer_.Flush();
        backend_.vertices.clear();
        backend_.batches.clear();
    }

    // Members initialise in declaration order, and menu_ takes references to sounds_ and looks_.
    // Both must therefore stay declared above it.
    RecordingMenuSounds sounds_;
    ButtonLooksSource looks_{renderer_};
    MenuContext menu_{renderer_, sounds_, looks_};
};

TEST_F(WidgetTest, ButtonsTakeTheirLabelPositionAndHitAreaFromTheData) {
    MenuButton play(menu_, "MainPlay");
    EXPECT_EQ(play.label.substr(0, 9), u"PLAY GAME");  // the line break is kept, not drawn
    EXPECT_EQ(play.x, 400);
    EXPECT_EQ(play.y, 300);
    // 9 glyphs of 10 px: left 400 - 45 - 4, right 45 + 400 + 4; a 40 px cell gives
    // top 300 - 20 + 6 and bottom 300 + 20 - 6.
    EXPECT_EQ(play.left, 351);
    EXPECT_EQ(play.right, 449);
    EXPECT_EQ(play.top, 286);
    EXPECT_EQ(play.bottom, 314);
    EXPECT_EQ(play.Centre(), (Point{400, 300}));
    EXPECT_EQ(play.glowSpeed, 10.0);

    // An unknown name falls back to the label "PLAY" and the position (600, 600).
    MenuButton unknown(menu_, "NoSuchButton");
    EXPECT_EQ(unknown.label, u"PLAY");
    EXPECT_EQ(unknown.x, 600);
    EXPECT_EQ(unknown.y, 600);

    MenuButton given(menu_, "MainPlay", u"AB");
    EXPECT_EQ(given.label, u"AB");
    // "AB" is 20 px wide, so the left edge is 400 - 10 - 4 = 386.
    EXPECT_EQ(given.left, 400 - 10 - 4);
    // The edges are outside.
    EXPECT_FALSE(given.HitTest(given.left, 300));
    EXPECT_TRUE(given.HitTest(given.left + 1, 300));
    EXPECT_FALSE(given.HitTest(400, given.bottom));
}

TEST_F(WidgetTest, TheLooksAreLoadedOnceAndReleasedWithTheLastButton) {
    {
        MenuButton a(menu_, "MainPlay");
        MenuButton b(menu_, "Tiny");
        // Both buttons share one loaded set of looks, and Users counts them. The last one
        // destroyed frees the textures.
        EXPECT_EQ(looks_.Users(), 2);
        EXPECT_GT(backend_.LiveTextures(), 0u);
    }
    EXPECT_EQ(looks_.Users(), 0);
    EXPECT_EQ(backend_.LiveTextures(), 0u);
}

TEST_F(WidgetTest, AButtonWithoutItsGlowPictureHasNoPlaceAndNoLabel) {
    // With one glow sheet gone, the button never loads: it has no label, no hit area and no press.
    // It holds no looks, and the message shown names the missing file.
    std::filesystem::remove(dir_ / "data/menu/fonts/button_font_glow_02.dds");
    MenuButton b(menu_, "MainPlay");
    EXPECT_FALSE(b.Loaded());
    EXPECT_TRUE(b.label.empty());
    EXPECT_FALSE(b.HitTest(400, 300));
    EXPECT_FALSE(b.Press(400, 300));
    b.UpdateAndDraw(400, 300, 1.0, 255, true, false);
    EXPECT_EQ(looks_.Users(), 0);
    ASSERT_FALSE(messages_.shown.empty());
    EXPECT_NE(messages_.shown[0].find("button_font_glow_02.dds"), std::string::npos);
}

// A scripted cursor over one button: each row moves the cursor, optionally presses or
// releases, then draws a frame, and checks what the player sees and hears.
TEST_F(WidgetTest, ButtonStatesFollowTheCursor) {
    MenuButton b(menu_, "MainPlay");
    ButtonLooks& looks = *looks_.Acquire();
    enum class Act { None, Press, Release };
    struct Row {
        const char* what;
        int x, y;
        Act act;
        bool click;    // the release was a click
        bool pressed;  // after the row
        double glow;   // after the frame
        const FontFace* look;
        size_t sounds;  // hover sounds so far
    };
    // Going by the rows, the glow rises 10 per frame while hovered and unpressed, falls 10 per
    // frame otherwise, and stops at 0. The hover sound plays on each unpressed entry, and "release
    // inside: no click" is such an entry. A click needs both the press and the release inside.
    const Row rows[] = {
        {"outside", 100, 100, Act::None, false, false, 0, &looks.normal, 0},
        {"enter: sound once", 400, 300, Act::None, false, false, 10, &looks.hover, 1},
        {"stay: glow grows", 410, 300, Act::None, false, false, 20, &looks.hover, 1},
        {"press inside", 410, 300, Act::Press, false, true, 10, &looks.pressed, 1},
        {"drag out while pressed", 100, 100, Act::None, false, true, 0, &looks.pressed, 1},
        {"release outside: no click", 100, 100, Act::Release, false, false, 0, &looks.normal, 1},
        {"press outside", 100, 100, Act::Press, false, false, 0, &looks.normal, 1},
        {"release inside: no click", 400, 300, Act::Release, false, false, 10, &looks.hover, 2},
        {"press inside again", 400, 300, Act::Press, false, true, 0, &looks.pressed, 2},
        {"release inside: click", 400, 300, Act::Release, true, false, 10, &looks.hover, 2},
        {"on the left edge: outside", 351, 300, Act::None, false, false, 0, &looks.normal, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        NewFrame();
        bool click = false;
        if (r.act == Act::Press) {
            b.Press(r.x, r.y);
        } else if (r.act == Act::Release) {
            click = b.Release(r.x, r.y);
        }
        // The arguments are the cursor position, scale 1.0 and alpha 255, followed by the two
        // flags that the glow test varies for active and main style.
        b.UpdateAndDraw(r.x, r.y, 1.0, 255, true, false);
        EXPECT_EQ(click, r.click);
        EXPECT_EQ(b.pressed, r.pressed);
        EXPECT_EQ(b.glow, r.glow);
        EXPECT_EQ(LastLook(looks), r.look);
        EXPECT_EQ(sounds_.played.size(), r.sounds);
    }
    // Every sound heard during the script is the button-activation sound.
    for (SoundId id : sounds_.played) {
        EXPECT_EQ(id, SoundId::MenuActivateButton);
    }
}

TEST_F(WidgetTest, DisabledAndCoveredButtonsNeitherGlowNorSound) {
    MenuButton b(menu_, "MainPlay");
    ButtonLooks& looks = *looks_.Acquire();
    // A disabled button ignores the press. Even when pressed is forced on, it draws the disabled
    // look with no glow and no sound.
    b.enabled = false;
    b.Press(400, 300);
    EXPECT_FALSE(b.pressed);
    b.pressed = true;  // even a press left over draws disabled
    NewFrame();
    b.UpdateAndDraw(400, 300, 1.0, 255, true, false);
    EXPECT_EQ(b.glow, 0.0);
    EXPECT_EQ(GlowSprites(), 0);
    EXPECT_EQ(LastLook(looks), &looks.disabled);
    EXPECT_TRUE(sounds_.played.empty());

    MenuButton covered(menu_, "Tiny");
    // A covered button draws the normal look, without glow or sound, under a cursor resting on it,
    // and refuses the press.
    covered.interactive = false;
    NewFrame();
    covered.UpdateAndDraw(100, 100, 1.0, 255, true, false);
    EXPECT_EQ(covered.glow, 0.0);
    EXPECT_EQ(LastLook(looks), &looks.normal);
    EXPECT_TRUE(sounds_.played.empty());
    EXPECT_FALSE(covered.Press(100, 100));
}

TEST_F(WidgetTest, GlowSpritesLineTheLabelAndMainStyleSwitchesFully) {
    MenuButton tiny(menu_, "Tiny");  // "I": 6 + 8 px, narrower than 15
    NewFrame();
    tiny.UpdateAndDraw(100, 100, 1.0, 255, true, false);
    EXPECT_EQ(GlowSprites(), 1);

    MenuButton play(menu_, "MainPlay");  // 98 px: left + 0, 15, ..., 90 and the right edge
    NewFrame();
    play.UpdateAndDraw(400, 300, 1.0, 255, true, false);
    EXPECT_EQ(GlowSprites(), 7 + 1);
    // Main style: full glow at once, the strong picture twice at each place; inactive
    // buttons (a fade around a game start) show no glow at all.
    NewFrame();
    play.UpdateAndDraw(400, 300, 1.0, 255, true, true);
    EXPECT_EQ(play.glow, 255.0);
    // Main style draws the strong picture twice at each of the 8 places, which gives 16 sprites.
    EXPECT_EQ(GlowSprites(), 2 * 8);
    NewFrame();
    play.UpdateAndDraw(400, 300, 1.0, 255, false, true);
    EXPECT_EQ(play.glow, 0.0);
    EXPECT_EQ(GlowSprites(), 0);
    // The label takes the screen's alpha; Reset brings the button home.
    EXPECT_EQ(play.labelColour, Argb(0xFFFFFFFFu));
    play.x = 10;
    play.enabled = false;
    play.Reset();
    EXPECT_EQ(play.x, 400);
    EXPECT_TRUE(play.enabled);
    EXPECT_EQ(play.labelColour.A(), 0);
}

TEST_F(WidgetTest, GlowGrowsBySixTicksAtMostPerFrame) {
    MenuButton play(menu_, "MainPlay");
    ctx_.InterfaceStep = 6.0;  // a one-second stall is capped at 6 ticks
    play.UpdateAndDraw(400, 300, 1.0, 255, true, false);
    // Six ticks at 10 per tick give 60 on the first frame. The next ten frames would pass 255, and
    // the glow stops there.
    EXPECT_EQ(play.glow, 60.0);
    for (int i = 0; i < 10; ++i) {
        play.UpdateAndDraw(400, 300, 1.0, 255, true, false);
    }
    EXPECT_EQ(play.glow, 255.0);
}

TEST_F(WidgetTest, PanelsDrawWithTheScreensScaleAlphaAndTheirTint) {
    dir_.Write("data/menu/surfaces/plate.dds", test::TgaPicture(100, 50));
    // The plate is 100 x 50. The centred one at scale 2 spans x 300 to 500 and starts at y 250.
    // The corner one uses the 40 x 10 source rectangle, so it spans x 10 to 50.
    MenuPanel centred(renderer_, 400, 300, "data\\menu\\surfaces\\plate.dds", true);
    MenuPanel corner(renderer_, 10, 20, "data\\menu\\surfaces\\plate.dds", false,
                     Rect{0, 0, 40, 10});
    ASSERT_TRUE(centred.Loaded());
    centred.SetTint(255, 0, 0);
    // The alpha of 300 is clamped to 255, so the red tint gives 0xFFFF0000. Later the alpha of
    // 128.4 becomes 0x80.
    centred.Draw(2.0, 300.0);
    corner.Draw(1.0, 128.4);
    renderer_.Flush();
    ASSERT_EQ(backend_.vertices.size(), 8u);
    EXPECT_TRUE(centred.drawn);
    EXPECT_EQ(backend_.vertices[0].color, 0xFFFF0000u);
    EXPECT_EQ(backend_.vertices[0].x, 300.0f);  // 100 px scaled twice about the centre
    EXPECT_EQ(backend_.vertices[0].y, 250.0f);
    EXPECT_EQ(backend_.vertices[4].color, 0x80FFFFFFu);
    EXPECT_EQ(backend_.vertices[4].x, 10.0f);
    EXPECT_EQ(backend_.vertices[5].x, 50.0f);
    // A moved panel still releases its texture once.
    std::vector<MenuPanel> panels;
    // All four panels load their own texture. After the two vector panels are destroyed, two
    // textures remain, so each move carried its texture along.
    panels.push_back(MenuPanel(renderer_, 0, 0, "data\\menu\\surfaces\\plate.dds", false));
    panels.push_back(MenuPanel(renderer_, 0, 0, "data\\menu\\surfaces\\plate.dds", false));
    panels.clear();
    EXPECT_EQ(backend_.LiveTextures(), 2u);
}

TEST(VolumeRegulator, TheKnobStaysOnItsTravel) {
    test::TempDir dir;
    LogFile log;
    CapturedMessages messages;
    GameContext ctx;
    ResourceArchive archive{InstallFolder(dir.Path()), nullptr};
    GraphicsDevice graphics{log, messages};
    SpriteRenderer renderer(graphics, archive, ctx);
    MenuPanel knob(renderer, 0, 0, "data\\menu\\surfaces\\regulator.dds", false);
    // The knob travels from 200 to 400. The grab rectangle is relative to the knob, and its edge
    // is outside, as with button hit tests.
    VolumeRegulator r(200, 100, 200, 400, knob, Rect{-5, -5, 20, 30});

    EXPECT_FALSE(r.Grab(195, 100));  // on the edge
    r.Drag(350);
    EXPECT_EQ(r.knobX, 200);  // not grabbed
    // Grabbing 10 px right of the knob stores that offset, so Drag(310) puts the knob at 300,
    // which is halfway along the travel, or 50.
    ASSERT_TRUE(r.Grab(210, 110));
    EXPECT_EQ(r.grabOffset, 10);
    r.Drag(310);
    EXPECT_EQ(r.knobX, 300);
    EXPECT_EQ(r.Value(), 50);
    r.Drag(900);
    EXPECT_EQ(r.knobX, 400);
    EXPECT_EQ(r.Value(), 100);
    r.Drag(-50);
    EXPECT_EQ(r.knobX, 200);
    EXPECT_EQ(r.Value(), 0);
    r.SetValue(101);
    r.SetValue(-1);
    EXPECT_EQ(r.knobX, 200);
    r.SetValue(33);
    // 33% of the 200 px travel is 66 px, so the knob sits at 266.
    EXPECT_EQ(r.knobX, 266);
    EXPECT_EQ(r.Value(), 33);
    VolumeRegulator flat(200, 100, 200, 200, knob, Rect{});
    // A travel of zero length reports 0.
    EXPECT_EQ(flat.Value(), 0);
}

TEST_F(WidgetTest, TheCursorMovesTwiceTheMouseAndReportsButtonEdges) {
    dir_.Write("data/menu/cursor.dds", test::TgaPicture(32, 32));
    dir_.Write("Data/Config/MenuSurfaces.ini", "[CursorSpeed]\nSpeed=0.25\n");
    MenuCursor cursor(renderer_);
    // Load returns 0 here, after the cursor picture and speed setting have been written.
    ASSERT_EQ(cursor.Load(), 0);
    EXPECT_EQ(cursor.animation.AnimSpeed, 0.25);
    MouseState m;
    m.dx = 30;
    m.dy = 20;
    // Mouse deltas move the cursor twice as far: 30, 20 moves it 60, 40. Huge deltas stop at 800
    // and 0.
    cursor.Apply(m);
    EXPECT_EQ(cursor.x, 60);
    EXPECT_EQ(cursor.y, 40);
    m.dx = 1000;
    m.dy = -1000;
    cursor.Apply(m);
    EXPECT_EQ(cursor.x, 800);
    EXPECT_EQ(cursor.y, 0);

    MenuButton play(menu_, "MainPlay");
    // PlaceOn centres the cursor on the button and switches to keyboard mode. The next mouse press
    // leaves that mode.
    cursor.PlaceOn(play);
    EXPECT_EQ(cursor.x, 400);
    EXPECT_TRUE(cursor.keyboardMode);
    MouseState still;
    still.buttons[0] = kInputDown;
    // A held button reports down on its first frame, nothing while held, and up on the frame it is
    // released.
    MenuCursor::ButtonEdges e = cursor.Apply(still);
    EXPECT_TRUE(e.down);
    EXPECT_FALSE(cursor.keyboardMode);
    e = cursor.Apply(still);
    EXPECT_FALSE(e.down || e.up);
    e = cursor.Apply(MouseState{});
    EXPECT_TRUE(e.up);
    EXPECT_FALSE(cursor.held);
}

struct Drawn {
    int screen;
    double scale, alpha;
};

TEST(ScreenTransition, TheNewScreenWaitsThenZoomsInOverTheOldOne) {
    PanelSpeeds s;
    s.scaleSpeedAppear = 51;  // (2 - 1) x 51 / 255 = 0.2 per tick
    s.scaleSpeedDisappear = 51;
    s.alphaSpeedAppear = 50;
    s.alphaSpeedDisappear = 60;
    s.scaleStart = 2.0;
    s.scaleFinish = 1.5;
    s.pauseAppear = 0.05;  // 4.25 ticks
    ScreenTransition t;
    t.Load(s);
    EXPECT_NEAR(t.scaleStepIn, 0.2, 1e-12);
    // The way out shrinks from 2.0 to 1.5 at 51/255 per tick, which is 0.1 per tick.
    EXPECT_NEAR(t.scaleStepOut, 0.1, 1e-12);
    EXPECT_NEAR(t.pauseTicks, 4.25, 1e-12);
    t.current = 0;
    std::vector<Drawn> drawn;
    auto draw = [&](int screen, double scale, double alpha) {
        drawn.push_back({screen, scale, alpha});
    };
    t.SwitchTo(4);
    EXPECT_EQ(t.previous, 0);
    // For four ticks only the old screen draws, losing 60 alpha each: 255 - 240 = 15.
    for (int i = 0; i < 4; ++i) {
        drawn.clear();
        t.Step(1.0, draw);
        ASSERT_EQ(drawn.size(), 1u) << "tick " << i;  // only the old screen, fading out
        EXPECT_EQ(drawn[0].screen, 0);
    }
    EXPECT_EQ(t.oldAlpha, 15.0);
    drawn.clear();
    // On the fifth tick the old alpha would drop below zero and the pause has run out. The new
    // screen starts at 2.0 - 0.2 = 1.8 with alpha 50.
    t.Step(1.0, draw);
    ASSERT_EQ(drawn.size(), 1u);  // the old screen is gone; the pause is over: the new one
    EXPECT_EQ(drawn[0].screen, 4);
    EXPECT_NEAR(drawn[0].scale, 1.8, 1e-12);
    EXPECT_EQ(drawn[0].alpha, 50.0);
    // Ten more ticks bring the new screen to scale 1.0 and alpha 255. The old screen's scale rests
    // at its 1.5 finish.
    for (int i = 0; i < 10; ++i) {
        t.Step(1.0, draw);
    }
    EXPECT_EQ(t.newScale, 1.0);
    EXPECT_EQ(t.newAlpha, 255.0);
    EXPECT_EQ(t.oldScale, 1.5);
    EXPECT_EQ(t.pauseTimer, 0.0);
}

TEST(ScreenTransition, TheFirstScreenHasNothingToFadeOut) {
    ScreenTransition t;
    t.Load(PanelSpeeds{});
    t.current = 0;
    t.Restart();
    int drawnOld = 0;
    // After Restart there is no previous screen, so kNone is never drawn, yet the old alpha still
    // advances.
    t.Step(1.0, [&](int screen, double, double) { drawnOld += screen == ScreenTransition::kNone; });
    EXPECT_EQ(drawnOld, 0);
    EXPECT_EQ(t.oldAlpha, 205.0);
}

TEST(ScreenTransition, ScalesAtOrBelowOneJumpToTheirEnds) {
    PanelSpeeds s;
    s.scaleStart = 0.5;
    s.scaleFinish = 0.8;
    s.pauseAppear = 0;
    ScreenTransition t;
    t.Load(s);
    t.SwitchTo(3);
    // With both scales at or below one, even a 0.01 step jumps each scale straight to its end.
    t.Step(0.01, [](int, double, double) {});
    EXPECT_EQ(t.newScale, 1.0);
    EXPECT_EQ(t.oldScale, 0.8);
}

TEST(PanelAnimation, PanelsZoomInWhileFadingInAndOutWhileFadingOut) {
    PanelSpeeds s;
    s.scaleStart = 1.5;
    s.scaleFinish = 2.0;
    s.scaleSpeedAppear = 51;     // 0.5 x 51 / 255 = 0.1 per tick
    s.scaleSpeedDisappear = 51;  // 51 x 1 / 255 = 0.2 per tick
    s.alphaSpeedAppear = 30;
    s.alphaSpeedDisappear = 60;
    PanelAnimation p;
    p.Reset(s);
    EXPECT_TRUE(p.Gone());
    p.Show(s);
    EXPECT_EQ(p.Scale(), 1.5);
    EXPECT_EQ(p.Alpha(), 0.0);
    int ticks = 0;
    while (!p.Settled() && ticks < 100) {
        p.Step(1.0, s);
        ++ticks;
    }
    EXPECT_EQ(ticks, 9);  // alpha needs 255 / 30 = 8.5 ticks, the scale 5
    p.Hide(s);
    ticks = 0;
    while (!p.Gone() && ticks < 100) {
        p.Step(1.0, s);
        ++ticks;
    }
    EXPECT_EQ(ticks, 5);  // 255 / 60 = 4.25 ticks
    // Hide moves the scale from 1.0 to the 2.0 finish at 0.2 per tick, which takes the same 5
    // ticks.
    EXPECT_NEAR(p.Scale(), 2.0, 1e-9);
}

}  // namespace
}  // namespace gemrake
