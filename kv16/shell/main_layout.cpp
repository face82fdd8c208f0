#include "kv16/shell/main_layout.h"

#include <algorithm>
#include <cmath>

namespace kv16 {

namespace {

// Sizes that come out negative are skipped, as the window system refuses them.
void set_width(TwipRect& rect, int width) {
  if (width >= 0) rect.width = width;
}
void set_height(TwipRect& rect, int height) {
  if (height >= 0) rect.height = height;
}

}  // namespace

MainLayout layout_main_window(const MainLayout& current, const TwipsPerPixel& twips_per_pixel,
                              const WindowMinimum& minimum) {
  MainLayout out = current;

  const int min_height = static_cast<int>(std::lround(twips_per_pixel.y * minimum.height));
  const int min_width = static_cast<int>(std::lround(twips_per_pixel.x * minimum.width));
  out.window_height = std::max(out.window_height, min_height);
  out.window_width = std::max(out.window_width, min_width);

  set_height(out.SSTab1, out.window_height - 1500);
  set_width(out.SSTab1, out.window_width - 500);
  const int tab_width = out.SSTab1.width;
  const int tab_height = out.SSTab1.height;

  set_width(out.Dromo, tab_width - 2000);
  set_height(out.Dromo, tab_height - 2900);
  set_width(out.Profile, tab_width - 1000);
  set_height(out.Profile, tab_height - 7000);
  set_width(out.size_grid, out.Dromo.width);
  set_height(out.VScroll1, out.Dromo.height);
  set_width(out.HScroll1, out.Dromo.width);
  out.EchelleY.left = out.Dromo.left + out.Dromo.width;
  out.EchelleY.top = out.Dromo.top;
  set_height(out.EchelleY, out.Dromo.height);
  out.echelle3.top = out.ecran.top;
  set_width(out.EchelleX, out.Dromo.width);
  out.EchelleX.top = out.Dromo.top + out.Dromo.height;
  out.Text1.left = tab_width - out.Text1.width - 50;

  set_width(out.ecran, tab_width - 2000);
  set_height(out.ecran, tab_height - 2700);
  out.Text10.left = out.ecran.left + out.ecran.width;
  set_width(out.HScroll2, out.ecran.width);
  set_height(out.echelle3, out.ecran.height);
  out.echelle3.left = out.ecran.left + out.ecran.width;
  set_width(out.Buildgrid, tab_width - 5000);
  set_height(out.Buildgrid, std::min(tab_height - 2000, 5800));
  if (out.Grille_Shot.width > tab_width - 2200) set_width(out.Grille_Shot, tab_width - 2200);
  set_width(out.Chart3D1, tab_width - 1000);
  set_height(out.Chart3D1, tab_height - 2000);
  set_width(out.dromo1, tab_width - 1500);
  set_height(out.dromo1, tab_height - 2000);
  set_height(out.EchelleY1, out.dromo1.height);
  out.EchelleY1.left = out.dromo1.left + out.dromo1.width;
  const int pictures_bottom =
      std::max(out.Chart3D1.top + out.Chart3D1.height, out.dromo1.top + out.dromo1.height);
  for (TwipRect* button : {&out.olectra_print, &out.Command22, &out.Command8}) {
    button->top = pictures_bottom + kSectionButtonGap;
  }
  return out;
}

LayoutRedraw layout_redraw_for_mode(std::string& mode) {
  LayoutRedraw redraw = LayoutRedraw::kNothing;
  if (mode == "ABC") {
    mode = "Profil2";
    redraw = LayoutRedraw::kSeismicProfile;
  }
  if (mode == "Profil") redraw = LayoutRedraw::kSeismicProfile;
  if (mode == "DROMO") redraw = LayoutRedraw::kTravelTimes;
  return redraw;
}

}  // namespace kv16
