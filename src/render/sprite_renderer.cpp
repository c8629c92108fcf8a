#include "render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gemrake {

namespace {
// Quads at least this large are drawn unblended when they are fully opaque.
constexpr int kOpaqueQuadPixels = 128 * 128;
}  // namespace

// One sprite's geometry before the transform, in the drawing space: y grows upwards
// and (0, 0) is the centre of the screen.
struct SpriteRenderer::Quad {
    double x = 0.0;  // anchor in screen pixels
    double y = 0.0;
    int width = 0;
    int height = 0;
    bool centred = false;
    bool mirror = false;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    std::array<uint32_t, 4> colours{};  // after brightness
    const std::array<float, 8>* offsets = nullptr;
    const Vec2f* pivot = nullptr;
    const Vec2f* scale = nullptr;
    float angle = 0.0f;
    TextureFilter filter = TextureFilter::Point;
    bool countsAsSprite = true;
    // The quad cut to the picture's visible part: pixels off its left, top, right and
    // bottom edges before the transform (the pivot stays where the whole quad puts it),
    // and the texture coordinates of the cut quad. Used when the whole quad's corners
    // land on whole pixels: every pixel centre then samples a texel at its centre, far
    // from where rounding could pick a neighbour, so the pixels kept look the same.
    bool cut = false;
    std::array<int, 4> trim{};
    float cutU0 = 0.0f, cutV0 = 0.0f, cutU1 = 0.0f, cutV1 = 0.0f;
    bool opaque = false;
};

double FpsCounter::Sample(uint32_t nowMs) {
    uint32_t elapsed = nowMs - lastTime;
    if (elapsed > 1000) {
        result = double(frames) * 1000.0 / double(elapsed);
        lastTime = nowMs;
        frames = 0;
    }
    ++frames;
    return result;
}

bool RectsOverlap(const Rect& a, const Rect& b) {
    return a.bottom >= b.top && b.bottom >= a.top && a.right >= b.left && b.right >= a.left;
}

bool PointInRect(const Rect& r, double px, double py) {
    return r.left < px && px < r.right && r.top < py && py < r.bottom;
}

SpriteRenderer::SpriteRenderer(GraphicsDevice& graphics, ResourceArchive& archive, GameContext& ctx)
    : TextureLoader(archive, graphics.Log(), graphics.Messages(), ctx), graphics_(graphics) {
    pending_.reserve(4096);
}

SpriteRenderer::~SpriteRenderer() = default;

uint32_t SpriteRenderer::ApplyBrightness(Argb colour) const {
    if (brightness_ == 100.0) {
        return colour.value;
    }
    double factor = brightness_ * 0.01;
    auto scale = [factor](uint8_t c) {
        double v = c * factor;
        // Above 100 % a channel saturates instead of wrapping round to a dark colour.
        return uint32_t(v <= 0.0 ? 0.0 : v >= 255.0 ? 255.0 : v);
    };
    return uint32_t(colour.A()) << 24 | scale(colour.R()) << 16 | scale(colour.G()) << 8 |
           scale(colour.B());
}

void SpriteRenderer::Flush() {
    if (pending_.empty()) {
        return;
    }
    if (!drawing_) {
        pending_.clear();
        return;
    }
    if (RenderBackend* backend = Backend()) {
        DrawBatch batch;
        batch.page = pendingPage_;
        batch.blend = pendingBlend_;
        batch.filter = pendingFilter_;
        batch.opaque = pendingOpaque_;
        batch.vertices = pending_;
        backend->Draw(batch);
        ++current_.drawCalls;
    }
    pending_.clear();
}

void SpriteRenderer::SetBatching(bool on) {
    Flush();
    batching_ = on;
}

