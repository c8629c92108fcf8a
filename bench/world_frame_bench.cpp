// The busiest world a frame can hold: 30 regular monsters chasing a hero who runs a loop
// over an open 40 x 30 level (floors joined by ladders), with about 500 live effect
// particles, at the longest frame of 6 ticks (six logic sub-steps). Reports the time per
// frame, for the logic alone and with the layered drawing into the recording device, and
// the heap allocations per frame once the level has settled (counted by the replaced
// global operator new).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "platform/file_system.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/recording_backend.h"
#include "render/graphics_device.h"
#include "render/sprite_renderer.h"
#include "resources/archive.h"
#include "world/game_session.h"
#include "world/level_view.h"
#include "world/session_effects.h"

namespace gemrake {
namespace {

// Four floors (rows 8, 15, 22 of brick with gaps, row 29 of concrete). Tall ladders at
// columns 2 and 37 join the top floor to the bottom one; short ladders join neighbouring
// floors. 'P' the hero, 'M' the monsters (group 0), 'R' their respawn point.
const char* const kMap[30] = {
    "....................R...................",  // 0
    "........................................",  // 1
    "........................................",  // 2
    "........................................",  // 3
    "........................................",  // 4
    "........................................",  // 5
    "........................................",  // 6
    ".....M..M.M....M..M.M....M..M.M....M....",  // 7
    "##H#########H#################H######H##",  // 8
    "..H.........H.................H......H..",  // 9
    "..H.........H.................H......H..",  // 10
    "..H.........H.................H......H..",  // 11
    "..H.........H.................H......H..",  // 12
    "..H.........H.................H......H..",  // 13
    "..H.M...M...H...M...M...M...M.H.M...MH..",  // 14
    "##H#####H#########..#######H#########H##",  // 15
    "..H.....H..................H.........H..",  // 16
    "..H.....H..................H.........H..",  // 17
    "..H.....H..................H.........H..",  // 18
    "..H.....H..................H.........H..",  // 19
    "..H.....H..................H.........H..",  // 20
    "..H.M...H...M...M...M...M..H....M...MH..",  // 21
    "##H#################H############..##H##",  // 22
    "..H.................H................H..",  // 23
    "..H.................H................H..",  // 24
    "..H.................H................H..",  // 25
    "..H.................H................H..",  // 26
    "..H.................H................H..",  // 27
    "..H..P..M.....M.....H...M.....M...M..H..",  // 28
    "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",  // 29
};

uint16_t CodeOf(char ch) {
    switch (ch) {
        case '#':
            return CellCode::Brick;
        case '@':
            return CellCode::Concrete;
        case 'H':
            return CellCode::Ladder;
        case 'P':
            return CellCode::HeroStart;
        case 'M':
            return CellCode::Monster;
        case 'R':
            return CellCode::RespawnPoint;
        default:
            return 0;
    }
}

LevelRecord OpenLevel() {
    LevelRecord level;
    for (int r = 0; r < kLevelRows; ++r) {
        std::string row = kMap[r];
        for (int c = 0; c < kLevelColumns && c < int(row.size()); ++c) {
            level.SetTerrain(c, r, CodeOf(row[size_t(c)]));
        }
    }
    return level;
}

// Runs the hero round the level: right along the bottom floor, up the ladder at column
// 37, left along the top floor, down the ladder at column 2. A leg that makes no headway
// for a while gives way to the next, so a crowd in the way cannot stop the loop.
class LoopController : public HeroController {
  public:
    void Step(Hero& hero) override {
        static constexpr HeroCommand kLegs[4] = {HeroCommand::Right, HeroCommand::Up,
                                                 HeroCommand::Left, HeroCommand::Down};
        bool done = false;
        switch (leg_) {
            case 0:
                done = hero.posx >= 37 * 40 + 18;
                break;
            case 1:
                done = hero.posy_ground <= 8 * 40;
                break;
            case 2:
                done = hero.posx <= 2 * 40 + 22;
                break;
            default:
                done = hero.posy_ground >= 29 * 40;
                break;
        }
        bool moved = std::abs(hero.posx - lastX_) + std::abs(hero.posy_ground - lastY_) > 0.01;
        stuck_ = moved ? 0 : stuck_ + 1;
        lastX_ = hero.posx;
        lastY_ = hero.posy_ground;
        if (done || stuck_ > 40) {
            leg_ = (leg_ + 1) % 4;
            stuck_ = 0;
        }
        hero.Command(kLegs[leg_]);
    }

