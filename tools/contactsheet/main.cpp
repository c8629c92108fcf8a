// make_contact_sheet: lays animation strips and pictures out in one labelled PNG.
//
//   make_contact_sheet OUT.png [--title TEXT] [--scale N] [--max-width N] ENTRY...
//
// ENTRY is one of
//   FOLDER                              every picture of the folder, whole, by name
//   PICTURE                             one picture, whole
//   --anim PICTURE INI SECTION PREFIX   one animation: the six keys PREFIX_NumFrames ...
//                                       of SECTION in INI cut the strip into frames
//   --ini INI SECTION FOLDER [NAME]     every animation of SECTION; the picture of prefix
//                                       P is NAME + P with any picture extension, found
//                                       in FOLDER in any letter case

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "artkit/contact_sheet.h"
#include "artkit/picture_reader.h"
#include "artkit/picture_writer.h"
#include "platform/ini_file.h"

namespace fs = std::filesystem;
using namespace gemrake;
using namespace gemrake::art;

namespace {

// Returns a copy with each byte lower-cased through tolower; the unsigned char cast keeps bytes
// above 127 from reaching tolower as negative values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Decides by extension alone, in any letter case: "a.PNG" and "b.Tga" pass, and a file with no
// extension does not.
bool IsPicture(const fs::path& p) {
    std::string e = Lower(p.extension().string());
    return e == ".png" || e == ".dds" || e == ".tga";
}

// The animation prefixes of a section, in file order: every key ending in "_NumFrames".
std::vector<std::string> AnimationPrefixes(const fs::path& ini, const std::string& section) {
    std::vector<std::string> out;
    std::ifstream in(ini, std::ios::binary);
    std::string line;
    bool inSection = false;
    // Keys are compared lower-cased, so "Walk_NumFrames" and "walk_numframes" both yield a prefix,
    // which is returned in the key's own case ("Walk").
    const std::string suffix = "_numframes";
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // A header line switches the section on or off. The name is compared case-insensitively,
        // and a "[" line without "]" turns it off. A header is only seen when "[" is in the first
        // column.
        if (line.starts_with("[")) {
            size_t end = line.find(']');
            inSection =
                end != std::string::npos && Lower(line.substr(1, end - 1)) == Lower(section);
            continue;
        }
        size_t eq = line.find('=');
        // Lines outside the section, and lines with no "=", such as blank lines, are skipped.
        if (!inSection || eq == std::string::npos) {
            continue;
        }
        std::string key = line.substr(0, eq);
        // Only trailing spaces are trimmed, so "Walk_NumFrames = 7" still matches, while leading
        // spaces stay part of the prefix.
        while (!key.empty() && key.back() == ' ') {
            key.pop_back();
        }
        // The size test rejects a key that is just "_NumFrames", which would give an empty prefix.
        if (key.size() > suffix.size() && Lower(key).ends_with(suffix)) {
            out.push_back(key.substr(0, key.size() - suffix.size()));
        }
    }
    return out;
}

std::optional<AnimationSpec> ReadAnimation(const fs::path& ini, const std::string& section,
                                           const std::string& prefix, std::string* error) {
    AnimationSpec a;
    a.prefix = prefix;
    // Missing keys read as -1, which the check below turns into an error. _Frame and _AnimSpeed
    // are read as text and parsed with atof so they may hold fractions; they are not checked.
    int numFrames = IniReadInt(ini, section, prefix + "_NumFrames", -1);
    a.framesInLine = IniReadInt(ini, section, prefix + "_FramesInLine", -1);
    a.startFrame = std::atof(IniReadString(ini, section, prefix + "_Frame", "-1", 256).c_str());
    a.frameWidth = IniReadInt(ini, section, prefix + "_FrameWidth", -1);
    a.frameHeight = IniReadInt(ini, section, prefix + "_FrameHeight", -1);
    a.animSpeed = std::atof(IniReadString(ini, section, prefix + "_AnimSpeed", "-1", 256).c_str());
    // NumFrames may be 0, but the other three must be positive.
    if (numFrames < 0 || a.framesInLine <= 0 || a.frameWidth <= 0 || a.frameHeight <= 0) {
        *error = prefix + " is missing keys in [" + section + "] of " + ini.string();
        return std::nullopt;
    }
    // The frame count is NumFrames + 1: NumFrames=7 gives 8 frames, and NumFrames=0 gives one.
    a.frameCount = numFrames + 1;
    return a;
}

std::optional<fs::path> FindPicture(const fs::path& folder, const std::string& stem) {
    // With the error_code overload, a missing or unreadable folder yields no hits instead of
    // throwing.
    std::error_code ec;
    std::vector<fs::path> hits;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (e.is_regular_file() && IsPicture(e.path()) &&
            Lower(e.path().stem().string()) == Lower(stem)) {
            hits.push_back(e.path());
        }
    }
    // Sorting makes the choice repeatable when several files share the stem with different
    // extensions or letter case: the lexically smallest path wins, so "walk.dds" is taken over
    // "walk.png".
    std::sort(hits.begin(), hits.end());
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

