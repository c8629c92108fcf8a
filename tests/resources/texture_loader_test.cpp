// Pictures into textures, strips into pieces, animation descriptions, frame selection
// and advance, on the recording device (which keeps every texture's pixels).

#include "resources/texture_loader.h"

#include <gtest/gtest.h>

#include "formats/arf_writer.h"
#include "formats/dds_writer.h"
#include "formats/tga_writer.h"
#include "platform/recording_backend.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

// Fills a w x h picture with opaque pixels that encode their own place, the row from bit 12 up and
// the column in the low bits. Any pixel found in a texture then shows where in the source it came
// from.
std::vector<uint32_t> Numbered(int w, int h) {
    std::vector<uint32_t> p(size_t(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p[size_t(y * w + x)] = 0xFF000000u | uint32_t(y) << 12 | uint32_t(x);
        }
    }
    return p;
}

// The members are constructed in declaration order, and the loader is built from the archive, log,
// messages and context. It must therefore stay declared after all of them, and the archive after
// dir_ and log_.
class TextureLoaderTest : public ::testing::Test {
  protected:
    TextureLoaderTest()
        : archive_(InstallFolder(dir_.Path()), &log_), loader_(archive_, log_, messages_, ctx_) {
        log_.Open(dir_ / "game.log");
        // Pixels() reads backend_.pixels, which must hold the pixels of every texture the tests
        // inspect.
        backend_.keepPixels = true;
        loader_.SetBackend(&backend_);
    }
    void WriteTga(std::string_view path, int w, int h) {
        std::vector<uint32_t> p = Numbered(w, h);
        ASSERT_TRUE(formats::WriteTga(dir_ / path, w, h, p.data(), true));
    }
    std::string LogText() {
        // Closes the log before reading so that the file read back holds everything written so
        // far.
        log_.Close();
        return test::ReadAll(dir_ / "game.log");
    }
    // at() throws for an id the backend never recorded, so a wrong id fails the test instead of
    // yielding an empty picture.
    const std::vector<uint32_t>& Pixels(TextureId id) { return backend_.pixels.at(id); }

    test::TempDir dir_;
    LogFile log_;
    CapturedMessages messages_;
    GameContext ctx_;
    ResourceArchive archive_;
    RecordingBackend backend_;
    TextureLoader loader_;
};

TEST(TextureSide, SmallestPowerOfTwoOfAtLeastTwo) {
    const std::pair<int, int> cases[] = {{1, 2},   {2, 2},     {3, 4},     {40, 64},
                                         {64, 64}, {100, 128}, {512, 512}, {513, 1024}};
    for (auto [size, side] : cases) {
        // Cases such as 1 -> 2, 40 -> 64 and 513 -> 1024 pin both the lower bound of 2 and
        // rounding up to the next power.
        EXPECT_EQ(TextureSide(size), side) << size;
    }
}

