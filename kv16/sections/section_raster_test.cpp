#include "kv16/sections/section_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "kv16/project/grm_file.h"
#include "kv16/project/project_file.h"
#include "shared/numbers.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using receiver_row::kDistance;
using receiver_row::kElevation;

const SectionQuestion kNoQuestion = [](const std::string& text) {
  ADD_FAILURE() << "unexpected question: " << text;
  return false;
};

struct Shot {
  double x;
  double z;
  std::vector<double> thickness;  // layers 1..4
  std::vector<int16_t> velocity;  // apparent velocities of layers 1..5, both sides
};

ProjectModel shot_line(const std::vector<Shot>& shots, double length, int receivers = 2) {
  ProjectModel model;
  model.Project_File = "/nowhere/line.KV5";
  model.Nb_Shots = static_cast<int16_t>(shots.size());
  model.Nb_Geophones = static_cast<int16_t>(receivers);
  Size_Project_Arrays(model);
  model.Line_Length = length;
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const int s = static_cast<int>(i) + 1;
    model.Shot_Position[i + 1] = shots[i].x;
    model.Shot_Elevation[i + 1] = shots[i].z;
    for (std::size_t k = 0; k < shots[i].thickness.size(); ++k) {
      model.Shot_Thickness(s, static_cast<int>(k) + 1) = shots[i].thickness[k];
    }
    for (std::size_t k = 0; k < shots[i].velocity.size(); ++k) {
      model.Velocity_A(s, static_cast<int>(k) + 1) = shots[i].velocity[k];
      model.Velocity_B(s, static_cast<int>(k) + 1) = shots[i].velocity[k];
    }
  }
  return model;
}

// The X of each line of a velocity grid file.
using VelocityPointsOf = std::vector<double>;
VelocityPointsOf velocity_points(const std::string& text) {
  VelocityPointsOf xs;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    xs.push_back(korvane::leading_number(text.substr(start, 14)));  // X's print zone
    start = end + 2;
  }
  return xs;
}

// A raster made by hand: values at (column, depth row), then every listed
// column filled downward from depth row 1.
SectionGrid hand_raster(int nx, int ny, const std::vector<std::tuple<int, int, double>>& cells,
                        const std::vector<int>& filled) {
  SectionGrid grid(nx, ny);
  for (const auto& [c, t, v] : cells) grid.set_depth(c, t, v);
  for (int c : filled) {
    double running = 0;
    for (int j = ny - 1; j >= 1; --j) {
      if (grid.at(c, j) == 0) grid.set(c, j, running);
      running = grid.at(c, j);
    }
  }
  return grid;
}

TEST(SectionRaster, RowsAndColumns) {
  const struct {
    double max, min;
    int rows;
  } rows[] = {{100, 90, 44}, {100.7, 90, 44}, {95, 95, 4}, {90, 100, -36}, {20000, 0, 1}};
  for (const auto& row : rows) {
    EXPECT_EQ(Section_Rows(row.max, row.min), row.rows) << row.max << " " << row.min;
  }
  EXPECT_EQ(Section_Column(0, 120, 115), 1);
  EXPECT_EQ(Section_Column(115, 120, 115), 120);  // 121 cut back
  EXPECT_EQ(Section_Column(115, 480, 115), 480);
  // A raster with no rows takes no writes.
  SectionGrid none(120, -36);
  none.set(1, 1, 5);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.at(1, 1), 0);
}

// --- Shot-point section --------------------------------------------------

const std::vector<int16_t> kThreeLayers = {500, 1500, 3000};

TEST(ShotSection, LinearJoinTakesTheValuesOfTheNextColumn) {
  // Ground points at depth rows 20 and 30 in columns 11 and 21, V1 1000 and 2000.
  ProjectModel model = shot_line(
      {{10, 95.5, {5}, {1000, 3000}}, {20, 93, {5}, {2000, 3000}}, {120, 93, {5}, {2000, 3000}}},
      120);
  ShotSectionOptions options{.elevation_max = 100, .elevation_min = 80};
  const SectionBuild build = Shot_Grid(model, options, kNoQuestion);
  ASSERT_TRUE(build.grid);
  const SectionGrid& grid = *build.grid;
  EXPECT_EQ(grid.nx(), 120);
  EXPECT_EQ(grid.ny(), 84);
  EXPECT_EQ(grid.at_depth(11, 20), 1000);  // the shot's own cell
  EXPECT_EQ(grid.at_depth(11, 21), 1100);
  EXPECT_EQ(grid.at_depth(20, 30), 2000);
  EXPECT_EQ(grid.at_depth(21, 30), 2000);
  // Air above the ground stays empty, the column is filled below it.
  EXPECT_EQ(grid.at_depth(11, 19), 0);
  EXPECT_EQ(grid.at_depth(11, 25), 1100);
  // The base of layer 1 lies 20 depth rows below the ground and carries V2.
  EXPECT_EQ(grid.at_depth(11, 40), 3000);
  EXPECT_EQ(grid.at(11, 1), 3000);
  // The top row is never filled.
  EXPECT_EQ(grid.at(11, grid.ny()), 0);
}