bool AddAnimation(std::vector<SheetItem>& items, const fs::path& picture, const fs::path& ini,
                  const std::string& section, const std::string& prefix) {
    std::string error;
    // The picture is read only when the keys are valid. error then holds whichever step failed, so
    // one message covers both.
    std::optional<AnimationSpec> strip = ReadAnimation(ini, section, prefix, &error);
    std::optional<Image> image = strip ? ReadPicture(picture, &error) : std::nullopt;
    if (!image) {
        std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
        return false;
    }
    SheetItem item;
    item.label = prefix + "  (" + picture.filename().string() + ")";
    char note[200];
    // The loop time divides frames by speed and by 85: 8 frames at speed 0.25 give 8 / 0.25 / 85 ≈
    // 0.4 s. A speed of zero or below prints 0.0 instead of dividing.
    std::snprintf(
        note, sizeof note, "%d frames of %dx%d, %d per line, speed %.3f/tick (%.1f s per loop)",
        strip->frameCount, strip->frameWidth, strip->frameHeight, strip->framesInLine,
        strip->animSpeed, strip->animSpeed > 0 ? strip->frameCount / strip->animSpeed / 85.0 : 0.0);
    item.note = note;
    item.layout = StripLayout::Of(*strip);
    // A non-empty Problem() string rejects the item before the picture is moved in, so nothing is
    // added for a strip the layout cannot use.
    if (std::string why = item.layout->Problem(); !why.empty()) {
        std::fprintf(stderr, "contactsheet: %s: %s\n", prefix.c_str(), why.c_str());
        return false;
    }
    item.picture = std::move(*image);
    items.push_back(std::move(item));
    return true;
}

bool AddWhole(std::vector<SheetItem>& items, const fs::path& picture) {
    std::string error;
    std::optional<Image> image = ReadPicture(picture, &error);
    if (!image) {
        std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
        return false;
    }
    SheetItem item;
    item.label = picture.filename().string() + "  " + std::to_string(image->width) + "x" +
                 std::to_string(image->height);
    item.picture = std::move(*image);
    items.push_back(std::move(item));
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: contactsheet OUT.png [--title T] [--scale N] [--max-width N] ENTRY...\n"
                 "  ENTRY: FOLDER | PICTURE | --anim PICTURE INI SECTION PREFIX |\n"
                 "         --ini INI SECTION FOLDER [NAMEPREFIX]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Needs OUT and at least one more argument.
    if (argc < 3) {
        return Usage();
    }
    fs::path out = argv[1];
    // The title defaults to the output's file name without its extension, e.g. "walk" for
    // "out/walk.png".
    std::string title = out.stem().string();
    SheetOptions options;
    std::vector<SheetItem> items;
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // need(n) checks that n more arguments follow. An option lacking them falls through to the
        // "--" branch below and stops with the usage text.
        auto need = [&](int n) { return i + n < argc; };
        if (a == "--title" && need(1)) {
            title = argv[++i];
        } else if (a == "--scale" && need(1)) {
            options.scale = std::atoi(argv[++i]);
        } else if (a == "--max-width" && need(1)) {
            // Widths below 480 are raised to 480; a value that is not a number reads as 0 and so
            // also becomes 480.
            options.maxWidth = std::max(480, std::atoi(argv[++i]));
        } else if (a == "--anim" && need(4)) {
            // A failure is remembered in ok but does not stop the loop, so one bad entry still
            // leaves the others on the sheet.
            ok &= AddAnimation(items, argv[i + 1], argv[i + 2], argv[i + 3], argv[i + 4]);
            i += 4;
        } else if (a == "--ini" && need(3)) {
            fs::path ini = argv[i + 1];
            std::string section = argv[i + 2];
            fs::path folder = argv[i + 3];
            i += 3;
            std::string name;
            // NAME is optional. The next argument is taken as NAME only if it does not start with
            // "--" and is not an existing path, so a following FOLDER or PICTURE entry is not
            // swallowed.
            if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0 &&
                !fs::exists(argv[i + 1])) {
                name = argv[++i];
            }
            // Each prefix of the section is looked up as NAME + prefix in FOLDER; a missing
            // picture is reported and skipped.
            for (const std::string& prefix : AnimationPrefixes(ini, section)) {
                std::optional<fs::path> picture = FindPicture(folder, name + prefix);
                if (!picture) {
                    std::fprintf(stderr, "contactsheet: no picture %s%s in %s\n", name.c_str(),
                                 prefix.c_str(), folder.string().c_str());
                    ok = false;
                    continue;
                }
                ok &= AddAnimation(items, *picture, ini, section, prefix);
            }
        } else if (a.rfind("--", 0) == 0) {
            // Reached by any other word starting with "--", including a known option that lacks
            // its arguments; the run ends with usage code 2.
            return Usage();
        } else if (fs::is_directory(a)) {
            // A folder is read one level deep, and its pictures are shown whole in sorted path
            // order.
            std::vector<fs::path> files;
            for (const auto& e : fs::directory_iterator(a)) {
                if (e.is_regular_file() && IsPicture(e.path())) {
                    files.push_back(e.path());
                }
            }
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files) {
                ok &= AddWhole(items, f);
            }
        } else {
            ok &= AddWhole(items, a);
        }
    }
    // Exits with 1 without writing a file when no entry could be added.
    if (items.empty()) {
        std::fprintf(stderr, "contactsheet: nothing to show\n");
        return 1;
    }
    Image sheet = RenderContactSheet(title, items, options);
    if (std::string e = WritePicture(out, sheet, PictureFormat::Png); !e.empty()) {
        std::fprintf(stderr, "contactsheet: %s\n", e.c_str());
        return 1;
    }
    // The sheet is written even when some entries failed; the exit code is then 1.
    return ok ? 0 : 1;
}
