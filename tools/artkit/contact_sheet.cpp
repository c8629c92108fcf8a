/*
 * Builds a contact sheet in two passes. The first pass measures each item: it cuts a strip into
 * frames when its layout reports no problem, picks a scale and a column count that fit the usable
 * width, and stacks the item blocks downward. The second pass paints the background, the title,
 * the labels and every frame on a checkerboard, with optional guide lines and frame numbers.
 * Placed records carry each item's frames and top offset from the first pass to the second, and
 * the canvas size is known only once the first pass ends.
 */
#include "artkit/contact_sheet.h"

#include <algorithm>
#include <string>

#include "artkit/draw.h"

namespace gemrake::art {

namespace {

// These spacings are shared by both passes; the heights added while measuring must equal the
// offsets the drawing pass advances by, or item blocks overlap.
constexpr int kMargin = 12;
constexpr int kGap = 6;
constexpr int kLabelHeight = 18;
constexpr int kNoteHeight = 14;
constexpr int kTitleHeight = 28;
constexpr int kIndexHeight = 12;

// item points into the caller's vector, which must outlive the call.
struct Placed {
    const SheetItem* item;
    std::vector<Image> frames;
    int scale;
    int columns;
    int rows;
    int cellWidth;
    int cellHeight;
    int top;
    int height;
};

// Alternates two greys in 8 px squares, picking the shade by the parity of the square indices and
// clipping the last row and column so the board covers exactly w by h.
void Checker(cairo_t* cr, int x, int y, int w, int h) {
    const int s = 8;
    for (int yy = 0; yy < h; yy += s) {
        for (int xx = 0; xx < w; xx += s) {
            bool dark = ((xx / s) + (yy / s)) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.72 : 0.84, dark ? 0.72 : 0.84, dark ? 0.76 : 0.88);
            cairo_rectangle(cr, x + xx, y + yy, std::min(s, w - xx), std::min(s, h - yy));
            cairo_fill(cr);
        }
    }
}

void Text(cairo_t* cr, double x, double y, double size, const std::string& text, double r, double g,
          double b) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
    cairo_new_path(cr);
}

}  // namespace

Image RenderContactSheet(const std::string& title, const std::vector<SheetItem>& items,
                         const SheetOptions& options) {
    std::vector<Placed> placed;
    int y = kMargin + kTitleHeight;
    int usable = options.maxWidth - 2 * kMargin;
    int widest = 0;
    for (const SheetItem& item : items) {
        Placed p{&item, {}, 1, 1, 1, 0, 0, y, 0};
        // An item whose layout reports a problem is shown whole, as a single frame, instead of
        // being cut.
        if (item.layout && item.layout->Problem().empty()) {
            for (int f = 0; f < item.layout->frameCount; ++f) {
                p.frames.push_back(ExtractFrame(item.picture, *item.layout, f));
            }
        } else {
            p.frames.push_back(item.picture);
        }
        // Cell sizes come from the first frame only, and clamping to 1 keeps a zero-size image
        // from giving a zero cell width.
        int fw = std::max(1, p.frames[0].width);
        int fh = std::max(1, p.frames[0].height);
        // With automatic scale, 40 x 40 frames get 2 and 64 x 32 frames get 1, since the larger
        // side decides.
        p.scale = options.scale > 0 ? options.scale : (std::max(fw, fh) <= 48 ? 2 : 1);
        p.cellWidth = fw * p.scale;
        p.cellHeight = fh * p.scale + kIndexHeight;
        // Columns are as many cells plus gaps as fit the usable width, at least one and no more
        // than the frame count. For example, maxWidth 1600 leaves 1576, and 80 px cells give (1576
        // + 6) / 86 = 18.
        p.columns = std::max(
            1, std::min<int>(int(p.frames.size()), (usable + kGap) / (p.cellWidth + kGap)));
        // Ceiling division, so 7 frames in 3 columns take 3 rows.
        p.rows = (int(p.frames.size()) + p.columns - 1) / p.columns;
        int labels = kLabelHeight + (item.note.empty() ? 0 : kNoteHeight);
        p.height = labels + p.rows * (p.cellHeight + kGap) + kGap;
        widest = std::max(widest, p.columns * (p.cellWidth + kGap));
        y += p.height;
        placed.push_back(std::move(p));
    }
    // The width shrinks to the widest item plus margins, capped at maxWidth, but the 480 floor is
    // applied last, so a maxWidth below 480 still yields 480.
    int width = std::max(std::min(options.maxWidth, widest + 2 * kMargin), 480);
    Canvas canvas(width, y + kMargin);
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    Text(cr, kMargin, kMargin + 18, 18, title, 1.0, 0.95, 0.8);

    for (const Placed& p : placed) {
        const SheetItem& item = *p.item;
        int top = p.top;
        Text(cr, kMargin, top + 14, 13, item.label, 1.0, 1.0, 1.0);
        top += kLabelHeight;
        if (!item.note.empty()) {
            Text(cr, kMargin, top + 10, 10, item.note, 0.7, 0.8, 0.9);
            top += kNoteHeight;
        }
        for (size_t i = 0; i < p.frames.size(); ++i) {
            int cx = kMargin + int(i % p.columns) * (p.cellWidth + kGap);
            int cy = top + int(i / p.columns) * (p.cellHeight + kGap);
            const Image& frame = p.frames[i];
            int w = frame.width * p.scale;
            int h = frame.height * p.scale;
            Checker(cr, cx, cy, w, h);
            // Empty frames still get a checker cell but no surface, and nearest filtering keeps
            // pixels sharp when scaled up.
            if (!frame.Empty()) {
                SurfacePtr s = SurfaceFromImage(frame);
                // The saved state undoes the translate and scale, so the guide lines and numbers
                // that follow are placed in sheet coordinates.
                SavedState saved(cr);
                cairo_translate(cr, cx, cy);
                cairo_scale(cr, p.scale, p.scale);
                cairo_set_source_surface(cr, s.get(), 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                cairo_paint(cr);
            }
            for (int row : item.guideRows) {
                // The offset of 0.5, times the scale, runs the 1 px line through the middle of the
                // marked pixel row, and columns work the same way.
                Line(cr, {double(cx), cy + (row + 0.5) * p.scale},
                     {double(cx + w), cy + (row + 0.5) * p.scale}, 1.0, Color{1.0, 0.1, 0.3, 0.55});
            }
            for (int col : item.guideColumns) {
                Line(cr, {cx + (col + 0.5) * p.scale, double(cy)},
                     {cx + (col + 0.5) * p.scale, double(cy + h)}, 1.0, Color{0.1, 0.6, 1.0, 0.45});
            }
            // Numbers appear only on items cut into more than one frame.
            if (p.frames.size() > 1) {
                Text(cr, cx + 1, cy + h + 10, 9, std::to_string(i), 0.75, 0.75, 0.75);
            }
        }
    }
    return canvas.ToImage();
}

}  // namespace gemrake::art