TEST(ShotSection, PointsUnderAShot) {
  // Shot at Max: ground at depth row 2; layer 1 of 2.5 puts its base at 12;
  // layer 2 of 0 and layer 3 of 1: no point 3, point 4 four rows below.
  ProjectModel model = shot_line({{0, 100, {2.5, 0, 1}, {500, 1500, 2500, 4000}},
                                  {60, 100, {2.5, 0, 1}, {500, 1500, 2500, 4000}},
                                  {120, 100, {2.5, 0, 1}, {500, 1500, 2500, 4000}}},
                                 120);
  const SectionBuild build =
      Shot_Grid(model, {.elevation_max = 100, .elevation_min = 90}, [](const std::string&) {
        return false;  // layer counts differ from nl = 1: go on
      });
  ASSERT_TRUE(build.grid);
  const SectionGrid& grid = *build.grid;
  EXPECT_EQ(grid.at_depth(1, 2), 500);
  EXPECT_EQ(grid.at_depth(1, 12), 1500);
  EXPECT_EQ(grid.at_depth(1, 16), 4000);
  EXPECT_EQ(grid.at_depth(120, 2), 500);  // a shot at Line_Length: column Grid_NX
}

TEST(ShotSection, ThirdVelocityMissingStopsAfterLayerOne) {
  // V3 = 0: only the ground and the base of layer 1, whatever lies deeper.
  ProjectModel model = shot_line({{0, 100, {2, 2, 2}, {500, 1500}},
                                  {60, 100, {2, 2, 2}, {500, 1500}},
                                  {120, 100, {2, 2, 2}, {500, 1500}}},
                                 120);
  const SectionBuild build =
      Shot_Grid(model, {.elevation_max = 100, .elevation_min = 80}, kNoQuestion);
  ASSERT_TRUE(build.grid);
  EXPECT_EQ(build.grid->at_depth(1, 10), 1500);
  EXPECT_EQ(build.grid->at_depth(1, 18), 1500);  // filled, no layer-2 base
  EXPECT_EQ(build.grid->at(1, 1), 1500);
}

TEST(ShotSection, RefusalsAndQuestions) {
  // Zero line length: refused before any division.
  ProjectModel flat = shot_line(
      {{0, 100, {2}, kThreeLayers}, {5, 100, {2}, kThreeLayers}, {10, 100, {2}, kThreeLayers}}, 0);
  SectionBuild build = Shot_Grid(flat, {.elevation_max = 100, .elevation_min = 90}, kNoQuestion);
  EXPECT_FALSE(build.grid);
  EXPECT_NE(build.message.find("line length"), std::string::npos);

  // Two shots on the line.
  ProjectModel two = shot_line(
      {{-10, 100, {2}, kThreeLayers}, {0, 100, {2}, kThreeLayers}, {50, 100, {2}, kThreeLayers}},
      50);
  build = Shot_Grid(two, {.elevation_max = 100, .elevation_min = 90}, kNoQuestion);
  EXPECT_FALSE(build.grid);
  EXPECT_EQ(build.message, " This Graph is not possible with only two shots");

  // No depths: the question; Yes ends, No builds the ground line only.
  ProjectModel empty = shot_line(
      {{0, 100, {}, kThreeLayers}, {50, 100, {}, kThreeLayers}, {100, 100, {}, kThreeLayers}}, 100);
  std::vector<std::string> asked;
  const auto answer = [&](bool yes) {
    return [&asked, yes](const std::string& text) {
      asked.push_back(text);
      return yes;
    };
  };
  EXPECT_FALSE(Shot_Grid(empty, {.elevation_max = 100, .elevation_min = 90}, answer(true)).grid);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "You must first compute depth below all shot, Quit ?");
  build = Shot_Grid(empty, {.elevation_max = 100, .elevation_min = 90}, answer(false));
  ASSERT_TRUE(build.grid);
  EXPECT_EQ(build.grid->at(1, 1), 500);
}

TEST(ShotSection, CurvesOverLevelLayersStayLevelAndUseTheSmoothingFallback) {
  ProjectModel model = shot_line({{0, 100, {2.5}, kThreeLayers},
                                  {40, 100, {2.5}, kThreeLayers},
                                  {80, 100, {2.5}, kThreeLayers},
                                  {120, 100, {2.5}, kThreeLayers}},
                                 120);
  double used = -1;
  const SectionBuild build =
      Shot_Grid(model, {.elevation_max = 100, .elevation_min = 90, .curves = true, .smoothing = 0},
                kNoQuestion, &used);
  EXPECT_EQ(used, 0.1);
  ASSERT_TRUE(build.grid);
  for (int x = 1; x <= 120; ++x) {
    EXPECT_EQ(build.grid->at_depth(x, 1), 0) << x;
    EXPECT_EQ(build.grid->at_depth(x, 2), 500) << x;
    EXPECT_EQ(build.grid->at_depth(x, 12), 1500) << x;
    EXPECT_EQ(build.grid->at(x, 1), 1500) << x;
  }
}

