/*
 * Converts between the straight-alpha Image and cairo's premultiplied ARGB32 surfaces, and edits
 * Images directly. Canvas owns a surface and the context that draws on it. The Image constructor
 * paints a starting picture in with the SOURCE operator, and ToImage reads the surface back row by
 * row through Unpremultiply. SurfaceFromImage goes the other way through Premultiply, writing
 * straight into the surface's memory between a flush and a mark_dirty. Crop and AddRim first clamp
 * their rectangle to the picture, and AddRim reads from a cropped copy so that pixels it has
 * already changed never feed their neighbours.
 */
#include "artkit/image.h"

#include <algorithm>
#include <stdexcept>

namespace gemrake::art {

namespace {

// cairo keeps premultiplied 0xAARRGGBB words in native order; the game wants them
// straight. Rounding to nearest keeps a repaint of the same picture stable.
uint32_t Unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    // A clear pixel becomes 0 in every channel, which also keeps alpha 0 out of the division
    // below.
    if (a == 0) {
        return 0;
    }
    // Opaque pixels are the same premultiplied or straight, so they pass through unchanged.
    if (a == 255) {
        return p;
    }
    // Adding a/2 rounds c*255/a to the nearest value, and min caps any channel above alpha. For
    // example, a=128 and c=64 give (16320+64)/128 = 128.
    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) |
           channel(p & 0xFF);
}

// Opaque pixels pass through unchanged, and alpha 0 gives 0 in every channel because c*0+127 is
// below 255.
uint32_t Premultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 255) {
        return p;
    }
    // Adding 127 rounds c*a/255 to the nearest value. For example, c=255 and a=128 give
    // (32640+127)/255 = 128.
    auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) |
           channel(p & 0xFF);
}

SurfacePtr NewSurface(int width, int height) {
    // Sizes are rejected before cairo is called, so a zero or negative size throws
    // invalid_argument, while a surface cairo cannot make throws runtime_error.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("canvas size must be positive");
    }
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a cairo surface");
    }
    return s;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(NewSurface(width, height)) {
    // The context draws onto surface_. context_ is declared after surface_, so it is destroyed
    // first.
    context_.reset(cairo_create(surface_.get()));
    cairo_set_antialias(context_.get(), CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(context_.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context_.get(), CAIRO_LINE_CAP_ROUND);
}

// Delegating to the sized constructor makes an empty start throw, just as a non-positive size
// does.
Canvas::Canvas(const Image& start) : Canvas(start.width, start.height) {
    SurfacePtr source = SurfaceFromImage(start);
    cairo_set_source_surface(context_.get(), source.get(), 0, 0);
    // SOURCE copies the picture's alpha as well instead of blending it over the surface. OVER is
    // restored for the drawing that follows.
    cairo_set_operator(context_.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(context_.get());
    cairo_set_operator(context_.get(), CAIRO_OPERATOR_OVER);
}

Image Canvas::ToImage() const {
    // Pending cairo drawing must reach the pixel memory before that memory is read directly.
    cairo_surface_flush(surface_.get());
    Image out(width_, height_);
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    // The stride can exceed width*4, so rows are stepped by stride bytes rather than by width.
    int stride = cairo_image_surface_get_stride(surface_.get());
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width_; ++x) {
            out.At(x, y) = Unpremultiply(row[x]);
        }
    }
    return out;
}

SurfacePtr SurfaceFromImage(const Image& image) {
    // The size is at least 1x1 because NewSurface rejects zero sizes, so an empty image gives a
    // 1x1 surface that the loops leave untouched.
    SurfacePtr s = NewSurface(std::max(1, image.width), std::max(1, image.height));
    // Direct writes to the pixel memory go between a flush and cairo_surface_mark_dirty, which
    // tells cairo the memory has changed.
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            row[x] = Premultiply(image.At(x, y));
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

Image Crop(const Image& image, int x, int y, int w, int h) {
    // Corners are clamped into the picture, and the far corner is kept no smaller than the near
    // one, so an off-picture rectangle gives an empty Image. For example, on a 10x10 picture, (8,
    // -2, 5, 5) gives x 8..10 and y 0..3, a 2x3 result.
    int x0 = std::clamp(x, 0, image.width);
    int y0 = std::clamp(y, 0, image.height);
    int x1 = std::clamp(x + w, x0, image.width);
    int y1 = std::clamp(y + h, y0, image.height);
    Image out(x1 - x0, y1 - y0);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            out.At(xx - x0, yy - y0) = image.At(xx, yy);
        }
    }
    return out;
}

void AddRim(Image& image, int x, int y, int w, int h, uint32_t rgb) {
    int x0 = std::clamp(x, 0, image.width);
    int y0 = std::clamp(y, 0, image.height);
    int x1 = std::clamp(x + w, x0, image.width);
    int y1 = std::clamp(y + h, y0, image.height);
    // Neighbours are read from this copy, so rim pixels written during this pass never widen the
    // rim further. The copy ends at the rectangle, which keeps every read inside it.
    Image before = Crop(image, x0, y0, x1 - x0, y1 - y0);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            uint32_t reach = 0;  // the most opaque pixel around
            // The 3x3 window includes the pixel itself, so reach is never below its own alpha.
            // Neighbours that fall outside the rectangle are skipped.
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int sx = xx + dx - x0;
                    int sy = yy + dy - y0;
                    if (sx >= 0 && sy >= 0 && sx < before.width && sy < before.height) {
                        reach = std::max(reach, before.At(sx, sy) >> 24);
                    }
                }
            }
            uint32_t p = before.At(xx - x0, yy - y0);
            double a = double(p >> 24) / 255.0;
            double r = double(reach) / 255.0;
            // Pixels at least as opaque as every neighbour stay as they are, such as the figure's
            // interior and empty space away from the figure.
            if (r <= a) {
                continue;
            }
            // The picture over the rim.
            double out = a + r * (1.0 - a);
            uint32_t mixed = uint32_t(out * 255.0 + 0.5) << 24;
            for (int shift : {16, 8, 0}) {
                // Each channel is the straight colour of that composite, divided back by its
                // alpha. For a=0 it equals the rim colour, and out is above zero here because r >
                // a.
                double c = (double((p >> shift) & 0xFF) * a +
                            double((rgb >> shift) & 0xFF) * r * (1.0 - a)) /
                           out;
                mixed |= uint32_t(std::clamp(c + 0.5, 0.0, 255.0)) << shift;
            }
            image.At(xx, yy) = mixed;
        }
    }
}

}  // namespace gemrake::art
