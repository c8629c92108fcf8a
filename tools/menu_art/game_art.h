#pragma once
// The game's own pictures, read back from the generated data set so the menus' pictures
// (help pages, pack pictures, the main menu's emblem) show the same hero, monsters, gems
// and tiles as play does.

#include <cairo.h>

#include <filesystem>
#include <string>

#include "artkit/image.h"

namespace gemrake::art::menu {

class GameArt {
  public:
    // `root` is the generated install folder.
    explicit GameArt(std::filesystem::path root) : root_(std::move(root)) {}

    // A whole picture ("Data/game/items/hammer.dds"); an empty picture (and a line on the
    // error output) when it cannot be read.
    Image Picture(const std::string& path) const;
    // One frame of an animation strip whose six keys ("PREFIX_FrameWidth" ...) are in
    // `section` of the INI file ("Data/config/Hero.ini").
    Image Frame(const std::string& strip, const std::string& ini, const std::string& section,
                const std::string& prefix, int frame) const;
    // The part (x, y, w, h) of a picture: a tile of a tile sheet.
    Image Part(const std::string& path, int x, int y, int w, int h) const;

    int Failures() const { return failures_; }

  private:
    std::filesystem::path root_;
    mutable int failures_ = 0;
};

// Paints a picture with its centre at (cx, cy), scaled.
void PaintCentred(cairo_t* cr, const Image& picture, double cx, double cy, double scale = 1.0);
// Paints a picture with its top-left corner at (x, y), scaled.
void PaintAt(cairo_t* cr, const Image& picture, double x, double y, double scale = 1.0);

}  // namespace gemrake::art::menu
