// The user's guide's first chapter as one test: the walk-through sample line
// LINE2 opened in the real main window, and each step of the walk as the
// user takes it, checked against the sample model (450, 1600 and 3500 m/s,
// interfaces 4 m and 14 m below the ground).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "crossview/crossview_state.h"
#include "crossview/profile_table.h"
#include "kv16/depth/abc_depth_window.h"
#include "kv16/depth/delay_time_window.h"
#include "kv16/depth/delay_times.h"
#include "kv16/depth/depth_windows.h"
#include "kv16/depth/results_window.h"
#include "kv16/project/page_tabs.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/record/record_page.h"
#include "kv16/record/ruler_window.h"
#include "kv16/sections/profile_panel.h"
#include "kv16/sections/profile_parameters_page.h"
#include "kv16/sections/section_display.h"
#include "kv16/sections/seismic_profile_page.h"
#include "kv16/shell/main_window.h"
#include "kv16/traveltime/chart_cursor.h"
#include "kv16/traveltime/travel_time_page.h"
#include "kv16/velocity/depth_computation_window.h"
#include "kv16/velocity/quick_interpret_window.h"
#include "kv16/velocity/quick_tables.h"
#include "kv16/velocity/velocity_windows.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "platform/print_output.h"
#include "platform/section_chart.h"
#include "samples/sample_model.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/results_table.h"
#include "shared/test_support.h"
#include "tablejoin/stations.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;

const fs::path kWalkLineDir = KORVANE_WALK_LINE_DIR;

double number(const QString& text) {
  return korvane::leading_number(text.toStdString());
}

class GuideWalk : public testing::TestWithParam<QSize> {
 protected:
  void SetUp() override {
    fs::remove(korvane::settings_file(kSettingsFileName));
    project_model() = {};
    settings() = {};
    display_state() = {};
    interpretation_state() = {};
    su_context() = {};
    for (const char* name :
         {"LINE2.KV5", "LINE2.su", "LINE2.xyz", "LINE2_shots.xyz", "LINE2_stations.xyz"}) {
      fs::copy_file(kWalkLineDir / name, folder_ / name);
    }
    ProjectModel model;
    ASSERT_TRUE(Read_Project_File(model, project()).has_value());
    model.SU_File = (folder_ / "LINE2.su").string();
    ASSERT_TRUE(Write_Project_File(model, project()).has_value());
  }
  void TearDown() override {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  }

