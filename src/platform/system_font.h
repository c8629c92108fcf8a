#pragma once
// A small bold sans-serif font from the system (DejaVu Sans Bold) for debug text such
// as the frame rate. Text is rendered into a picture that the caller draws.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gemrake {

struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;  // white glyphs; alpha carries the coverage
};

class SystemFont {
  public:
    SystemFont();
    ~SystemFont();
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    // Loads the font at the given cell height in pixels. False when no font file is found.
    bool Load(int pixelHeight);
    bool IsLoaded() const;
    void Release();

    // Renders one line of Latin-1/ASCII text.
    TextImage Render(std::string_view text) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gemrake
