// The coloured section between the "Profile parameters" and "Seismic
// Profile" pages, with a scripted user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "kv16/project/page_tabs.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/sections/grid_export_command.h"
#include "kv16/sections/grid_map_window.h"
#include "kv16/sections/profile_parameters_page.h"
#include "kv16/sections/section_display.h"
#include "kv16/sections/seismic_profile_page.h"
#include "platform/dialog_double.h"
#include "platform/print_output.h"
#include "platform/section_chart.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::EnvGuard;
using korvane::test_support::TempFolder;

class SectionDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = {};
    display_state() = {};
    settings() = {};
    env_.set("KORVANE_BIN_DIR", (folder_ / "bin").c_str());
    fs::create_directories(folder_ / "bin");
    ProjectModel& model = project_model();
    model.Project_File = (folder_ / "Line1.KV5").string();
    model.Project_Dir = folder_.path().string() + "/";
    model.Nb_Shots = 3;
    model.Nb_Geophones = 24;
    Size_Project_Arrays(model);
    model.Line_Length = 115;
    const double x[] = {0, 57.5, 115};
    const double z[] = {100, 102, 101};
    for (int s = 1; s <= 3; ++s) {
      model.Shot_Position[static_cast<std::size_t>(s)] = x[s - 1];
      model.Shot_Elevation[static_cast<std::size_t>(s)] = z[s - 1];
      model.Shot_Thickness(s, 1) = 3;
      model.Shot_Thickness(s, 2) = 6;
      const int16_t v[] = {400, 1500, 3500};
      for (int k = 1; k <= 3; ++k) {
        model.Velocity_A(s, k) = v[k - 1];
        model.Velocity_B(s, k) = v[k - 1];
      }
    }
    for (int g = 1; g <= 24; ++g) {
      model.Receiver_Table(receiver_row::kDistance, g) = static_cast<float>(5 * (g - 1));
      model.Receiver_Table(receiver_row::kElevation, g) = 100;
    }
    model.Receiver_Table(receiver_row::kDistance, 24) = 115;

    parameters_ = std::make_unique<ProfileParametersPage>();
    parameters_->fill_lists();
    section_ = std::make_unique<SeismicProfilePage>();
    section_->resize(900, 600);
    SectionFrameHooks hooks;
    hooks.write_project = [this] {
      ++saves_;
      return Write_Project_File(project_model(), project_model().Project_File).has_value();
    };
    hooks.show_tab = [this](int tab) { tab_ = tab; };
    display_ = std::make_unique<SectionDisplay>(*parameters_, *section_, std::move(hooks));
    set("Text27", "110");
    set("Text33", "80");
  }

  void set(const char* name, const QString& text) {
    parameters_->findChild<QLineEdit*>(name)->setText(text);
  }
  QString text(const char* name) { return parameters_->findChild<QLineEdit*>(name)->text(); }
  void choose(const char* combo, int item) {
    parameters_->findChild<QComboBox*>(combo)->setCurrentIndex(item);
  }

  void screenshot(const char* name) {
    if (const auto picture = korvane::test_support::screenshot_path(std::string(name) + ".png")) {
      section_->show();
      QApplication::processEvents();
      section_->grab().save(QString::fromStdString(picture->string()));
    }
  }

  TempFolder folder_;
  EnvGuard env_;
  std::unique_ptr<ProfileParametersPage> parameters_;
  std::unique_ptr<SeismicProfilePage> section_;
  std::unique_ptr<SectionDisplay> display_;
  int saves_ = 0;
  int tab_ = -1;
};