TEST_F(TextureLoaderTest, PictureSitsTopLeftInATransparentSquare) {
    WriteTga("Data/Menu/Wide.tga", 512, 300);
    Texture t;
    // The separators and letter case differ from the written path, yet the file must be found.
    ASSERT_EQ(loader_.LoadTexture(t, "data\\menu\\wide.tga"), 0);
    EXPECT_EQ(t.width, 512);
    EXPECT_EQ(t.height, 300);
    EXPECT_EQ(t.uMax, 1.0f);
    // vMax = 300 / 512 = 0.5859375, the used share of the 512-pixel square; uMax is 512 / 512 = 1.
    EXPECT_EQ(t.vMax, 0.5859375f);
    EXPECT_EQ(t.rect, (Rect{0, 0, 512, 300}));
    const auto& px = Pixels(t.texture);
    ASSERT_EQ(px.size(), 512u * 512u);
    // The picture's last pixel is row 299, column 511 of a square 512 wide.
    EXPECT_EQ(px[299 * 512 + 511], 0xFF000000u | 299u << 12 | 511u);
    EXPECT_EQ(px[300 * 512], 0u);  // below the picture: transparent black
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(TextureLoaderTest, SourceRectangleSelectsPartOfThePicture) {
    WriteTga("blocks/block.tga", 640, 40);
    Texture piece;
    Rect r{80, 0, 120, 40};
    // A rectangle of 80..120 by 0..40 is 40 pixels square, so the texture side is 64 and uMax is
    // 40 / 64.
    ASSERT_EQ(loader_.LoadTexture(piece, "blocks\\block.tga", &r), 0);
    EXPECT_EQ(piece.width, 40);
    EXPECT_EQ(piece.uMax, 40.0f / 64.0f);
    EXPECT_EQ(piece.rect, (Rect{0, 0, 40, 40}));
    const auto& px = Pixels(piece.texture);
    // The piece's first pixel is source column 80, row 0.
    EXPECT_EQ(px[0], 0xFF000000u | 80u);
    // Row 39, column 39 of the 64-wide texture holds source row 39, column 119.
    EXPECT_EQ(px[39 * 64 + 39], 0xFF000000u | 39u << 12 | 119u);
    // Column 40 lies right of the piece and must be transparent.
    EXPECT_EQ(px[40], 0u);

    // A rectangle reaching past the picture keeps its size; the outside is transparent.
    Rect past{630, 30, 650, 50};
    Texture edge;
    ASSERT_EQ(loader_.LoadTexture(edge, "blocks\\block.tga", &past), 0);
    EXPECT_EQ(edge.width, 20);
    // The first pixel is source (630, 30). Column 10 would be source x 640 and row 10 source y 40,
    // both just outside the 640 x 40 picture, so both are transparent.
    EXPECT_EQ(Pixels(edge.texture)[0], 0xFF000000u | 30u << 12 | 630u);
    EXPECT_EQ(Pixels(edge.texture)[10], 0u);
    EXPECT_EQ(Pixels(edge.texture)[10 * 32], 0u);
}

TEST_F(TextureLoaderTest, FailuresShowTheMessageAndKeepTheRecord) {
    dir_.Write("bad.dds", "DDS not really");
    Texture t;
    // These sentinel values show that failed loads leave the records untouched.
    t.width = 77;
    AnimationStrip s;
    s.pieceWidth = 5;
    EXPECT_EQ(loader_.LoadTexture(t, "data\\missing.dds"), kGenericFailure);
    EXPECT_EQ(loader_.LoadTexture(t, "bad.dds"), kGenericFailure);
    EXPECT_EQ(loader_.LoadAnimationStrip(s, "data\\missing.dds"), kGenericFailure);
    // Left equals right here, so the rectangle has zero width and must be refused.
    Rect empty{10, 10, 10, 20};
    WriteTga("ok.tga", 4, 4);
    EXPECT_EQ(loader_.LoadTexture(t, "ok.tga", &empty), kGenericFailure);
    EXPECT_EQ(t.width, 77);
    EXPECT_EQ(s.pieceWidth, 5);
    ASSERT_EQ(messages_.shown.size(), 4u);
    EXPECT_EQ(messages_.shown[0], "Can't load - data\\missing.dds");
    EXPECT_EQ(messages_.shown[1], "Can't load - bad.dds");
    // None of the failures leaves a texture on the device.
    EXPECT_EQ(backend_.LiveTextures(), 0u);
    // The log adds the decoder's reason after the same text the message shows.
    EXPECT_NE(LogText().find("Can't load - bad.dds (DDS: header truncated"), std::string::npos);
}

TEST_F(TextureLoaderTest, StripIsCutIntoSquarePieces) {
    WriteTga("data/game/hero/run.tga", 64, 200);
    AnimationStrip s;
    // A strip 64 wide and 200 high is cut into pieces of 64 x 64; 200 / 64 rounds up to 4.
    ASSERT_EQ(loader_.LoadAnimationStrip(s, "Data\\Game\\Hero\\Run.tga"), 0);
    ASSERT_EQ(s.pieces.size(), 4u);
    EXPECT_EQ(s.pieceWidth, 64);
    EXPECT_EQ(s.pieceHeight, 64);
    const auto& last = Pixels(s.pieces[3]);
    // Piece 3 starts at source row 3 * 64 = 192.
    EXPECT_EQ(last[0], 0xFF000000u | 192u << 12);
    // Row 7 of piece 3 is source row 199, the strip's last.
    EXPECT_EQ(last[7 * 64 + 63], 0xFF000000u | 199u << 12 | 63u);
    EXPECT_EQ(last[8 * 64], 0u);  // rows past the strip's end are transparent
    EXPECT_EQ(Pixels(s.pieces[1])[0], 0xFF000000u | 64u << 12);

    loader_.ReleaseAnimationStrip(s);
    EXPECT_TRUE(s.pieces.empty());
    EXPECT_EQ(backend_.LiveTextures(), 0u);
}

// A level start releases and loads again what it already had: while parking is on, a
// released picture from a file stays on the device and a load of the same file (and
// rectangle) takes it back; a picture made in memory, a release with parking off and
// what nobody took back (at DropParked) are destroyed.
TEST_F(TextureLoaderTest, ParkedPicturesAreTakenBackByTheSameFile) {
    WriteTga("a.tga", 8, 8);
    WriteTga("sheet.tga", 32, 8);
    WriteTga("strip.tga", 8, 20);
    Texture a, cut, made, other;
    AnimationStrip strip;
    Rect left{8, 0, 16, 8}, right{16, 0, 24, 8};
    ASSERT_EQ(loader_.LoadTexture(a, "a.tga"), 0);
    ASSERT_EQ(loader_.LoadTexture(cut, "sheet.tga", &left), 0);
    ASSERT_EQ(loader_.LoadAnimationStrip(strip, "strip.tga"), 0);
    Image image{4, 4, ImageFormat::Unknown, std::vector<uint32_t>(16, 0xFF123456u)};
    ASSERT_EQ(loader_.LoadTextureFromImage(made, image, "made"), 0);
    const Texture aBefore = a, cutBefore = cut;
    const AnimationStrip stripBefore = strip;
    // Six live textures: a, cut, made, and three pieces for the 8 x 20 strip (20 / 8 rounded up).
    ASSERT_EQ(backend_.LiveTextures(), 6u);

    loader_.SetParking(true);
    loader_.ReleaseTexture(a);
    loader_.ReleaseTexture(cut);
    loader_.ReleaseAnimationStrip(strip);
    loader_.ReleaseTexture(made);
    loader_.SetParking(false);
    EXPECT_EQ(a.texture, 0u);
    EXPECT_TRUE(strip.pieces.empty());
    EXPECT_EQ(backend_.LiveTextures(), 5u);  // all but the one made in memory

    // A different rectangle of the same file does not match a parked texture, so it is loaded
    // afresh and the count rises.
    ASSERT_EQ(loader_.LoadTexture(other, "sheet.tga", &right), 0);  // another picture
    EXPECT_EQ(backend_.LiveTextures(), 6u);
    ASSERT_EQ(loader_.LoadTexture(a, "a.tga"), 0);
    ASSERT_EQ(loader_.LoadTexture(cut, "sheet.tga", &left), 0);
    ASSERT_EQ(loader_.LoadAnimationStrip(strip, "strip.tga"), 0);
    // The three reloads take back parked textures, so the count stays at 6.
    EXPECT_EQ(backend_.LiveTextures(), 6u);
    EXPECT_EQ(a.texture, aBefore.texture);
    EXPECT_EQ(a.rect, aBefore.rect);
    EXPECT_EQ(a.opaque, aBefore.opaque);
    EXPECT_EQ(cut.texture, cutBefore.texture);
    EXPECT_EQ(strip.pieces, stripBefore.pieces);
    EXPECT_EQ(strip.pieceWidth, 8);

    loader_.ReleaseTexture(a);  // parking off: destroyed at once
    EXPECT_EQ(backend_.LiveTextures(), 5u);
    loader_.SetParking(true);
    loader_.ReleaseTexture(cut);
    loader_.ReleaseAnimationStrip(strip);
    loader_.SetParking(false);
    ASSERT_EQ(loader_.LoadTexture(a, "a.tga"), 0);  // no longer parked: loaded afresh
    EXPECT_EQ(backend_.LiveTextures(), 6u);
    loader_.DropParked();
    // DropParked destroys cut and the three strip pieces, leaving the freshly loaded a and other.
    EXPECT_EQ(backend_.LiveTextures(), 2u);
    EXPECT_TRUE(messages_.shown.empty());
}

// An entry in Data/data.arf must win over a loose file of the same name.
TEST_F(TextureLoaderTest, PicturesComeFromTheArchiveFirst) {
    std::vector<uint32_t> red(4, 0xFFFF0000u);
    formats::ArfEntry e{"menu\\pic.dds",
                        formats::EncodeDds(2, 2, red.data(), formats::DdsFormat::kA8R8G8B8), 0x3C};
    std::string error;
    ASSERT_TRUE(formats::WriteArf(dir_ / "Data/data.arf", {e}, 0x0BADF00D, &error)) << error;
    WriteTga("Data/menu/pic.dds", 2, 2);  // a loose file of the same name loses
    Texture t;
    ASSERT_EQ(loader_.LoadTexture(t, "data\\menu\\pic.dds"), 0);
    // A red pixel shows the archive's picture was used; the loose TGA would have given a numbered
    // pixel.
    EXPECT_EQ(Pixels(t.texture)[0], 0xFFFF0000u);
}

TEST_F(TextureLoaderTest, LoadingLogNamesEveryPicture) {
    WriteTga("a.tga", 4, 4);
    Texture t;
    AnimationStrip s;
    ASSERT_EQ(loader_.LoadTexture(t, "a.tga"), 0);
    // The load before this, with the loading log off, must leave no line.
    ctx_.LoadingLog = 1;
    ASSERT_EQ(loader_.LoadTexture(t, "a.tga"), 0);
    ASSERT_EQ(loader_.LoadAnimationStrip(s, "a.tga"), 0);
    std::string text = LogText();
    size_t first = text.find("a.tga Loaded   OK\n");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("a.tga Loaded   OK\n", first + 1), std::string::npos);
    // Exactly two lines are expected, one for the texture and one for the strip loaded with the
    // log on.
    EXPECT_EQ(text.find("a.tga Loaded   OK\n", text.find("a.tga Loaded   OK\n", first + 1) + 1),
              std::string::npos);
}

