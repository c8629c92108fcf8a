/*
 * Loads pictures from the install folder given at construction, cuts frames out of animation
 * strips laid out by INI keys or parts out of sheets, and paints them onto cairo contexts. Every
 * read or layout failure prints a line and increments failures_. That counter is mutable so the
 * const loaders can update it, and Failures() reports the total.
 */
#include "menu_art/game_art.h"

#include <cstdio>

#include "artkit/picture_reader.h"
#include "artkit/strip.h"
#include "platform/ini_file.h"

namespace gemrake::art::menu {

Image GameArt::Picture(const std::string& path) const {
    std::string error;
    std::optional<Image> image = ReadPicture(root_ / path, &error);
    if (!image) {
        std::fprintf(stderr, "artgen_menu: cannot read %s: %s\n", path.c_str(), error.c_str());
        ++failures_;
        return Image();
    }
    return *image;
}

Image GameArt::Frame(const std::string& strip, const std::string& ini, const std::string& section,
                     const std::string& prefix, int frame) const {
    std::filesystem::path file = root_ / ini;
    auto key = [&](const char* suffix) { return IniReadInt(file, section, prefix + suffix, 0); };
    StripLayout layout{key("_FrameWidth"), key("_FrameHeight"), key("_FramesInLine"),
                       key("_NumFrames") + 1};
    Image picture = Picture(strip);
    // Picture has already reported and counted a failed read, so only a layout problem is reported
    // here.
    if (picture.Empty() || !layout.Problem().empty()) {
        if (!picture.Empty()) {
            std::fprintf(stderr, "artgen_menu: %s [%s] %s: %s\n", ini.c_str(), section.c_str(),
                         prefix.c_str(), layout.Problem().c_str());
            ++failures_;
        }
        return Image();
    }
    // The frame index wraps: frame 5 of a 4-frame strip gives frame 1.
    return ExtractFrame(picture, layout, frame % layout.frameCount);
}

Image GameArt::Part(const std::string& path, int x, int y, int w, int h) const {
    Image picture = Picture(path);
    return picture.Empty() ? picture : Crop(picture, x, y, w, h);
}

void PaintCentred(cairo_t* cr, const Image& picture, double cx, double cy, double scale) {
    // A 40-wide picture at scale 2, centred at x 100, starts at x 60.
    PaintAt(cr, picture, cx - picture.width * scale / 2, cy - picture.height * scale / 2, scale);
}

void PaintAt(cairo_t* cr, const Image& picture, double x, double y, double scale) {
    if (picture.Empty()) {
        return;
    }
    SurfacePtr surface = SurfaceFromImage(picture);
    SavedState s(cr);
    // Translating before scaling keeps (x, y) in unscaled units while the picture's pixels grow by
    // the scale.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
}

}  // namespace gemrake::art::menu
