#pragma once
// The menus' look: plates in the interface blue with the game's dark outline and a gold
// trim (like the in-game panels), dark fields for names and lists, and bold labels.

#include <cairo.h>

#include <string>
#include <vector>

#include "artkit/color.h"
#include "artkit/image.h"

namespace gemrake::art::menu {

inline const Color kInk = Rgb(0x1E1428);
inline const Color kPanel = Rgb(0x2D3A78);  // the interface blue of the in-game panels
inline const Color kGold = Rgb(0xFFD84A);
inline const Color kText = Rgb(0xFFF4D6);
inline const Color kField = Rgb(0x101838);

// Where titles and buttons sit on a plate (plate coordinates), so the plate can give
// them a band of their own.
struct PlateBands {
    std::vector<double> titleRows;  // centres of title lines
    double footerRow = 0;           // centre of the button row; 0 for none
};

// A rounded plate with a drop shadow, a dark outline, a gold inner line, a ribbon behind
// the titles and a darker band for the buttons.
Image Plate(int w, int h, const PlateBands& bands);
void Rivet(cairo_t* cr, double x, double y);

// A dark sunken field (name boxes, lists, page backgrounds).
void Field(cairo_t* cr, double x, double y, double w, double h, double radius = 8);

// A keyboard key with its label; (x, y) is the left end of its middle line.
void KeyCap(cairo_t* cr, double x, double y, const std::string& key, double w = 34,
            double size = 15);

// Bold DejaVu text with an ink outline: centred on cx, or starting at x; y is the
// baseline. Returns the width.
double Text(cairo_t* cr, const std::string& text, double cx, double y, double size,
            const Color& fill = kText, double outline = 3.0);
double TextLeft(cairo_t* cr, const std::string& text, double x, double y, double size,
                const Color& fill = kText, double outline = 3.0);
// Lines of text starting at x, each `spacing` below the previous; a line wider than
// `maxWidth` is drawn smaller so that it fits.
void Paragraph(cairo_t* cr, const std::vector<std::string>& lines, double x, double y, double size,
               double spacing, double maxWidth, const Color& fill = kText);
// The width of a text at a size.
double TextWidth(cairo_t* cr, const std::string& text, double size);

}  // namespace gemrake::art::menu
