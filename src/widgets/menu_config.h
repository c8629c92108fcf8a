#pragma once
// Where the menus' layout, speeds and labels are read from.

namespace gemrake {

// Positions and speeds of the screens, panels and cursor; the language and code page.
inline constexpr const char* kMenuSurfacesIni = "Data\\Config\\MenuSurfaces.ini";
// One section per button (its position), and the glow speed.
inline constexpr const char* kMenuButtonsIni = "Data\\Config\\MenuButtons.ini";
// The front end's texts: button labels, titles, key names.
inline constexpr const char* kMenuStringTable = "data\\config\\unistring.uini";

}  // namespace gemrake
