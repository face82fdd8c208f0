#include "kv16/depth/abc_depth_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <cstdlib>
#include <memory>

#include "kv16/depth/delay_times.h"
#include "kv16/depth/depth_test_lines.h"
#include "kv16/project/program_state.h"
#include "platform/dialog_double.h"
#include "platform/grid.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::Answer;
using korvane::ScriptedDialogs;
using namespace receiver_row;

const depth_test::Layers kTwoLayers{.v = {500, 2000}, .thickness = {10}};

class AbcGridWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ProjectModel& model = project_model();
    model =
        depth_test::make_layered_line(24, 5, 2.5, 120, {-30, 0, 30, 60, 90, 120, 150}, kTwoLayers);
    for (int shot = 1; shot <= model.Nb_Shots; ++shot) {
      model.Velocity_A(shot, 1) = model.Velocity_B(shot, 1) = 500;
      model.Velocity_A(shot, 2) = model.Velocity_B(shot, 2) = 2000;
    }
    const DelayPairs pairs{.fixed_left = 2,
                           .moving_left = 1,
                           .fixed_right = 6,
                           .moving_right = 7,
                           .translation_left = 10,
                           .translation_right = 10};
    Compute_Delay_Times(model, pairs, std::nullopt, depth_test::first_break(kTwoLayers, 120, 0),
                        1.5);
    display_state() = DisplayState{};
  }

  AbcGridWindow& make_window() {
    AbcFrameHooks hooks;
    hooks.explosion_depth = [] { return 0.0; };
    hooks.write_project = [this] {
      ++writes;
      return true;
    };
    hooks.set_grid_source = [this](const QString& text) { grid_source = text; };
    hooks.show_tab = [this](int tab) { shown_tab = tab; };
    window = std::make_unique<AbcGridWindow>(hooks);
    window->Form_Load();
    return *window;
  }

  template <typename T>
  T* child(const char* name) {
    return window->findChild<T*>(name);
  }
  QString cell(const char* grid, int row, int column) {
    return korvane::grid_text(*child<QTableWidget>(grid), row, column);
  }

  std::unique_ptr<AbcGridWindow> window;
  int writes = 0;
  QString grid_source;
  int shown_tab = -1;
};

TEST_F(AbcGridWindowTest, LoadFillsBothGrids) {
  make_window();
  EXPECT_EQ(display_state().Mode_Affichage, "ABC");
  EXPECT_EQ(child<QLineEdit>("Text2")->text(), "2");
  EXPECT_EQ(window->abc_option(), kAbcInterpolation);
  EXPECT_FALSE(child<QPushButton>("SaveBt")->isEnabled());
  EXPECT_EQ(child<QTableWidget>("ABCGrid")->rowCount(), 25);
  EXPECT_EQ(child<QTableWidget>("ABCGrid2")->rowCount(), 15);
  EXPECT_EQ(cell("ABCGrid", 0, 10), "Rock");
  EXPECT_EQ(cell("ABCGrid", 2, 0), " 2/ 7.5");
  EXPECT_EQ(cell("ABCGrid", 2, 3), "38.7");
  EXPECT_EQ(cell("ABCGrid2", 3, 0), " Shot. 2");
  EXPECT_EQ(cell("ABCGrid2", 4, 0), " 0m");
  EXPECT_EQ(cell("ABCGrid2", 3, 5), " 2000");
}