TEST(ShotSection, BuildsLeaveTheModelAndTheProgramVelocitiesAlone) {
  ProjectModel model = shot_line({{0, 100, {2.5}, kThreeLayers},
                                  {60, 101, {2.5}, kThreeLayers},
                                  {120, 100, {2.5}, kThreeLayers}},
                                 120);
  const std::string before = project_file_text(model);
  for (bool curves : {false, true}) {
    ShotSectionOptions options{.elevation_max = 105,
                               .elevation_min = 90,
                               .display_quality = 4,
                               .topography = true,
                               .slope = true,
                               .curves = curves};
    const SectionBuild build = Shot_Grid(model, options, kNoQuestion);
    ASSERT_TRUE(build.grid);
    EXPECT_EQ(build.grid->nx(), 480);
  }
  EXPECT_EQ(project_file_text(model), before);
}

TEST(Topography, SurfaceBetweenShotsAndReceivers) {
  ProjectModel model =
      shot_line({{0, 100, {}, {400}}, {60, 100, {}, {700}}, {120, 100, {}, {1000}}}, 120, 3);
  const double z[] = {100, 102, 104};
  for (int g = 1; g <= 3; ++g) {
    model.Receiver_Table(kDistance, g) = static_cast<float>(10 * (g - 1));
    model.Receiver_Table(kElevation, g) = static_cast<float>(z[g - 1]);
  }
  SectionGrid grid(120, 44);
  const TopoSurface surface = trace_surface_topo(model, 104, grid);
  const auto depth = [&](int c) { return surface.depth_row[static_cast<std::size_t>(c)]; };
  const auto velocity = [&](int c) { return surface.velocity[static_cast<std::size_t>(c)]; };
  EXPECT_EQ(depth(1), 17);      // the receiver replaces the shot's depth row
  EXPECT_EQ(velocity(1), 400);  // and keeps its velocity
  EXPECT_EQ(depth(6), 13);
  EXPECT_EQ(depth(11), 9);
  EXPECT_EQ(depth(16), 5);
  EXPECT_EQ(depth(21), 1);
  EXPECT_EQ(velocity(2), 410);
  EXPECT_EQ(velocity(60), 700);
  EXPECT_EQ(velocity(62), 710);
  EXPECT_EQ(velocity(119), 1000);
  EXPECT_EQ(grid.at_depth(6, 13), 430);
}

TEST(Topography, SlopeFactors) {
  ProjectModel model = shot_line({{0, 50, {}, {}},
                                  {30, 54, {}, {}},
                                  {40, 55, {}, {}},
                                  {50, 56, {}, {}},
                                  {60, 54, {}, {}},
                                  {60, 70, {}, {}}},
                                 100);
  const struct {
    int shot, first, last;
    double factor;
  } rows[] = {
      {1, 1, 6, std::sqrt(916.0) / 30},  // 1.00885
      {3, 1, 6, std::sqrt(404.0) / 20},  // pair 2, 4
      {3, 3, 4, std::sqrt(101.0) / 10},  // 10 across, 1 up: 1.00499
      {6, 1, 6, 1},                      // neighbours at one position
      {2, 2, 2, 1},                      // one shot on the line
  };
  for (const auto& row : rows) {
    EXPECT_NEAR(Calcul_Facteur_Pente(model, row.shot, row.first, row.last), row.factor, 1e-12)
        << row.shot;
  }
  ProjectModel steep = shot_line({{0, 0, {}, {}}, {10, 10, {}, {}}}, 10);
  EXPECT_NEAR(Calcul_Facteur_Pente(steep, 1, 1, 2), 1.41421, 1e-5);
  // Two neighbours at one elevation: 1 whatever the middle shot's height.
  ProjectModel hill = shot_line({{0, 50, {}, {}}, {10, 80, {}, {}}, {20, 50, {}, {}}}, 20);
  EXPECT_EQ(Calcul_Facteur_Pente(hill, 2, 1, 3), 1);
}

// --- GRM section ---------------------------------------------------------

ProjectModel grm_line(int receivers) {
  ProjectModel model;
  model.Project_File = "/nowhere/line.KV5";
  model.Nb_Geophones = static_cast<int16_t>(receivers);
  model.Nb_Shots = 2;
  Size_Project_Arrays(model);
  model.Line_Length = 5.0 * receivers;
  model.GRM_Table = Array2D<OptionalNumber>(kGrmRows, receivers);
  for (int j = 1; j <= receivers; ++j) {
    for (int k = 1; k <= 9; ++k) model.GRM_Table(k, j) = 10.0 * k;
    model.Receiver_Table(kElevation, j) = 100;
  }
  return model;
}

