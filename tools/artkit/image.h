#pragma once
// Pictures in memory and the cairo canvas they are painted on.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace gemrake::art {

// A picture as the game's texture loader sees it: 0xAARRGGBB words, not premultiplied,
// rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    uint32_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Image&, const Image&) = default;
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// A transparent cairo image surface with its drawing context, antialiased. Paint on
// Context() with cairo and the helpers of draw.h, then take the result with ToImage().
class Canvas {
  public:
    Canvas(int width, int height);
    explicit Canvas(const Image& start);

    cairo_t* Context() const { return context_.get(); }
    cairo_surface_t* Surface() const { return surface_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    Image ToImage() const;

  private:
    int width_;
    int height_;
    SurfacePtr surface_;
    ContextPtr context_;
};

// A premultiplied cairo surface holding a copy of the picture, for painting it onto
// another canvas (cairo_set_source_surface).
SurfacePtr SurfaceFromImage(const Image& image);

// The rectangle (x, y, w, h) of a picture, clipped to it.
Image Crop(const Image& image, int x, int y, int w, int h);

// Gives the figure inside the rectangle (x, y, w, h) a rim one pixel wide just outside
// its silhouette, in `rgb` (0xRRGGBB) laid under the picture, as opaque as the figure's
// nearest pixel. Nothing outside the rectangle is read or written, so the frames of a
// strip keep apart.
void AddRim(Image& image, int x, int y, int w, int h, uint32_t rgb);

// Saves the cairo state and restores it when it goes out of scope.
class SavedState {
  public:
    explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~SavedState() { cairo_restore(cr_); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

  private:
    cairo_t* cr_;
};

}  // namespace gemrake::art
