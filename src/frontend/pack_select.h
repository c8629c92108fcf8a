#pragma once
// The pack screen's three pack pictures and their sparkles. The first pack is always
// open; the second opens once the first is complete, the third once the second is. An
// open pack shows its picture, a locked one its "off" picture. The chosen pack twinkles,
// the pack under the cursor lights up, the others fade out; a locked pack has no
// sparkles. Packs beyond the third have no picture.

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/random.h"
#include "widgets/menu_panel.h"

namespace gemrake {

struct PackLayout {
    int x = 600;  // centre of the first picture
    int y = 600;
    int buttonWidth = 600;  // the box a click selects a pack in
    int buttonHeight = 600;
    int countParticles = 600;  // sparkles per pack
    int glowSize = 600;        // sparkles scatter over a square this wide
    double speedAppear = 10.0;
    double speedDisappear = 10.0;
    int nextButtonSize = 100;  // from one picture's centre to the next

    // Section "PlayPack" of the buttons layout file.
    static PackLayout Read(const std::filesystem::path& menuButtonsIni);
    int CentreX(int pack) const { return x + pack * nextButtonSize; }
    // Strictly inside the pack's box.
    bool Hit(int pack, int px, int py) const;
};

class PackSelection {
  public:
    static constexpr int kPictures = 3;

    struct Sparkle {
        double x = 0.0;
        double y = 0.0;
        double size = 0.0;  // 0..1
        bool growing = true;
    };

    // Loads the pictures; false when the sparkle picture is missing (the pack pictures
    // only draw nothing when theirs are).
    bool Load(SpriteRenderer& renderer, const std::filesystem::path& menuButtonsIni,
              Random& random);
    void Release();

    // The open pack (0..2) whose box holds the point, or -1.
    int PackAt(int px, int py, const std::array<bool, kPictures>& open) const;
    // Every sparkle of the pack at its full twinkle again (a click on its picture).
    void RestartSparkles(int pack, Random& random);
    // One frame of every sparkle set.
    void Step(int selected, int hovered, const std::array<bool, kPictures>& open, double d,
              Random& random);
    // The pictures (the one under the cursor raised by 3 pixels), then the sparkles.
    void Draw(int raised, const std::array<bool, kPictures>& open, double scale, double alpha);
    // A pack's picture drawn somewhere else (the saved game's pack), centred there.
    void DrawPictureAt(int pack, double x, double y, double scale, double alpha);

    const PackLayout& Layout() const { return layout_; }
    const std::vector<Sparkle>& Sparkles(int pack) const { return sparkles_[size_t(pack)]; }

  private:
    void Scatter(int pack, Sparkle& s, Random& random) const;

    SpriteRenderer* renderer_ = nullptr;
    PackLayout layout_;
    std::unique_ptr<MenuPanel> on_[kPictures];
    std::unique_ptr<MenuPanel> off_[kPictures];  // none for the first pack
    Texture sparkle_;
    std::array<std::vector<Sparkle>, kPictures> sparkles_;
};

}  // namespace gemrake
