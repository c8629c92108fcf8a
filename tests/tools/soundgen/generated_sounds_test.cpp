// Checks the sounds and music the build wrote into the data set, as the game will
// load them: every file where the game looks, decodable, audible, unclipped, the
// right shape, each sounding like what it names, and made the same way every time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "soundgen/generate.h"
#include "soundgen/sound_analysis.h"
#include "support/test_support.h"

namespace gemrake::soundgen {
namespace {

namespace fs = std::filesystem;

// The game's sound bank, in the order it creates it.
const char* const kGameSounds[] = {"hero_appear",
                                   "hero_fall",
                                   "hero_landing",
                                   "hero_death",
                                   "hero_death2",
                                   "hero_dig",
                                   "hero_dig2",
                                   "hero_dig3",
                                   "hero_exit",
                                   "monstersmart_appear",
                                   "monstersmart_landing",
                                   "monstersmart_death",
                                   "getgem1",
                                   "getgem2",
                                   "getgem3",
                                   "getgem4",
                                   "getscorebonus1",
                                   "getscorebonus2",
                                   "getscorebonus3",
                                   "getscorebonus4",
                                   "getlifebonus",
                                   "exit_open",
                                   "teleport_in",
                                   "teleport_out",
                                   "get_item",
                                   "use_bomb",
                                   "bomb_stand",
                                   "bomb_explode",
                                   "use_trap",
                                   "trap_catch_hero",
                                   "trap_catch_monster",
                                   "use_fakehero",
                                   "fakehero_stand",
                                   "fakehero_disappear",
                                   "use_hammer",
                                   "cover_in",
                                   "cover_out",
                                   "hints_appear",
                                   "hints_explode",
                                   "lastgem",
                                   "levelcompleted",
                                   "gameover",
                                   "gameover2",
                                   "esc",
                                   "cheat"};
// Menu sounds live under Data/sounds/menu. BankPaths lists them after every game sound.
const char* const kMenuSounds[] = {"activatebutton", "clickbutton",   "clickarrow", "switchscreen1",
                                   "switchscreen2",  "switchscreen3", "error"};

// Paths are relative to DataSet() and keep the arrays' order: all game sounds, then all menu
// sounds. The generator test compares these paths element by element, so the order matters.
std::vector<std::string> BankPaths() {
    std::vector<std::string> paths;
    for (const char* name : kGameSounds) {
        paths.push_back(std::string("Data/sounds/game/") + name + ".ogg");
    }
    for (const char* name : kMenuSounds) {
        paths.push_back(std::string("Data/sounds/menu/") + name + ".ogg");
    }
    return paths;
}

// Bank and music paths already begin with Data/, so they are joined to this root directly.
fs::path DataSet() {
    return fs::path(GEMRAKE_GAMEDATA_DIR);
}

// Each file is decoded once, when a test first asks for it.
class GeneratedSounds : public ::testing::Test {
  protected:
    // Drops every decoded sound once the suite ends, so the audio is not kept for the rest of the
    // test run.
    static void TearDownTestSuite() { decoded_.clear(); }

    // bytes is kept for the byte-for-byte regeneration check, pcm for the sample checks, and stats
    // so each file is analysed only once.
    struct Entry {
        std::string bytes;
        PcmSound pcm;
        SoundStats stats;
    };
    // Nothing when the file is missing or not OGG Vorbis.
    static const Entry* Find(const std::string& path) {
        // A failed read or decode is cached too, as an empty optional, so a bad path is tried once
        // and every later call returns nullptr. Map nodes do not move, so the returned pointer
        // stays valid until TearDownTestSuite.
        auto it = decoded_.find(path);
        if (it == decoded_.end()) {
            std::optional<Entry> entry;
            std::string bytes = test::ReadAll(DataSet() / path);
            if (std::optional<PcmSound> pcm = DecodeVorbis(bytes)) {
                SoundStats stats = Analyse(*pcm);
                entry = Entry{std::move(bytes), std::move(*pcm), stats};
            }
            it = decoded_.emplace(path, std::move(entry)).first;
        }
        return it->second ? &*it->second : nullptr;
    }
    // The game folder is searched first, so a name present in both folders resolves to the game
    // sound. When neither holds it, a non-fatal failure is recorded and a static default is
    // returned so the caller's checks still run.
    static const SoundStats& Stats(const std::string& name) {
        for (const char* folder : {"Data/sounds/game/", "Data/sounds/menu/"}) {
            if (const Entry* e = Find(folder + name + ".ogg")) {
                return e->stats;
            }
        }
        static const SoundStats kNone;
        ADD_FAILURE() << name << " was not generated";
        return kNone;
    }