// Reading goes key by key and stops at the first one that fails, leaving the later fields as they
// were and showing one message naming that key and the file.
TEST_F(TextureLoaderTest, AnimationKeysStopAtTheFirstMissingOne) {
    dir_.Write("Data/Config/Hero.ini",
               "[HERO]\nRun_NumFrames=7\nRun_FramesInLine=4\nRun_Frame=2.5\nRun_FrameWidth=32\n"
               "Run_FrameHeight=48\nRun_AnimSpeed=0.25\n"
               "Jump_NumFrames=3\nJump_FramesInLine=2\nJump_Frame=0\nJump_FrameWidth=16\nJump_"
               "AnimSpeed=1\n"
               "Fall_NumFrames=3\nFall_FramesInLine=-1\nFall_Frame=0\n");
    Animation run;
    ASSERT_EQ(loader_.LoadAnimation(run, "HERO", "Run", "Data\\Config\\Hero.ini"), 0);
    EXPECT_EQ(run.NumFrames, 7);
    EXPECT_EQ(run.FramesInLine, 4);
    EXPECT_EQ(run.Frame, 2.5);
    EXPECT_EQ(run.FrameWidth, 32);
    EXPECT_EQ(run.FrameHeight, 48);
    EXPECT_EQ(run.AnimSpeed, 0.25);

    Animation jump;
    jump.AnimSpeed = 9.0;
    EXPECT_EQ(loader_.LoadAnimation(jump, "HERO", "Jump", "Data\\Config\\Hero.ini"),
              kGenericFailure);
    EXPECT_EQ(jump.FrameWidth, 16);
    // Jump has no FrameHeight key, so the failure comes there, after FrameWidth was already
    // stored.
    EXPECT_EQ(jump.FrameHeight, -1);
    EXPECT_EQ(jump.AnimSpeed, 9.0);  // not read after the failure

    Animation fall;
    EXPECT_EQ(loader_.LoadAnimation(fall, "HERO", "Fall", "Data\\Config\\Hero.ini"),
              kGenericFailure);
    // A FramesInLine of -1 is read but refused, which stops the load before Frame.
    EXPECT_EQ(fall.FramesInLine, -1);
    EXPECT_EQ(fall.Frame, 0.0);  // untouched: reading stopped before it

    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[0], "Jump_FrameHeight can't load from - Data\\Config\\Hero.ini");
    EXPECT_EQ(messages_.shown[1], "Fall_FramesInLine can't load from - Data\\Config\\Hero.ini");
}

