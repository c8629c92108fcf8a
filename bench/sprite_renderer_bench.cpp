// The sprite renderer's throughput and the cost of a realistic in-game frame.
//
// The in-game frame follows the game's drawing order: background layers, ladders and
// hand bars, the 40 x 30 cells of blocks, hint points and holes, the hero, monsters,
// gems and items (items with their glow), particle lists (normal and glow), then the
// interface. Pictures have the sizes the data set uses (40 x 40 cells in 64 x 64
// textures, strips 40, 64 and 80 pixels wide, a 1024 x 1024 background).

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/game_context.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/recording_backend.h"
#include "platform/window.h"
#include "render/graphics_device.h"
#include "render/sprite_renderer.h"
#include "resources/archive.h"

namespace {

using namespace gemrake;

struct Rig {
    LogFile log;
    CapturedMessages messages;
    GameContext ctx;
    ResourceArchive archive{InstallFolder("."), nullptr};
    GraphicsDevice graphics{log, messages};
    std::unique_ptr<Window> window;
    RecordingBackend recording;
    std::unique_ptr<SpriteRenderer> renderer;

    // On the OpenGL device (offscreen when SDL_VIDEODRIVER=offscreen), or on the
    // recording device.
    bool Start(bool gl, std::string& error) {
        if (gl) {
            WindowSettings settings;
            settings.title = "bench";
            settings.visible = false;
            window = Window::Create(settings, &error);
            if (!window) {
                return false;
            }
            graphics.AttachWindow(window.get());
            if (graphics.InitD3D(kScreenWidth, kScreenHeight, 32, 0) != 0) {
                error = "no OpenGL device";
                return false;
            }
        }
        renderer = std::make_unique<SpriteRenderer>(graphics, archive, ctx);
        if (!gl) {
            recording.recording = false;
            renderer->SetBackend(&recording);
        }
        return true;
    }
    ~Rig() {
        renderer.reset();
        graphics.Cleanup();
    }

    Texture Picture(int w, int h, uint32_t colour) {
        Texture t;
        std::vector<uint32_t> px(size_t(w * h), colour);
        for (size_t i = 0; i < px.size(); i += 7) {
            px[i] &= 0x7FFFFFFFu;  // some soft alpha
        }
        renderer->LoadTextureFromImage(t, Image{w, h, ImageFormat::Unknown, px}, "bench");
        return t;
    }
    AnimationStrip Strip(int width, int frames) {
        AnimationStrip s;
        s.pieceWidth = s.pieceHeight = width;
        Texture t;
        for (int k = 0; k < frames; ++k) {
            Texture piece = Picture(width, width, 0xFF808080u + uint32_t(k));
            s.pieces.push_back(piece.texture);
        }
        return s;
    }
};

struct Sprite {
    const Texture* texture;
    SpriteDrawParams params;
    BlendMode blend;
};

// A frame of about 1,600 sprites as the game draws it during play.
class InGameFrame {
  public:
    explicit InGameFrame(Rig& rig) {
        background_ = rig.Picture(800, 600, 0xFF102030u);
        for (int i = 0; i < 32; ++i) {
            cells_.push_back(rig.Picture(40, 40, 0xFF604020u + uint32_t(i)));
        }
        ladder_ = rig.Picture(40, 40, 0xFFA08040u);
        knob_ = rig.Picture(40, 16, 0xFFA08040u);
        hero_ = rig.Picture(64, 64, 0xFFFFFF00u);
        monster_ = rig.Picture(80, 80, 0xFF00FF00u);
        gem_ = rig.Picture(40, 40, 0xFF00FFFFu);
        glow_ = rig.Picture(128, 128, 0x80FFFFFFu);
        particle_ = rig.Picture(16, 16, 0xC0FFFFFFu);
        digits_ = rig.Picture(256, 32, 0xFFFFFFFFu);

        uint32_t seed = 1;
        auto next = [&seed] {
            seed = seed * 214013u + 2531011u;
            return int((seed >> 16) & 0x7FFF);
        };
        Add(background_, {}, BlendMode::Normal);
        Add(background_, {.y = 300, .colour = Argb(0x80FFFFFFu)}, BlendMode::Normal);
        for (int col = 0; col < 40; col += 7) {  // ladders with knobs at both ends
            for (int row = 5; row < 25; ++row) {
                Add(ladder_, {.x = col * 40.0, .y = row * 40.0}, BlendMode::Normal);
                if (row == 5 || row == 24) {
                    Add(knob_, {.x = col * 40.0, .y = row * 40.0 - 20}, BlendMode::Normal);
                }
            }
        }
        for (int row = 0; row < 30; ++row) {
            for (int col = 0; col < 40; ++col) {
                Add(cells_[size_t(next() % 32)], {.x = col * 40.0, .y = row * 40.0},
                    BlendMode::Normal);
            }
        }
        for (int i = 0; i < 5; ++i) {  // holes: blocks sinking away
            Add(cells_[0], {.x = 100.0 + 80 * i, .y = 400, .sourceRect = Rect{0, 10 + i, 40, 40}},
                BlendMode::Normal);
        }
        Add(hero_, {.x = 400, .y = 300, .mirror = true, .centred = true}, BlendMode::Normal);
        for (int i = 0; i < 6; ++i) {
            Add(monster_, {.x = 100.0 + 110 * i, .y = 200, .centred = true}, BlendMode::Normal);
        }
        for (int i = 0; i < 30; ++i) {
            Add(gem_, {.x = double(next() % 760), .y = double(next() % 560)}, BlendMode::Normal);
        }
        for (int i = 0; i < 5; ++i) {  // items with their glow behind them
            double x = 60.0 + 150 * i;
            Add(glow_,
                {.x = x, .y = 500, .centred = true, .angle = 0.3f * i, .linearFiltering = true},
                BlendMode::Glow);
            Add(gem_, {.x = x, .y = 500, .centred = true}, BlendMode::Normal);
        }
        for (int list = 0; list < 4; ++list) {  // particle lists, every other one glowing
            for (int i = 0; i < 50; ++i) {
                Add(particle_,
                    {.x = double(next() % 800),
                     .y = double(next() % 600),
                     .centred = true,
                     .colour = Argb(0x80FFFFFFu),
                     .scale = Vec2f{1.5f, 1.5f},
                     .angle = 0.1f * i},
                    list % 2 ? BlendMode::Glow : BlendMode::Normal);
            }
        }
        for (int i = 0; i < 30; ++i) {  // interface: score digits, lives, icons
            Add(digits_,
                {.x = 20.0 + 16 * i,
                 .y = 560,
                 .sourceRect = Rect{(i % 10) * 16, 0, (i % 10) * 16 + 16, 32}},
                BlendMode::Normal);
        }
    }

