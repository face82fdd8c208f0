#pragma once
// The run-time layout of kv16's main window as a pure function of its size.
//
// Every position and size is in twips (1/1440 inch; 15 twips a pixel at 96
// dots per inch), measured in the coordinates of the control's container: the
// window for SSTab1, the tab page for the controls on it. The window layer
// reads the current geometry of the controls, converts it to twips, asks for
// the new layout and applies it; controls the rules do not touch keep their
// design geometry.

#include <string>

namespace kv16 {

struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TwipRect&) const = default;
};

// The geometry the layout reads and writes. `window_width` and
// `window_height` are the main window's outer size.
struct MainLayout {
  int window_width = 0;
  int window_height = 0;
  TwipRect SSTab1;
  // Tab 0 "Travel Time".
  TwipRect Dromo, EchelleY, EchelleX, VScroll1, HScroll1, Text1, Grille_Shot;
  // Tab 1 "First break times".
  TwipRect Buildgrid, Profile;
  // Tab 2 "Field Record".
  TwipRect ecran, echelle3, size_grid, HScroll2, Text10;
  // Tab 4 "Seismic Profile"; its buttons "Print / Record", "SURFER Export"
  // and "?" stand in one row below the lower of the two pictures.
  TwipRect dromo1, EchelleY1, Chart3D1;
  TwipRect olectra_print, Command22, Command8;
  bool operator==(const MainLayout&) const = default;
};

// The smallest window, in pixels.
inline constexpr int kMinimumWindowWidthPixels = 1024;
inline constexpr int kMinimumWindowHeightPixels = 768;

struct TwipsPerPixel {
  double x = 15;
  double y = 15;
};

// The size the layout brings the window up to, in pixels: 1024 x 768, or
// the room a smaller screen has, so that the window stays inside it.
struct WindowMinimum {
  int width = kMinimumWindowWidthPixels;
  int height = kMinimumWindowHeightPixels;
};

// The layout for the window size in `current`: the window is first brought up
// to `minimum` (1024 x 768 pixels unless the screen is smaller), then SSTab1 is stretched to the
// window (width − 500, height − 1500) and the pictures, grids, scales and scroll bars are sized
// from the tab control and lined up with their pictures, each rule reading
// the values that the rules before it left. A width or height that comes out
// negative is not applied: the control keeps the size it had. Buildgrid is
// at most 5800 high; Grille_Shot is only ever narrowed. The Seismic Profile
// page's buttons keep their lefts and sizes and move to kSectionButtonGap
// below the lower bottom of Chart3D1 and dromo1, so neither picture covers
// them once it is sized to the tab.
inline constexpr int kSectionButtonGap = 100;
MainLayout layout_main_window(const MainLayout& current, const TwipsPerPixel& twips_per_pixel,
                              const WindowMinimum& minimum = {});

// What the end of a layout redraws besides the line geometry.
enum class LayoutRedraw {
  kNothing,
  kSeismicProfile,  // the depth section (modes "ABC" and "Profil")
  kTravelTimes,     // the travel-time chart (mode "DROMO")
};

// The redraw for the interaction mode `mode`, compared with its exact letter
// case. Mode "ABC" becomes "Profil2": a layout in that mode leaves the depth
// section drawn and the program in "Profil2".
LayoutRedraw layout_redraw_for_mode(std::string& mode);

}  // namespace kv16
