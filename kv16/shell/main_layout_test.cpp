#include "kv16/shell/main_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace kv16 {
namespace {

// A design geometry that leaves room for the rules (the window layer's own).
MainLayout design() {
  MainLayout layout;
  layout.Dromo = {.left = 600, .top = 900, .width = 9000, .height = 6000};
  layout.Profile = {.left = 300, .top = 6300, .width = 9000, .height = 2500};
  layout.Text1 = {.left = 8000, .top = 60, .width = 2400, .height = 300};
  layout.Grille_Shot = {.left = 600, .top = 60, .width = 12000, .height = 560};
  layout.ecran = {.left = 600, .top = 1000, .width = 9000, .height = 6000};
  layout.dromo1 = {.left = 300, .top = 300, .width = 9000, .height = 6000};
  layout.Chart3D1 = {.left = 300, .top = 300, .width = 10000, .height = 6000};
  layout.olectra_print = {.left = 300, .top = 6400, .width = 1800, .height = 400};
  layout.Command22 = {.left = 2200, .top = 6400, .width = 1800, .height = 400};
  layout.Command8 = {.left = 4100, .top = 6400, .width = 500, .height = 400};
  return layout;
}

TEST(MainLayout, WorkedExampleAtFifteenTwipsPerPixel) {
  MainLayout current = design();
  current.window_width = 15360;
  current.window_height = 11520;
  const MainLayout out = layout_main_window(current, {});

  EXPECT_EQ(out.SSTab1.width, 14860);
  EXPECT_EQ(out.SSTab1.height, 10020);
  EXPECT_EQ(out.Dromo.width, 12860);
  EXPECT_EQ(out.Dromo.height, 7120);
  EXPECT_EQ(out.Profile.width, 13860);
  EXPECT_EQ(out.Profile.height, 3020);
  EXPECT_EQ(out.ecran.width, 12860);
  EXPECT_EQ(out.ecran.height, 7320);
  EXPECT_EQ(out.Buildgrid.width, 9860);
  EXPECT_EQ(out.Buildgrid.height, 5800) << "8020 is capped";
  EXPECT_EQ(out.Chart3D1.width, 13860);
  EXPECT_EQ(out.Chart3D1.height, 8020);
  EXPECT_EQ(out.dromo1.width, 13360);
  EXPECT_EQ(out.dromo1.height, 8020);
  EXPECT_EQ(out.Text1.left + out.Text1.width, out.SSTab1.width - 50);

  // The scales and scroll bars line up with their pictures.
  EXPECT_EQ(out.EchelleY.left, out.Dromo.left + out.Dromo.width);
  EXPECT_EQ(out.EchelleY.top, out.Dromo.top);
  EXPECT_EQ(out.EchelleY.height, out.Dromo.height);
  EXPECT_EQ(out.EchelleX.top, out.Dromo.top + out.Dromo.height);
  EXPECT_EQ(out.EchelleX.width, out.Dromo.width);
  EXPECT_EQ(out.VScroll1.height, out.Dromo.height);
  EXPECT_EQ(out.HScroll1.width, out.Dromo.width);
  EXPECT_EQ(out.size_grid.width, out.Dromo.width);
  EXPECT_EQ(out.echelle3.left, out.ecran.left + out.ecran.width);
  EXPECT_EQ(out.echelle3.top, out.ecran.top);
  EXPECT_EQ(out.echelle3.height, out.ecran.height);
  EXPECT_EQ(out.Text10.left, out.ecran.left + out.ecran.width);
  EXPECT_EQ(out.HScroll2.width, out.ecran.width);
  EXPECT_EQ(out.EchelleY1.left, out.dromo1.left + out.dromo1.width);
  EXPECT_EQ(out.EchelleY1.height, out.dromo1.height);
}

// The section pictures grow with the tab; the page's buttons move below them
// at every size, keeping their lefts and sizes, and stay inside the tab.
TEST(MainLayout, SectionButtonsStayBelowThePictures) {
  for (const int height : {11520, 13500, 20000}) {
    SCOPED_TRACE(height);
    MainLayout current = design();
    current.window_width = 19200;
    current.window_height = height;
    const MainLayout out = layout_main_window(current, {});
    const int bottom =
        std::max(out.Chart3D1.top + out.Chart3D1.height, out.dromo1.top + out.dromo1.height);
    const MainLayout before = design();
    for (const auto& [button, was] :
         {std::pair{out.olectra_print, before.olectra_print},
          std::pair{out.Command22, before.Command22}, std::pair{out.Command8, before.Command8}}) {
      EXPECT_EQ(button.top, bottom + kSectionButtonGap);
      EXPECT_EQ(button.left, was.left);
      EXPECT_EQ(button.width, was.width);
      EXPECT_EQ(button.height, was.height);
      EXPECT_LT(button.top + button.height, out.SSTab1.height);
    }
  }
}

TEST(MainLayout, WindowIsNeverSmallerThan1024By768Pixels) {
  struct Row {
    const char* name;
    int width, height;
    TwipsPerPixel tpp;
    int want_width, want_height;
    WindowMinimum minimum = {};
  };
  const Row rows[] = {
      {.name = "too narrow",
       .width = 9000,
       .height = 12000,
       .tpp = {},
       .want_width = 15360,
       .want_height = 12000},
      {.name = "too low",
       .width = 16000,
       .height = 3000,
       .tpp = {},
       .want_width = 16000,
       .want_height = 11520},
      {.name = "minimised to nothing",
       .width = 0,
       .height = 0,
       .tpp = {},
       .want_width = 15360,
       .want_height = 11520},
      {.name = "high-resolution screen",
       .width = 100,
       .height = 100,
       .tpp = {.x = 7.5, .y = 7.5},
       .want_width = 7680,
       .want_height = 5760},
      // A 1024 x 768 screen less the frame: the window keeps to the screen.
      {.name = "screen smaller than the smallest window",
       .width = 9000,
       .height = 3000,
       .tpp = {},
       .want_width = 15300,
       .want_height = 11460,
       .minimum = {.width = 1020, .height = 764}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MainLayout current = design();
    current.window_width = row.width;
    current.window_height = row.height;
    const MainLayout out = layout_main_window(current, row.tpp, row.minimum);
    EXPECT_EQ(out.window_width, row.want_width);
    EXPECT_EQ(out.window_height, row.want_height);
    EXPECT_EQ(out.SSTab1.width, row.want_width - 500);
  }
}

TEST(MainLayout, NegativeSizesKeepThePreviousSize) {
  // Tab height 8520 − 7000 is positive, but a high-resolution screen lets the
  // tab control be lower than 7000 twips: Profile keeps its height.
  MainLayout current = design();
  current.window_width = 7680;
  current.window_height = 5760;
  const MainLayout out = layout_main_window(current, {.x = 7.5, .y = 7.5});
  EXPECT_EQ(out.SSTab1.height, 4260);
  EXPECT_EQ(out.Profile.height, 2500) << "4260 − 7000 is negative";
  EXPECT_EQ(out.Profile.width, 6180);
  EXPECT_EQ(out.Dromo.height, 1360);
  EXPECT_EQ(out.Buildgrid.height, 2260);
}

TEST(MainLayout, ShotListIsOnlyNarrowed) {
  MainLayout current = design();
  current.window_width = 15360;
  current.window_height = 11520;
  MainLayout narrow = layout_main_window(current, {});
  EXPECT_EQ(narrow.Grille_Shot.width, 12000) << "narrower than 14860 − 2200 stays";

  current.Grille_Shot.width = 14000;
  MainLayout cut = layout_main_window(current, {});
  EXPECT_EQ(cut.Grille_Shot.width, 12660);

  cut.window_width = 30000;
  EXPECT_EQ(layout_main_window(cut, {}).Grille_Shot.width, 12660) << "never widened again";
}

TEST(MainLayout, RedrawByExactMode) {
  struct Row {
    const char* name;
    std::string mode;
    LayoutRedraw redraw;
    std::string mode_after;
  };
  const Row rows[] = {
      {.name = "ABC draws the section and becomes Profil2",
       .mode = "ABC",
       .redraw = LayoutRedraw::kSeismicProfile,
       .mode_after = "Profil2"},
      {.name = "Profil2 redraws nothing",
       .mode = "Profil2",
       .redraw = LayoutRedraw::kNothing,
       .mode_after = "Profil2"},
      {.name = "Profil",
       .mode = "Profil",
       .redraw = LayoutRedraw::kSeismicProfile,
       .mode_after = "Profil"},
      {.name = "DROMO",
       .mode = "DROMO",
       .redraw = LayoutRedraw::kTravelTimes,
       .mode_after = "DROMO"},
      {.name = "dromo in lower case",
       .mode = "dromo",
       .redraw = LayoutRedraw::kNothing,
       .mode_after = "dromo"},
      {.name = "empty at start-up", .mode = "", .redraw = LayoutRedraw::kNothing, .mode_after = ""},
  };
  for (Row row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(layout_redraw_for_mode(row.mode), row.redraw);
    EXPECT_EQ(row.mode, row.mode_after);
  }
}

}  // namespace
}  // namespace kv16