TEST(GrmSection, GapsAreFilledOnceWithOneSummary) {
  ProjectModel model = grm_line(24);
  model.GRM_XY = 4;  // receivers 4 to 21 are examined
  model.GRM_Table(grm_row::kV2, 7) = 1800;
  model.GRM_Table(grm_row::kV2, 8) = std::nullopt;
  model.GRM_Table(grm_row::kV2, 9) = 2200;
  model.GRM_Table(grm_row::kV3, 9) = 1600;
  model.GRM_Table(grm_row::kV3, 10) = 0;
  model.GRM_Table(grm_row::kV3, 11) = 0;
  model.GRM_Table(grm_row::kV3, 12) = 2000;
  model.GRM_Table(grm_row::kV1, 3) = 0;  // outside the examined receivers
  model.GRM_Table(grm_row::kV1, 22) = 0;
  // The filled values are what the section places: read them back through a
  // raster whose ground row holds row 4..6 values in turn.
  SectionBuild build = GRM_Grille_From(model, 100, 90);
  ASSERT_TRUE(build.grid);
  EXPECT_EQ(build.message,
            "Two consecutives empty values not admitted !, you must correct and re-run this module"
            "\r\nrow 6, receivers 10");
  // Layer tops: E1 70 and E2 80 lie far below the raster; only the ground
  // cell of each receiver column shows, with V1 there.
  EXPECT_EQ(build.grid->at_depth(7, 1), 0);
  EXPECT_EQ(build.grid->at_depth(7, 2), 40);
  // Same check for the gap values with thin layers.
  ProjectModel thin = model;
  for (int j = 1; j <= 24; ++j) {
    thin.GRM_Table(grm_row::kE1, j) = 1;  // V2 at depth row 6
    thin.GRM_Table(grm_row::kE2, j) = 1;  // V3 at depth row 10
  }
  build = GRM_Grille_From(thin, 100, 90);
  ASSERT_TRUE(build.grid);
  EXPECT_EQ(build.grid->at_depth(15, 6), 2000);   // receiver 8, no message for it
  EXPECT_EQ(build.grid->at_depth(19, 10), 800);   // receiver 10
  EXPECT_EQ(build.grid->at_depth(21, 10), 1400);  // receiver 11
  EXPECT_EQ(build.grid->at_depth(5, 2), 0);       // receiver 3 stays empty
}

TEST(GrmSection, MidpointsAndWholeRaster) {
  ProjectModel model = grm_line(2);
  const struct {
    double z, e1, e2, v1, v2, v3;
  } receivers[] = {{98, 2.5, 2.5, 500, 1500, 3000}, {97.5, 2.5, 2.5, 700, 1700, 3400}};
  for (int c = 1; c <= 2; ++c) {
    const auto& r = receivers[c - 1];
    model.Receiver_Table(kElevation, c) = static_cast<float>(r.z);
    model.GRM_Table(grm_row::kE1, c) = r.e1;
    model.GRM_Table(grm_row::kE2, c) = r.e2;
    model.GRM_Table(grm_row::kV1, c) = r.v1;
    model.GRM_Table(grm_row::kV2, c) = r.v2;
    model.GRM_Table(grm_row::kV3, c) = r.v3;
  }
  const SectionBuild build = GRM_Grille_From(model, 100, 90);
  ASSERT_TRUE(build.grid);
  EXPECT_EQ(build.message, "");
  const SectionGrid want = hand_raster(4, 44,
                                       {{1, 10, 500},
                                        {1, 20, 1500},
                                        {1, 30, 3000},
                                        {3, 12, 700},
                                        {3, 22, 1700},
                                        {3, 32, 3400},
                                        {2, 11, 600},
                                        {2, 21, 1600},
                                        {2, 31, 3200}},
                                       {1, 2, 3});
  EXPECT_EQ(*build.grid, want);
}

TEST(GrmSection, EndsWithoutGrmTimeAreBlanked) {
  const struct {
    int leading, trailing;
    int blank_start, blank_end;  // columns 1..blank_start and blank_end..NX-1
  } rows[] = {{0, 0, 0, 48}, {3, 0, 4, 48}, {0, 2, 0, 46}, {12, 1, 11, 47}};
  for (const auto& row : rows) {
    ProjectModel model = grm_line(24);
    model.GRM_XY = 4;  // the gaps at the ends are not filled
    for (int j = 1; j <= 24; ++j) {
      model.GRM_Table(grm_row::kE1, j) = 1;
      model.GRM_Table(grm_row::kE2, j) = 1;
    }
    for (int j = 1; j <= row.leading; ++j) model.GRM_Table(grm_row::kTg, j) = 0;
    for (int j = 0; j < row.trailing; ++j) model.GRM_Table(grm_row::kTg, 24 - j) = 0;
    const SectionBuild build = GRM_Grille_From(model, 100, 90);
    ASSERT_TRUE(build.grid);
    for (int c = 1; c <= 48; ++c) {
      const bool blank = c <= row.blank_start || c >= row.blank_end;
      EXPECT_EQ(build.grid->at(c, 1) == 0, blank) << row.leading << "/" << row.trailing << " " << c;
    }
  }
}

