#pragma once
// Everything the game shows is drawn through the sprite renderer: textured quads in
// screen pixels (origin top-left, y down) with anchor, colour, source rectangle, scale,
// pivot, rotation, mirror and filtering; animations; full-screen fills; the frame-rate
// text. A global brightness scales every sprite's colour, and a camera shake offsets
// every sprite while it is enabled.
//
// Sprites are drawn in call order. Consecutive sprites that share a texture page, the
// blend mode and the filtering go to the device in one draw call; the pixels are the
// same as drawing them one by one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/game_context.h"
#include "platform/render_backend.h"
#include "platform/types.h"
#include "render/graphics_device.h"
#include "resources/archive.h"
#include "resources/texture_loader.h"

namespace gemrake {

struct Vec2f {
    float x = 0.0f;
    float y = 0.0f;
};

// The drawing space of pivots and vertex offsets: pixels with y growing UPWARDS (a
// positive y offset moves a corner up on the screen), relative to the quad's top-left
// corner for pivots.
struct SpriteDrawParams {
    double x = 0.0;  // anchor on the screen
    double y = 0.0;
    bool mirror = false;   // flip horizontally about the pivot
    bool centred = false;  // the anchor is the quad's centre (else its top-left corner)
    Argb colour = kOpaqueWhite;
    std::optional<std::array<Argb, 4>>
        cornerColours;               // top-left, top-right, bottom-right, bottom-left
    std::optional<Rect> sourceRect;  // picture pixels; absent: the whole picture
    std::optional<Vec2f> scale;      // absent: (1, 1)
    std::optional<Vec2f> pivot;      // absent: the quad's centre
    float angle = 0.0f;              // radians, counter-clockwise on the screen
    bool linearFiltering = false;
    std::optional<std::array<float, 8>> vertexOffsets;  // (dx, dy) per corner, as the colours
};

struct AnimationDrawParams {
    double x = 0.0;
    double y = 0.0;
    double step = -1.0;  // ticks to advance; -1: GameStep
    bool draw = true;    // false: only advance the frame counter
    bool looping = true;
    double speed = -1.0;  // frames per tick; -1: the animation's AnimSpeed
    bool mirror = false;
    bool forward = true;
    bool centred = false;
    Argb colour = kOpaqueWhite;
    std::optional<std::array<Argb, 4>> cornerColours;
    std::optional<Vec2f> scale;
    std::optional<Vec2f> pivot;
    float angle = 0.0f;
    bool linearFiltering = false;
    std::optional<std::array<float, 8>> vertexOffsets;
};

struct ShakeChannel {
    int offsetX = 0;
    int offsetY = 0;
    double amplitude = 0.0;  // pixels
    double decay = 0.0;      // amplitude lost at each jitter
    double timer = 0.0;      // ticks since the last jitter
};

// Frames per second, measured over periods of just over a second.
struct FpsCounter {
    uint32_t lastTime = 0;
    uint32_t frames = 0;
    double result = 0.0;

    // Counts this frame and returns the last measurement.
    double Sample(uint32_t nowMs);
};

struct FrameStats {
    int sprites = 0;
    int drawCalls = 0;
};

// Edges touching count as overlapping.
bool RectsOverlap(const Rect& a, const Rect& b);
// Strictly inside.
bool PointInRect(const Rect& r, double px, double py);

class SpriteRenderer : public TextureLoader {
  public:
    static constexpr int kShakeChannels = 30;

    SpriteRenderer(GraphicsDevice& graphics, ResourceArchive& archive, GameContext& ctx);
    ~SpriteRenderer() override;

    // Frame.
    void Clear(Argb colour);
    void BeginScene();
    void EndScene();
    void Present();

    void DrawTexture(const Texture& picture, const SpriteDrawParams& params);
    // Draws the animation's current frame (when params.draw) and advances its counter.
    void DrawAnimation(const AnimationStrip& strip, Animation& animation,
                       const AnimationDrawParams& params);
    // An untextured quad over the whole screen; the colour is not scaled by brightness.
    void FillScreen(Argb colour);
    // The frame rate ("85.33") at (x, y); with `showDrawStats` also the last frame's
    // sprites and draw calls.
    void DrawFps(int x, int y, Argb colour);

    // Normal alpha blending, or the glow blend for glows and effect overlays; callers
    // switch back to normal after a glow.
    void SetBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode CurrentBlendMode() const { return blend_; }

    void SetBrightness(double percent) { brightness_ = percent; }
    double Brightness() const { return brightness_; }

    // Camera shake (channels 0..29; other channel numbers are ignored).
    void ResetShake();
    void SetShake(int channel, double amplitude, double decay);
    void EnableShake(int channel);
    void DisableShake() { shakeEnabled_ = false; }
    // Once per frame.
    void StepShake();
    const ShakeChannel& Shake(int channel) const { return shake_[size_t(channel)]; }
    bool ShakeEnabled() const { return shakeEnabled_; }

    // The program-wide counter: increments it and returns the new value.
    int NextCounter() { return ++counter_; }

    // The clock the frame rate is measured with (none: the rate reads 0).
    void SetClock(MillisecondClock* clock) { clock_ = clock; }
    FpsCounter& Fps() { return fps_; }
    bool showDrawStats = false;

    // Sends the sprites waiting for their batch to the device.
    void Flush();
    // Off: every sprite is its own draw call (for comparisons).
    void SetBatching(bool on);
    // Off: sprites are prepared as usual and then dropped, and frames are neither cleared
    // nor presented. Every drawing step still runs with its side effects (animation
    // frames, the random numbers the backgrounds draw), so a game played without pixels
    // (the --fast option) plays exactly as one drawn.
    void SetDrawing(bool on) {
        Flush();
        drawing_ = on;
    }
    bool Drawing() const { return drawing_; }
    // The frame being drawn, and the last presented one.
    FrameStats CurrentFrame() const { return current_; }
    FrameStats LastFrame() const { return last_; }

    // The render target's pixels after everything drawn so far.
    std::vector<uint32_t> ReadPixels();

    // Scales one vertex colour by the brightness.
    uint32_t ApplyBrightness(Argb colour) const;

  protected:
    RenderBackend* DefaultBackend() override { return graphics_.Backend(); }
    void BeforeTextureChange() override { Flush(); }

  private:
    struct Quad;
    void Emit(TextureId texture, const Quad& quad);

    GraphicsDevice& graphics_;
    MillisecondClock* clock_ = nullptr;
    bool drawing_ = true;
    double brightness_ = 100.0;
    BlendMode blend_ = BlendMode::Normal;
    std::array<ShakeChannel, kShakeChannels> shake_{};
    bool shakeEnabled_ = false;
    int activeShake_ = 0;
    int counter_ = 0;
    FpsCounter fps_;

    bool batching_ = true;
    std::vector<SpriteVertex> pending_;
    uint32_t pendingPage_ = 0;
    BlendMode pendingBlend_ = BlendMode::Normal;
    TextureFilter pendingFilter_ = TextureFilter::Point;
    bool pendingOpaque_ = false;
    FrameStats current_;
    FrameStats last_;

    // The frame-rate text, drawn from a texture updated when the text changes.
    Texture fpsTexture_;
    std::string fpsText_;
    Rect fpsExtent_;
    RenderBackend* fpsBackend_ = nullptr;
};

}  // namespace gemrake
