/*
 * Turns frame lists into strip images with their animation values, builds CR LF INI text in the
 * order keys are set, and writes every generated file through Sink. Each Sink write encodes the
 * bytes, leaves an unchanged file untouched, and otherwise writes a .part file and renames it into
 * place. WritePicture and WriteStrip also record the picture by path for Get and under a sheet
 * name for Sheets, so later steps compose from exactly what was written; WriteText and WriteIni
 * record nothing there.
 */
#include "artworld/output.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "artworld/encode.h"

namespace gemrake::artworld {

namespace {

// Smallest power of two not below v: 20 gives 32, and any v of 1 or less gives 1.
int PowerOfTwoAtLeast(int v) {
    int p = 1;
    while (p < v) {
        p *= 2;
    }
    return p;
}

}  // namespace

// Worked case, sixteen 20x20 frames: side starts at 32 (one frame fits), doubles to 64 (nine) and
// then 128 (thirty-six, enough), so perLine is 6, there is one piece, lastRows is 3 and the image
// is 128x60.
Strip MakeStrip(const std::vector<Picture>& frames, double speed, int minSide) {
    if (frames.empty()) {
        throw std::invalid_argument("a strip needs frames");
    }
    int fw = frames[0].width, fh = frames[0].height;
    int n = int(frames.size());
    // The piece side: a power of two at least one frame wide, grown (up to 512) until a
    // piece holds every frame, so short animations live in a single texture.
    int side = PowerOfTwoAtLeast(std::max({fw, fh, minSide}));
    while (side < 512 && (side / fw) * (side / fh) < n) {
        side *= 2;
    }
    int perLine = side / fw;
    int rowsPerPiece = side / fh;
    int perPiece = perLine * rowsPerPiece;
    int pieces = (n + perPiece - 1) / perPiece;
    // Only the last piece is cut to the rows it uses: 30 frames of 100x100 at side 512 hold 25 per
    // piece, so two pieces, the last with one row, and a height of 612.
    int lastRows = ((n - (pieces - 1) * perPiece) + perLine - 1) / perLine;
    int height = (pieces - 1) * side + lastRows * fh;

    Strip s;
    s.image = Picture(side, height);
    for (int i = 0; i < n; ++i) {
        if (frames[i].width != fw || frames[i].height != fh) {
            throw std::invalid_argument("strip frames differ in size");
        }
        int piece = i / perPiece, f = i % perPiece;
        s.image.Paste(frames[i], (f % perLine) * fw, piece * side + (f / perLine) * fh);
    }
    // numFrames holds the last index, n - 1, and the starting frame is always 0.
    s.anim = AnimInfo{n - 1, perLine, 0.0, fw, fh, speed};
    s.frames = frames;
    return s;
}

// 1.5 prints as 1.5000 and trims to 1.5; 2 prints as 2.0000 and stops at 2.0.
std::string FormatReal(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    // Trim to at most four decimals but keep one, so "1.0" still reads as a real number.
    while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') {
        s.pop_back();
    }
    return s;
}

IniDoc& IniDoc::Section(const std::string& name) {
    // Each call opens a new section, even under a name already used, and later Set and Comment
    // calls go into it.
    sections_.push_back({name, {}});
    return *this;
}

IniDoc& IniDoc::Set(const std::string& key, const std::string& value) {
    if (sections_.empty()) {
        throw std::logic_error("INI key outside a section");
    }
    sections_.back().second.push_back(key + "=" + value);
    return *this;
}

IniDoc& IniDoc::Set(const std::string& key, int value) {
    return Set(key, std::to_string(value));
}

IniDoc& IniDoc::Set(const std::string& key, double value) {
    return Set(key, FormatReal(value));
}

IniDoc& IniDoc::Comment(const std::string& text) {
    if (sections_.empty()) {
        header_ += "; " + text + "\n";
    } else {
        sections_.back().second.push_back("; " + text);
    }
    return *this;
}

IniDoc& IniDoc::Animation(const std::string& prefix, const AnimInfo& a) {
    Set(prefix + "_NumFrames", a.numFrames);
    Set(prefix + "_FramesInLine", a.framesInLine);
    Set(prefix + "_Frame", a.frame);
    Set(prefix + "_FrameWidth", a.frameWidth);
    Set(prefix + "_FrameHeight", a.frameHeight);
    Set(prefix + "_AnimSpeed", a.speed);
    return *this;
}

// Header lines come first, each ended with CR LF; a blank line separates the header from the first
// section and each section from the next, and a header ending in a newline adds no extra empty
// line.
std::string IniDoc::Text() const {
    std::string out;
    auto line = [&out](const std::string& l) { out += l + "\r\n"; };
    size_t start = 0;
    while (start < header_.size()) {
        size_t end = header_.find('\n', start);
        if (end == std::string::npos) {
            end = header_.size();
        }
        line(header_.substr(start, end - start));
        start = end + 1;
    }
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0 || !header_.empty()) {
            line("");
        }
        line("[" + sections_[i].first + "]");
        for (const auto& l : sections_[i].second) {
            line(l);
        }
    }
    return out;
}

void Sink::WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::filesystem::path full = root_ / path;
    std::filesystem::create_directories(full.parent_path());
    // Leave an unchanged file alone so its time stamp does not wake later build steps.
    {
        std::ifstream in(full, std::ios::binary);
        if (in) {
            std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
            if (old == bytes) {
                // An unchanged file still counts toward FilesWritten, so the printed total is
                // files produced, not files touched.
                ++written_;
                return;
            }
        }
    }
    // Writing to a .part file and renaming it means the final path only ever holds a complete
    // file; a failed write throws and leaves the .part behind.
    std::filesystem::path tmp = full;
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + full.string());
        }
    }
    std::filesystem::rename(tmp, full);
    ++written_;
}

void Sink::WritePicture(const std::string& sheet, const std::string& path, const Picture& p,
                        Format f) {
    WriteBytes(path, EncodePicture(p, f));
    // A second write to the same path replaces the picture Get returns but adds another sheet
    // entry.
    byPath_[path] = p;
    sheets_[sheet].push_back({path, p, nullptr});
}

void Sink::WriteStrip(const std::string& sheet, const std::string& path, const Strip& s, Format f) {
    WriteBytes(path, EncodePicture(s.image, f));
    byPath_[path] = s.image;
    // Strips are owned through unique_ptr so the pointers kept in SheetItem stay valid as strips_
    // grows.
    strips_.push_back(std::make_unique<Strip>(s));
    sheets_[sheet].push_back({path, s.image, strips_.back().get()});
}

void Sink::WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// Only pictures written by WritePicture or WriteStrip can be looked up; text files and unknown
// paths throw out_of_range.
const Picture& Sink::Get(const std::string& path) const {
    auto it = byPath_.find(path);
    if (it == byPath_.end()) {
        throw std::out_of_range("not generated: " + path);
    }
    return it->second;
}

}  // namespace gemrake::artworld