  fs::path project() const { return folder_ / "LINE2.KV5"; }
  QAction* entry(const char* name) { return window_.findChild<QAction*>(name); }
  template <typename T>
  T* find(const char* name) {
    T* found = window_.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void show_tab(int tab) { find<QTabWidget>("SSTab1")->setCurrentIndex(tab); }
  // KORVANE_SCREENSHOTS=<folder> keeps a picture of each step for a person.
  void picture(const char* name, QWidget* widget = nullptr) {
    if (const auto path = korvane::test_support::screenshot_path(
            "walk-" + std::to_string(GetParam().width()) + "-" + name + ".png")) {
      QApplication::processEvents();
      (widget != nullptr ? widget : &window_)->grab().save(QString::fromStdString(path->string()));
    }
  }

  // The model's first break at a receiver from a shot (numbers from 1).
  double first_break(int shot, int receiver) const {
    return samples::first_arrival_ms(layers_, geophone(receiver) - shot_position(shot));
  }
  double geophone(int receiver) const {
    return geometry_.geophones[static_cast<size_t>(receiver - 1)];
  }
  double shot_position(int shot) const { return geometry_.shots[static_cast<size_t>(shot - 1)]; }

  // Open the project.
  void open_the_project() {
    StartOptions options;
    options.args = {project().string()};
    options.decimal_separator = ".";
    window_.resize(GetParam());
    window_.Form_Load(options);
    const ProjectModel& model = project_model();
    ASSERT_EQ(model.Project_File, project().string());
    ASSERT_EQ(model.Nb_Shots, 7);
    ASSERT_EQ(model.Nb_Geophones, 24);
    EXPECT_EQ(value_of(model.Line_Length), 120.0);
    // The pick grid holds every first break of the model, cut to the
    // hundredth as the project file keeps it.
    QTableWidget* grid = find<QTableWidget>("Buildgrid");
    for (int i = 1; i <= 7; ++i) {
      for (int j = 1; j <= 24; ++j) {
        EXPECT_NEAR(number(korvane::grid_text(*grid, j, i)), first_break(i, j), 0.01)
            << "shot " << i << ", receiver " << j;
      }
    }
    picture("opened");
  }

  // The record page and its picks.
  void record_page_shows_the_picks() {
    show_tab(kFieldRecordTab);
    EXPECT_EQ(su_context().Nb_Records, 7);
    EXPECT_EQ(su_context().Channels_Per_Record, 24);
    find<QScrollBar>("HScroll2")->setValue(4);
    EXPECT_EQ(find<QLineEdit>("Text12")->text(), "4/ FLDR 4");
    {
      std::vector<double> marks;
      for (const korvane::Primitive& p :
           find<korvane::CanvasWidget>("ecran")->canvas().recorded()) {
        // A pick mark is a short red stroke across its trace at its sample.
        if (p.kind == korvane::PrimitiveKind::kLine && p.colour == korvane::kRed &&
            p.points[0].y() == p.points[1].y()) {
          marks.push_back(p.points[0].y());
        }
      }
      ASSERT_EQ(marks.size(), 24u);
      for (int r = 1; r <= 24; ++r) {
        // Half a sample and the fbp word's tenth of a millisecond.
        EXPECT_NEAR(marks[static_cast<size_t>(r - 1)] * 0.25, first_break(4, r), 0.18)
            << "receiver " << r;
      }
    }
    picture("record");
  }

  // The travel-time chart.
  void chart_shows_every_pick() {
    const ProjectModel& model = project_model();
    show_tab(kTravelTimeTab);
    window_.redraw_travel_time_views();
    picture("chart");
    {
      // A circle on every pick, at the receiver's distance and the pick's time.
      const double factor = Mouse_Time_Factor_Of(model);
      int found = 0;
      std::vector<QPointF> circles;
      for (const korvane::Primitive& p : window_.travel_time_page().chart().recorded()) {
        if (p.kind == korvane::PrimitiveKind::kCircle) circles.push_back(p.points[0]);
      }
      for (int i = 1; i <= 7; ++i) {
        for (int j = 1; j <= 24; ++j) {
          const double x = geophone(j) * 96 / 120;
          const double t = first_break(i, j);
          for (const QPointF& c : circles) {
            if (std::fabs(c.x() - x) < 1e-6 && std::fabs(c.y() * factor - t) < 0.011) {
              ++found;
              break;
            }
          }
        }
      }
      EXPECT_EQ(found, 7 * 24);
    }
  }

  // The velocities of each shot: quick interpretation.
  void velocities_of_each_shot() {
    // For each shot on the line, three layers, the limits set between the
    // branches (10 m and 35 m from the shot, past the crossovers at 10.7 m
    // and 34.4 m), then "OK, SAVE".
    entry("QuickInterpretation")->trigger();
    QuickInterpretWindow* quick = window_.velocity_windows().existing_quick_window();
    ASSERT_NE(quick, nullptr);
    ASSERT_EQ(quick->shot_box()->count(), 5) << "shots 2 to 6 lie on the line";
    const auto cell = [&](int row, int column) {
      return korvane::grid_text(*quick->grid(), row, column);
    };
    for (int item = 0; item < 5; ++item) {
      const int shot = item + 2;
      const double p = shot_position(shot);
      SCOPED_TRACE("shot " + std::to_string(shot));
      quick->shot_box()->setCurrentIndex(item);
      quick->Combo1_Click();
      quick->layer_box()->setCurrentIndex(2);
      quick->Combo2_Click();
      auto& markers = display_state().Quick_Markers;
      const double u = 96.0 / 120.0;
      // Limits kept on the chart: a side too short for the deepest layer gets
      // its last limit before its first receiver or past its last (125 m:
      // the side's last segment then ends at receiver 24).
      const auto at = [&](double metres) { return std::clamp(metres, -5.0, 125.0) * u; };
      if (p == 0) {
        markers[1][1] = at(10), markers[1][2] = at(35);
      } else {
        markers[1][1] = at(p - 35), markers[1][2] = at(p - 10);
        markers[2][1] = at(p + 10), markers[2][2] = at(p + 35);
      }
      quick->Quick_Segment_Velocities();
      // Velocities on both sides (the deepest layer where the side reaches
      // it: not left of shot 3 at 30 m, nor right of shot 5 at 90 m).
      for (int column : {quick_column::kVLeft, quick_column::kVRight}) {
        SCOPED_TRACE(column == quick_column::kVLeft ? "left" : "right");
        EXPECT_NEAR(number(cell(1, column)), 450, 2);
        EXPECT_NEAR(number(cell(2, column)), 1600, 2);
        const bool short_side = (shot == 3 && column == quick_column::kVLeft) ||
                                (shot == 5 && column == quick_column::kVRight);
        if (short_side) {
          EXPECT_EQ(cell(3, column), "");
        } else {
          EXPECT_NEAR(number(cell(3, column)), 3500, 5);
          EXPECT_NEAR(number(cell(3, column + 1)), samples::intercept_time_ms(layers_, 2), 0.1);
        }
      }
      EXPECT_NEAR(number(cell(2, quick_column::kITLeft)), samples::intercept_time_ms(layers_, 1),
                  0.1);
      EXPECT_EQ(number(cell(1, quick_column::kThick)), 4);
      EXPECT_EQ(number(cell(2, quick_column::kThick)), 10);
      EXPECT_EQ(number(cell(3, quick_column::kDepth)), 14);
      if (shot == 4) picture("quick", quick);
      ScriptedDialogs dialogs;
      quick->save_button()->click();
      EXPECT_EQ(dialogs.pending(), 0u);
    }
    {
      // Each shot's layers are in the project file.
      ProjectModel saved;
      ASSERT_TRUE(Read_Project_File(saved, project()).has_value());
      for (int shot = 2; shot <= 6; ++shot) {
        SCOPED_TRACE("saved shot " + std::to_string(shot));
        EXPECT_NEAR(saved.Velocity_A(shot, 1), 450, 2);
        EXPECT_NEAR(saved.Velocity_B(shot, 2), 1600, 2);
        EXPECT_NEAR(shot == 3 ? saved.Velocity_B(shot, 3) : saved.Velocity_A(shot, 3), 3500, 5);
        EXPECT_NEAR(value_of(saved.Shot_Thickness(shot, 1)), 4, 0.05);
        EXPECT_NEAR(value_of(saved.Shot_Thickness(shot, 2)), 10, 0.05);
      }
    }
    quick->close();
  }

  // The depth computation under each shot.
  void depth_under_each_shot() {
    entry("IT_Compute")->trigger();
    auto* depth = window_.findChild<FcalculWindow*>("Fcalcul");
    ASSERT_NE(depth, nullptr);
    for (int shot = 2; shot <= 6; ++shot) {
      SCOPED_TRACE("depth under shot " + std::to_string(shot));
      depth->shot_scroll()->setValue(shot);
      depth->findChild<QPushButton*>("Command1")->click();
      const auto field = [&](const char* name) { return number(depth->field(name)->text()); };
      EXPECT_NEAR(field("Text1"), samples::elevation_at(geometry_, shot_position(shot)), 0.005);
      EXPECT_NEAR(field("Text13"), 1600, 2) << "true velocity of layer 2";
      EXPECT_NEAR(field("Text14"), 3500, 5) << "true velocity of layer 3";
      EXPECT_NEAR(field("Text27"), 4, 0.02) << "thickness of layer 1";
      EXPECT_NEAR(field("Text28"), 10, 0.02) << "thickness of layer 2";
      EXPECT_NEAR(field("Text33"), 14, 0.02) << "depth of the 3500 m/s refractor";
    }
    depth->close();
  }

  // Delay times and the ABC depths.
  void delay_times_and_abc_depths() {
    const ProjectModel& model = project_model();
    // Each offset shot's curve moved onto its end shot's where both run on the
    // 3500 m/s refractor: by 40 m / 3500 m/s = 11.43 ms, to the scroll bar's
    // step. The delay time is then the refractor's intercept time, 28.75 ms.
    window_.depth_windows().DTDetName_Click();
    DelayWindow* delay = window_.depth_windows().delay_window();
    ASSERT_TRUE(delay->isVisible());
    const auto delay_box = [&](const char* name) {
      return delay->findChild<QLineEdit*>(name)->text();
    };
    EXPECT_EQ(delay_box("Text1").trimmed(), "2");
    EXPECT_EQ(delay_box("Text3").trimmed(), "1");
    EXPECT_EQ(delay_box("Text2").trimmed(), "6");
    EXPECT_EQ(delay_box("Text4").trimmed(), "7");
    EXPECT_NEAR(delay->total_time(), samples::first_arrival_ms(layers_, 120), 0.01);
    const double time_factor = display_state().Time_Factor == 0 ? 1 : display_state().Time_Factor;
    const double offset_time = 40.0 / 3.5;
    const int shift = static_cast<int>(std::lround(offset_time / time_factor / Shift_Of_Scroll(1)));
    delay->findChild<QScrollBar*>("VScroll1")->setValue(shift);
    delay->findChild<QScrollBar*>("VScroll2")->setValue(shift);
    picture("delay");
    {
      ScriptedDialogs dialogs;
      dialogs.expect_message("Do you want to use the First Breaks of the End Shot", Answer::kNo,
                             Match::kContains);
      dialogs.expect_message("Do you want to save the Delay times", Answer::kYes);
      dialogs.expect_message("Compute thickness below all reveivers", Answer::kYes);
      delay->findChild<QPushButton*>("Command2")->click();
      EXPECT_EQ(dialogs.pending(), 0u);
    }
    // Receiver k's delay time: the two shifted offset-shot times less the
    // total time, cut to the tenth. Every receiver, 42.5 m or more from the
    // offset shots (past the 34.4 m crossover), gets the intercept time of
    // the 3500 m/s refractor, to the scroll bar's step.
    const double shifted = Shift_Of_Scroll(shift) * time_factor;
    const double total = samples::first_arrival_ms(layers_, 120);
    std::vector<double> delays(25);
    for (int r = 1; r <= 24; ++r) {
      delays[static_cast<size_t>(r)] =
          first_break(1, r) - shifted + first_break(7, r) - shifted - total;
      EXPECT_NEAR(model.Receiver_Table(receiver_row::kDelayTime, r),
                  delays[static_cast<size_t>(r)] - 0.05, 0.06)
          << "receiver " << r;
      EXPECT_NEAR(delays[static_cast<size_t>(r)], samples::intercept_time_ms(layers_, 2), 0.15)
          << "receiver " << r;
    }
    AbcGridWindow* abc = window_.depth_windows().abc_grid_window();
    ASSERT_TRUE(abc->isVisible());
    abc->findChild<QLineEdit*>("Text2")->setText("3");
    abc->findChild<QPushButton*>("CalculBt")->click();
    picture("abc", abc);
    // 14 m under every receiver, give or take the delay time's step and cut
    // turned into thickness of the 1600 m/s layer.
    const double v2 = 1600, v3 = 3500;
    const double metres_per_ms = v2 * v3 / (2 * std::sqrt(v3 * v3 - v2 * v2)) / 1000;
    for (int r = 1; r <= 24; ++r) {
      const double expected =
          14 +
          (delays[static_cast<size_t>(r)] - samples::intercept_time_ms(layers_, 2)) * metres_per_ms;
      EXPECT_NEAR(model.Receiver_Table(receiver_row::kBedrockDepth, r), expected, 0.15)
          << "receiver " << r;
      EXPECT_NEAR(model.Receiver_Table(receiver_row::kBedrockDepth, r), 14, 0.2)
          << "receiver " << r;
    }
    abc->findChild<QPushButton*>("SaveBt")->click();
    abc->close();
    ProjectModel saved;
    ASSERT_TRUE(Read_Project_File(saved, project()).has_value());
    for (int r = 1; r <= 24; ++r) {
      EXPECT_NEAR(saved.Receiver_Table(receiver_row::kBedrockDepth, r),
                  model.Receiver_Table(receiver_row::kBedrockDepth, r), 0.01)
          << "saved to the hundredth, receiver " << r;
    }
  }

  // GRM: the analysis, then the depth computation.
  void grm_depths() {
    std::vector<QString> grm_windows;
    std::vector<std::vector<QString>> grm_grid;
    int tries = 0;
    std::function<void()> answer = [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || (!grm_windows.empty() && modal->objectName() == grm_windows.back())) {
        if (++tries < 200) QTimer::singleShot(10, answer);
        return;
      }
      grm_windows.push_back(modal->objectName());
      if (modal->objectName() == "GRM") {
        picture("grm-analysis", modal);
        modal->findChild<QRadioButton*>("Option3")->click();  // depth computation
        modal->findChild<QPushButton*>("Command1")->click();
        QTimer::singleShot(10, answer);
      } else {
        modal->findChild<QPushButton*>("Command2")->click();  // "&CALCUL"
        picture("grm-depth", modal);
        auto* grid = modal->findChild<QTableWidget*>("GRM_Grid");
        for (int row = 0; row < grid->rowCount(); ++row) {
          std::vector<QString> cells;
          for (int column = 0; column < grid->columnCount(); ++column) {
            cells.push_back(korvane::grid_text(*grid, row, column));
          }
          grm_grid.push_back(cells);
        }
        modal->findChild<QPushButton*>("Command1")->click();  // "SAVE": the GRM file
        modal->close();
      }
    };
    QTimer::singleShot(10, answer);
    {
      ScriptedDialogs dialogs;
      dialogs.expect_message("recorded", Answer::kOk, Match::kContains);
      window_.findChild<QAction*>("GRM_mnu")->trigger();
      while (tries < 200 && grm_windows.size() < 2) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
      }
    }
    EXPECT_EQ(grm_windows, (std::vector<QString>{"GRM", "GRM_depth"}));
    // Rows 2 .. 25 are receivers 1 .. 24. At XY = 2 receivers 1 and 24 have
    // no partner on the line; every other receiver gets the model's depth
    // less what the cuts take: the GRM time and the thickness of layer 2 are
    // cut to the tenth (up to 0.1 ms, about 0.1 m, and 0.1 m), layer 1 to
    // the hundredth.
    ASSERT_EQ(grm_grid.size(), 26u);
    for (int r = 2; r <= 23; ++r) {
      SCOPED_TRACE("GRM at receiver " + std::to_string(r));
      const auto& row = grm_grid[static_cast<size_t>(r + 1)];
      const double x = geophone(r);
      // The offset-shot times as single-precision values show them.
      for (int column : {1, 2}) {
        EXPECT_EQ(row[column].toStdString(),
                  korvane::plain_text_single(static_cast<float>(number(row[column]))))
            << "offset time " << column;
        EXPECT_LE(row[column].size(), 8) << row[column].toStdString();
      }
      EXPECT_NEAR(number(row[6]), 3500, 10) << "refractor velocity";
      EXPECT_NEAR(number(row[7]), 4, 0.02) << "layer 1";
      EXPECT_LE(number(row[9]), 14.01) << "bedrock depth";
      EXPECT_GE(number(row[9]), 13.75) << "bedrock depth";
      EXPECT_NEAR(number(row[10]), samples::elevation_at(geometry_, x) - number(row[9]), 0.1)
          << "bedrock elevation";
    }
    for (int r : {1, 24}) EXPECT_EQ(grm_grid[static_cast<size_t>(r + 1)][9], "") << r;
  }

  // The line geometry from the station XYZ files.
  void geometry_from_the_xyz_files() {
    // The geometry cells of the pick grid emptied first, so that what the
    // project holds afterwards comes from the files.
    QTableWidget* buildgrid = find<QTableWidget>("Buildgrid");
    for (int r = 1; r <= 24; ++r) {
      korvane::grid_set_text(*buildgrid, r, 8, "0");
      korvane::grid_set_text(*buildgrid, r, 9, "0");
    }
    for (int shot = 1; shot <= 7; ++shot) {
      korvane::grid_set_text(*buildgrid, 25, shot, "0");
      korvane::grid_set_text(*buildgrid, 26, shot, "0");
    }
    {
      ScriptedDialogs dialogs;
      dialogs.expect_open_file(QString::fromStdString((folder_ / "LINE2.xyz").string()),
                               "Korvane XYZ Shot");
      dialogs.expect_message("Do you want to check the XYZ file ?", Answer::kNo);
      dialogs.expect_message(
          "Do you want to record the real distance and elevation of geophones in Korvane file ?",
          Answer::kYes);
      if (settings().Geophone_Spacing == 0) {
        dialogs.expect_input("Enter the avearage distance between two geophones", "5");
      }
      dialogs.expect_message(
          "Real geophone distances and elevations have been recorded. Do you "
          "want to read another file with XYZ shot ?",
          Answer::kYes);
      dialogs.expect_open_file(QString::fromStdString((folder_ / "LINE2_shots.xyz").string()),
                               "Korvane XYZ Shot");
      dialogs.expect_message("Do you want to check the XYZ file ?", Answer::kNo);
      dialogs.expect_message(
          "Do you want to record the real distance and elevation for shots in Korvane file ?",
          Answer::kYes);
      dialogs.expect_input("Enter Offset shot 1 distance (0=No offset)", "40");
      dialogs.expect_message(
          "Real XYZ have been recorded in Korvane file. Do you want to save your modifications ",
          Answer::kYes);
      // The project saved under its own name, which the user confirms.
      dialogs.expect_save_file(QString::fromStdString(project().string()),
                               "Select a Korvane File ");
      dialogs.expect_replace(Answer::kYes);
      window_.findChild<ProfilePanel*>()->Command7_Click();
      EXPECT_EQ(dialogs.pending(), 0u);
    }
    {
      ProjectModel saved;
      ASSERT_TRUE(Read_Project_File(saved, project()).has_value());
      for (int r = 1; r <= 24; ++r) {
        const double x = geophone(r);
        EXPECT_FLOAT_EQ(saved.Receiver_Table(receiver_row::kDistance, r), static_cast<float>(x))
            << "receiver " << r;
        EXPECT_NEAR(saved.Receiver_Table(receiver_row::kElevation, r),
                    samples::elevation_at(geometry_, x), 0.005)
            << "receiver " << r;
      }
      for (int shot = 1; shot <= 7; ++shot) {
        const double p = shot_position(shot);
        // The import adds up horizontal steps rounded to the hundredth: the
        // 40 m step to the last shot, 39.995 m across, comes to 39.99.
        EXPECT_NEAR(value_of(saved.Shot_Position[static_cast<size_t>(shot)]), p, 0.01 + 1e-9)
            << "shot " << shot;
        EXPECT_NEAR(value_of(saved.Shot_Elevation[static_cast<size_t>(shot)]),
                    samples::elevation_at(geometry_, p), 0.005)
            << "shot " << shot;
      }
    }
    show_tab(kPickGridTab);
    picture("geometry");
  }

  // The coloured sections.
  void coloured_sections() {
    // "Display profile" for the shot-point, the ABC and the GRM depths: under
    // every receiver 450 m/s down to 4 m, 1600 m/s down to 14 m, 3500 m/s
    // below; the GRM section from receiver 2 to 23, the receivers with GRM
    // depths.
    show_tab(kParametersTab);
    auto* source = find<QComboBox>("Combo4");
    const korvane::SectionChartData& section = window_.seismic_profile_page().chart().chart();
    const auto section_value = [&](double x, double elevation) -> std::optional<double> {
      const int i = static_cast<int>(std::lround((x - section.x0) / section.dx)) + 1;
      const int j = static_cast<int>(std::lround((elevation - section.y0) / section.dy)) + 1;
      if (i < 1 || i > section.nx || j < 1 || j > section.ny) return std::nullopt;
      return section.values[static_cast<size_t>((i - 1) * section.ny + (j - 1))];
    };
    struct SectionRun {
      int item;
      const char* title;
      int first_receiver, last_receiver;
    };
    for (const SectionRun& run : {SectionRun{0, "Shot point depth computation", 1, 24},
                                  SectionRun{1, "ABC method depth computation", 1, 24},
                                  SectionRun{2, "GRM method depth computation", 2, 23}}) {
      SCOPED_TRACE(run.title);
      show_tab(kParametersTab);
      source->setCurrentIndex(run.item);
      window_.profile_parameters_page().Combo4_Click();
      {
        ScriptedDialogs dialogs;  // no box: the project is saved, the section shown
        find<QPushButton>("Command13")->click();
      }
      EXPECT_EQ(find<QTabWidget>("SSTab1")->currentIndex(), kSeismicProfileTab);
      EXPECT_EQ(QString::fromStdString(section.header).trimmed(), run.title);
      const char* pictures[] = {"section-shots", "section-abc", "section-grm"};
      picture(pictures[run.item]);
      for (int r = run.first_receiver; r <= run.last_receiver; ++r) {
        SCOPED_TRACE("receiver " + std::to_string(r));
        const double x = geophone(r);
        const double ground = samples::elevation_at(geometry_, x);
        const struct {
          double depth, velocity, tolerance;
        } layers[] = {{2, 450, 2}, {9, 1600, 3}, {20, 3500, 10}};
        for (const auto& layer : layers) {
          const std::optional<double> v = section_value(x, ground - layer.depth);
          ASSERT_TRUE(v.has_value()) << layer.depth << " m deep";
          EXPECT_NEAR(*v, layer.velocity, layer.tolerance) << layer.depth << " m deep";
        }
      }
    }
    EXPECT_TRUE(fs::exists(folder_ / "line2.dat")) << "the velocity grid file";
  }

  // Printing the depth section.
  void printed_section() {
    // "Print / Record" with the output "Print": without a printer the page
    // goes to a PDF file, whose name the user gives.
    if (!korvane::printer_installed()) {
      show_tab(kParametersTab);
      find<QComboBox>("Combo3")->setCurrentIndex(1);
      show_tab(kSeismicProfileTab);
      const fs::path pdf = folder_ / "line2.pdf";
      {
        ScriptedDialogs dialogs;
        dialogs.expect_save_file(QString::fromStdString(pdf.string()));
        window_.seismic_profile_page().olectra_print().click();
        EXPECT_EQ(dialogs.pending(), 0u);
      }
      QFile file(QString::fromStdString(pdf.string()));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << pdf;
      const QByteArray bytes = file.readAll();
      EXPECT_TRUE(bytes.startsWith("%PDF"));
      EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 1) << "one page";
      if (const auto kept = korvane::test_support::screenshot_path("walk-section.pdf")) {
        fs::copy_file(pdf, *kept, fs::copy_options::overwrite_existing);
      }
    }
  }

  // The results table.
  void results_through_crossview_and_tablejoin() {
    entry("Print_Comput")->trigger();
    ResultsWindow* results = window_.depth_windows().results_window();
    ASSERT_TRUE(results->isVisible());
    // One row a shot on the line, numbered from the project's name ("LINE2"
    // begins with no number: -1 to 3), with its layers.
    ASSERT_EQ(results->grid()->rowCount(), 6);
    const auto result = [&](int row, std::size_t field) {
      return number(korvane::grid_text(*results->grid(), row, static_cast<int>(field)));
    };
    namespace rt = korvane::results_table;
    for (int row = 1; row <= 5; ++row) {
      SCOPED_TRACE("results row " + std::to_string(row));
      EXPECT_EQ(result(row, rt::kStation), row - 2);
      EXPECT_NEAR(result(row, rt::kV1), 450, 2);
      EXPECT_NEAR(result(row, rt::kE1), 4, 0.02);
      EXPECT_NEAR(result(row, rt::kV2), 1600, 2);
      EXPECT_NEAR(result(row, rt::kE2), 10, 0.02);
      EXPECT_NEAR(result(row, rt::kV3), 3500, 5);
    }
    // "Enter XYZ data" with the shots under the results' station numbers:
    // each row takes the map point of its own shot.
    {
      ScriptedDialogs dialogs;
      dialogs.expect_open_file(QString::fromStdString((folder_ / "LINE2_stations.xyz").string()),
                               "CSV File selection");
      results->findChild<QPushButton*>("Command2")->click();
      EXPECT_EQ(dialogs.pending(), 0u);
    }
    const auto map_point_of_row = [&](int row) {
      return samples::map_point(geometry_, shot_position(row + 1));
    };
    for (int row = 1; row <= 5; ++row) {
      SCOPED_TRACE("results XYZ row " + std::to_string(row));
      const samples::MapPoint p = map_point_of_row(row);
      EXPECT_DOUBLE_EQ(result(row, rt::kX), p.x);
      EXPECT_DOUBLE_EQ(result(row, rt::kY), p.y);
      EXPECT_DOUBLE_EQ(result(row, rt::kZ), p.z);
    }
    picture("results", results);
    results->findChild<QPushButton*>("Command1")->click();  // "Save": LINE2.csv
    const fs::path csv = folder_ / "LINE2.csv";
    ASSERT_TRUE(fs::exists(csv));
    results->close();

    // crossview reads it as its profile, from the first station to the last.
    {
      struct Prompts : crossview::LoadPrompts {
        std::optional<std::string> ask(const std::string&, const std::string& proposed) override {
          return proposed;
        }
        void critical(const std::string& text) override { ADD_FAILURE() << text; }
      } prompts;
      crossview::CrossviewState state;
      ASSERT_EQ(crossview::Lecture_CSV(state, csv.string(), prompts),
                crossview::LoadOutcome::kLoaded);
      EXPECT_EQ(state.First_Station, -1);
      EXPECT_EQ(state.Last_Station, 3);
      ASSERT_EQ(state.Profile_Data.size(), 5u);
      for (const crossview::ProfileEntry& e : state.Profile_Data) {
        SCOPED_TRACE("crossview station " + std::to_string(e.station));
        EXPECT_NEAR(e.v1, 450, 2);
        EXPECT_NEAR(e.e1, 4, 0.02);
        EXPECT_NEAR(e.v2, 1600, 2);
        EXPECT_NEAR(e.e2, 10, 0.02);
        EXPECT_NEAR(e.v3, 3500, 5);
      }
    }
    // tablejoin reads it by the same positions, and keeps one row a station.
    {
      const korvane::Result<tablejoin::Table> table = tablejoin::read_table_file(csv);
      ASSERT_TRUE(table.has_value()) << table.error().detail;
      EXPECT_EQ(rt::column_mismatch(*table), std::nullopt);
      ASSERT_EQ(table->size(), 6u);
      for (std::size_t row = 1; row < table->size(); ++row) {
        SCOPED_TRACE("tablejoin row " + std::to_string(row));
        const korvane::CsvRow& cells = (*table)[row];
        EXPECT_EQ(tablejoin::station_of(cells), static_cast<double>(row) - 2);
        EXPECT_NEAR(korvane::leading_number(cells[rt::kE1]), 4, 0.02);
        EXPECT_NEAR(korvane::leading_number(cells[rt::kV3]), 3500, 5);
        const samples::MapPoint p = map_point_of_row(static_cast<int>(row));
        EXPECT_DOUBLE_EQ(korvane::leading_number(cells[rt::kX]), p.x);
        EXPECT_DOUBLE_EQ(korvane::leading_number(cells[rt::kY]), p.y);
        EXPECT_DOUBLE_EQ(korvane::leading_number(cells[rt::kZ]), p.z);
      }
      tablejoin::Table joined(table->begin() + 1, table->end());
      EXPECT_TRUE(tablejoin::average_stations(joined).empty());
      const std::string final_text = tablejoin::final_table_text(joined);
      EXPECT_EQ(std::count(final_text.begin(), final_text.end(), '\n'), 6) << final_text;
    }
  }

  const samples::LayeredModel layers_ = samples::walk_line_model();
  const samples::LineGeometry geometry_ = samples::walk_line_geometry();
  korvane::test_support::TempFolder folder_{"guide-walk"};
  MainWindow window_;
};