TEST(AdvanceFrame, FourRules) {
    struct Case {
        double frame, d;
        bool looping, forward;
        double expected;
    };
    // With NumFrames 7 the frames run 0..7, so a period is 8: looping 7.9 + 0.3 = 8.2 wraps to
    // 0.2, and going back from 0.2 - 0.3 gives 7.9.
    const Case cases[] = {
        {7.9, 0.3, true, true, 8.2 - 8.0},  // wraps by one period
        {7.9, 0.3, false, true, 7.0},       // stops exactly at the last frame
        {3.0, 0.5, true, true, 3.5},
        {0.2, 0.3, true, false, 0.2 - 0.3 + 8.0},
        {0.2, 0.3, false, false, 0.0},
        {7.5, 20.0, true, true, 27.5 - 8.0},  // one period at most per call
    };
    for (const Case& c : cases) {
        Animation a;
        a.NumFrames = 7;
        a.Frame = c.frame;
        AdvanceFrame(a, c.d, c.looping, c.forward);
        // Only one period is removed per call: 7.5 + 20 = 27.5 becomes 19.5, still past the end.
        EXPECT_NEAR(a.Frame, c.expected, 1e-12) << c.frame << " + " << c.d;
    }
}

TEST(SelectFrame, PiecesRowsAndColumns) {
    AnimationStrip strip;
    strip.pieces = {11, 12, 13};
    strip.pieceWidth = strip.pieceHeight = 64;
    Animation a;
    a.FrameWidth = 32;
    a.FrameHeight = 16;
    // Each 64 x 64 piece holds 2 columns of 32 and 4 rows of 16.
    a.FramesInLine = 2;  // 2 x 4 = 8 frames a piece
    struct Case {
        double frame;
        int piece;
        Rect source;
    };
    const Case cases[] = {
        {0.0, 0, {0, 0, 32, 16}},   {1.9, 0, {32, 0, 64, 16}}, {2.0, 0, {0, 16, 32, 32}},
        {7.5, 0, {32, 48, 64, 64}}, {8.0, 1, {0, 0, 32, 16}},  {21.2, 2, {32, 32, 64, 48}},
    };
    for (const Case& c : cases) {
        a.Frame = c.frame;
        auto f = SelectFrame(strip, a);
        ASSERT_TRUE(f) << c.frame;
        EXPECT_EQ(f->piece, c.piece) << c.frame;
        EXPECT_EQ(f->source, c.source) << c.frame;
    }
    // Descriptions that select nothing instead of dividing by zero or leaving the strip.
    for (double frame : {24.0, -0.5}) {
        a.Frame = frame;
        // Frame 24 is past the three pieces of 8 frames, and a negative frame is before the first.
        EXPECT_FALSE(SelectFrame(strip, a)) << frame;
    }
    a.Frame = 0;
    Animation wide = a;
    wide.FrameWidth = 65;
    Animation noLine = a;
    noLine.FramesInLine = 0;
    // A frame 65 wide cannot fit in a 64-wide piece.
    EXPECT_FALSE(SelectFrame(strip, wide));
    // Zero frames per line would make the column count a divisor of zero, so nothing is selected.
    EXPECT_FALSE(SelectFrame(strip, noLine));
}

}  // namespace
}  // namespace gemrake
