/*
 * Lays out, animates and draws the pack pictures and their sparkles. Load reads the layout,
 * creates an "on" picture for each pack plus "off" pictures where they exist, loads the shared
 * sparkle texture, and scatters each pack's sparkles. Each frame, the caller passes which packs
 * are open, along with the chosen, hovered and raised packs. Step and Draw use these, and PackAt
 * maps clicks through PackLayout::Hit. Sparkle state belongs to this object, and Release clears it
 * together with the pictures and texture.
 */
#include "frontend/pack_select.h"

#include <algorithm>
#include <string>

#include "platform/ini_file.h"

namespace gemrake {

namespace {

constexpr const char* kSection = "PlayPack";
constexpr const char* kSparklePicture = "data\\menu\\buttons\\pack_preview_glow.dds";
constexpr const char* kOnPictures[PackSelection::kPictures] = {"data\\menu\\buttons\\pack1.dds",
                                                               "data\\menu\\buttons\\pack2.dds",
                                                               "data\\menu\\buttons\\pack3.dds"};
// The first pack has no off picture, so Draw always shows its on picture.
constexpr const char* kOffPictures[PackSelection::kPictures] = {
    nullptr, "data\\menu\\buttons\\pack2_off.dds", "data\\menu\\buttons\\pack3_off.dds"};

// Sizes change by these amounts per tick: a slow twinkle on the chosen pack, a quick
// light-up and fade on the others.
constexpr double kTwinkleSpeed = 0.01;
constexpr double kHoverSpeed = 0.05;

}  // namespace

// A key missing from the PlayPack section falls back to the value passed beside it, the same as
// the struct's defaults.
PackLayout PackLayout::Read(const std::filesystem::path& ini) {
    PackLayout l;
    auto integer = [&](const char* key, int fallback) {
        return IniReadBoundedInt(ini, kSection, key, fallback);
    };
    auto real = [&](const char* key) { return IniReadReal(ini, kSection, key, "10.0", 21); };
    l.x = integer("Xpos", 600);
    l.y = integer("Ypos", 600);
    l.buttonWidth = integer("ButtonWidth", 600);
    l.buttonHeight = integer("ButtonHeight", 600);
    l.countParticles = integer("CountParticles", 600);
    l.glowSize = integer("GlowSize", 600);
    l.speedAppear = real("SpeedAppear");
    l.speedDisappear = real("SpeedDisappear");
    l.nextButtonSize = integer("NextButtonSize", 100);
    return l;
}

// The bounds are exclusive. With x 100, nextButtonSize 100 and buttonWidth 60, pack 1 centres at
// 200 and takes 170 < px < 230; integer halving drops a pixel from odd sizes.
bool PackLayout::Hit(int pack, int px, int py) const {
    int cx = CentreX(pack);
    return cx - buttonWidth / 2 < px && px < cx + buttonWidth / 2 && y - buttonHeight / 2 < py &&
           py < y + buttonHeight / 2;
}

bool PackSelection::Load(SpriteRenderer& renderer, const std::filesystem::path& ini,
                         Random& random) {
    // Release runs before renderer_ is reassigned, so any earlier texture is released through the
    // renderer that loaded it.
    Release();
    renderer_ = &renderer;
    layout_ = PackLayout::Read(ini);
    for (int k = 0; k < kPictures; ++k) {
        double cx = layout_.CentreX(k);
        // Every picture sits on the row at layout_.y, one nextButtonSize apart.
        on_[k] = std::make_unique<MenuPanel>(renderer, cx, layout_.y, kOnPictures[k], true);
        if (kOffPictures[k]) {
            off_[k] = std::make_unique<MenuPanel>(renderer, cx, layout_.y, kOffPictures[k], true);
        }
    }
    // A missing sparkle texture fails the load, but the pictures made above stay in place for
    // Draw.
    if (renderer.LoadTexture(sparkle_, kSparklePicture) < 0) {
        return false;
    }
    // A count the layout file makes negative gives no sparkles.
    size_t count = size_t(std::max(layout_.countParticles, 0));
    for (int k = 0; k < kPictures; ++k) {
        std::vector<Sparkle>& set = sparkles_[size_t(k)];
        set.assign(count, Sparkle{});
        for (Sparkle& s : set) {
            Scatter(k, s, random);
            // Start sizes spread from 0 to 0.99 in steps of 0.01, so the twinkles are out of step.
            s.size = (random.Next() % 100) * 0.01;
        }
    }
    return true;
}

void PackSelection::Release() {
    for (int k = 0; k < kPictures; ++k) {
        on_[k].reset();
        off_[k].reset();
    }
    if (renderer_) {
        renderer_->ReleaseTexture(sparkle_);
    }
    for (std::vector<Sparkle>& set : sparkles_) {
        set.clear();
    }
}

void PackSelection::Scatter(int pack, Sparkle& s, Random& random) const {
    // A scatter square of no size keeps every sparkle on the pack's centre.
    int size = layout_.glowSize;
    // The size test avoids taking a remainder by zero.
    auto offset = [&] { return size > 0 ? random.Next() % size - size / 2 : 0; };
    s.x = layout_.CentreX(pack) + offset();
    s.y = layout_.y + offset();
}

// Packs are tested in order 0 to 2 and the first open hit wins; locked packs never match.
int PackSelection::PackAt(int px, int py, const std::array<bool, kPictures>& open) const {
    for (int k = 0; k < kPictures; ++k) {
        if (open[size_t(k)] && layout_.Hit(k, px, py)) {
            return k;
        }
    }
    return -1;
}

void PackSelection::RestartSparkles(int pack, Random& random) {
    // Out-of-range packs, including the -1 from PackAt, are ignored.
    if (pack < 0 || pack >= kPictures) {
        return;
    }
    for (Sparkle& s : sparkles_[size_t(pack)]) {
        // Sizes restart between 0.5 and 0.99, with a random direction.
        s.size = 0.5 + (random.Next() % 50) * 0.01;
        s.growing = random.Next() % 2 == 0;
    }
}

void PackSelection::Step(int selected, int hovered, const std::array<bool, kPictures>& open,
                         double d, Random& random) {
    for (int k = 0; k < kPictures; ++k) {
        if (!open[size_t(k)]) {
            continue;
        }
        for (Sparkle& s : sparkles_[size_t(k)]) {
            // The chosen pack keeps twinkling even while it is also hovered.
            if (k == selected) {
                if (s.growing) {
                    s.size += kTwinkleSpeed * d;
                    if (s.size >= 1.0) {
                        s.size = 1.0;
                        s.growing = false;
                    }
                } else {
                    s.size -= kTwinkleSpeed * d;
                    // Only the chosen pack renews sparkles; hovered and idle packs just clamp to 1
                    // or 0.
                    if (s.size <= 0.0) {
                        // A spent sparkle is replaced by a new one elsewhere.
                        Scatter(k, s, random);
                        s.size = (random.Next() % 100) * 0.01;
                        s.growing = true;
                    }
                }
            } else if (k == hovered) {
                s.size = std::min(1.0, s.size + kHoverSpeed * d);
            } else {
                s.size = std::max(0.0, s.size - kHoverSpeed * d);
            }
        }
    }
}

void PackSelection::Draw(int raised, const std::array<bool, kPictures>& open, double scale,
                         double alpha) {
    for (int k = 0; k < kPictures; ++k) {
        // An open pack, or one without an off picture, shows its on picture.
        MenuPanel* picture = open[size_t(k)] || !off_[k] ? on_[k].get() : off_[k].get();
        if (!picture) {
            continue;
        }
        // The shift is undone after drawing, so homeY stays the resting place and the raise never
        // accumulates.
        picture->y = picture->homeY - (k == raised ? 3 : 0);
        picture->Draw(scale, alpha);
        picture->y = picture->homeY;
    }
    // Sparkles need both a renderer and a loaded texture.
    if (!renderer_ || sparkle_.texture == 0) {
        return;
    }
    // Sparkles use the glow blend; Normal is restored for whatever draws next.
    renderer_->SetBlendMode(BlendMode::Glow);
    SpriteDrawParams p;
    p.centred = true;
    for (int k = 0; k < kPictures; ++k) {
        if (!open[size_t(k)]) {
            continue;
        }
        for (const Sparkle& s : sparkles_[size_t(k)]) {
            // Faded sparkles at size 0 are skipped instead of drawn at zero scale.
            if (s.size <= 0.0) {
                continue;
            }
            p.x = s.x;
            p.y = s.y;
            p.scale = Vec2f{float(s.size), float(s.size)};
            renderer_->DrawTexture(sparkle_, p);
        }
    }
    renderer_->SetBlendMode(BlendMode::Normal);
}

void PackSelection::DrawPictureAt(int pack, double x, double y, double scale, double alpha) {
    if (pack < 0 || pack >= kPictures || !on_[pack]) {
        return;
    }
    MenuPanel& picture = *on_[pack];
    picture.x = x;
    picture.y = y;
    picture.Draw(scale, alpha);
    // The picture is put back at its home, so the pack row's next Draw is not affected.
    picture.x = picture.homeX;
    picture.y = picture.homeY;
}

}  // namespace gemrake
