// "SURFER Export" with a scripted user: the prompts and their endings, the
// grid file beside the velocity grid file, and the two map windows.
#include "kv16/sections/grid_export_command.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kv16/project/program_state.h"
#include "kv16/sections/grid_export.h"
#include "kv16/sections/grid_map_window.h"
#include "platform/canvas_widget.h"
#include "platform/dialog_double.h"
#include "shared/numbers.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Icon;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

const QString kPrompt = QString::fromUtf8(kGriddingPrompt.data(), kGriddingPrompt.size());
const QString kQuestion = QString::fromUtf8(kMapKindQuestion.data(), kMapKindQuestion.size());

// A three-layer section, 40 columns of 2.5 m, rows of 0.25 m from 95 m, the
// ground rising to the east and a pocket of cells below 10 m/s left out.
std::string section_file() {
  std::string text;
  for (int i = 1; i <= 40; ++i) {
    const int top = 50 + i / 2;
    for (int j = 1; j <= top; ++j) {
      if (i >= 18 && i <= 22 && j >= 20 && j <= 26) continue;
      const double v = j < 15 + i / 4 ? 3200 : (j < 36 ? 1500 + 10 * i : 500);
      text += korvane::PrintLine()
                  .number((i - 1) * 2.5)
                  .next_zone()
                  .number(95 + (j - 1) * 0.25)
                  .next_zone()
                  .number(v)
                  .str();
    }
  }
  return text;
}

class SurferExport : public ::testing::Test {
 protected:
  void SetUp() override { project_model().Project_File = (folder / "Line1.KV5").string(); }
  void TearDown() override { project_model().Project_File.clear(); }

  // Runs the command and keeps the window it opened.
  GridMapWindow* run() {
    window_.reset(Surfer_Export());
    return window_.get();
  }

  // Saves the picture where KORVANE_SCREENSHOTS names a folder (to look at it).
  static void keep_picture(GridMapWindow& window, const char* name) {
    if (const auto picture = korvane::test_support::screenshot_path(name)) {
      window.picture().picture().save(QString::fromStdString(picture->string()));
    }
  }

  TempFolder folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<GridMapWindow> window_;
};

TEST_F(SurferExport, ShortDataFileNameIsRefused) {
  for (const char* project : {"", "C:\\A.KV5"}) {
    project_model().Project_File = project;
    dialogs.expect_message("Not valid DAT file", Answer::kOk);
    EXPECT_EQ(run(), nullptr) << project;
    EXPECT_EQ(dialogs.shown().back().icon, Icon::kCritical);
  }
  EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(SurferExport, RepliesThatAreNoNumberEndSilently) {
  write_file(folder / "line1.dat", section_file());
  for (std::optional<QString> reply :
       {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("3abc")}) {
    dialogs.expect_input(kPrompt, reply);
    EXPECT_EQ(run(), nullptr);
  }
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(dialogs.shown().size(), 3u);  // the prompts only
  EXPECT_EQ(dialogs.shown().front().default_text, "2");
  EXPECT_FALSE(fs::exists(folder / "line1.grd"));
}

TEST_F(SurferExport, ContourMapOfTheLowerCaseFile) {
  // The chart step writes the name in lower case; the project keeps its own.
  write_file(folder / "line1.dat", section_file());
  dialogs.expect_input(kPrompt, "0");
  dialogs.expect_message(kQuestion, Answer::kYes);
  GridMapWindow* window = run();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->kind(), MapKind::kContour);
  EXPECT_TRUE(
      window->windowTitle().endsWith("line1.grd - Inverse Distance (in place of 2=Kriging)"))
      << window->windowTitle().toStdString();
  const std::string grid = read_file(folder / "line1.grd");
  EXPECT_EQ(grid.rfind("DSAA\r\n40 ", 0), 0u);
  // Inverse distance fills the pocket under the ground; the air above the
  // rising ground stays blank, as the section leaves it.
  EXPECT_NE(grid.find("1.70141e38"), std::string::npos);
  keep_picture(*window, "contour_map.png");
  // Bands of several colours, the level lines in black.
  const QImage& picture = window->picture().picture();
  EXPECT_NE(picture.pixel(150, 100), picture.pixel(150, picture.height() - 100));
}

// A grid file of an earlier run: No keeps it and the folder byte for byte
// as they were, and the map is shown all the same; Yes replaces it.
TEST_F(SurferExport, AnOlderGridFileIsReplacedOnlyAfterAYes) {
  write_file(folder / "line1.dat", section_file());
  write_file(folder / "line1.grd", "an older grid");
  const auto before = korvane::test_support::folder_contents(folder.path());
  const QString replace =
      korvane::replace_question(QString::fromStdString((folder / "line1.grd").string()));
  dialogs.expect_input(kPrompt, "0");
  dialogs.expect_message(kQuestion, Answer::kYes);
  dialogs.expect_message(replace, Answer::kNo);
  EXPECT_NE(run(), nullptr);
  EXPECT_EQ(korvane::test_support::folder_contents(folder.path()), before);
  dialogs.expect_input(kPrompt, "0");
  dialogs.expect_message(kQuestion, Answer::kYes);
  dialogs.expect_message(replace, Answer::kYes);
  EXPECT_NE(run(), nullptr);
  EXPECT_EQ(read_file(folder / "line1.grd").rfind("DSAA\r\n40 ", 0), 0u);
  EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(SurferExport, ImageMapByTriangulationLeavesTheAirBlank) {
  write_file(folder / "LINE1.DAT", section_file());
  dialogs.expect_input(kPrompt, "9");
  dialogs.expect_message(kQuestion, Answer::kNo);
  GridMapWindow* window = run();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->kind(), MapKind::kImage);
  EXPECT_TRUE(
      window->windowTitle().endsWith("LINE1.grd - Triangulation with Linear Interpolation"));
  const NodeGrid& grid = window->grid();
  EXPECT_TRUE(std::isnan(grid.at(0, grid.ny - 1)));  // above the ground at the west end
  EXPECT_FALSE(std::isnan(grid.at(19, 22)));         // the pocket is filled
  EXPECT_NE(read_file(folder / "LINE1.grd").find("1.70141e38"), std::string::npos);
  keep_picture(*window, "image_map.png");
}

TEST_F(SurferExport, MissingOrEmptyDataFileIsReported) {
  dialogs.expect_input(kPrompt, "6");
  dialogs.expect_message(kQuestion, Answer::kNo);
  dialogs.expect_message(QString::fromStdString((folder / "Line1.dat").string()) +
                             " : no velocity grid file. Display a coloured section first.",
                         Answer::kOk);
  EXPECT_EQ(run(), nullptr);

  write_file(folder / "line1.dat", "");
  dialogs.expect_input(kPrompt, "6");
  dialogs.expect_message(kQuestion, Answer::kYes);
  dialogs.expect_message("no velocity", Answer::kOk, Match::kContains);
  EXPECT_EQ(run(), nullptr);
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_FALSE(fs::exists(folder / "line1.grd"));
}

}  // namespace
}  // namespace kv16
