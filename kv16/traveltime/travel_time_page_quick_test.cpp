// The quick interpretation's layer limits on the "Travel Time" page: the
// chart's press, move and release in mode "quick" with a stand-in window.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/traveltime/quick_markers.h"
#include "kv16/traveltime/test_lines.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/canvas.h"

namespace kv16 {
namespace {

class StandInQuickWindow : public ChartClients {
 public:
  std::optional<double> quick_shot() override { return shot; }
  std::optional<double> quick_layer_count() override { return layers; }
  void set_quick_side(QuickSide chosen) override { sides.push_back(chosen); }
  void show_quick() override { ++shown; }

  std::optional<double> shot = 2;
  std::optional<double> layers = 3;
  std::vector<QuickSide> sides;
  int shown = 0;
};

class QuickPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // 96 m line, shots at the start, at 10 m and at the end; shot 2 picked.
    ProjectModel model = test_lines::make_line(25, 4, {0, 10, 96});
    for (int r = 1; r <= 25; ++r) model.Picks(2, r) = static_cast<float>(r);
    project_model() = model;
    display_state() = DisplayState{};
    page_.resize(1000, 800);
    page_.set_chart_clients(&window_);
    page_.set_quick_segment_velocities([this] {
      // The tables are computed from the limits already dropped.
      recomputed_.push_back(display_state().Quick_Markers[2][2]);
    });
    page_.draw_travel_times(&grid_);
    DisplayState& display = display_state();
    display.Mode_Affichage = "quick";
    display.Quick_Markers[1] = {0, 2, 4, 0, 0};
    display.Quick_Markers[2] = {0, 20, 40, 0, 0};
  }
  void TearDown() override {
    project_model() = ProjectModel{};
    display_state() = DisplayState{};
  }

  // Vertical lines of the chart in `colour` on `layer`, their x.
  std::vector<double> vertical_lines(korvane::Colour colour, korvane::CanvasLayer layer) {
    std::vector<double> xs;
    for (const korvane::Primitive& p : page_.chart().recorded()) {
      if (p.kind == korvane::PrimitiveKind::kLine && p.layer == layer && p.colour == colour &&
          p.points.size() == 2 && p.points[0].x() == p.points[1].x()) {
        xs.push_back(p.points[0].x());
      }
    }
    return xs;
  }

  TravelTimePage page_;
  QTableWidget grid_;
  StandInQuickWindow window_;
  std::vector<double> recomputed_;
};

TEST_F(QuickPage, DragsALimitOfTheRightSetAndRecomputesAfterTheDrop) {
  page_.Dromo_MouseDown(Qt::LeftButton, 40.3, 50);
  EXPECT_EQ(display_state().Quick_Drag, 2);
  EXPECT_EQ(vertical_lines(kQuickPickedColour, korvane::CanvasLayer::kPersistent),
            std::vector<double>{40});

  page_.Dromo_MouseMove(5, 50);  // left of the shot: nothing
  EXPECT_TRUE(vertical_lines(kQuickLimitColour, korvane::CanvasLayer::kTransient).empty());
  page_.Dromo_MouseMove(30, 50);
  EXPECT_EQ(vertical_lines(kQuickLimitColour, korvane::CanvasLayer::kTransient),
            std::vector<double>{30});

  page_.Dromo_MouseUp(Qt::LeftButton, 30, 50);
  EXPECT_EQ(display_state().Quick_Markers[2][2], 30);
  EXPECT_EQ(display_state().Quick_Drag, 0);
  EXPECT_EQ(recomputed_, std::vector<double>{30});
  EXPECT_EQ(window_.sides, std::vector<QuickSide>{QuickSide::kBoth});
  EXPECT_EQ(window_.shown, 1);
  // The chart drawn again: the shot's curve in blue, the four limits in red,
  // the white pick-up line gone.
  EXPECT_EQ(vertical_lines(kQuickLimitColour, korvane::CanvasLayer::kPersistent),
            (std::vector<double>{2, 20, 4, 30}));
  EXPECT_TRUE(vertical_lines(kQuickPickedColour, korvane::CanvasLayer::kPersistent).empty());
  bool blue = false;
  for (const korvane::Primitive& p : page_.chart().recorded()) {
    blue = blue || (p.kind == korvane::PrimitiveKind::kLine && p.colour == kQuickCurveColour);
  }
  EXPECT_TRUE(blue);
}

TEST_F(QuickPage, OutsideModeQuickTheWindowIsNotTouched) {
  display_state().Mode_Affichage = "DROMO";
  page_.Dromo_MouseDown(Qt::LeftButton, 40, 50);
  page_.Dromo_MouseUp(Qt::LeftButton, 40, 50);
  EXPECT_EQ(display_state().Quick_Drag, 0);
  EXPECT_TRUE(recomputed_.empty());
  EXPECT_EQ(window_.shown, 0);
}

}  // namespace
}  // namespace kv16