// The walk at the smallest screen the program is laid out for and at a
// larger one.
TEST_P(GuideWalk, FromTheRecordsToThePrintedSection) {
  // A step that could not end leaves nothing for the next to check.
  ASSERT_NO_FATAL_FAILURE(open_the_project());
  ASSERT_NO_FATAL_FAILURE(record_page_shows_the_picks());
  ASSERT_NO_FATAL_FAILURE(chart_shows_every_pick());
  ASSERT_NO_FATAL_FAILURE(velocities_of_each_shot());
  ASSERT_NO_FATAL_FAILURE(depth_under_each_shot());
  ASSERT_NO_FATAL_FAILURE(delay_times_and_abc_depths());
  ASSERT_NO_FATAL_FAILURE(grm_depths());
  ASSERT_NO_FATAL_FAILURE(geometry_from_the_xyz_files());
  ASSERT_NO_FATAL_FAILURE(coloured_sections());
  ASSERT_NO_FATAL_FAILURE(printed_section());
  ASSERT_NO_FATAL_FAILURE(results_through_crossview_and_tablejoin());
}

INSTANTIATE_TEST_SUITE_P(Screens, GuideWalk, testing::Values(QSize(1024, 768), QSize(1600, 1000)),
                         [](const testing::TestParamInfo<QSize>& size) {
                           return std::to_string(size.param.width()) + "x" +
                                  std::to_string(size.param.height());
                         });

}  // namespace
}  // namespace kv16
