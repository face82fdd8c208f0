// The "Seismic Profile" page inside the main window, with the real program
// folder (its default.lvl) and a private copy of the sample line given
// depths under the shots, ABC depths under the receivers and a GRM file:
// the page's buttons stay reachable over every section at the smallest and a
// larger window, the colour-scale setting is shown and kept, and the maximum
// velocity limits the drawn legend.
//
// KORVANE_SCREENSHOTS=<folder> keeps a picture of the page after each
// section at each size (main_window_interpretation_shots_test.cpp pictures
// the interpretation windows).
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
#include "kv16/shell/depth_line_frame_test_support.h"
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
using shell_testing::SeismicProfileInFrame;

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
