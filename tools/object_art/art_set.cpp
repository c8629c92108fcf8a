/*
 * Collects a run's output in memory and writes it at the end. AddStrip renders each animation at
 * once and AddPicture stores a finished image, both as StripEntry records in strips_, while AddIni
 * keeps an INI's text beside them. AddRims edits the stored pixels in place, so it only reaches
 * entries added before it is called. WriteAll puts pictures and INIs under an install root, and
 * WriteSheets groups the same entries by sheet name into one PNG each; both carry on past failures
 * and return every message collected.
 */
#include "object_art/art_set.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "artkit/contact_sheet.h"

namespace gemrake::art::objects {

// The returned reference points into strips_, so the next AddStrip or AddPicture may reallocate
// the vector and move it; copy the spec before adding more if it is still needed.
const AnimationSpec& ArtSet::AddStrip(const std::string& sheet, const std::string& path,
                                      const AnimationSpec& anim, PictureFormat format,
                                      const FrameDraw& draw, std::vector<int> guideRows,
                                      std::vector<int> guideColumns) {
    StripEntry e;
    e.path = path;
    e.anim = anim;
    e.format = format;
    e.sheet = sheet;
    e.picture = RenderStrip(StripLayout::Of(anim), draw);
    e.guideRows = std::move(guideRows);
    e.guideColumns = std::move(guideColumns);
    strips_.push_back(std::move(e));
    return strips_.back().anim;
}

void ArtSet::AddPicture(const std::string& sheet, const std::string& path, Image picture,
                        PictureFormat format) {
    StripEntry e;
    e.path = path;
    e.anim.frameWidth = picture.width;
    e.anim.frameHeight = picture.height;
    e.format = format;
    e.sheet = sheet;
    e.picture = std::move(picture);
    strips_.push_back(std::move(e));
}

void ArtSet::AddRims(const std::string& folder, uint32_t rgb,
                     const std::vector<std::string>& except) {
    for (StripEntry& e : strips_) {
        // A path matches when it begins with folder, and the except names are compared with the
        // rest of it: folder "Data/game/hero/" and path "Data/game/hero/run.dds" compare
        // "run.dds". Entries with no frames are skipped.
        if (e.path.rfind(folder, 0) != 0 || e.anim.frameCount <= 0 ||
            std::find(except.begin(), except.end(), e.path.substr(folder.size())) != except.end()) {
            continue;
        }
        StripLayout layout = StripLayout::Of(e.anim);
        for (int f = 0; f < e.anim.frameCount; ++f) {
            Point o = layout.FrameOrigin(f);
            AddRim(e.picture, o.x, o.y, e.anim.frameWidth, e.anim.frameHeight, rgb);
        }
    }
}

// The text is taken now, so later changes to the writer are not written.
void ArtSet::AddIni(const std::string& path, const IniWriter& ini) {
    inis_.emplace_back(path, ini.Text());
}

std::vector<std::string> ArtSet::WriteAll(const std::filesystem::path& root) const {
    std::vector<std::string> problems;
    for (const StripEntry& e : strips_) {
        if (std::string why = WritePicture(root / e.path, e.picture, e.format); !why.empty()) {
            problems.push_back(why);
        }
    }
    for (const auto& [path, text] : inis_) {
        if (std::string why = WriteFileIfChanged(root / path, text); !why.empty()) {
            problems.push_back(why);
        }
    }
    return problems;
}

std::vector<std::string> ArtSet::WriteSheets(const std::filesystem::path& folder) const {
    std::map<std::string, std::vector<SheetItem>> sheets;
    for (const StripEntry& e : strips_) {
        SheetItem item;
        item.label = e.anim.prefix + "  " + e.path;
        char note[200];
        // animSpeed is frames per tick and 85 ticks make a second: 8 frames at 0.25 take 32 ticks,
        // shown as 0.38 s; a zero or negative speed shows 0.
        double seconds = e.anim.animSpeed > 0 ? e.anim.frameCount / e.anim.animSpeed / 85.0 : 0;
        std::snprintf(note, sizeof note, "%d frames %dx%d, %.3f frames/tick = %.2f s per play",
                      e.anim.frameCount, e.anim.frameWidth, e.anim.frameHeight, e.anim.animSpeed,
                      seconds);
        item.note = note;
        item.picture = e.picture;
        item.layout = StripLayout::Of(e.anim);
        item.guideRows = e.guideRows;
        item.guideColumns = e.guideColumns;
        sheets[e.sheet].push_back(std::move(item));
    }
    std::vector<std::string> problems;
    for (const auto& [name, items] : sheets) {
        // Whole pictures (the comic pages) are shown at their own size.
        bool large = std::any_of(items.begin(), items.end(),
                                 [](const SheetItem& i) { return i.picture.width > 300; });
        Image sheet =
            RenderContactSheet(name, items, SheetOptions{.maxWidth = 1500, .scale = large ? 1 : 2});
        if (std::string why = WritePicture(folder / (name + ".png"), sheet, PictureFormat::Png);
            !why.empty()) {
            problems.push_back(why);
        }
    }
    return problems;
}

}  // namespace gemrake::art::objects
