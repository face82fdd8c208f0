// The line's side of the "First break times" page and the "Profile
// parameters" page, on their own pages with a scripted user.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kv16/project/program_state.h"
#include "kv16/sections/profile_panel.h"
#include "kv16/sections/profile_parameters_page.h"
#include "kv16/traveltime/pick_grid.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::EnvGuard;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;
using receiver_row::kDistance;
using receiver_row::kElevation;

struct Line {
  std::vector<double> geophone_x, geophone_z, shot_x, shot_z;
  double length = 0;
};

class ProfilePanelTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = {};
    display_state() = {};
    settings() = {};
    env_.set("KORVANE_BIN_DIR", (folder_ / "bin").c_str());
    fs::create_directories(folder_ / "bin");
    page_ = std::make_unique<PickGridPage>();
    page_->resize(1200, 700);
    panel_ = new ProfilePanel(page_.get());
    ProfileFrameHooks hooks;
    hooks.redraw_travel_times = [this] { page_->fill(project_model()); };
    hooks.save_project_as = [this] {
      ++saves_;
      return true;
    };
    hooks.show_tab = [this](int tab) { shown_tab_ = tab; };
    panel_->set_frame_hooks(std::move(hooks));
  }

  ProjectModel& open_line(const Line& line) {
    ProjectModel& model = project_model();
    model.Project_File = (folder_ / "LINE.KV5").string();
    model.Project_Dir = folder_.path().string() + "/";
    model.Nb_Geophones = static_cast<int16_t>(line.geophone_x.size());
    model.Nb_Shots = static_cast<int16_t>(line.shot_x.size());
    Size_Project_Arrays(model);
    for (std::size_t j = 0; j < line.geophone_x.size(); ++j) {
      model.Receiver_Table(kDistance, static_cast<int>(j) + 1) =
          static_cast<float>(line.geophone_x[j]);
      model.Receiver_Table(kElevation, static_cast<int>(j) + 1) =
          static_cast<float>(line.geophone_z[j]);
    }
    for (std::size_t i = 0; i < line.shot_x.size(); ++i) {
      model.Shot_Position[i + 1] = line.shot_x[i];
      model.Shot_Elevation[i + 1] = line.shot_z[i];
    }
    model.Line_Length = line.length;
    page_->fill(model);
    return model;
  }

  QTableWidget& grid() { return *page_->grid(); }
  QString cell(int row, int column) {
    const QTableWidgetItem* item = grid().item(row, column);
    return item ? item->text() : QString();
  }
  template <typename T>
  T* find(const char* name) {
    T* found = page_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  double distance(int j) { return project_model().Receiver_Table(kDistance, j); }
  double elevation(int j) { return project_model().Receiver_Table(kElevation, j); }
  double shot_x(int i) { return value_of(project_model().Shot_Position[static_cast<std::size_t>(i)]); }
  double shot_z(int i) {
    return value_of(project_model().Shot_Elevation[static_cast<std::size_t>(i)]);
  }

  // A meshmaker that writes its arguments, one a line, beside itself.
  fs::path fake_meshmaker() {
    const fs::path path = folder_ / "bin" / "meshmaker";
    write_file(path,
               "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part\"\n"
               "mv \"$0.part\" \"$0.args\"\n");
    fs::permissions(path, fs::perms::owner_all);
    return folder_ / "bin" / "meshmaker.args";
  }

  TempFolder folder_;
  EnvGuard env_;
  std::unique_ptr<PickGridPage> page_;
  ProfilePanel* panel_ = nullptr;
  int saves_ = 0;
  int shown_tab_ = -1;
};

