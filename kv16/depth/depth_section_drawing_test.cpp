#include "kv16/depth/depth_section_drawing.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <optional>

#include "kv16/project/program_state.h"
#include "kv16/traveltime/test_lines.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;
using namespace receiver_row;

constexpr int kWidth = 1000;  // 5 pixels a picture unit
constexpr int kHeight = 500;

class DepthSectionDrawingTest : public testing::Test {
 protected:
  void SetUp() override {
    ProjectModel& model = project_model();
    model = test_lines::make_line(11, 10, {0, 50, 100});
    const double elevations[] = {120, 125, 131};
    for (int s = 1; s <= 3; ++s) model.Shot_Elevation[s] = elevations[s - 1];
    for (int r = 1; r <= 11; ++r) model.Receiver_Table(kElevation, r) = 125;
    model.Shot_Thickness(2, 1) = 6;
    model.Velocity_A(2, 1) = model.Velocity_B(2, 1) = 500;
    model.Velocity_A(2, 2) = model.Velocity_B(2, 2) = 2000;
    display_state() = DisplayState{};
    display_state().Mode_Affichage = "Profil2";
    settings().Length_Unit = "meters";
  }

  void draw(SectionDraw why = SectionDraw::kAsked) {
    SectionPictures pictures;
    pictures.dromo1 = &dromo1.canvas();
    pictures.echelle = &echelle.canvas();
    pictures.set_elevation_texts = [this](const QString& max, const QString& min,
                                          const QString& height) {
      texts = {max, min, height};
    };
    Draw_Seismic_Profile(pictures, why);
  }

  // The lowest row (largest pixel y) of the pixels of `rgb` in column x.
  std::optional<int> lowest_pixel(QRgb rgb, int x) {
    const QImage& image = dromo1.picture();
    std::optional<int> row;
    for (int y = 0; y < image.height(); ++y) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF)) row = y;
    }
    return row;
  }

  korvane::CanvasWidget dromo1{nullptr, QSize(kWidth, kHeight)};
  korvane::CanvasWidget echelle{nullptr, QSize(50, kHeight)};
  std::array<QString, 3> texts;
};

TEST_F(DepthSectionDrawingTest, AnAbcArcReachesItsDepthBelowTheSurface) {
  project_model().Receiver_Table(kBedrockDepth, 5) = 10.02f;
  draw();
  EXPECT_EQ(display_state().Dromo_State, 2);
  EXPECT_EQ(display_state().Profile_Elevation_Max, 140);
  EXPECT_EQ(display_state().Section_Z_Factor, 1);
  // Receiver 5 at 40 m: x = 10 + 40 × 1.8 = 82 units, pixel 410; the
  // surface at 125 m lies at y 85, the arc's bottom at 74.98 units: pixel
  // row 500 - 5 × 74.98 = 125.1.
  const std::optional<int> bottom = lowest_pixel(qRgb(0, 0, 255), 410);
  ASSERT_TRUE(bottom);
  EXPECT_NEAR(*bottom, 125.1, 1.0);
  EXPECT_EQ(texts[0], "131");
  EXPECT_EQ(texts[1], "120");
}

TEST_F(DepthSectionDrawingTest, DrawingTwiceGivesTheSameImageAndDistances) {
  for (int r = 1; r <= 11; ++r) project_model().Receiver_Table(kElevation, r) = 120 + r;
  const ProjectModel before = project_model();
  draw();
  const QImage first = dromo1.picture().copy();
  draw();
  EXPECT_EQ(dromo1.picture(), first);
  EXPECT_EQ(project_model(), before);
}

TEST_F(DepthSectionDrawingTest, ElevationQuestionsAndWarning) {
  ProjectModel& model = project_model();
  for (int s = 1; s <= 3; ++s) model.Shot_Elevation[s] = 0;
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Maximum profile elevation", QString("105"));
    dialogs.expect_input("Minimum profile elevation", QString("95"));
    draw();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.shown().front().title, " Seismic profile");
  }
  EXPECT_EQ(texts[2], "10");
  EXPECT_EQ(display_state().Profile_Elevation_Max, 110);

  model.Shot_Elevation[1] = 45;
  model.Shot_Elevation[2] = 100;
  model.Shot_Elevation[3] = 140;
  ScriptedDialogs dialogs;
  dialogs.expect_message("Impossible, elevation difference is more than 90 meters !", Answer::kOk);
  draw();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(display_state().Section_Z_Factor, 2);
  EXPECT_EQ(display_state().Profile_Elevation_Max, 150);
}

// On a zero-elevation line a resize redraw takes the last answers of the
// same project; a drawing asked for asks again; another project asks anew.
// With no line the error comes before any question.
TEST_F(DepthSectionDrawingTest, ResizeRedrawsReuseTheElevationAnswers) {
  ProjectModel& model = project_model();
  for (int s = 1; s <= 3; ++s) model.Shot_Elevation[s] = 0;
  model.Project_File = "first.KV5";
  struct Row {
    const char* name;
    const char* project;
    SectionDraw why;
    bool asks;
  };
  const Row rows[] = {
      {"first drawing", "first.KV5", SectionDraw::kAsked, true},
      {"resize", "first.KV5", SectionDraw::kResize, false},
      {"resize again", "first.KV5", SectionDraw::kResize, false},
      {"asked for", "first.KV5", SectionDraw::kAsked, true},
      {"resize in another project", "second.KV5", SectionDraw::kResize, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    model.Project_File = row.project;
    ScriptedDialogs dialogs;
    if (row.asks) {
      dialogs.expect_input("Maximum profile elevation", QString("105"));
      dialogs.expect_input("Minimum profile elevation", QString("95"));
    }
    draw(row.why);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.shown().size(), row.asks ? 2u : 0u);
    EXPECT_EQ(texts[2], "10");
  }

  project_model() = {};
  ScriptedDialogs dialogs;
  dialogs.expect_message("Seismic profile Error ", Answer::kOk);
  draw();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(DepthSectionDrawingTest, Screenshot) {
  const auto picture = korvane::test_support::screenshot_path("depth_section.png");
  if (!picture) GTEST_SKIP() << "KORVANE_SCREENSHOTS not set";
  ProjectModel& model = project_model();
  for (int r = 1; r <= 11; ++r) {
    model.Receiver_Table(kElevation, r) = 122 + r * 0.5f;
    model.Receiver_Table(kBedrockDepth, r) = 8 + (r % 4);
    model.Receiver_Table(kE1, r) = 3;
    model.GRM_Table(grm_row::kBedrockDepth, r) = 7 + (r % 3);
  }
  display_state().Mode_Affichage = "Profil3";
  draw();
  EXPECT_TRUE(dromo1.picture().save(QString::fromStdString(picture->string())));
}

}  // namespace
}  // namespace kv16