void SpriteRenderer::Emit(TextureId texture, const Quad& q) {
    const double halfW =
        graphics_.ScreenWidth() > 0 ? graphics_.ScreenWidth() / 2 : kScreenWidth / 2;
    const double halfH =
        graphics_.ScreenHeight() > 0 ? graphics_.ScreenHeight() / 2 : kScreenHeight / 2;
    // The anchor in the drawing space; the half-pixel shift puts texel centres on pixel
    // centres.
    double left = q.x - halfW - 0.5;
    double top = halfH - q.y + 0.5;
    if (q.centred) {
        left -= q.width / 2;
        top += q.height / 2;
    }
    double right = left + q.width;
    double bottom = top - q.height;
    double px[4] = {left, right, right, left};
    double py[4] = {top, top, bottom, bottom};
    if (q.offsets) {
        for (int i = 0; i < 4; ++i) {
            px[i] += (*q.offsets)[size_t(2 * i)];
            py[i] += (*q.offsets)[size_t(2 * i + 1)];
        }
    }
    double pivotX = q.pivot ? left + q.pivot->x : left + q.width / 2;
    double pivotY = q.pivot ? top + q.pivot->y : top - q.height / 2;
    double sx = q.scale ? q.scale->x : 1.0;
    double sy = q.scale ? q.scale->y : 1.0;
    if (q.mirror) {
        sx = -sx;
    }
    double c = 1.0, s = 0.0;
    if (q.angle != 0.0f) {
        c = std::cos(double(q.angle));
        s = std::sin(double(q.angle));
    }
    float us[4] = {q.u0, q.u1, q.u1, q.u0};
    float vs[4] = {q.v0, q.v0, q.v1, q.v1};
    auto target = [&](int i, double& x, double& y) {
        double dx = (px[i] - pivotX) * sx;
        double dy = (py[i] - pivotY) * sy;
        // Back to render-target pixels (y down), whose pixel centres lie on halves.
        x = dx * c - dy * s + pivotX + halfW + 0.5;
        y = halfH - (dx * s + dy * c + pivotY) + 0.5;
    };
    if (q.cut) {
        bool wholePixels = true;
        for (int i = 0; i < 4 && wholePixels; ++i) {
            double x = 0.0, y = 0.0;
            target(i, x, y);
            wholePixels = x == std::floor(x) && y == std::floor(y);
        }
        if (wholePixels) {
            px[0] = px[3] = left + q.trim[0];
            px[1] = px[2] = right - q.trim[2];
            py[0] = py[1] = top - q.trim[1];
            py[2] = py[3] = bottom + q.trim[3];
            us[0] = us[3] = q.cutU0;
            us[1] = us[2] = q.cutU1;
            vs[0] = vs[1] = q.cutV0;
            vs[2] = vs[3] = q.cutV1;
        }
    }
    float layer = float(TextureLayerOf(texture));

    uint32_t page = TexturePageOf(texture);
    bool opaque = q.opaque && blend_ == BlendMode::Normal && q.filter == TextureFilter::Point &&
                  (q.colours[0] & q.colours[1] & q.colours[2] & q.colours[3]) >> 24 == 0xFF;
    if (!pending_.empty() && (page != pendingPage_ || blend_ != pendingBlend_ ||
                              q.filter != pendingFilter_ || opaque != pendingOpaque_)) {
        Flush();
    }
    pendingPage_ = page;
    pendingBlend_ = blend_;
    pendingFilter_ = q.filter;
    pendingOpaque_ = opaque;
    for (int i = 0; i < 4; ++i) {
        double x = 0.0, y = 0.0;
        target(i, x, y);
        SpriteVertex v;
        v.x = float(x);
        v.y = float(y);
        v.color = q.colours[size_t(i)];
        v.u = us[i];
        v.v = vs[i];
        v.layer = layer;
        pending_.push_back(v);
    }
    if (q.countsAsSprite) {
        ++current_.sprites;
    }
    if (!batching_) {
        Flush();
    }
}