  private:
    int leg_ = 0;
    int stuck_ = 0;
    double lastX_ = 0.0;
    double lastY_ = 0.0;
};

class WorldScene {
  public:
    WorldScene()
        : archive_(install_, nullptr),
          renderer_(graphics_, archive_, ctx_),
          session_(ctx_, packs_, install_, sounds_),
          view_(ctx_, session_.grid),
          effects_(renderer_, ctx_, session_.grid) {
        renderer_.SetBackend(&backend_);
        backend_.recording = false;
        LevelPack pack;
        pack.filePath = "packs\\standard\\bench.gkp";
        pack.levels = {OpenLevel()};
        packs_.Packs().push_back(pack);
        session_.SetRenderer(&renderer_);
        session_.SetView(&view_);
        session_.SetEffects(&effects_);
        session_.SetController(&controller_);
        session_.SetFixedSeed(1);
        session_.StartLevel(true);
        loaded_ = session_.Load(1) == 0;
        session_.lives = 5;
        ui_.LevelReset(session_);
        // The monsters chase without ever catching: the loop goes on for good.
        session_.invulnerable = true;
    }

    bool Loaded() const { return loaded_; }

    // What a busy level spawns (landings, gems taken, holes opening, a buried gem, a
    // ladder appearing, the hero's waves), spread over the level, until 500 particles
    // are alive as the frame starts (the monsters' landings add their dust).
    void TopUp() {
        while (effects_.Object().LiveParticles() < kParticles) {
            double x = 60 + (next_ * 97) % 1480;
            double y = 60 + (next_ * 53) % 1080;
            switch (next_++ % 10) {
                case 0:
                    effects_.LandingDust(x, y);
                    break;
                case 1:
                case 6:
                    effects_.GemStar(x, y);
                    break;
                case 2:
                case 4:
                case 8:
                    effects_.HoleDust(int(x) / 40, int(y) / 40, 20, 0);
                    break;
                case 3:
                case 7:
                    effects_.MonsterStar(x, y);
                    break;
                case 5:
                    effects_.LadderSparkle(x, y);
                    break;
                default:
                    effects_.HeroWave(x, y);
                    break;
            }
        }
    }

    void Logic() {
        TopUp();
        ctx_.GameStep = 6.0;  // the longest frame: six logic sub-steps
        ctx_.InterfaceStep = 6.0;
        session_.Update();
    }

    void Frame() {
        ui_.Update(session_);
        view_.Update(session_.hero.posx, session_.hero.posy);
        Logic();
        renderer_.Clear(kOpaqueBlack);
        renderer_.BeginScene();
        DrawPlayLayers(view_, session_, renderer_);
        renderer_.EndScene();
        renderer_.Present();
    }

    size_t Live() const { return effects_.Object().LiveParticles(); }
    size_t Monsters() const { return session_.creatures.size(); }
    int HeroRow() const { return session_.hero.row; }
    const SpriteRenderer& Renderer() const { return renderer_; }

  private:
    static constexpr size_t kParticles = 500;

    GameContext ctx_;
    LogFile log_;
    CapturedMessages messages_;
    GraphicsDevice graphics_{log_, messages_};
    InstallFolder install_{GEMRAKE_GAMEDATA_DIR};
    ResourceArchive archive_;
    RecordingBackend backend_;
    SpriteRenderer renderer_;
    LevelPackList packs_;
    SilentSounds sounds_;
    GameSession session_;
    LevelView view_;
    SessionEffects effects_;
    LoopController controller_;
    FadeOnlyInterface ui_;
    bool loaded_ = false;
    int next_ = 0;
};

// `drawn`: the whole frame; otherwise only its logic (the session's six sub-steps).
void RunFrames(benchmark::State& state, bool drawn) {
    WorldScene scene;
    if (!scene.Loaded()) {
        state.SkipWithError("the generated data set did not load");
        return;
    }
    // Past the appearance, the monsters' first moves and every buffer's first growth.
    for (int i = 0; i < 300; ++i) {
        scene.Frame();
    }
    long allocations = 0;
    size_t live = 0;
    size_t monsters = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        long before = bench::Allocations();
        if (drawn) {
            scene.Frame();
        } else {
            scene.Logic();
        }
        allocations += bench::Allocations() - before;
        live += scene.Live();
        monsters += scene.Monsters();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["live_particles"] = double(live) / double(frames);
    state.counters["monsters"] = double(monsters) / double(frames);
    if (drawn) {
        state.counters["sprites"] = scene.Renderer().LastFrame().sprites;
    }
}

void BM_WorldLogic(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_WorldFrame(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_WorldLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gemrake