TEST_F(SectionDisplayTest, LargeRangeIsConfirmedAndNoWritesNothing) {
  set("Text27", "150");
  set("Text33", "40");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Are you sure that elevation difference is  110", Answer::kNo);
    display_->Command13_Click();
  }
  EXPECT_EQ(saves_, 0);
  EXPECT_FALSE(fs::exists(folder_ / "line1.dat"));
  EXPECT_FALSE(section_->chart().isVisibleTo(section_.get()));

  set("Text27", "140");
  {
    ScriptedDialogs dialogs;  // no question at 100
    parameters_->findChild<QRadioButton*>("Option1")->setChecked(true);
    display_->Command13_Click();
  }
  EXPECT_EQ(saves_, 1);
  EXPECT_TRUE(fs::exists(folder_ / "Line1.KV5"));
  ASSERT_TRUE(fs::exists(folder_ / "line1.dat"));
  EXPECT_TRUE(section_->chart().isVisibleTo(section_.get()));
  EXPECT_EQ(section_->text20().text(), "3");
  EXPECT_EQ(tab_, kSeismicProfileTab);
  EXPECT_TRUE(section_->olectra_print().isEnabled());
  EXPECT_TRUE(section_->command22().isEnabled());
  EXPECT_TRUE(section_->command8().isEnabled());
  const korvane::SectionChartData& chart = section_->chart().chart();
  EXPECT_EQ(chart.nx, 120);
  EXPECT_EQ(chart.ny, 404);
  EXPECT_DOUBLE_EQ(chart.dx, 115.0 / 120);
  EXPECT_EQ(chart.header, "Shot point depth computation     ");
  EXPECT_EQ(chart.legend_title, "Velocity meters/s");
  // Text28 of 5000 takes 5000 off the stored levels.
  EXPECT_EQ(display_->levels().back(), 4800);
  // The shot labels ride above their shots: "S 1" pushed right at the start.
  ASSERT_FALSE(chart.labels.empty());
  EXPECT_EQ(chart.labels[0].text, "S 1");
  EXPECT_GT(chart.labels[0].offset_x_points, 0);
}

TEST_F(SectionDisplayTest, BuilderByTheSourceAndTheInterpolation) {
  set("Text26", "0");
  parameters_->findChild<QRadioButton*>("Option2")->setChecked(true);
  {
    ScriptedDialogs dialogs;
    display_->Command13_Click();
  }
  EXPECT_EQ(text("Text26"), "0.1");  // only the curves correct the factor
  screenshot("section");
  section_->chart().set_zoom(korvane::ChartRegion{40, 80, 85, 105});
  screenshot("zoom");
  section_->chart().set_zoom(std::nullopt);

  set("Text26", "0");
  parameters_->findChild<QRadioButton*>("Option1")->setChecked(true);
  {
    ScriptedDialogs dialogs;
    display_->Command13_Click();
  }
  EXPECT_EQ(text("Text26"), "0");
  EXPECT_EQ(section_->chart().chart().nx, 120);

  choose("Combo5", 2);  // "Highest quality", then ABC, then shots again
  choose("Combo4", 1);
  choose("Combo4", 0);
  {
    ScriptedDialogs dialogs;
    display_->Command13_Click();
  }
  EXPECT_EQ(section_->chart().chart().nx, 480);

  choose("Combo4", 2);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("You must first run and record GRM !", Answer::kOk);
    display_->Command13_Click();
  }
  EXPECT_EQ(saves_, 4);  // the project is saved before the builder reports
  EXPECT_EQ(tab_, kTravelTimeTab);

  choose("Combo4", 1);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("First, you must  compute depth below receivers with ABC method",
                           Answer::kOk);
    display_->Command13_Click();
  }
}

// "SURFER Export" grids the velocity grid file the display wrote and shows
// its map.
TEST_F(SectionDisplayTest, SurferExportMapsTheSectionJustBuilt) {
  {
    ScriptedDialogs dialogs;
    display_->Command13_Click();
  }
  QPushButton* export_button = section_->findChild<QPushButton*>("Command22");
  ASSERT_NE(export_button, nullptr);
  ASSERT_TRUE(export_button->isEnabled());
  {
    ScriptedDialogs dialogs;
    dialogs.expect_input(QString::fromUtf8(kGriddingPrompt.data(), kGriddingPrompt.size()), "6");
    dialogs.expect_message(QString::fromUtf8(kMapKindQuestion.data(), kMapKindQuestion.size()),
                           Answer::kYes);
    export_button->click();
  }
  GridMapWindow* map = section_->findChild<GridMapWindow*>();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->isVisible());
  map->close();
}