TEST_F(ProfilePanelTest, ProfileDrawsGroundFlagsAndBoxesAndReadsOut) {
  open_line({.geophone_x = {10, 50, 90},
             .geophone_z = {100, 110, 120},
             .shot_x = {0, 100},
             .shot_z = {100, 120},
             .length = 100});
  auto* profile = find<korvane::CanvasWidget>("Profile");
  panel_->Dessine_profile();
  EXPECT_EQ(display_state().Profile_Elevation_Max, 120);
  EXPECT_EQ(display_state().Profile_Elevation_Min, 100);

  const QImage& picture = profile->picture();
  const auto colour_at = [&](double x, double z) {
    const QPointF p = profile->canvas().to_device(x, z);
    return picture.pixelColor(static_cast<int>(p.x()), static_cast<int>(p.y()));
  };
  // Whether a pixel within one of (x, z) has the colour.
  const auto near = [&](double x, double z, QColor want) {
    const QPointF p = profile->canvas().to_device(x, z);
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        if (picture.pixelColor(static_cast<int>(p.x()) + dx, static_cast<int>(p.y()) + dy) ==
            want) {
          return true;
        }
      }
    }
    return false;
  };
  EXPECT_TRUE(near(30, 105, QColor(0, 255, 0)));      // the ground between geophones 1 and 2
  EXPECT_TRUE(near(50, 110.5, QColor(255, 255, 0)));  // geophone 2's box
  EXPECT_TRUE(near(100, 121.5, QColor(255, 0, 0)));   // shot 2's flag
  EXPECT_EQ(colour_at(70, 125), QColor(Qt::white));

  emit profile->mouse_moved(Qt::NoButton, Qt::NoModifier, 12.5, 99.5);
  EXPECT_EQ(profile->toolTip(), "X= 12m Z= 100m");

  // No shot: the picture is cleared and the range kept.
  project_model().Nb_Shots = 0;
  display_state().Profile_Elevation_Max = 7;
  panel_->Dessine_profile();
  EXPECT_EQ(display_state().Profile_Elevation_Max, 7);
  EXPECT_EQ(colour_at(30, 105), QColor(Qt::white));
}

TEST_F(ProfilePanelTest, ControlsStayRightOfTheGridButtonsWithLoadFbpInOptions) {
  page_->show();
  auto* load_fbp = find<QPushButton>("Command20");
  ASSERT_NE(load_fbp, nullptr);
  EXPECT_EQ(load_fbp->parentWidget()->objectName(), "Options");
  for (const int width : {300, 700}) {
    grid().resize(width, grid().height());
    const QWidget* column = find<QWidget>("ProfileControls");
    const QWidget* buttons = find<QPushButton>("Command1");
    EXPECT_GT(column->x(), buttons->geometry().right()) << width;
    EXPECT_GT(buttons->x(), grid().geometry().right()) << width;
  }
  // Widening the grid keeps room for the column.
  page_->fit_width(page_->width());
  EXPECT_LE(find<QWidget>("ProfileControls")->geometry().right(), page_->width());
}

TEST_F(ProfilePanelTest, XyzFilesWorkedExampleSavedAndChecked) {
  open_line({.geophone_x = {0, 0, 0},
             .geophone_z = {0, 0, 0},
             .shot_x = {0, 0, 0},
             .shot_z = {0, 0, 0},
             .length = 50});
  const fs::path geophones = folder_ / "geo points.txt";
  write_file(geophones, "1,0,0,100\r\n2,4,3,101\r\n3,8,6,103\r\n");
  const fs::path shots = folder_ / "shots.txt";
  write_file(shots, "1,-12,0,90\n2,0,0,91\n3,30,40,92\n");
  const fs::path args = fake_meshmaker();

  ScriptedDialogs dialogs;
  dialogs.expect_open_file(QString::fromStdString(geophones.string()), "Korvane XYZ Shot");
  dialogs.expect_message("Do you want to check the XYZ file ?", Answer::kYes);
  dialogs.expect_message(
      "Do you want to record the real distance and elevation of geophones in Korvane file ?",
      Answer::kYes);
  dialogs.expect_message("Real geophone distances and elevations have been recorded. Do you want "
                         "to read another file with XYZ shot ?",
                         Answer::kYes);
  dialogs.expect_open_file(QString::fromStdString(shots.string()), "Korvane XYZ Shot");
  dialogs.expect_message("Do you want to check the XYZ file ?", Answer::kNo);
  dialogs.expect_message(
      "Do you want to record the real distance and elevation for shots in Korvane file ?",
      Answer::kYes);
  dialogs.expect_input("Enter Offset shot 1 distance (0=No offset)", "-10");
  dialogs.expect_message("Real XYZ have been recorded in Korvane file. Do you want to save your "
                         "modifications ",
                         Answer::kYes);
  panel_->Command7_Click();

  EXPECT_EQ(saves_, 1);
  EXPECT_EQ(distance(1), 2.5);
  EXPECT_EQ(distance(2), 7.5);
  EXPECT_EQ(distance(3), 12.5);
  EXPECT_EQ(elevation(3), 103);
  EXPECT_EQ(shot_x(1), -10);
  EXPECT_EQ(shot_x(2), 0);
  EXPECT_EQ(shot_x(3), 50);
  EXPECT_EQ(shot_z(3), 92);
  EXPECT_EQ(value_of(project_model().Line_Length), 50);

  // meshmaker got the path, blank included, as its one argument.
  for (int k = 0; k < 250 && !fs::exists(args); ++k) QTest::qWait(20);
  EXPECT_EQ(read_file(args), geophones.string() + "\n");
}