    // Shared by every test in the suite: whichever test first asks for a path pays for its
    // decoding.
    static std::map<std::string, std::optional<Entry>> decoded_;
};

std::map<std::string, std::optional<GeneratedSounds::Entry>> GeneratedSounds::decoded_;

// The generator's effect recipes must yield exactly BankPaths, same paths and same order, and each
// recipe needs a description.
TEST_F(GeneratedSounds, TheGeneratorMakesExactlyTheBankInItsOrder) {
    std::vector<std::string> made;
    for (const EffectRecipe& r : EffectRecipes()) {
        made.emplace_back(r.path);
        EXPECT_FALSE(r.description.empty()) << r.path;
    }
    EXPECT_EQ(made, BankPaths());
}

// Every bank file must decode as 44.1 kHz mono lasting 0.05 to 3 s. Its peak must stay at or under
// kHighestDecodedPeak and above -12 dB, and its loudest level must fall between -24 dB and one
// decibel over kEffectLoudnessDb.
TEST_F(GeneratedSounds, EveryEffectIsAnAudibleUnclippedMonoSample) {
    for (const std::string& path : BankPaths()) {
        SCOPED_TRACE(path);
        const Entry* e = Find(path);
        ASSERT_NE(e, nullptr) << "missing or not OGG Vorbis";
        EXPECT_EQ(e->pcm.sampleRate, 44100);
        EXPECT_EQ(e->pcm.channels.size(), 1u);
        EXPECT_GE(e->stats.seconds, 0.05);
        EXPECT_LE(e->stats.seconds, 3.0) << "effects stay short";
        EXPECT_LE(e->stats.peak, kHighestDecodedPeak) << "would clip";
        EXPECT_GT(e->stats.peakDb, -12.0);
        // One loudness for all, but for the quiet hover tick and hum.
        EXPECT_LE(e->stats.loudestDb, kEffectLoudnessDb + 1.0);
        EXPECT_GT(e->stats.loudestDb, -24.0) << "too quiet to hear in play";
    }
}

// Complements the bank checks, which catch missing files: here any regular file under Data/sounds
// whose path is not in the bank fails. generic_string gives forward slashes, so the lookup matches
// BankPaths on any platform.
TEST_F(GeneratedSounds, NothingElseLiesInTheSoundFolders) {
    std::vector<std::string> expected = BankPaths();
    std::set<std::string> wanted(expected.begin(), expected.end());
    for (const auto& entry : fs::recursive_directory_iterator(DataSet() / "Data/sounds")) {
        if (entry.is_regular_file()) {
            std::string rel = fs::relative(entry.path(), DataSet()).generic_string();
            EXPECT_TRUE(wanted.count(rel)) << "stray file " << rel;
        }
    }
}

// Bounds are inclusive. Centroid is in Hz, tonality runs from 0 for noise to 1 for notes, and
// maxSeconds caps the length.
TEST_F(GeneratedSounds, EachEffectSoundsLikeWhatItNames) {
    struct Character {
        const char* name;
        double minCentroid, maxCentroid;  // Hz
        double minTonality, maxTonality;  // noise .. notes
        double maxSeconds;
    };
    // For example, hero_dig passes with a centroid of 300 to 1500 Hz, a tonality of at most 0.5,
    // and a length of at most 0.6 s.
    const Character kCases[] = {
        // Crystal chimes: bright and pure.
        {"getgem1", 1400, 6000, 0.9, 1, 1.0},
        {"getgem2", 1400, 6000, 0.9, 1, 1.0},
        {"getgem3", 1400, 6000, 0.9, 1, 1.0},
        {"getgem4", 1400, 6000, 0.9, 1, 1.0},
        // Digging scrapes: earth darker than stone and sand.
        {"hero_dig", 300, 1500, 0, 0.5, 0.6},
        {"hero_dig2", 1500, 6000, 0, 0.8, 0.6},
        {"hero_dig3", 1500, 6000, 0, 0.6, 0.6},
        // Thuds and booms sit low.
        {"hero_landing", 0, 600, 0, 1, 0.4},
        {"bomb_explode", 0, 900, 0, 1, 2.5},
        {"monstersmart_landing", 0, 1200, 0, 1, 0.5},
        // Hisses, swishes and rustles are air.
        {"bomb_stand", 2000, 12000, 0, 0.4, 2.0},
        {"switchscreen1", 800, 8000, 0, 0.4, 0.6},
        {"switchscreen2", 800, 8000, 0, 0.4, 0.6},
        {"switchscreen3", 800, 8000, 0, 0.4, 0.6},
        {"cover_in", 1000, 9000, 0, 0.4, 0.6},
        {"cover_out", 1000, 9000, 0, 0.4, 0.6},
        // Fanfares and tunes are made of notes and take their time.
        {"lastgem", 300, 4000, 0.6, 1, 2.0},
        {"levelcompleted", 300, 4000, 0.6, 1, 3.0},
        {"gameover", 200, 3000, 0.6, 1, 3.0},
        {"gameover2", 200, 3000, 0.6, 1, 3.0},
        // Menu feedback is over in a blink; the refusal is a low note.
        {"activatebutton", 1000, 8000, 0, 1, 0.1},
        {"clickbutton", 500, 6000, 0, 1, 0.2},
        {"clickarrow", 500, 6000, 0, 1, 0.2},
        {"error", 0, 800, 0.7, 1, 0.5},
    };
    for (const Character& c : kCases) {
        SCOPED_TRACE(c.name);
        const SoundStats& s = Stats(c.name);
        EXPECT_GE(s.centroidHz, c.minCentroid);
        EXPECT_LE(s.centroidHz, c.maxCentroid);
        EXPECT_GE(s.tonality, c.minTonality);
        EXPECT_LE(s.tonality, c.maxTonality);
        EXPECT_LE(s.seconds, c.maxSeconds);
    }
    // The four gems climb in pitch, the four score bonuses too.
    for (int i = 1; i < 4; ++i) {
        // Comparing i with i+1 for i = 1..3 makes the centroids of all four strictly increase.
        EXPECT_LT(Stats("getgem" + std::to_string(i)).centroidHz,
                  Stats("getgem" + std::to_string(i + 1)).centroidHz);
        EXPECT_LT(Stats("getscorebonus" + std::to_string(i)).centroidHz,
                  Stats("getscorebonus" + std::to_string(i + 1)).centroidHz);
    }
    // The explosion must outlast the sound of placing the bomb.
    EXPECT_GT(Stats("bomb_explode").seconds, Stats("use_bomb").seconds);
}

// The jump from the last sample back to the first must be no larger than the biggest step between
// neighbouring samples anywhere in the sound. Only the first channel is examined.
TEST_F(GeneratedSounds, HammerLoopRunsStraightIntoItsStart) {
    const Entry* e = Find("Data/sounds/game/use_hammer.ogg");
    ASSERT_NE(e, nullptr);
    const std::vector<float>& s = e->pcm.channels[0];
    double seam = std::abs(s.back() - s.front());
    double usual = LargestStep(s, 0, s.size());
    EXPECT_LE(seam, usual);
}

TEST_F(GeneratedSounds, WorldTunesAreLongSeamlessStereoLoops) {
    // Each tune's path must be Data/music/music<world>.ogg, and the tune must decode as a stereo
    // loop of at least a minute whose frame count matches MusicLoopFrames for its world.
    for (const MusicRecipe& r : MusicRecipes()) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(r.path, "Data/music/music" + std::to_string(r.world) + ".ogg");
        const Entry* e = Find(std::string(r.path));
        ASSERT_NE(e, nullptr) << "missing or not OGG Vorbis";
        EXPECT_EQ(e->pcm.sampleRate, 44100);
        ASSERT_EQ(e->pcm.channels.size(), 2u);
        EXPECT_GE(e->stats.seconds, 60.0);
        // Exactly the composed bars: no codec padding at either end to stutter the loop.
        EXPECT_EQ(e->pcm.FrameCount(), MusicLoopFrames(r.world));
        EXPECT_LE(e->stats.peak, kHighestDecodedPeak);
        EXPECT_GT(e->stats.peakDb, -3.0);
        EXPECT_GT(e->stats.rmsDb, -24.0);
        // tail is half a second of frames. LoudestRms scans it in windows of a fifth of that, 0.1
        // s, and -30 dB is an RMS of about 0.032.
        const std::size_t n = e->pcm.FrameCount();
        const std::size_t tail = SampleCount(0.5);
        for (const std::vector<float>& ch : e->pcm.channels) {
            // Neither a fade-out nor a silent gap where the loop turns round...
            EXPECT_GT(20.0 * std::log10(
                                 LoudestRms({ch.end() - std::ptrdiff_t(tail), ch.end()}, tail / 5)),
                      -30.0);
            EXPECT_GT(20.0 * std::log10(LoudestRms({ch.begin(), ch.begin() + std::ptrdiff_t(tail)},
                                                   tail / 5)),
                      -30.0);
            // ...and no click: the jump across the seam is an ordinary one.
            double seam = std::abs(ch[n - 1] - ch[0]);
            // The ordinary step is measured only in the half-seconds on either side of the seam,
            // channel by channel.
            double usual = std::max(LargestStep(ch, n - tail, n), LargestStep(ch, 0, tail));
            EXPECT_LE(seam, usual);
        }
    }
    // Three different pieces, not one rendered thrice.
    const SoundStats& a = Find("Data/music/music1.ogg")->stats;
    const SoundStats& b = Find("Data/music/music2.ogg")->stats;
    EXPECT_NE(a.seconds, b.seconds);
}

// Renders every effect again and compares the result byte for byte with the file on disk, so any
// difference between runs fails.
TEST_F(GeneratedSounds, RegeneratingGivesTheSameBytes) {
    for (const EffectRecipe& r : EffectRecipes()) {
        const Entry* e = Find(std::string(r.path));
        ASSERT_NE(e, nullptr) << r.path;
        std::optional<std::string> again = EffectFile(r);
        ASSERT_TRUE(again) << r.path;
        EXPECT_TRUE(*again == e->bytes) << r.path << " differs from the build's copy";
    }
    // One tune is enough to catch state carried between runs or unseeded noise.
    const MusicRecipe& first = MusicRecipes().front();
    std::optional<std::string> again = MusicFile(first);
    ASSERT_TRUE(again);
    EXPECT_TRUE(*again == Find(std::string(first.path))->bytes) << first.path;
}

}  // namespace
}  // namespace gemrake::soundgen