    void Draw(SpriteRenderer& r) const {
        for (const Sprite& s : sprites_) {
            r.SetBlendMode(s.blend);
            r.DrawTexture(*s.texture, s.params);
        }
        r.SetBlendMode(BlendMode::Normal);
        r.EndScene();
    }
    size_t Size() const { return sprites_.size(); }

  private:
    void Add(const Texture& t, SpriteDrawParams p, BlendMode blend) {
        sprites_.push_back({&t, p, blend});
    }

    Texture background_, ladder_, knob_, hero_, monster_, gem_, glow_, particle_, digits_;
    std::vector<Texture> cells_;
    std::vector<Sprite> sprites_;
};

void ReportFrame(benchmark::State& state, SpriteRenderer& r) {
    state.counters["sprites"] = r.LastFrame().sprites;
    state.counters["drawCalls"] = r.LastFrame().drawCalls;
    state.counters["spritesPerCall"] =
        double(r.LastFrame().sprites) / std::max(1, r.LastFrame().drawCalls);
}

// The renderer's own CPU cost for the frame (vertex work and batching), no device.
void BM_InGameFrameCpu(benchmark::State& state) {
    Rig rig;
    std::string error;
    rig.Start(false, error);
    InGameFrame frame(rig);
    for (auto _ : state) {
        frame.Draw(*rig.renderer);
        rig.renderer->Present();
    }
    ReportFrame(state, *rig.renderer);
}
BENCHMARK(BM_InGameFrameCpu)->Unit(benchmark::kMicrosecond);

// Submitting the frame to the OpenGL device (until the last draw call is issued).
void BM_InGameFrameGlSubmit(benchmark::State& state) {
    Rig rig;
    std::string error;
    if (!rig.Start(true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    InGameFrame frame(rig);
    for (auto _ : state) {
        frame.Draw(*rig.renderer);
        state.PauseTiming();
        rig.renderer->Present();
        state.ResumeTiming();
    }
    ReportFrame(state, *rig.renderer);
}
BENCHMARK(BM_InGameFrameGlSubmit)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole frame on the OpenGL device, presented (Mesa's software renderer here).
void BM_InGameFrameGlPresented(benchmark::State& state) {
    Rig rig;
    std::string error;
    if (!rig.Start(true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    InGameFrame frame(rig);
    for (auto _ : state) {
        rig.renderer->Clear(kOpaqueBlack);
        frame.Draw(*rig.renderer);
        rig.renderer->Present();
    }
    ReportFrame(state, *rig.renderer);
}
BENCHMARK(BM_InGameFrameGlPresented)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Sprites per second through DrawTexture into the OpenGL target: 40 x 40 sprites from
// eight textures of one page, 10,000 a frame, with the target read back at the end so
// all the drawing is counted.
void BM_SpritesGl(benchmark::State& state) {
    Rig rig;
    std::string error;
    if (!rig.Start(true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<Texture> textures;
    for (int i = 0; i < 8; ++i) {
        textures.push_back(rig.Picture(40, 40, 0xFF405060u + uint32_t(i)));
    }
    bool batching = state.range(0) != 0;
    rig.renderer->SetBatching(batching);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            rig.renderer->DrawTexture(textures[size_t(i % 8)],
                                      {.x = double(i * 37 % 760), .y = double(i * 53 % 560)});
        }
        benchmark::DoNotOptimize(rig.renderer->ReadPixels().data());
        rig.renderer->Present();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
    state.SetLabel(batching ? "batched" : "one call per sprite");
}
BENCHMARK(BM_SpritesGl)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