TEST_F(ProfilePanelTest, XyzStopsOnNoKeepingTheModelAndReportsAShortFile) {
  open_line({.geophone_x = {1, 2, 3},
             .geophone_z = {5, 5, 5},
             .shot_x = {0, 3},
             .shot_z = {5, 5},
             .length = 3});
  settings().Geophone_Spacing = 0;
  const fs::path geophones = folder_ / "geo.txt";
  write_file(geophones, "2,0,0,100\r\n1,3,4,101\r\n");
  const ProjectModel before = project_model();

  ScriptedDialogs dialogs;
  dialogs.expect_open_file(QString::fromStdString(geophones.string()));
  dialogs.expect_message("Do you want to check the XYZ file ?", Answer::kNo);
  dialogs.expect_message(
      "Do you want to record the real distance and elevation of geophones in Korvane file ?",
      Answer::kYes);
  // An empty answer asks again.
  dialogs.expect_input("Enter the avearage distance between two geophones", "");
  dialogs.expect_input("Enter the avearage distance between two geophones", "4");
  dialogs.expect_message("holds 2 points for 3 geophones", Answer::kOk, Match::kContains);
  dialogs.expect_message("Real geophone distances and elevations have been recorded. Do you want "
                         "to read another file with XYZ shot ?",
                         Answer::kNo);
  panel_->Command7_Click();

  EXPECT_EQ(settings().Geophone_Spacing, 4);
  EXPECT_EQ(cell(2, 3), " 2");
  EXPECT_EQ(cell(1, 3), " 7");
  EXPECT_EQ(cell(1, 4), " 101");
  EXPECT_EQ(cell(3, 3), "03.00");  // no point for geophone 3: its cell is kept
  EXPECT_TRUE(project_model() == before);
  EXPECT_EQ(saves_, 0);

  // A cancelled file dialog ends the command.
  ScriptedDialogs cancel;
  cancel.expect_open_file(std::nullopt);
  panel_->Command7_Click();
}

TEST_F(ProfilePanelTest, RealDistancesPlaceTheShotsAndAskTheOffsets) {
  open_line({.geophone_x = {2.5, 7.5, 12.5},
             .geophone_z = {100, 103, 103},
             .shot_x = {0, 7.5, 15, 20},
             .shot_z = {1, 1, 1, 1},
             .length = 15});
  ScriptedDialogs dialogs;
  dialogs.expect_input("Enter the avearage distance between geophones, ZERO= Exit module", "5");
  dialogs.expect_input("Enter the distance between End shot 1 and geophones 1 ", "2.5");
  dialogs.expect_message("Do you want to interplolate Shot elevation from Geophone elevation ",
                         Answer::kYes);
  dialogs.expect_input("Enter Offset  3 elevation:", "99");
  dialogs.expect_message("Do you want to save your modifications ", Answer::kYes);
  panel_->Command11_Click();

  EXPECT_EQ(saves_, 1);
  EXPECT_EQ(distance(2), 6.5);
  EXPECT_EQ(distance(3), 11.5);
  const double want_x[] = {0, 9, 14, 20};
  const double want_z[] = {100, 103, 103, 99};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(shot_x(i), want_x[i - 1]) << "shot " << i;
    EXPECT_EQ(shot_z(i), want_z[i - 1]) << "shot " << i;
  }
  EXPECT_EQ(dialogs.shown()[3].default_text, " 103");
}

TEST_F(ProfilePanelTest, RealDistancesRefuseASteepStepAndEndOnZero) {
  open_line({.geophone_x = {2.5, 7.5},
             .geophone_z = {100, 106},
             .shot_x = {0, 10},
             .shot_z = {1, 1},
             .length = 10});
  const QString before = cell(2, 3);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the avearage distance between geophones, ZERO= Exit module", "5");
    dialogs.expect_input("Enter the distance between End shot 1 and geophones 1 ", "2.5");
    dialogs.expect_message("Geophones 1 and 2 differ in elevation by more than the spacing 5: no "
                           "distance was changed.",
                           Answer::kOk);
    panel_->Command11_Click();
  }
  EXPECT_EQ(cell(2, 3), before);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input("Enter the avearage distance between geophones, ZERO= Exit module", "0");
    panel_->Command11_Click();
  }
  EXPECT_EQ(settings().Geophone_Spacing, 0);
  EXPECT_EQ(saves_, 0);
}

