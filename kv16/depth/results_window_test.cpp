#include "kv16/depth/results_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "kv16/project/program_state.h"
#include "kv16/traveltime/test_lines.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::ScriptedDialogs;
using korvane::test_support::read_file;
using korvane::test_support::write_file;

class ResultsWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ProjectModel& model = project_model();
    model = test_lines::make_line(11, 10, {0, 50, 100});
    model.Project_File = (folder.path() / "120.KV5").string();
    model.Project_Dir = folder.path().string() + "/";
    for (int shot = 1; shot <= 3; ++shot) {
      model.Velocity_A(shot, 1) = model.Velocity_B(shot, 1) = 500;
      model.Velocity_A(shot, 2) = model.Velocity_B(shot, 2) = 2000;
      model.Shot_Thickness(shot, 1) = 10;
    }
    window = std::make_unique<ResultsWindow>([] { return std::string("27/12/2026"); });
    window->Form_Load();
  }

  QString cell(int row, int column) { return korvane::grid_text(*window->grid(), row, column); }
  QLabel* label() { return window->findChild<QLabel*>("Label1"); }

  korvane::test_support::TempFolder folder{"results-window"};
  std::unique_ptr<ResultsWindow> window;
};

TEST_F(ResultsWindowTest, SaveWritesTheResultsCsvBesideTheProject) {
  EXPECT_EQ(window->windowTitle(), "Seismic Profile  120    Date: 27/12/2026");
  ASSERT_EQ(window->grid()->rowCount(), 4);
  window->findChild<QPushButton*>("Command1")->click();
  const fs::path csv = folder.path() / "120.csv";
  const std::string text = read_file(csv);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), ",X,Y,Z,V1,E1,V2,E2,V3,E3,V4,E4,V5");
  EXPECT_NE(text.find("\r\n119,,,,500,10,2000,,0,, 0,, 0\r\n"), std::string::npos);
  EXPECT_EQ(label()->text(), QString::fromStdString(csv.string()) + " saved");
}

// A results CSV of an earlier run: No leaves the folder byte for byte as it
// was, Yes replaces it, and saving again in this run asks nothing.
TEST_F(ResultsWindowTest, SaveAsksBeforeReplacingAnOlderResultsCsv) {
  const fs::path csv = folder.path() / "120.csv";
  write_file(csv, "older results");
  const auto before = korvane::test_support::folder_contents(folder.path());
  const QString question = korvane::replace_question(QString::fromStdString(csv.string()));
  ScriptedDialogs dialogs;
  dialogs.expect_message(question, Answer::kNo);
  window->Command1_Click();
  EXPECT_EQ(korvane::test_support::folder_contents(folder.path()), before);
  EXPECT_FALSE(label()->text().endsWith(" saved"));
  dialogs.expect_message(question, Answer::kYes);
  window->Command1_Click();
  EXPECT_TRUE(read_file(csv).starts_with(",X,Y,Z"));
  window->Command1_Click();
  EXPECT_EQ(dialogs.shown().size(), 2u);
}

TEST_F(ResultsWindowTest, AFailedSaveSaysSo) {
  // A folder that does not exist (root may write into read-only ones).
  project_model().Project_File = (folder.path() / "gone" / "120.KV5").string();
  ScriptedDialogs dialogs;
  dialogs.expect_message("120.csv", Answer::kOk, korvane::Match::kContains);
  window->Command1_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_FALSE(label()->text().endsWith(" saved"));
}

TEST_F(ResultsWindowTest, XyzImportReadsTheFileWithoutChangingIt) {
  const fs::path xyz = folder.path() / "stations.csv";
  const std::string bytes = "station;X;Y;Z\r\n121;700;800;90\r\n119;100;200;30.5\r\n";
  write_file(xyz, bytes);
  ScriptedDialogs dialogs;
  dialogs.expect_open_file(QString::fromStdString(xyz.string()), "CSV File selection");
  window->Command2_Click();
  EXPECT_EQ(cell(1, 1), "100");
  EXPECT_EQ(cell(1, 3), "30.5");
  EXPECT_EQ(cell(2, 1), "");  // station 120 is not in the file
  EXPECT_EQ(cell(3, 2), "800");
  EXPECT_EQ(read_file(xyz), bytes);

  // A cancelled dialog changes nothing.
  dialogs.expect_open_file(std::nullopt);
  window->Command2_Click();
  EXPECT_EQ(cell(1, 1), "100");
}

TEST_F(ResultsWindowTest, ClipboardCopyCutAndPaste) {
  QTableWidget& grid = *window->grid();
  grid.setRangeSelected(QTableWidgetSelectionRange(1, 4, 2, 5), true);
  grid.setCurrentCell(1, 4, QItemSelectionModel::NoUpdate);
  EXPECT_TRUE(window->resultat_grid_KeyDown(Qt::Key_X, Qt::ControlModifier));
  EXPECT_EQ(QApplication::clipboard()->text(), "500\t10\r500\t10");
  EXPECT_EQ(cell(1, 4), "500");  // cut copies only
  EXPECT_FALSE(window->resultat_grid_KeyDown(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier));

  QApplication::clipboard()->setText("1\t2\r3\t4");
  grid.clearSelection();
  grid.setCurrentCell(2, 1);
  EXPECT_TRUE(window->resultat_grid_KeyDown(Qt::Key_V, Qt::ControlModifier));
  EXPECT_EQ(cell(2, 1), "1");
  EXPECT_EQ(cell(2, 2), "2");
  EXPECT_EQ(cell(3, 1), "3");
  EXPECT_EQ(cell(3, 2), "4");
}

}  // namespace
}  // namespace kv16