void SpriteRenderer::DrawTexture(const Texture& picture, const SpriteDrawParams& p) {
    Quad q;
    q.x = p.x;
    q.y = p.y;
    if (shakeEnabled_) {
        q.x += shake_[size_t(activeShake_)].offsetX;
        q.y += shake_[size_t(activeShake_)].offsetY;
    }
    Rect source = p.sourceRect ? *p.sourceRect : Rect{0, 0, picture.width, picture.height};
    q.width = source.Width();
    q.height = source.Height();
    q.centred = p.centred;
    q.mirror = p.mirror;
    // A picture without size (not loaded) gives no texture coordinates to scale.
    float fx = picture.width != 0 ? picture.uMax / float(picture.width) : 0.0f;
    float fy = picture.height != 0 ? picture.vMax / float(picture.height) : 0.0f;
    if (p.sourceRect) {
        q.u0 = fx * float(source.left);
        q.u1 = fx * float(source.right);
        q.v0 = fy * float(source.top);
        q.v1 = fy * float(source.bottom);
    } else {
        q.u1 = picture.uMax;
        q.v1 = picture.vMax;
    }
    // Point-sampled texel for pixel (not rotated, not stretched), the quad can be cut to
    // the picture's visible rectangle: the pixels cut off showed only fully transparent
    // texels, which are never drawn.
    bool texelForPixel =
        !p.linearFiltering && p.angle == 0.0f && !p.vertexOffsets &&
        (!p.scale || (std::fabs(p.scale->x) == 1.0f && std::fabs(p.scale->y) == 1.0f));
    if (picture.coverageKnown && texelForPixel) {
        const Rect& v = picture.visible;
        Rect kept{std::max(source.left, v.left), std::max(source.top, v.top),
                  std::min(source.right, v.right), std::min(source.bottom, v.bottom)};
        // A quad showing nothing at all is still drawn whole: it costs little, and what
        // is drawn stays what was asked for.
        q.cut = kept != source && kept.left < kept.right && kept.top < kept.bottom;
        q.trim = {kept.left - source.left, kept.top - source.top, source.right - kept.right,
                  source.bottom - kept.bottom};
        q.cutU0 = kept.left > source.left ? fx * float(kept.left) : q.u0;
        q.cutV0 = kept.top > source.top ? fy * float(kept.top) : q.v0;
        q.cutU1 = kept.right < source.right ? fx * float(kept.right) : q.u1;
        q.cutV1 = kept.bottom < source.bottom ? fy * float(kept.bottom) : q.v1;
    }
    // Every texel the quad samples is fully opaque when the picture is and the quad stays
    // inside it (past the picture lie transparent texels). Only large quads are marked:
    // for small ones the saving is less than the draw call it may take.
    q.opaque = picture.coverageKnown && picture.opaque && source.left >= 0 && source.top >= 0 &&
               source.right <= picture.width && source.bottom <= picture.height &&
               q.width * q.height >= kOpaqueQuadPixels;
    for (size_t i = 0; i < 4; ++i) {
        q.colours[i] = ApplyBrightness(p.cornerColours ? (*p.cornerColours)[i] : p.colour);
    }
    q.offsets = p.vertexOffsets ? &*p.vertexOffsets : nullptr;
    q.pivot = p.pivot ? &*p.pivot : nullptr;
    q.scale = p.scale ? &*p.scale : nullptr;
    q.angle = p.angle;
    q.filter = p.linearFiltering ? TextureFilter::Linear : TextureFilter::Point;
    Emit(picture.texture, q);
}

void SpriteRenderer::DrawAnimation(const AnimationStrip& strip, Animation& animation,
                                   const AnimationDrawParams& p) {
    double step = p.step == -1.0 ? Context().GameStep : p.step;
    double speed = p.speed == -1.0 ? animation.AnimSpeed : p.speed;
    std::optional<AnimationFrame> frame = SelectFrame(strip, animation);
    if (p.draw && frame) {
        Quad q;
        q.x = p.x;
        q.y = p.y;
        if (shakeEnabled_) {
            q.x += shake_[size_t(activeShake_)].offsetX;
            q.y += shake_[size_t(activeShake_)].offsetY;
        }
        q.width = animation.FrameWidth;
        q.height = animation.FrameHeight;
        q.centred = p.centred;
        q.mirror = p.mirror;
        q.u0 = float(frame->source.left) / float(strip.pieceWidth);
        q.u1 = float(frame->source.right) / float(strip.pieceWidth);
        q.v0 = float(frame->source.top) / float(strip.pieceHeight);
        q.v1 = float(frame->source.bottom) / float(strip.pieceHeight);
        for (size_t i = 0; i < 4; ++i) {
            q.colours[i] = ApplyBrightness(p.cornerColours ? (*p.cornerColours)[i] : p.colour);
        }
        q.offsets = p.vertexOffsets ? &*p.vertexOffsets : nullptr;
        q.pivot = p.pivot ? &*p.pivot : nullptr;
        q.scale = p.scale ? &*p.scale : nullptr;
        q.angle = p.angle;
        q.filter = p.linearFiltering ? TextureFilter::Linear : TextureFilter::Point;
        Emit(strip.pieces[size_t(frame->piece)], q);
    }
    AdvanceFrame(animation, step * speed, p.looping, p.forward);
}

void SpriteRenderer::FillScreen(Argb colour) {
    int w = graphics_.ScreenWidth() > 0 ? graphics_.ScreenWidth() : kScreenWidth;
    int h = graphics_.ScreenHeight() > 0 ? graphics_.ScreenHeight() : kScreenHeight;
    Quad q;
    q.width = w;
    q.height = h;
    // Anchored at the top-left corner, the quad's edges lie on the target's edges.
    q.x = 0.0;
    q.y = 0.0;
    q.colours.fill(colour.value);
    Emit(0, q);
}