TEST_F(SectionDisplayTest, LevelFileFallsBackToTheProgramFoldersDefault) {
  std::ofstream(folder_ / "bin" / "default.lvl") << "500\n1000\n2000\n";
  {
    ScriptedDialogs dialogs;
    display_->Command13_Click();
  }
  EXPECT_EQ(display_->levels(), (std::vector<double>{500, 1000, 2000}));
  // A level file of the user's replaces them; an unreadable one keeps them.
  const fs::path mine = folder_ / "mine.lvl";
  std::ofstream(mine) << "300 #FF0000\n3000 #0000FF\n";
  set("Text19", QString::fromStdString(mine.string()));
  {
    ScriptedDialogs dialogs;
    display_->Command13_Click();
  }
  EXPECT_EQ(display_->levels(), (std::vector<double>{300, 3000}));
  EXPECT_EQ(settings().Color_Scale_File, mine.string());
  fs::remove(folder_ / "bin" / "default.lvl");
  set("Text19", "/nowhere/levels.lvl");
  set("Text28", "9000");
  {
    ScriptedDialogs dialogs;
    display_->Command13_Click();
  }
  EXPECT_EQ(display_->levels(), (std::vector<double>{300, 3000}));

  // Cancelling the level-file dialog leaves Text19 as it was.
  {
    ScriptedDialogs dialogs;
    dialogs.expect_open_file(std::nullopt, "Select a LVL color scale");
    parameters_->Command14_Click();
  }
  EXPECT_EQ(text("Text19"), "/nowhere/levels.lvl");
}

// At the default label scale (0.6) the labels read: shot numbers at 10
// points, geophone marks at 6.7, remarks at 13.3.
TEST_F(SectionDisplayTest, LabelsAreReadableAtTheDefaultScale) {
  ASSERT_EQ(text("Text31"), "0.6");
  {
    ScriptedDialogs dialogs;
    display_->Command13_Click();
  }
  const auto& labels = section_->chart().chart().labels;
  ASSERT_EQ(labels.size(), 3u + 24u + 9u);
  EXPECT_NEAR(labels[0].size_points, 10, 1e-9);
  EXPECT_NEAR(labels[3].size_points, 20.0 / 3, 1e-9);
  EXPECT_NEAR(labels.back().size_points, 40.0 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(labels[1].x, 57.5);  // shot 2 where it stands
}

// A level file in the contouring program's own form keeps its colours; a
// colour it cannot read is said once for that file, not at every display.
TEST_F(SectionDisplayTest, ContouringLevelFileKeepsItsColoursOrSaysSo) {
  const fs::path lvl2 = folder_ / "surfer.lvl";
  std::ofstream(lvl2) << "LVL2\r\n'Level Flags LColor LStyle LWidth FFGColor FBGColor\r\n"
                         "400 0 \"Black\" \"Solid\" 0 \"R0 G0 B255\" \"White\" \"Solid\" 1\r\n"
                         "1500 0 \"Black\" \"Solid\" 0 \"Sea Mist\" \"White\" \"Solid\" 1\r\n"
                         "3000 0 \"Black\" \"Solid\" 0 \"Red\" \"White\" \"Solid\" 1\r\n";
  set("Text19", QString::fromStdString(lvl2.string()));
  for (int run = 0; run < 2; ++run) {
    ScriptedDialogs dialogs;
    if (run == 0) {
      dialogs.expect_message(QString::fromStdString(lvl2.string()) +
                                 ": the colours of 1 level(s) could not be read, they are drawn "
                                 "in the default colours",
                             Answer::kOk);
    }
    display_->Command13_Click();
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  const auto& levels = section_->chart().chart().levels;
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].colour, korvane::rgb(0, 0, 255));
  EXPECT_EQ(levels[2].colour, korvane::rgb(255, 0, 0));
}

