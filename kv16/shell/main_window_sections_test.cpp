// The "Seismic Profile" page inside the main window, with the real program
// folder (its default.lvl) and a private copy of the sample line given
// depths under the shots, ABC depths under the receivers and a GRM file:
// the page's buttons stay reachable over every section at the smallest and a
// larger window, the colour-scale setting is shown and kept, and the maximum
// velocity limits the drawn legend.
//
// KORVANE_SCREENSHOTS=<folder> keeps a picture of the page after each
// section at each size.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kv16/project/grm_file.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/sections/profile_parameters_page.h"
#include "kv16/sections/seismic_profile_page.h"
#include "kv16/shell/main_window.h"
#include "platform/dialog_double.h"
#include "platform/section_chart.h"
#include "shared/folders.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

const fs::path kSampleDir = KORVANE_SAMPLE_LINE_DIR;

// A three-layer model over the sample line: 4 m of 500 m/s, 6 m of 1500 m/s
// over 3500 m/s, under every shot, every receiver and in the GRM results.
void give_depths(ProjectModel& model) {
  for (int s = 1; s <= model.Nb_Shots; ++s) {
    model.Shot_Thickness(s, 1) = 4;
    model.Shot_Thickness(s, 2) = 6;
    const int16_t v[] = {500, 1500, 3500};
    for (int k = 1; k <= 3; ++k) {
      model.Velocity_A(s, k) = v[k - 1];
      model.Velocity_B(s, k) = v[k - 1];
    }
  }
  model.GRM_Table = Array2D<OptionalNumber>(kGrmRows, model.Nb_Geophones);
  model.GRM_XY = 2;
  for (int g = 1; g <= model.Nb_Geophones; ++g) {
    auto& t = model.Receiver_Table;
    t(receiver_row::kDelayTime, g) = 12;
    t(receiver_row::kV1, g) = 500;
    t(receiver_row::kV2, g) = 1500;
    t(receiver_row::kV3, g) = 3500;
    t(receiver_row::kE1, g) = 4;
    t(receiver_row::kE2, g) = 0;
    t(receiver_row::kBedrockDepth, g) = 10;
    t(receiver_row::kIT1, g) = 15;
    const double grm[] = {20, 20, 12, 500, 1500, 3500, 4, 6, 10};
    for (int k = 1; k <= 9; ++k) model.GRM_Table(k, g) = grm[k - 1];
  }
}

class SeismicProfileInFrame : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove(settings_path());
    project_model() = {};
    settings() = {};
    display_state() = {};
    interpretation_state() = {};
    fs::copy_file(kSampleDir / "LINE1.KV5", project_);
    fs::copy_file(kSampleDir / "LINE1.su", folder_ / "LINE1.su");
    ProjectModel model;
    ASSERT_TRUE(Read_Project_File(model, project_).has_value());
    model.SU_File = (folder_ / "LINE1.su").string();
    give_depths(model);
    ASSERT_TRUE(Write_Project_File(model, project_).has_value());
    ASSERT_TRUE(Write_GRM_File(model, GRM_File_Name(project_)).has_value());
  }
  void TearDown() override {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  }
  static fs::path settings_path() { return korvane::settings_file(kSettingsFileName); }

  void start() {
    StartOptions options;
    options.args = {project_.string()};
    options.decimal_separator = ".";
    window_.Form_Load(options);
    QApplication::processEvents();
  }
  template <typename T>
  T* find(const char* name) {
    T* found = window_.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void set_text(const char* name, const QString& text) { find<QLineEdit>(name)->setText(text); }

  // "Display profile" with the grid source `source` (Combo4's item).
  void display_profile(int source) {
    find<QComboBox>("Combo4")->setCurrentIndex(source);
    set_text("Text27", "110");
    set_text("Text33", "80");
    find<QPushButton>("Command13")->click();
    QApplication::processEvents();
  }

  void screenshot(const QString& name) {
    if (const char* dir = std::getenv("KORVANE_SCREENSHOTS")) {
      fs::create_directories(dir);
      EXPECT_TRUE(window_.grab().save(QString("%1/%2.png").arg(dir, name)));
    }
  }

  TempFolder folder_;
  fs::path project_ = folder_ / "LINE1.KV5";
  MainWindow window_;
};

