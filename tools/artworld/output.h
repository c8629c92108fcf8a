#pragma once
// Where generated pictures and INI files go: the sink writes each file under the
// install folder in the picture format asked for, and keeps every picture in memory
// so contact sheets and mock screenshots can be composed from exactly what was written.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "artworld/paint.h"

namespace gemrake::artworld {

enum class Format {
    DdsArgb,  // A8R8G8B8; large pictures block-compressed (formats::ShippedFormat)
    DdsArgbExact,  // A8R8G8B8 whatever the size: lights and effects drawn with the glow
                   // blend, whose every pixel must light and none darken
    DdsDxt1,  // opaque or one-bit alpha
    DdsDxt5,  // smooth alpha
    Tga,      // 32-bit, plain
    TgaRle,   // 32-bit, run-length
    Png,      // lossless with alpha
    Jpeg,     // opaque pictures only (the alpha is dropped)
};

// The six animation values as the game reads them ("_NumFrames" is the last frame's index).
struct AnimInfo {
    int numFrames = 0;
    int framesInLine = 1;
    double frame = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    double speed = 0;
};

// Frames laid out the way the strip loader cuts them: square pieces as wide as the
// image, each holding rows of frames; the image is as tall as the rows used.
struct Strip {
    Picture image;
    AnimInfo anim;
    std::vector<Picture> frames;  // kept for contact sheets
};
Strip MakeStrip(const std::vector<Picture>& frames, double speed, int minSide = 0);

// An INI file written in the order the keys are set, with CR LF lines.
class IniDoc {
  public:
    explicit IniDoc(std::string header = {}) : header_(std::move(header)) {}
    IniDoc& Section(const std::string& name);
    IniDoc& Set(const std::string& key, const std::string& value);
    IniDoc& Set(const std::string& key, int value);
    IniDoc& Set(const std::string& key, double value);  // written with one to four decimals
    // The six animation keys of `prefix` ("Anim" gives Anim_NumFrames ...).
    IniDoc& Animation(const std::string& prefix, const AnimInfo& a);
    IniDoc& Comment(const std::string& text);
    std::string Text() const;

  private:
    std::string header_;
    std::vector<std::pair<std::string, std::vector<std::string>>> sections_;
};
std::string FormatReal(double v);

// What the contact sheets group together.
struct SheetItem {
    std::string path;
    Picture picture;
    const Strip* strip = nullptr;  // set for animation strips
};

class Sink {
  public:
    explicit Sink(std::filesystem::path root) : root_(std::move(root)) {}

    // `path` uses forward slashes below the install folder ("Data/game/effects/Dust.dds").
    void WritePicture(const std::string& sheet, const std::string& path, const Picture& p,
                      Format f);
    void WriteStrip(const std::string& sheet, const std::string& path, const Strip& s, Format f);
    void WriteText(const std::string& path, const std::string& text);
    void WriteIni(const std::string& path, const IniDoc& doc) { WriteText(path, doc.Text()); }

    const Picture& Get(const std::string& path) const;
    const std::map<std::string, std::vector<SheetItem>>& Sheets() const { return sheets_; }
    size_t FilesWritten() const { return written_; }

  private:
    void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);

    std::filesystem::path root_;
    std::map<std::string, std::vector<SheetItem>> sheets_;
    std::map<std::string, Picture> byPath_;
    std::vector<std::unique_ptr<Strip>> strips_;
    size_t written_ = 0;
};

}  // namespace gemrake::artworld