TEST(GrmSection, ReadsTheFileNamedByTheExtensionAndKeepsTheModel) {
  korvane::test_support::TempFolder folder;
  const std::filesystem::path dir = folder / "survey.2024";
  std::filesystem::create_directories(dir);
  ProjectModel model = grm_line(24);
  model.Project_File = (dir / "Line1.KV5").string();
  SectionBuild build = GRM_Grille(model, 100, 90);
  EXPECT_FALSE(build.grid);
  EXPECT_EQ(build.message, "You must first run and record GRM !");
  EXPECT_TRUE(build.back_to_travel_time);

  ProjectModel recorded = model;
  recorded.GRM_XY = 4;
  recorded.GRM_Table(grm_row::kV1, 10) = 0;  // a gap the build fills on its copy
  ASSERT_TRUE(Write_GRM_File(recorded, GRM_File_Name(model.Project_File)));
  const std::string before = project_file_text(model);
  const ProjectModel copy = model;
  build = GRM_Grille(model, 100, 90);
  ASSERT_TRUE(build.grid);
  EXPECT_EQ(build.grid->at_depth(19, 2), 40);
  EXPECT_EQ(project_file_text(model), before);
  EXPECT_TRUE(model == copy);
}

// --- ABC section ---------------------------------------------------------

ProjectModel abc_line(int receivers) {
  ProjectModel model;
  model.Project_File = "/nowhere/line.KV5";
  model.Nb_Geophones = static_cast<int16_t>(receivers);
  model.Nb_Shots = 2;
  Size_Project_Arrays(model);
  model.Line_Length = 5.0 * receivers;
  for (int j = 1; j <= receivers; ++j) {
    auto& t = model.Receiver_Table;
    t(receiver_row::kDelayTime, j) = 10;
    t(receiver_row::kElevation, j) = 100;
    t(receiver_row::kE1, j) = 2;            // V2 at depth row 10
    t(receiver_row::kE2, j) = 4;            // V3 at 18
    t(receiver_row::kBedrockDepth, j) = 6;  // V4 at 26
    t(receiver_row::kV1, j) = 500;
    t(receiver_row::kV2, j) = 1500;
    t(receiver_row::kV3, j) = 2500;
    t(receiver_row::kV4, j) = 4000;
    t(receiver_row::kIT1, j) = 5;
  }
  return model;
}

TEST(AbcSection, WholeRasterOfTwoReceivers) {
  const SectionBuild build = ABC_Grille(abc_line(2), 100, 90, false, kNoQuestion);
  ASSERT_TRUE(build.grid);
  // Every value of column 1 pairs with the ground cell of column 3.
  const SectionGrid want = hand_raster(4, 44,
                                       {{1, 2, 500},
                                        {1, 10, 1500},
                                        {1, 18, 2500},
                                        {1, 26, 4000},
                                        {3, 2, 500},
                                        {3, 10, 1500},
                                        {3, 18, 2500},
                                        {3, 26, 4000},
                                        {2, 2, 500},
                                        {2, 6, 1000},
                                        {2, 10, 1500},
                                        {2, 14, 2250}},
                                       {1, 2, 3});
  EXPECT_EQ(*build.grid, want);
}

TEST(AbcSection, GapsFloorAndSmoothingOnACopy) {
  ProjectModel model = abc_line(8);
  auto& t = model.Receiver_Table;
  t(receiver_row::kV2, 6) = 1500;
  t(receiver_row::kV2, 7) = 0;
  t(receiver_row::kV2, 8) = 1700;
  t(receiver_row::kE2, 3) = 0;  // V3 at the bedrock
  t(receiver_row::kE1, 3) = 4.2f;
  t(receiver_row::kBedrockDepth, 3) = 3;  // floored to 4.7: bedrock at 95.3
  const std::string before = project_file_text(model);
  SectionBuild build = ABC_Grille(model, 100, 90, false, kNoQuestion);
  ASSERT_TRUE(build.grid);
  EXPECT_EQ(build.grid->at_depth(13, 10), 1600);
  EXPECT_EQ(build.grid->at_depth(5, Section_Depth_Row(100, 95.3)), 2500);
  EXPECT_EQ(project_file_text(model), before);

  // Smoothing: bedrock elevations 100, 94, 98 at receivers 4..6 give 96.5 at 5;
  // 90 and 93 at receivers 1 and 2 give 91 at 1.
  ProjectModel smooth = abc_line(8);
  const double ground[] = {96, 99, 100, 106, 100, 104, 100, 100};
  for (int j = 1; j <= 8; ++j) {
    smooth.Receiver_Table(kElevation, j) = static_cast<float>(ground[j - 1]);
    smooth.Receiver_Table(receiver_row::kE1, j) = 0;
    smooth.Receiver_Table(receiver_row::kE2, j) = 0;
  }
  build = ABC_Grille(smooth, 110, 80, true, kNoQuestion);
  ASSERT_TRUE(build.grid);
  EXPECT_EQ(build.grid->at_depth(9, Section_Depth_Row(110, 96.5)), 2500);
  EXPECT_EQ(build.grid->at_depth(9, Section_Depth_Row(110, 96.5) - 1), 1500);
  EXPECT_EQ(build.grid->at_depth(1, Section_Depth_Row(110, 91)), 2500);
  EXPECT_EQ(build.grid->at_depth(1, Section_Depth_Row(110, 91) - 1), 1500);
}