// After each section type, inside the main window at 1024 x 768 and at
// 1280 x 900, the page's three buttons are shown, enabled and on top at
// their centres: no picture covers them.
TEST_F(SeismicProfileInFrame, ButtonsStayReachableOverEverySection) {
  start();
  auto* tabs = find<QTabWidget>("SSTab1");
  const struct {
    const char* name;
    int source;  // Combo4's item; -1: the depth section of Screen Display
  } sections[] = {{"shot_point", 0}, {"abc", 1}, {"grm", 2}, {"depth_section", -1}};
  for (const QSize size : {QSize(1024, 768), QSize(1280, 900)}) {
    window_.resize(size);
    QApplication::processEvents();
    for (const auto& section : sections) {
      SCOPED_TRACE(std::string(section.name) + " at " + std::to_string(size.width()));
      {
        ScriptedDialogs dialogs;
        if (section.source >= 0) {
          display_profile(section.source);
        } else {
          find<QAction>("S2")->trigger();
          QApplication::processEvents();
        }
        EXPECT_EQ(dialogs.pending(), 0u);
      }
      EXPECT_EQ(tabs->currentIndex(), 4);
      for (const char* name : {"olectra_print", "Command22", "Command8"}) {
        auto* button = find<QPushButton>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
        const QPoint centre = button->mapTo(&window_, button->rect().center());
        EXPECT_EQ(window_.childAt(centre), button) << name << " is covered";
      }
      screenshot(QString("seismic_profile_%1_%2x%3")
                     .arg(section.name)
                     .arg(size.width())
                     .arg(size.height()));
    }
  }
}

// The level file the settings keep is shown in Text19, kept by "Display
// profile" and written back at shut-down; without a setting Text19 shows the
// program folder's default.lvl. Command22 says what it does.
TEST_F(SeismicProfileInFrame, ColourScaleSettingIsShownAndKept) {
  const fs::path mine = folder_ / "mine.lvl";
  write_file(mine, "500 #FF0000\r\n1500 #00FF00\r\n3000 #0000FF\r\n");
  write_file(settings_path(), "[korvane]\r\nColorScale=" + mine.string() + "\r\n");
  start();
  EXPECT_EQ(find<QLineEdit>("Text19")->text().toStdString(), mine.string());
  EXPECT_EQ(find<QPushButton>("Command22")->toolTip(),
            "Display the graph with new parameters, do not recompute velocities");
  {
    ScriptedDialogs dialogs;
    display_profile(1);
  }
  EXPECT_EQ(settings().Color_Scale_File, mine.string());
  const auto& levels = window_.seismic_profile_page().chart().chart().levels;
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0], (korvane::SectionChartLevel{500, korvane::rgb(255, 0, 0)}));

  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Record ", Answer::kNo, Match::kContains);
    dialogs.expect_message("Record a Back Up file of ", Answer::kNo, Match::kContains);
    window_.close();
  }
  EXPECT_NE(read_file(settings_path()).find("ColorScale=" + mine.string() + "\r\n"),
            std::string::npos);
}

TEST_F(SeismicProfileInFrame, WithoutASettingTheProgramFoldersLevelFileIsShown) {
  start();
  const fs::path default_lvl = korvane::program_folder() / "default.lvl";
  ASSERT_TRUE(fs::exists(default_lvl)) << "the build copies default.lvl beside the programs";
  EXPECT_EQ(find<QLineEdit>("Text19")->text().toStdString(), default_lvl.string());
}

// "Maximum velocity" applies to the levels of the level file read (the
// program folder's default.lvl): 3000 leaves no level above it in the
// legend; 5000 again brings the file's levels back up to 5000.
TEST_F(SeismicProfileInFrame, MaximumVelocityLimitsTheLevelsOfTheLevelFile) {
  start();
  const auto& chart = window_.seismic_profile_page().chart().chart();
  const struct {
    const char* maximum;
    double highest;
  } rows[] = {{"3000", 2800}, {"5000", 4800}, {"3000", 2800}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.maximum);
    set_text("Text28", row.maximum);
    ScriptedDialogs dialogs;
    display_profile(0);
    ASSERT_FALSE(chart.levels.empty());
    EXPECT_EQ(chart.levels.front().value, 400);
    EXPECT_EQ(chart.levels.back().value, row.highest);
  }
}

}  // namespace
}  // namespace kv16