// "Grid using ABC data" on a two-layer line (8 m of 500 m/s over 2000 m/s,
// no V3): No to the two-layer question draws the two layers under the whole
// line, from receiver 1's distance, and nothing else.
TEST_F(SectionDisplayTest, TwoLayerAbcLineAnsweredNoDrawsItsTwoLayers) {
  ProjectModel& model = project_model();
  for (int g = 1; g <= 24; ++g) {
    auto& t = model.Receiver_Table;
    t(receiver_row::kDistance, g) = static_cast<float>(2.5 + 5 * (g - 1));
    t(receiver_row::kDelayTime, g) = 7.7f;
    t(receiver_row::kV1, g) = 500;
    t(receiver_row::kV2, g) = 2000;
    t(receiver_row::kE1, g) = 8;
    t(receiver_row::kBedrockDepth, g) = 8.0123f;
  }
  model.Line_Length = 120;
  choose("Combo4", 1);
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("With two layers, ABC is not possible, add a third level, Quit ?",
                           Answer::kNo);
    display_->Command13_Click();
  }
  screenshot("abc_two_layers");
  const korvane::SectionChartData& chart = section_->chart().chart();
  EXPECT_DOUBLE_EQ(chart.x0, 2.5);
  ASSERT_EQ(chart.nx, 48);
  for (int i = 1; i < chart.nx; ++i) {
    for (int j = 1; j <= chart.ny; ++j) {
      const double z = chart.y0 + (j - 1) * chart.dy;
      const double v = chart.values[static_cast<std::size_t>((i - 1) * chart.ny + (j - 1))];
      const double want = z > 100.3 ? 0 : z > 92.3 ? 500 : 2000;
      ASSERT_EQ(v, want) << "column " << i << " at " << z;
    }
  }
}

TEST_F(SectionDisplayTest, Pictures) {
  {
    ScriptedDialogs dialogs;
    display_->Command13_Click();
  }
  section_->show();
  const QSize size = section_->chart().picture_size();

  // "Save as WMF" writes the SVG picture chosen, under the proposed name.
  const QString svg = QString::fromStdString((folder_ / "line1._p.svg").string());
  choose("Combo3", 0);
  EXPECT_EQ(text("Text35"), QString::fromStdString((folder_ / "line1.svg").string()));
  {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(svg, "Select a Windows Meta File name ");
    dialogs.expect_message(" KB has been recorded", Answer::kOk, Match::kContains);
    display_->olectra_print_Click();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].file.file_name, svg);
    EXPECT_TRUE(dialogs.shown()[1].text.startsWith(svg + "  "));
  }
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox().size(), size);

  // "Save as JPG": nothing under a proposed name, only the chosen file.
  choose("Combo3", 2);
  const fs::path jpg = folder_ / "chosen.jpg";
  {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(QString::fromStdString(jpg.string()), "Select a JPG name ");
    dialogs.expect_message(" KB has been recorded", Answer::kOk, Match::kContains);
    display_->olectra_print_Click();
    EXPECT_EQ(dialogs.shown()[0].file.file_name, "");
  }
  EXPECT_EQ(QImage(QString::fromStdString(jpg.string())).size(), size);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator{}),
            5);  // bin, the project, its .dat, the SVG and the JPEG

  // A write that fails is reported, not sized.
  {
    ScriptedDialogs dialogs;
    dialogs.expect_save_file(QString::fromStdString((folder_ / "no" / "x.jpg").string()));
    dialogs.expect_message("could not be written", Answer::kOk, Match::kContains);
    display_->olectra_print_Click();
  }
  {
    ScriptedDialogs dialogs;  // cancelled: nothing
    dialogs.expect_save_file(std::nullopt);
    display_->olectra_print_Click();
  }

  // "Print": the page, here a PDF.
  choose("Combo3", 1);
  if (!korvane::printer_installed()) {
    const fs::path pdf = folder_ / "print.pdf";
    {
      ScriptedDialogs dialogs;
      dialogs.expect_save_file(QString::fromStdString(pdf.string()));
      display_->olectra_print_Click();
    }
    QFile file(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(
        bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
        1);
  }
  // "Print" leaves the name that "Save as JPG" showed.
  EXPECT_EQ(text("Text35"), QString::fromStdString((folder_ / "line1.jpg").string()));

  // The clipboard gets the chart's picture.
  choose("Combo3", 3);
  QApplication::clipboard()->clear();
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("You can now paste the map in your app!", Answer::kOk);
    display_->olectra_print_Click();
  }
  EXPECT_EQ(QApplication::clipboard()->image().size(), size);
}

TEST_F(SectionDisplayTest, HelpAndInfoTexts) {
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message(" You can enlarge colored profiles", Answer::kOk, Match::kContains);
    section_->Command8_Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text.count("\r\n"), 7);
  }
  parameters_->Text34_Click();
  EXPECT_TRUE(text("Text34").startsWith("A regular grid is interpolated"));
  EXPECT_TRUE(text("Text34").endsWith("you can make different tests"));
}

}  // namespace
}  // namespace kv16