TEST_F(AbcGridWindowTest, ComputationGivesTheDepthsAndSaveKeepsTheBedrock) {
  make_window();
  child<QPushButton>("CalculBt")->click();
  ProjectModel& model = project_model();
  for (int r = 1; r <= 24; ++r) EXPECT_NEAR(model.Receiver_Table(kBedrockDepth, r), 10.0, 0.05);
  EXPECT_NEAR(cell("ABCGrid", 5, 10).toDouble(), 10.0, 0.05);
  EXPECT_EQ(display_state().Mode_Affichage, "Profil2");
  EXPECT_EQ(grid_source, "Grid using ABC data");
  EXPECT_EQ(shown_tab, 3);
  EXPECT_TRUE(child<QPushButton>("SaveBt")->isEnabled());

  const float bedrock = model.Receiver_Table(kBedrockDepth, 5);
  child<QPushButton>("SaveBt")->click();
  EXPECT_EQ(writes, 1);
  EXPECT_NEAR(model.Receiver_Table(kBedrockDepth, 5), bedrock, 1e-4);  // "Rock" read back
}

TEST_F(AbcGridWindowTest, RefusedCountsAndMessages) {
  make_window();
  struct Case {
    const char* typed;
    const char* message;
  };
  for (const Case& c :
       {Case{"5", "Too many Layers..max: 4"}, Case{"", "Layer Number is missing..."}}) {
    SCOPED_TRACE(c.typed);
    child<QLineEdit>("Text2")->setText(c.typed);
    ScriptedDialogs dialogs;
    dialogs.expect_message(c.message, Answer::kOk);
    child<QPushButton>("CalculBt")->click();
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(project_model().Receiver_Table(kBedrockDepth, 3), 0);
  }
  ScriptedDialogs dialogs;
  dialogs.expect_message("No change possible here", Answer::kOk);
  dialogs.expect_message("For shot corrections, use CALCUL module", Answer::kOk);
  auto* grid = child<QTableWidget>("ABCGrid");
  grid->setCurrentCell(3, 8);
  window->ABCGrid_Click();
  window->ABCGrid2_Click();
  EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(AbcGridWindowTest, RepairedDelaysReachTheProjectOnlyBySave) {
  ProjectModel& model = project_model();
  model.Receiver_Table(kDelayTime, 5) = 0;
  make_window();
  EXPECT_EQ(cell("ABCGrid", 5, 3), "38.7");  // shown repaired, and marked
  EXPECT_NE(child<QTableWidget>("ABCGrid")->item(5, 3)->toolTip(), "");
  child<QPushButton>("CalculBt")->click();
  EXPECT_EQ(model.Receiver_Table(kDelayTime, 5), 0);
  EXPECT_NEAR(model.Receiver_Table(kBedrockDepth, 5), 10.0, 0.05);
  child<QPushButton>("SaveBt")->click();
  EXPECT_FLOAT_EQ(model.Receiver_Table(kDelayTime, 5), 38.7f);
}

TEST_F(AbcGridWindowTest, GridValuesComputeFromTheEditedGrid) {
  make_window();
  child<QRadioButton>("Option1")->click();
  EXPECT_EQ(window->abc_option(), kAbcGridValues);
  auto* grid = child<QTableWidget>("ABCGrid");
  for (int r = 1; r <= 24; ++r) {
    korvane::grid_set_text(*grid, r, 4, "500");
    korvane::grid_set_text(*grid, r, 5, "2000");
  }
  korvane::grid_set_text(*grid, 7, 3, "20");
  child<QPushButton>("CalculBt")->click();
  const ProjectModel& model = project_model();
  EXPECT_NEAR(model.Receiver_Table(kBedrockDepth, 7), 5.16, 0.01);
  EXPECT_FLOAT_EQ(model.Receiver_Table(kDelayTime, 7), 38.7f);  // until a save
}

TEST_F(AbcGridWindowTest, Screenshot) {
  const auto picture = korvane::test_support::screenshot_path("abc_grid.png");
  if (!picture) GTEST_SKIP() << "KORVANE_SCREENSHOTS not set";
  project_model().Receiver_Table(kDelayTime, 5) = 0;
  make_window();
  child<QPushButton>("CalculBt")->click();
  window->show();
  EXPECT_TRUE(window->grab().save(QString::fromStdString(picture->string())));
}

}  // namespace
}  // namespace kv16