void SpriteRenderer::DrawFps(int x, int y, Argb colour) {
    double rate = fps_.Sample(clock_ ? clock_->NowMs() : 0);
    char text[128];
    if (showDrawStats) {
        std::snprintf(text, sizeof text, "%.4g  %d sprites  %d calls", rate, last_.sprites,
                      last_.drawCalls);
    } else {
        std::snprintf(text, sizeof text, "%.4g", rate);
    }
    RenderBackend* backend = Backend();
    const SystemFont& font = graphics_.Font();
    if (!backend || !font.IsLoaded()) {
        return;
    }
    constexpr int kCanvasWidth = 512, kCanvasHeight = 32;
    if (fpsBackend_ != backend) {
        fpsTexture_ = Texture{};
        fpsText_.clear();
        fpsBackend_ = backend;
    }
    if (fpsTexture_.texture == 0 || fpsText_ != text) {
        TextImage image = font.Render(text);
        std::vector<uint32_t> canvas(size_t(kCanvasWidth) * kCanvasHeight, 0u);
        int w = std::min(image.width, kCanvasWidth), h = std::min(image.height, kCanvasHeight);
        for (int row = 0; row < h; ++row) {
            std::copy_n(&image.argb[size_t(row) * size_t(image.width)], w,
                        &canvas[size_t(row) * kCanvasWidth]);
        }
        Flush();  // the texture changes under sprites that may still wait for their batch
        if (fpsTexture_.texture == 0) {
            fpsTexture_.texture =
                backend->CreateTexture(kCanvasWidth, kCanvasHeight, canvas.data());
            fpsTexture_.width = kCanvasWidth;
            fpsTexture_.height = kCanvasHeight;
            fpsTexture_.uMax = 1.0f;
            fpsTexture_.vMax = 1.0f;
            fpsTexture_.rect = {0, 0, kCanvasWidth, kCanvasHeight};
        } else {
            backend->UpdateTexture(fpsTexture_.texture, kCanvasWidth, kCanvasHeight, canvas.data());
        }
        fpsText_ = text;
        fpsExtent_ = {0, 0, std::max(w, 1), std::max(h, 1)};
    }
    // The system font draws in its own colour, unaffected by the brightness.
    double saved = brightness_;
    BlendMode savedBlend = blend_;
    brightness_ = 100.0;
    blend_ = BlendMode::Normal;
    SpriteDrawParams p;
    p.x = x;
    p.y = y;
    p.colour = colour;
    p.sourceRect = fpsExtent_;
    bool shake = shakeEnabled_;
    shakeEnabled_ = false;
    DrawTexture(fpsTexture_, p);
    shakeEnabled_ = shake;
    brightness_ = saved;
    blend_ = savedBlend;
}

void SpriteRenderer::Clear(Argb colour) {
    Flush();
    if (RenderBackend* backend = drawing_ ? Backend() : nullptr) {
        backend->Clear(colour);
    }
}

void SpriteRenderer::BeginScene() {}

void SpriteRenderer::EndScene() {
    Flush();
}

void SpriteRenderer::Present() {
    Flush();
    if (RenderBackend* backend = drawing_ ? Backend() : nullptr) {
        backend->Present();
    }
    last_ = current_;
    current_ = FrameStats{};
}

std::vector<uint32_t> SpriteRenderer::ReadPixels() {
    Flush();
    RenderBackend* backend = Backend();
    return backend ? backend->ReadPixels() : std::vector<uint32_t>{};
}

void SpriteRenderer::ResetShake() {
    shake_.fill(ShakeChannel{});
    activeShake_ = 0;
}

void SpriteRenderer::SetShake(int channel, double amplitude, double decay) {
    if (channel < 0 || channel >= kShakeChannels) {
        return;
    }
    shake_[size_t(channel)].amplitude = amplitude;
    shake_[size_t(channel)].decay = decay;
}

void SpriteRenderer::EnableShake(int channel) {
    if (channel < 0 || channel >= kShakeChannels) {
        return;
    }
    shakeEnabled_ = true;
    activeShake_ = channel;
}

void SpriteRenderer::StepShake() {
    for (ShakeChannel& ch : shake_) {
        ch.timer += Context().GameStep;
        if (ch.timer < 2.0) {
            continue;
        }
        ch.amplitude -= ch.decay;
        if (ch.amplitude < 0.0) {
            ch.amplitude = 0.0;
        }
        int n = int(ch.amplitude);
        if (n > 0) {
            ch.offsetX = int(double(Context().random.Next() % n) - ch.amplitude * 0.5);
            ch.offsetY = int(double(Context().random.Next() % n) - ch.amplitude * 0.5);
        } else {
            ch.offsetX = 0;
            ch.offsetY = 0;
        }
        ch.timer = 0.0;
    }
}

}  // namespace gemrake