// A record of `traces` traces of 2 samples, all words 0 but ns.
void write_record(const fs::path& path, int traces) {
  std::string bytes(static_cast<std::size_t>(traces) * 248, '\0');
  for (int k = 0; k < traces; ++k) bytes[static_cast<std::size_t>(k) * 248 + 114] = 2;
  write_file(path, bytes);
}

int16_t fbp(const fs::path& path, int trace) {
  const std::string bytes = read_file(path);
  int16_t word = 0;
  std::memcpy(&word, bytes.data() + static_cast<std::size_t>(trace - 1) * 248 + 222, 2);
  return word;
}

TEST_F(ProfilePanelTest, DistanceShiftStartsFromTheGridAndOffersItsOpposite) {
  ProjectModel& model = open_line({.geophone_x = {6, 11},
                                   .geophone_z = {100, 100},
                                   .shot_x = {-6.5, 3.5},
                                   .shot_z = {100, 100},
                                   .length = 10});
  model.SU_File = (folder_ / "LINE.su").string();
  write_record(model.SU_File, 4);
  model.Picks(1, 1) = 12.3f;
  page_->fill(model);
  // Typed and not yet stored.
  {
    const QSignalBlocker quiet(grid());
    grid().item(1, 3)->setText("7");
  }
  ScriptedDialogs dialogs;
  dialogs.expect_input("Enter the End Shot 1 number", "2");
  dialogs.expect_input(" Enter the distance to remove or add (End shot 1 must have ZERO distance)",
                       "-3.5");
  dialogs.expect_message("Remember to check the line length !", Answer::kOk);
  panel_->Command6_Click();

  EXPECT_EQ(dialogs.shown()[1].default_text, "-3.5");
  EXPECT_EQ(distance(1), 3.5);
  EXPECT_EQ(distance(2), 7.5);
  EXPECT_EQ(shot_x(1), -10);
  EXPECT_EQ(shot_x(2), 0);
  EXPECT_EQ(value_of(model.End_Shot_1), -3.5);
  EXPECT_EQ(find<QLineEdit>("Text16")->text(), "-3.5");
  EXPECT_EQ(value_of(model.Line_Length), 10);
  EXPECT_EQ(saves_, 1);
  EXPECT_EQ(shown_tab_, 0);
  EXPECT_EQ(fbp(model.SU_File, 1), 123);

  ScriptedDialogs again;
  again.expect_input(" Enter the distance to remove or add (End shot 1 must have ZERO distance)",
                     std::nullopt);
  panel_->Command6_Click();
  EXPECT_EQ(again.shown()[0].default_text, " 3.5");
  EXPECT_EQ(distance(1), 3.5);

  // An end shot that names no shot shifts nothing.
  model.End_Shot_1 = 0;
  ScriptedDialogs wrong;
  wrong.expect_input("Enter the End Shot 1 number", "5");
  wrong.expect_message("Shot 5 is not a shot of this line: nothing was shifted.", Answer::kOk);
  panel_->Command6_Click();
  EXPECT_EQ(saves_, 1);
}

TEST_F(ProfilePanelTest, LineLengthQuestions) {
  open_line({.geophone_x = {2.5, 7.5},
             .geophone_z = {100, 100},
             .shot_x = {0, 10, 20},
             .shot_z = {100, 100, 100},
             .length = 10});
  panel_->show_project_values();
  auto* text6 = find<QLineEdit>("Text6");
  ASSERT_EQ(text6->text(), " 10");
  const QString end_shot = " Enter the End Shot number ";
  const QString length = "Enter line length (From end shot 1 to End Shot  2";
  const struct {
    std::optional<QString> shot;
    std::optional<QString> length;  // not asked when the shot is refused
    const char* refusal;
    const char* want;
  } rows[] = {
      {std::nullopt, std::nullopt, nullptr, " 10"},
      {"7", std::nullopt, "The end shot must be a shot of this line, from 1 to 3: the line length "
                          "is unchanged.", " 10"},
      {"2", std::nullopt, nullptr, " 10"},
      {"2", "0", "The line length must be greater than 0: it is unchanged.", " 10"},
      {"2", "120", nullptr, "120"},
  };
  for (const auto& row : rows) {
    ScriptedDialogs dialogs;
    dialogs.expect_input(end_shot, row.shot);
    const bool asks_length = row.shot && *row.shot == "2";
    if (asks_length) dialogs.expect_input(length, row.length);
    if (row.refusal) dialogs.expect_message(row.refusal, Answer::kOk);
    panel_->Text6_MouseDown();
    EXPECT_EQ(text6->text(), row.want);
    EXPECT_EQ(dialogs.shown()[0].default_text, " 2");
    if (asks_length) {
      EXPECT_EQ(dialogs.shown()[1].default_text, cell(3, 2));
    }
  }
  EXPECT_EQ(value_of(project_model().Line_Length), 120);
}

