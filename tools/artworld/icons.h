#pragma once
// Small pictures shared by the interface panels and the hint panels.

#include <string>

#include "artworld/paint.h"

namespace gemrake::artworld {

inline constexpr Rgb kUiInk = Hex(0x1E1428);
inline constexpr Rgb kUiText = Hex(0xFFF4D6);
inline constexpr Rgb kUiPanel = Hex(0x2D3A78);  // the interface blue shared with the menus

void GemIcon(cairo_t* cr, double cx, double cy, double s, Rgb colour);
void StarIcon(cairo_t* cr, double cx, double cy, double s);
// Pellow's head: round face under the red miner's cap.
void HeroHead(cairo_t* cr, double cx, double cy, double s);
// A keyboard key with its label; (x, y) is the left end of its middle line.
void KeyCap(cairo_t* cr, double x, double y, const std::string& key, double w = 34,
            double size = 15);
// A panel plate in the interface blue with a title and button plates at `plates` rows.
Picture PanelPlate(int w, int h, const std::string& title, double titleSize,
                   const std::vector<double>& plates, double plateWidth);

}  // namespace gemrake::artworld
