#pragma once
// Everything one generator run produces: animation strips with the INI keys that
// describe them, INI files, and the contact sheets to look at them.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "artkit/ini_writer.h"
#include "artkit/picture_writer.h"
#include "artkit/strip.h"

namespace gemrake::art::objects {

struct StripEntry {
    std::string path;  // below the install folder, '/' separated, e.g. "Data/game/hero/run.dds"
    AnimationSpec anim;
    PictureFormat format = PictureFormat::DdsArgb;
    Image picture;
    std::string sheet;  // contact sheet it belongs to
    std::vector<int> guideRows;
    std::vector<int> guideColumns;
};

class ArtSet {
  public:
    using FrameDraw = std::function<void(cairo_t*, int frame)>;

    // Renders a strip and remembers it; returns its anim for the INI.
    const AnimationSpec& AddStrip(const std::string& sheet, const std::string& path,
                                  const AnimationSpec& anim, PictureFormat format,
                                  const FrameDraw& draw, std::vector<int> guideRows = {},
                                  std::vector<int> guideColumns = {});
    // A whole picture painted elsewhere (one frame of its own size).
    void AddPicture(const std::string& sheet, const std::string& path, Image picture,
                    PictureFormat format);
    void AddIni(const std::string& path, const IniWriter& ini);
    // Rims every frame of the strips whose path starts with `folder` (but for the files
    // named in `except`) with a light line `rgb` (0xRRGGBB) just outside the figure's dark
    // outline: dark on light and light on dark, the figure's edge stands out from any
    // scenery behind it.
    void AddRims(const std::string& folder, uint32_t rgb,
                 const std::vector<std::string>& except = {});

    const std::vector<StripEntry>& Strips() const { return strips_; }

    // Writes every picture and INI below `root`. Returns the problems (empty = fine).
    std::vector<std::string> WriteAll(const std::filesystem::path& root) const;
    // One PNG per sheet name into `folder`.
    std::vector<std::string> WriteSheets(const std::filesystem::path& folder) const;

  private:
    std::vector<StripEntry> strips_;
    std::vector<std::pair<std::string, std::string>> inis_;
};

}  // namespace gemrake::art::objects