TEST(AbcSection, MissingResultsAndTheTwoLayerQuestionOncePerRun) {
  ProjectModel none = abc_line(8);
  for (int j = 1; j <= 4; ++j) none.Receiver_Table(receiver_row::kDelayTime, j) = 0;
  SectionBuild build = ABC_Grille(none, 100, 90, false, kNoQuestion);
  EXPECT_FALSE(build.grid);
  EXPECT_EQ(build.message, "First, you must  compute depth below receivers with ABC method");

  ProjectModel two = abc_line(8);
  for (int j = 1; j <= 8; ++j) two.Receiver_Table(receiver_row::kV3, j) = 0;
  two.Receiver_Table(receiver_row::kV2, 3) = 0;
  two.Receiver_Table(receiver_row::kIT1, 5) = 0;
  const std::string before = project_file_text(two);
  int asked = 0;
  build = ABC_Grille(two, 100, 90, false, [&](const std::string& text) {
    ++asked;
    EXPECT_EQ(text, "With two layers, ABC is not possible, add a third level, Quit ?");
    return true;
  });
  EXPECT_FALSE(build.grid);
  EXPECT_EQ(asked, 1);
  asked = 0;
  build = ABC_Grille(two, 100, 90, false, [&](const std::string&) {
    ++asked;
    return false;
  });
  EXPECT_TRUE(build.grid);
  EXPECT_EQ(asked, 1);  // many empty values, one question
  EXPECT_EQ(project_file_text(two), before);
}

// A two-layer line (8 m of 500 m/s over 2000 m/s, no V3, no IT1, as the
// ABC computation leaves it with two layers): answered No, the section shows
// the two layers the line has in every column, and nothing else.
TEST(AbcSection, TwoLayerLineAnsweredNoShowsItsTwoLayers) {
  ProjectModel two = abc_line(24);
  for (int j = 1; j <= 24; ++j) {
    auto& t = two.Receiver_Table;
    t(receiver_row::kE1, j) = 8;
    t(receiver_row::kE2, j) = 0;
    t(receiver_row::kBedrockDepth, j) = 8.004f;
    t(receiver_row::kV1, j) = 500;
    t(receiver_row::kV2, j) = 2000;
    t(receiver_row::kV3, j) = 0;
    t(receiver_row::kV4, j) = 0;
    t(receiver_row::kIT1, j) = 0;
  }
  const SectionBuild build =
      ABC_Grille(two, 100, 80, false, [](const std::string&) { return false; });
  ASSERT_TRUE(build.grid);
  const SectionGrid& grid = *build.grid;
  const int ground = Section_Rows(100, 80) - Section_Depth_Row(100, 100);
  const int top2 = Section_Rows(100, 80) - Section_Depth_Row(100, 92);
  // The receiver columns (the columns between pair their values as the GRM
  // section does).
  for (int i = 1; i <= grid.nx() - 1; i += 2) {
    for (int j = 1; j <= grid.ny(); ++j) {
      const double want = j > ground ? 0 : j > top2 ? 500 : 2000;
      ASSERT_EQ(grid.at(i, j), want) << "column " << i << ", row " << j;
    }
  }
}

// A three-layer line as the ABC computation leaves it (450 m/s over
// 1600 m/s at 4 m over 3500 m/s at 14 m: the top of layer 3 and the bedrock
// at the same 14 m, no V4): every receiver column shows the three layers,
// the 3500 m/s one from 14 m down, and no 0 inside the ground.
TEST(AbcSection, ThreeLayerLineShowsItsRefractorBelowTheBedrock) {
  ProjectModel three = abc_line(24);
  for (int j = 1; j <= 24; ++j) {
    auto& t = three.Receiver_Table;
    t(receiver_row::kE1, j) = 4;
    t(receiver_row::kE2, j) = 14;
    t(receiver_row::kBedrockDepth, j) = 14;
    t(receiver_row::kV1, j) = 450;
    t(receiver_row::kV2, j) = 1600;
    t(receiver_row::kV3, j) = 3500;
    t(receiver_row::kV4, j) = 0;
  }
  const SectionBuild build = ABC_Grille(three, 100, 70, false, kNoQuestion);
  ASSERT_TRUE(build.grid);
  const SectionGrid& grid = *build.grid;
  const int rows = Section_Rows(100, 70);
  const int ground = rows - Section_Depth_Row(100, 100);
  const int top2 = rows - Section_Depth_Row(100, 96);
  const int top3 = rows - Section_Depth_Row(100, 86);
  for (int i = 1; i <= grid.nx() - 1; i += 2) {
    for (int j = 1; j <= grid.ny(); ++j) {
      const double want = j > ground ? 0 : j > top2 ? 450 : j > top3 ? 1600 : 3500;
      ASSERT_EQ(grid.at(i, j), want) << "column " << i << ", row " << j;
    }
  }
}

