#include "kv16/depth/grm_depth_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "kv16/depth/grm_test_line.h"
#include "kv16/project/grm_file.h"
#include "kv16/project/program_state.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/numbers.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;

class GrmDepthWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = test_lines::grm_line();
    std::filesystem::create_directories(folder_.path() / "site.v2");
    project_model().Project_File = (folder_.path() / "site.v2" / "Line1.KV5").string();
    display_state() = {};
    GrmDepthHooks hooks;
    hooks.draw_profile = [this] { ++profiles_; };
    window_ = std::make_unique<GrmDepthWindow>(std::move(hooks));
    window_->show();
    window_->Form_Load();
  }

  QString cell(int row, int column) const {
    return korvane::grid_text(*window_->grid(), row, column);
  }
  void set_cell(int row, int column, const QString& text) {
    korvane::grid_set_text(*window_->grid(), row, column, text);
  }
  QPushButton* button(const char* name) { return window_->findChild<QPushButton*>(name); }
  QLineEdit* box(const char* name) { return window_->findChild<QLineEdit*>(name); }

  korvane::test_support::TempFolder folder_;
  int profiles_ = 0;
  std::unique_ptr<GrmDepthWindow> window_;
};

TEST_F(GrmDepthWindowTest, OpensWithTheTimesAndTheShotValues) {
  EXPECT_EQ(window_->windowTitle(), "GRM  Depth computation");
  EXPECT_EQ(window_->grid()->rowCount(), 26);
  EXPECT_EQ(window_->grid()->columnCount(), 11);
  EXPECT_EQ(cell(25, 0), " Rec. 24");
  EXPECT_EQ(cell(1, 6), " layer 3 ");
  EXPECT_EQ(cell(0, 2), "Offset 2.");
  EXPECT_EQ(cell(2, 4), "500");
  EXPECT_EQ(cell(25, 7), " 3");
  EXPECT_FALSE(cell(2, 1).isEmpty());
  EXPECT_EQ(box("Text3")->text().toStdString(), GRM_Total_Time_Text(project_model().Total_Time));
  EXPECT_FALSE(button("Command1")->isEnabled());
}

TEST_F(GrmDepthWindowTest, ComputesDrawsAndEnablesSave) {
  button("Command2")->click();
  EXPECT_EQ(cell(1, 3), "XY = 2");
  EXPECT_EQ(cell(12, 8), "7.4");
  EXPECT_EQ(cell(12, 9), "10.4");
  EXPECT_EQ(cell(12, 10), "89.6");
  EXPECT_EQ(display_state().Mode_Affichage, "Profil4");
  EXPECT_EQ(profiles_, 1);
  EXPECT_TRUE(button("Command1")->isEnabled());
  EXPECT_EQ(project_model().GRM_XY, 2);
}

// Shots 1.5 m deep: the window takes the profile's explosion depth and
// gives the depths of the surface line.
TEST_F(GrmDepthWindowTest, BuriedShotsTakeTheExplosionDepth) {
  project_model() = test_lines::grm_line(1.5);
  project_model().Project_File = (folder_.path() / "site.v2" / "Line1.KV5").string();
  GrmDepthHooks hooks;
  hooks.explosion_depth = [] { return 1.5; };
  window_ = std::make_unique<GrmDepthWindow>(std::move(hooks));
  window_->show();
  window_->Form_Load();
  box("Text3")->setText(
      QString::fromStdString(korvane::plain_text(value_of(project_model().Total_Time))));
  button("Command2")->click();
  EXPECT_EQ(cell(12, 3), " 10.2");
  EXPECT_EQ(cell(12, 8), "7.4");
  EXPECT_EQ(cell(12, 9), "10.4");
}

TEST_F(GrmDepthWindowTest, AMissingEndValueStopsBeforeTheDepths) {
  set_cell(25, 5, "");
  ScriptedDialogs dialogs;
  dialogs.expect_message("You must input a value for the last receiver...", Answer::kOk);
  button("Command2")->click();
  EXPECT_EQ(profiles_, 0);
  EXPECT_FALSE(button("Command1")->isEnabled());
  EXPECT_EQ(cell(12, 9), "");
  // An empty total time is refused.
  box("Text3")->clear();
  dialogs.expect_message("Total time missing", Answer::kOk, Match::kContains);
  button("Command2")->click();
}

TEST_F(GrmDepthWindowTest, SavesAndLoadsTheGrmFileBesideTheProject) {
  button("Command2")->click();
  const std::filesystem::path grm = folder_.path() / "site.v2" / "Line1.grm";
  ScriptedDialogs dialogs;
  dialogs.expect_message(QString::fromStdString(grm.string()) + " file recorded!", Answer::kOk);
  button("Command1")->click();
  ASSERT_TRUE(std::filesystem::exists(grm));
  for (int c = 1; c <= grm_row::kLastSaved; ++c)
    for (int r = 1; r <= 24; ++r) project_model().GRM_Table(c, r).reset();
  for (int r = 2; r <= 25; ++r)
    for (int c = 1; c <= 9; ++c) set_cell(r, c, c == 9 ? "kept" : "");
  button("Command5")->click();
  EXPECT_EQ(cell(12, 8), "7.4");
  EXPECT_NEAR(cell(12, 6).toDouble(), 3000, 1);
  EXPECT_EQ(cell(2, 3), "");  // no time-depth at receiver 1: empty, not 0
  EXPECT_EQ(cell(12, 9), "kept");
  EXPECT_DOUBLE_EQ(value_of(project_model().GRM_Table(grm_row::kBedrockDepth, 11)), 10.4);
}

TEST_F(GrmDepthWindowTest, CellClicksWarnOnComputedColumnsAndTypingReplaces) {
  QTableWidget* grid = window_->grid();
  ScriptedDialogs dialogs;
  dialogs.expect_message("This column will be computed, but you can correct a data..", Answer::kOk);
  const auto click_cell = [grid](int row, int column) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, column)).center());
  };
  grid->scrollToItem(grid->item(5, 6));
  click_cell(5, 6);
  EXPECT_TRUE(dialogs.shown().size() == 1);
  grid->scrollToItem(grid->item(2, 4));
  click_cell(2, 4);  // no box
  EXPECT_EQ(dialogs.shown().size(), 1u);
  QTest::keyClick(grid, Qt::Key_1);
  auto* editor = grid->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "2x.5");
  EXPECT_EQ(editor->text(), "12.5");
  grid->setCurrentCell(3, 4);  // leaving the cell keeps what was typed
  EXPECT_EQ(cell(2, 4), "12.5");
}

// The design's limits: at least 5000 twips high; at most 10300 twips wide,
// or as wide as its columns need where they need more.
TEST_F(GrmDepthWindowTest, KeepsItsSizeLimits) {
  EXPECT_GE(window_->maximumWidth(), 10300 / 15);
  window_->resize(4000, 4000 / 15);
  EXPECT_EQ(window_->width(), window_->maximumWidth());
  EXPECT_EQ(window_->height(), 5000 / 15);
}

}  // namespace
}  // namespace kv16
