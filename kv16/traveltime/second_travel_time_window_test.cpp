#include "kv16/traveltime/second_travel_time_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <filesystem>
#include <set>

#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/traveltime/curve_colours.h"
#include "kv16/traveltime/test_lines.h"
#include "platform/canvas.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"

namespace kv16 {
namespace {

class SecondChart : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path path = std::filesystem::path(KORVANE_SAMPLE_LINE_DIR) / "LINE1.KV5";
    ASSERT_TRUE(Read_Project_File(project_model(), path).has_value());
    display_state() = DisplayState{};
    su_context() = SU_Context{};
  }
  void TearDown() override {
    project_model() = ProjectModel{};
    display_state() = DisplayState{};
    su_context() = SU_Context{};
  }
  korvane::CanvasWidget& chart() { return *window_.findChild<korvane::CanvasWidget*>("Dromo2"); }

  // Pen widths of the curve lines drawn in `colour`.
  std::set<double> widths_in(korvane::Colour colour) {
    std::set<double> widths;
    for (const korvane::Primitive& p : chart().canvas().recorded()) {
      if (p.kind == korvane::PrimitiveKind::kLine && p.colour == colour) widths.insert(p.draw_width);
    }
    return widths;
  }

  TravelTime2Window window_;
};

TEST_F(SecondChart, DrawsTheShotOfTheRecordOnScreenWide) {
  const int nb_shots = project_model().Nb_Shots;
  ASSERT_EQ(nb_shots, 5);
  ASSERT_EQ(project_model().Nb_Geophones, 24);
  // Record 3 of the 24-channel file: traces 49 to 72.
  su_context().First_Trace = 49;
  su_context().Last_Trace = 72;
  su_context().Current_Record = 3;
  // Shots the main chart hides are drawn here all the same.
  display_state().Display_All_Shots = false;
  display_state().Hidden_Shots = {false, false, true, false, false, false};
  window_.Draw_Dromo2();
  EXPECT_EQ(widths_in(Shot_Curve_Color(3, nb_shots)), (std::set<double>{2}));
  EXPECT_EQ(widths_in(Shot_Curve_Color(1, nb_shots)), (std::set<double>{1}));
  EXPECT_EQ(widths_in(Shot_Curve_Color(2, nb_shots)), (std::set<double>{1}));

  // Wide lines cover more pixels of their colour than the same curve drawn
  // thin.
  const auto pixels_of = [&](korvane::Colour colour) {
    const QImage& image = chart().picture();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (korvane::from_qrgb(image.pixel(x, y)) == colour) ++count;
      }
    }
    return count;
  };
  const int wide = pixels_of(Shot_Curve_Color(3, nb_shots));
  su_context().Current_Record = 0;
  window_.Draw_Dromo2();
  EXPECT_GT(wide, pixels_of(Shot_Curve_Color(3, nb_shots)) * 3 / 2);
}

TEST_F(SecondChart, OnlyDisplays) {
  const ProjectModel before = project_model();
  korvane::ScriptedDialogs dialogs;
  dialogs.expect_message("No modification here !", korvane::Answer::kOk);
  window_.Dromo2_MouseDown();
  EXPECT_EQ(project_model().Picks(2, 5), before.Picks(2, 5));
}

TEST_F(SecondChart, ReadsTheReceiverNearestTheCursor) {
  project_model() = test_lines::make_line(24, 5, {0, 115});
  display_state().Max_Pick_Time = 80;
  window_.Dromo2_MouseMove(48, 30.4);
  EXPECT_EQ(window_.findChild<QLineEdit*>("Text2")->text(),
            "Geophone: 12  Time:  30ms Distance: 57.5");
  EXPECT_EQ(display_state().Time_Factor, 1);
}

TEST_F(SecondChart, SnapsToItsMinimumSize) {
  window_.show();
  window_.resize(200, 133);  // 3000 × 2000 twips
  EXPECT_EQ(window_.size(), QSize(267, 200));
  EXPECT_EQ(chart().size(), QSize(267 - 53, 200 - 100));
}

TEST_F(SecondChart, ClosingClearsItsOpenFlag) {
  display_state().Travel_Time_2_Open = 1;
  window_.show();
  window_.close();
  EXPECT_EQ(display_state().Travel_Time_2_Open, 0);
}

}  // namespace
}  // namespace kv16