TEST_F(ProfilePanelTest, InterpolationButtonBothWaysKeepsTheShotShown) {
  ProjectModel& model = open_line({.geophone_x = {2.5, 7.5, 12.5},
                                   .geophone_z = {100, 102, 106},
                                   .shot_x = {0, 5, 15},
                                   .shot_z = {1, 1, 1},
                                   .length = 15});
  display_state().Current_Shot = 2;
  auto* command3 = find<QPushButton>("Command3");
  EXPECT_FALSE(command3->isEnabled());
  emit page_->saved_and_displayed();
  EXPECT_TRUE(command3->isEnabled());
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Shot elevation update according geophone elevation ?", Answer::kYes);
    panel_->Command3_Click();
  }
  EXPECT_EQ(shot_z(1), 98);
  EXPECT_EQ(shot_z(2), 101);
  EXPECT_EQ(cell(5, 2), "101.00");

  find<QRadioButton>("Option3")->click();
  EXPECT_EQ(command3->text(), "Compute Geo Z from Z Shot");
  {
    const QSignalBlocker quiet(grid());
    grid().item(5, 1)->setText("90");
    grid().item(5, 2)->setText("100");
  }
  ScriptedDialogs dialogs;
  dialogs.expect_message("Receivers elevation update according shot elevation ?", Answer::kYes);
  panel_->Command3_Click();
  // Geophone 1 at 2.5 lies between shots 1 (0, 90) and 2 (5, 100).
  EXPECT_EQ(elevation(1), 95);
  EXPECT_EQ(cell(1, 5), "95.00");
  EXPECT_EQ(display_state().Current_Shot, 2);
  (void)model;
}

// --- The "Profile parameters" page --------------------------------------

class ParametersPageTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = {};
    display_state() = {};
    page_.fill_lists();
  }
  QLineEdit& box(const char* name) { return *page_.findChild<QLineEdit*>(name); }

  ProfileParametersPage page_;
};

TEST_F(ParametersPageTest, ShownWithAProjectComputesTheRangeAndTheVelocityTop) {
  box("Text28").setText("5000");
  page_.page_shown();  // no project: nothing changes
  EXPECT_EQ(box("Text28").text(), "5000");
  EXPECT_EQ(box("Text27").text(), "0");

  ProjectModel& model = project_model();
  model.Project_File = "/x/LINE.KV5";
  model.Nb_Geophones = 2;
  model.Nb_Shots = 2;
  Size_Project_Arrays(model);
  model.Receiver_Table(kElevation, 1) = 123;
  model.Receiver_Table(kElevation, 2) = 157;
  model.Shot_Position[1] = 0;
  model.Shot_Position[2] = 10;
  model.Shot_Elevation[1] = 130;
  model.Shot_Elevation[2] = 140;
  model.Line_Length = 10;
  model.Velocity_A(1, 2) = 2350;
  box("Text27").setText("140");
  page_.page_shown();
  EXPECT_EQ(box("Text27").text(), "170");
  EXPECT_EQ(box("Text32").text(), "90");
  EXPECT_EQ(box("Text33").text(), "80");
  EXPECT_EQ(display_state().Profile_Elevation_Max, 170);
  EXPECT_EQ(display_state().Profile_Elevation_Min, 80);
  EXPECT_EQ(box("Text28").text(), "2500");

  box("Text32").setText("50");
  EXPECT_EQ(box("Text33").text(), " 120");
  EXPECT_EQ(display_state().Profile_Elevation_Min, 120);
}

TEST_F(ParametersPageTest, SmoothingFactorAboveOneWarns) {
  ScriptedDialogs dialogs;
  box("Text26").setText("1");
  dialogs.expect_message("High value can produce artefacts !", Answer::kOk);
  box("Text26").setText("1.1");
  EXPECT_EQ(dialogs.shown().size(), 1u);
}

}  // namespace
}  // namespace kv16
