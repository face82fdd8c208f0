#include "crossview/scales.h"

#include <gtest/gtest.h>

#include "crossview/settings.h"

namespace crossview {
namespace {

CrossviewState loaded(double length) {
  CrossviewState state;
  state.First_Station = 1;
  state.Profile_Data = {{.station = 1, .z = 95, .e1 = 20}, {.station = 2, .z = 100}};
  state.Profile_Length = length;
  return state;
}

TEST(Scales, FactorsLengthAndHeight) {
  CrossviewState state = loaded(500);
  state.boxes.Text2 = "130";
  Calcul_Echelle(state);
  EXPECT_EQ(state.boxes.Text5, "2000");
  EXPECT_NEAR(state.Echelle_X, 226.8, 1e-9);
  EXPECT_NEAR(state.Echelle_Z, 56.7, 1e-9);
  EXPECT_EQ(state.Profile_Bottom, 75);
  EXPECT_EQ(state.Profile_Height, 70);  // 75 -> 8 x 10 - 10
  EXPECT_EQ(state.boxes.Text6, "70");
}

TEST(Scales, ZeroOrEmptyScaleKeepsThePreviousValues) {
  CrossviewState state = loaded(500);
  Calcul_Echelle(state);
  for (const char* scale : {"0", "", "abc"}) {
    state.boxes.Text14 = scale;
    state.boxes.Text13 = scale;
    state.Profile_Length = 900;
    Calcul_Echelle(state);
    EXPECT_EQ(state.boxes.Text5, "2000") << scale;
    EXPECT_NEAR(state.Echelle_X, 226.8, 1e-9) << scale;
    EXPECT_NEAR(state.Echelle_Z, 56.7, 1e-9) << scale;
  }
  // Nothing loaded: only the datum is read.
  CrossviewState empty;
  empty.boxes.Text2 = "42";
  Calcul_Echelle(empty);
  EXPECT_EQ(empty.Datum_Level, 42);
  EXPECT_EQ(empty.Echelle_X, 0);
  EXPECT_EQ(empty.boxes.Text5, "200");
}

TEST(ColourScale, StepAndLabels) {
  Boxes boxes;
  boxes.Text11 = "10";
  boxes.Text12 = "2000";
  velocity_step(boxes);
  EXPECT_EQ(boxes.Text4, "124");
  const std::array<std::string, 16> want = {"10",   "134",  "258",  "383",  "507",  "631",
                                            "756",  "880",  "1005", "1129", "1253", "1378",
                                            "1502", "1626", "1751", "2000"};
  EXPECT_EQ(boxes.labels, want);
  boxes.Text11 = "2000";
  boxes.Text12 = "1992";
  velocity_step(boxes);
  EXPECT_EQ(boxes.Text4, "-1");  // -0.5 rounds down
}

TEST(ColourScale, VelocityClassBounds) {
  struct {
    double v;
    int want;
  } cases[] = {{100, 1},   {499, 1},   {500, 2},   {3099, 14},
               {3100, 15}, {3499, 15}, {3500, 16}, {9000, 16}};
  for (auto c : cases) EXPECT_EQ(velocity_class(c.v, 300, 3500), c.want) << c.v;
  EXPECT_EQ(velocity_class(299, 300, 300), 1);
  EXPECT_EQ(velocity_class(300, 300, 300), 16);
}

TEST(ColourScale, AnchorsInterpolateSevenStepsEachWay) {
  Boxes boxes;
  set_anchor(boxes, 0, rgb(255, 0, 0));
  set_anchor(boxes, 1, rgb(255, 255, 255));
  boxes.components[2] = {"0", "0", "192"};
  Calcul_RGB(boxes);
  const int want[16][3] = {{255, 0, 0},     {255, 36, 36},   {255, 73, 73},   {255, 109, 109},
                           {255, 146, 146}, {255, 182, 182}, {255, 219, 219}, {255, 255, 255},
                           {255, 255, 255}, {219, 219, 246}, {182, 182, 237}, {146, 146, 228},
                           {109, 109, 219}, {73, 73, 210},   {36, 36, 201},   {0, 0, 192}};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(boxes.colours[i], rgb(want[i][0], want[i][1], want[i][2])) << i + 1;
  }
  EXPECT_EQ(boxes.anchor_texts[2], std::to_string(rgb(0, 0, 192)));
  EXPECT_EQ(boxes.components[0], (std::array<std::string, 3>{"255", "0", "0"}));
}

TEST(Scales, PageFitSaysWhenTheProfileOrLegendRunsPastThePageAndProposesAScale) {
  const double a4_landscape = 297 * korvane::kTwipsPerMillimetre;
  const double margin = 10 * korvane::kTwipsPerMillimetre;  // 277 mm between
  struct Case {
    const char* name;
    double length;  // metres
    const char* scale;
    bool legend;
    bool fits;
    std::optional<int32_t> proposed;
  } cases[] = {
      {"165 m at 1/250: 660 mm", 165, "250", true, false, 1000},
      {"165 m at 1/1000 fits with its legend", 165, "1000", true, true, std::nullopt},
      {"50 m at 1/250 fits", 50, "250", true, true, std::nullopt},
      {"the legend alone tips it over", 60, "250", true, false, 500},
      {"without the legend it fits", 60, "250", false, true, std::nullopt},
      {"1000 km: 1/ 5000000", 1'000'000, "250", true, false, 5'000'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrossviewState state;
    state.Profile_Data = {{.station = 1}, {.station = 2}};
    state.Profile_Length = c.length;
    state.boxes.Text14 = c.scale;
    state.boxes.Check1 = c.legend;
    const PageFit fit = page_fit(state, a4_landscape, margin, margin);
    EXPECT_EQ(fit.fits, c.fits) << fit.needed;
    EXPECT_EQ(fit.proposed_scale, c.proposed);
    EXPECT_NEAR(fit.available, 277, 1e-9);
  }
  // No table: nothing to fit.
  EXPECT_TRUE(page_fit(CrossviewState{}, a4_landscape, margin, margin).fits);
}

}  // namespace
}  // namespace crossview