// A line of length 0 has no place for its columns and labels: every builder
// refuses it with one message and no raster.
TEST(Sections, LineLengthZeroIsRefusedByEveryBuilder) {
  ProjectModel grm = grm_line(4);
  grm.Line_Length = 0;
  ProjectModel abc = abc_line(4);
  abc.Line_Length = 0;
  ProjectModel shots = shot_line({{0, 100, {2, 3}, {500, 1500, 3000}},
                                  {10, 100, {2, 3}, {500, 1500, 3000}},
                                  {20, 100, {2, 3}, {500, 1500, 3000}}},
                                 0);
  const struct {
    const char* name;
    SectionBuild build;
  } rows[] = {
      {"GRM", GRM_Grille_From(grm, 100, 90)},
      {"ABC", ABC_Grille(abc, 100, 90, false, kNoQuestion)},
      {"shot point", Shot_Grid(shots, {.elevation_max = 100, .elevation_min = 90}, kNoQuestion)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(row.build.grid);
    EXPECT_EQ(row.build.message, kNoLineLengthMessage);
  }
}

// --- The chart step's work -----------------------------------------------

// The GRM and ABC rasters start at receiver 1, wherever it stands: a line
// with receivers at 2.5 .. 117.5 m puts column 1 at 2.5 and receiver 24
// (column 47) at 117.5 in the velocity grid file; the shot-point raster
// starts at 0.
TEST(ChartStep, ReceiverRastersStartAtReceiverOne) {
  std::vector<double> distances;
  for (int g = 0; g < 24; ++g) distances.push_back(2.5 + 5.0 * g);
  for (SectionKind kind : {SectionKind::kGrm, SectionKind::kAbc}) {
    EXPECT_DOUBLE_EQ(Section_Origin(kind, distances), 2.5);
    const double w = Section_Cell_Width(kind, 120, 1, distances);
    SectionGrid grid(48, 4);
    grid.set(1, 1, 500);
    grid.set(47, 1, 600);
    const VelocityPointsOf points =
        velocity_points(velocity_grid_text(grid, w, 90, Section_Origin(kind, distances)));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0], 2.5);
    EXPECT_DOUBLE_EQ(points[1], 117.5);
  }
  EXPECT_EQ(Section_Origin(SectionKind::kShotPoint, distances), 0);
  EXPECT_EQ(Section_Origin(SectionKind::kGrm, {}), 0);
}

TEST(ChartStep, CellWidths) {
  EXPECT_DOUBLE_EQ(Section_Cell_Width(SectionKind::kShotPoint, 115, 1, {}), 115.0 / 120);
  EXPECT_DOUBLE_EQ(Section_Cell_Width(SectionKind::kShotPoint, 115, 4, {}), 115.0 / 480);
  std::vector<double> distances;
  for (int g = 0; g < 24; ++g) distances.push_back(5.0 * g);
  distances.back() = 115;
  EXPECT_DOUBLE_EQ(Section_Cell_Width(SectionKind::kGrm, 0, 1, distances), 2.5);
  EXPECT_DOUBLE_EQ(Section_Cell_Width(SectionKind::kAbc, 0, 1, {3}), 0);
}

TEST(ChartStep, VelocityGridFile) {
  SectionGrid grid(3, 44);
  grid.set(1, 1, 1200);
  grid.set(1, 2, 9.99);  // drawn, never written
  grid.set(2, 44, 350.5);
  grid.set(3, 3, -20);
  const std::string text = velocity_grid_text(grid, 115.0 / 120, 90);
  EXPECT_EQ(text, " 0 " + std::string(11, ' ') + " 90 " + std::string(10, ' ') + " 1200 \r\n" +
                      " .958333333333333 " + std::string(10, ' ') + " 100.75 " +
                      std::string(6, ' ') + " 350.5 \r\n");
  EXPECT_EQ(velocity_grid_text(SectionGrid(3, 4), 1, 0), "");
}

TEST(ChartStep, BedrockColourAndLevels) {
  SectionGrid grid(2, 40);
  for (int j = 1; j <= 20; ++j) grid.set(1, j, 3000);
  for (int j = 21; j <= 30; ++j) grid.set(1, j, 1500);
  for (int j = 1; j <= 6; ++j) grid.set(2, j, 3000);  // thinner than 2 m: kept
  for (int j = 7; j <= 30; ++j) grid.set(2, j, 1500);
  Limit_Bedrock_Colour(grid, 2);
  for (int j = 1; j <= 13; ++j) EXPECT_EQ(grid.at(1, j), 0) << j;
  for (int j = 14; j <= 20; ++j) EXPECT_EQ(grid.at(1, j), 3000) << j;
  EXPECT_EQ(grid.at(2, 1), 3000);

  const std::vector<double> kept = Remove_Levels(Default_Section_Levels(), 3000);
  EXPECT_EQ(kept, (std::vector<double>{400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000, 2200,
                                       2400, 2800}));
  EXPECT_EQ(Remove_Levels(Default_Section_Levels(), 5700), Default_Section_Levels());
  EXPECT_TRUE(Remove_Levels(Default_Section_Levels(), 0).empty());
}

TEST(ChartStep, Labels) {
  ProjectModel model = shot_line(
      {{0, 100, {}, {}}, {50, 100, {}, {}}, {117.5, 100, {}, {}}, {120, 100, {}, {}}}, 120, 1);
  model.Receiver_Table(kDistance, 1) = 60;
  model.Receiver_Table(kElevation, 1) = 100;
  std::vector<std::array<std::string, 4>> remarks(9);
  remarks[0] = {"30", "98", "2", "BH 1"};
  const auto labels =
      Section_Labels(model, 120, 90, {.shots = true, .geophones = true, .scale = 2}, remarks);
  ASSERT_EQ(labels.size(), 4u + 1u + 9u);
  EXPECT_EQ(labels[0].text, "S 1");
  EXPECT_EQ(labels[0].column, 1);  // c = 0 pushed right
  EXPECT_EQ(labels[0].offset_x, 30);
  EXPECT_EQ(labels[0].row, 38);  // 10 above the minimum: nearest(38.5)
  EXPECT_TRUE(labels[0].leader);
  EXPECT_EQ(labels[0].text_size, 60);
  EXPECT_EQ(labels[0].offset_y, -80);
  EXPECT_EQ(labels[1].column, 50);
  EXPECT_EQ(labels[1].offset_x, 0);
  // Drawn where they stand on the line, whatever column anchors them.
  EXPECT_EQ(labels[0].distance, 0);
  EXPECT_EQ(labels[1].distance, 50);
  EXPECT_EQ(labels[2].distance, 117.5);
  EXPECT_EQ(labels[4].distance, 60);
  EXPECT_EQ(labels[5].distance, 30);
  for (int k : {2, 3}) {  // c 118 and 120
    EXPECT_EQ(labels[static_cast<std::size_t>(k)].column, 119) << k;
    EXPECT_EQ(labels[static_cast<std::size_t>(k)].offset_x, -30) << k;
  }
  EXPECT_EQ(labels[3].text, "S 4");
  EXPECT_EQ(labels[4].text, "v");
  EXPECT_EQ(labels[4].row, 40);
  EXPECT_EQ(labels[4].text_size, 40);
  EXPECT_EQ(labels[4].offset_y, -18);
  EXPECT_FALSE(labels[4].leader);
  EXPECT_EQ(labels[5].text, "BH 1");
  EXPECT_EQ(labels[5].column, 30);
  EXPECT_EQ(labels[5].row, 40);
  EXPECT_EQ(labels[5].text_size, 80);
  EXPECT_EQ(labels[5].offset_y, -20);
  EXPECT_EQ(labels[6].text, "");  // a row with no entries still makes a label
  EXPECT_EQ(labels[6].column, 0);
  ProjectModel twelve = shot_line(std::vector<Shot>(12, Shot{10, 100, {}, {}}), 120);
  EXPECT_EQ(Section_Labels(twelve, 120, 90, {.shots = true}, {}).back().text, "S 12");
}

TEST(Pictures, NamesAndSizeReport) {
  const std::string project = "/data/Survey A/LINE1.KV5";
  EXPECT_EQ(picture_file_name(project, 0, PictureFormat::kSvg), "/data/Survey A/line1._p.svg");
  EXPECT_EQ(picture_file_name(project, 1, PictureFormat::kSvg), "/data/Survey A/line1_abc.svg");
  EXPECT_EQ(picture_file_name(project, 2, PictureFormat::kSvg), "/data/Survey A/line1_grm.svg");
  EXPECT_EQ(picture_file_name(project, 0, PictureFormat::kJpeg), "");
  EXPECT_EQ(picture_file_name(project, 1, PictureFormat::kJpeg), "/data/Survey A/line1_abc.jpg");
  EXPECT_EQ(picture_file_name(project, 2, PictureFormat::kJpeg), "/data/Survey A/line1_grm.jpg");
  EXPECT_EQ(picture_file_name("", 1, PictureFormat::kJpeg), "");
  EXPECT_EQ(picture_recorded_message("/d/l._p.svg", 25600), "/d/l._p.svg  25 KB has been recorded");
  EXPECT_EQ(picture_recorded_message("p", 999), "p  0 KB has been recorded");
  EXPECT_EQ(picture_recorded_message("p", 1000), "p  1 KB has been recorded");
}

}  // namespace
}  // namespace kv16
