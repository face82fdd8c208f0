#include "kv16/velocity/apparent_velocity_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/velocity/layer_record_window.h"
#include "kv16/velocity/velocity_test_line.h"
#include "platform/dialog_double.h"
#include "shared/numbers.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::ScriptedDialogs;

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class SpeedFTest : public testing::Test {
 protected:
  void SetUp() override {
    project_model() = test_lines::velocity_test_line();
    project_model().Project_File = (folder_ / "LINE.KV5").string();
    display_state() = {};
    interpretation_state() = {};
    ASSERT_TRUE(Write_Project_File(project_model(), folder_ / "LINE.KV5").has_value());
    hooks_.write_project = [this] {
      ++writes_;
      display_state().Mode_Affichage = "DROMO";
      return Write_Project_File(project_model(), project_model().Project_File).has_value();
    };
    hooks_.draw_on_chart = [this](const ChartOps& ops) { drawn_ += static_cast<int>(ops.size()); };
    hooks_.draw_travel_times = [this] {
      ++redraws_;
      display_state().Mode_Affichage = "DROMO";
    };
    window_ = std::make_unique<SpeedFWindow>(hooks_);
    window_->Form_Load();
    window_->show();
  }
  void compute(const char* shot, const char* r1, const char* r2) {
    window_->shot_box()->setEditText(shot);
    window_->first_receiver()->setEditText(r1);
    window_->last_receiver()->setEditText(r2);
    window_->Command5_Click();
  }
  // The layer record window on the measured values, with its OK or Cancel.
  void record(const char* layer, bool ok, const char* velocity = nullptr) {
    window_->layer_box()->setEditText(layer);
    ConfirmWindow confirm(*window_, hooks_);
    confirm.Form_Load();
    if (velocity != nullptr) confirm.velocity_box()->setText(velocity);
    if (ok) {
      confirm.Command1_Click();
    } else {
      confirm.Command2_Click();
    }
  }

  korvane::test_support::TempFolder folder_;
  VelocityWindowHooks hooks_;
  int writes_ = 0;
  int drawn_ = 0;
  int redraws_ = 0;
  std::unique_ptr<SpeedFWindow> window_;
};

TEST_F(SpeedFTest, LoadsInModeVitesseWithSaveDisabled) {
  EXPECT_EQ(window_->windowTitle(), "Velocity calculation");
  EXPECT_EQ(display_state().Mode_Affichage, "Vitesse");
  EXPECT_EQ(window_->first_receiver()->currentText(), "1");
  EXPECT_EQ(window_->last_receiver()->currentText(), " 24");
  EXPECT_EQ(window_->shot_box()->itemText(0), " 1");
  EXPECT_EQ(window_->layer_box()->currentText(), "0");
  EXPECT_FALSE(window_->save_button()->isEnabled());
  EXPECT_FALSE(window_->intercept_box()->isVisible());
  EXPECT_EQ(window_->velocity_box()->text(), "0");
  window_->layer_box()->setCurrentIndex(2);
  window_->Combo1_Click();
  EXPECT_TRUE(window_->save_button()->isEnabled());
  EXPECT_TRUE(window_->intercept_box()->isVisible());
}

TEST_F(SpeedFTest, ARefractorBranchIsStoredOnItsSideAndReloads) {
  compute(" 4", "1", "7");
  EXPECT_EQ(window_->velocity_box()->text(), " 2000");
  EXPECT_EQ(window_->intercept_box()->text(), " 38.7");
  EXPECT_EQ(window_->side_picture()->text(), "1");
  EXPECT_EQ(display_state().Slope_Code, 1);
  EXPECT_EQ(display_state().Mode_Affichage, "Vitesse");
  EXPECT_GT(drawn_, 0);
  EXPECT_EQ(window_->correlation_box()->text(), " .99");  // 0.999..., cut

  record("2", true);
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(window_->layer_box()->currentText(), "0");
  ProjectModel saved;
  ASSERT_TRUE(Read_Project_File(saved, folder_ / "LINE.KV5").has_value());
  EXPECT_EQ(saved.Velocity_A(4, 2), 2000);
  EXPECT_NEAR(value_of(saved.Intercept_A(4, 1)), 38.7, 1e-6);
  EXPECT_EQ(saved.Velocity_B(4, 2), 0);
  EXPECT_EQ(value_of(saved.Intercept_B(4, 1)), 0);
  EXPECT_EQ(interpretation_state().Velocity_Result, 2000);
}

TEST_F(SpeedFTest, AnEndShotStoresBothSides) {
  compute(" 2", "7", "24");
  const double v = korvane::leading_number(window_->velocity_box()->text().toStdString());
  EXPECT_TRUE(v == 1999 || v == 2000) << v;
  EXPECT_EQ(window_->intercept_box()->text(), " 38.7");
  EXPECT_EQ(window_->side_picture()->text(), "24");
  record("2", true);
  const ProjectModel& model = project_model();
  EXPECT_EQ(display_state().Slope_Code, 36);
  EXPECT_EQ(model.Velocity_A(2, 2), v);
  EXPECT_EQ(model.Velocity_B(2, 2), v);
  EXPECT_NEAR(value_of(model.Intercept_A(2, 1)), 38.7, 1e-9);
  EXPECT_NEAR(value_of(model.Intercept_B(2, 1)), 38.7, 1e-9);
}

TEST_F(SpeedFTest, CancelAndRefusalsLeaveTheFileByteIdentical) {
  const std::string before = bytes_of(folder_ / "LINE.KV5");
  compute(" 4", "1", "7");
  const double kept_velocity = interpretation_state().Velocity_Result;
  record("2", false);
  {
    // A layer asked for and the question cancelled.
    ScriptedDialogs dialogs;
    dialogs.expect_input(" Layer number (up to 5) is missing, correct please", std::nullopt);
    record("0", true);
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Maximum 5 Layers..", Answer::kOk);
    dialogs.expect_message("Layer number missing (1 to 5)...", Answer::kOk);
    record("6", true);
    dialogs.expect_message("Velocity out of range (1 to 32767)...", Answer::kOk);
    record("2", true, "40000");
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  EXPECT_EQ(writes_, 0);
  EXPECT_EQ(bytes_of(folder_ / "LINE.KV5"), before);
  EXPECT_EQ(project_model().Velocity_A(4, 2), 0);
  EXPECT_FALSE(project_model().Intercept_A(4, 1).has_value());
  EXPECT_EQ(interpretation_state().Velocity_Result, kept_velocity);
}

// The layer record: a velocity of 0 clears the layer; a negative one is
// refused.
TEST_F(SpeedFTest, AVelocityOfZeroClearsTheLayer) {
  compute(" 4", "1", "7");
  record("2", true);
  ASSERT_NE(project_model().Velocity_A(4, 2), 0);
  const int written = writes_;
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Velocity out of range (1 to 32767)...", Answer::kOk);
    record("2", true, "-5");
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  ASSERT_NE(project_model().Velocity_A(4, 2), 0);
  EXPECT_EQ(writes_, written);
  compute(" 4", "1", "7");
  record("2", true, "0");
  EXPECT_EQ(project_model().Velocity_A(4, 2), 0);
  EXPECT_EQ(writes_, written + 1);
}

TEST_F(SpeedFTest, AnsweredLayerQuestionAndLayerOne) {
  compute(" 4", "1", "7");
  ScriptedDialogs dialogs;
  dialogs.expect_input(" Layer number (up to 5) is missing, correct please", QString("3"));
  record("0", true);
  EXPECT_EQ(dialogs.pending(), 0u);
  EXPECT_EQ(project_model().Velocity_A(4, 3), 2000);
  EXPECT_NEAR(value_of(project_model().Intercept_A(4, 2)), 38.7, 1e-9);

  // Layer 1: no intercept time shown or stored.
  window_->layer_box()->setEditText("1");
  ConfirmWindow confirm(*window_, hooks_);
  confirm.Form_Load();
  EXPECT_EQ(confirm.intercept_box()->text(), "0");
  EXPECT_TRUE(confirm.intercept_box()->isHidden());
  EXPECT_EQ(confirm.velocity_box()->text(), "2000");
  EXPECT_EQ(confirm.shot_box()->text(), "4");
  confirm.velocity_box()->setText("1234.5");
  confirm.Command1_Click();
  EXPECT_EQ(project_model().Velocity_A(4, 1), 1234);
  EXPECT_FALSE(project_model().Intercept_A(4, 0).has_value());
}

TEST_F(SpeedFTest, ReceiverRangeEdges) {
  compute(" 4", "7", "1");  // backwards
  EXPECT_EQ(window_->velocity_box()->text(), " 2000");
  EXPECT_EQ(window_->first_receiver()->currentText(), "7");
  EXPECT_EQ(window_->last_receiver()->currentText(), "1");
  compute(" 4", "0", "30");
  EXPECT_EQ(window_->first_receiver()->currentText(), "1");
  EXPECT_EQ(window_->last_receiver()->currentText(), " 24");

  // A bad pick left out of both passes.
  project_model().Picks(4, 3) += 6;
  compute(" 4", "1", "7");
  EXPECT_NE(window_->velocity_box()->text(), " 2000");
  window_->eliminate_check()->setChecked(true);
  window_->Check1_Click();
  EXPECT_TRUE(window_->eliminated(1)->isVisible());
  window_->eliminated(1)->setText("3");
  compute(" 4", "1", "7");
  EXPECT_EQ(window_->velocity_box()->text(), " 2000");
  window_->eliminate_check()->setChecked(false);
  compute(" 4", "1", "7");
  EXPECT_NE(window_->velocity_box()->text(), " 2000");
}

TEST_F(SpeedFTest, SegmentsThroughTheShot) {
  // Shot 2 at 0 and receiver 1 alone: the slant path, no intercept time.
  compute(" 2", "1", "1");
  EXPECT_EQ(window_->velocity_box()->text(), " 500");
  EXPECT_EQ(window_->intercept_box()->text(), " 0");
  EXPECT_EQ(window_->layer_box()->currentText(), "1");
  {
    ScriptedDialogs dialogs;
    dialogs.expect_message("Impossible: Wrong receivers", Answer::kOk);
    compute(" 4", "3", "3");
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  // Shot 4 at 60 m between receivers 11 and 13: layer 1, both end picks.
  window_->layer_box()->setEditText("3");
  compute(" 4", "11", "13");
  EXPECT_EQ(window_->layer_box()->currentText(), "1");
  EXPECT_EQ(window_->velocity_box()->text(), " 500");
  window_->through_shot_check()->setChecked(true);
  ScriptedDialogs dialogs;
  dialogs.expect_message("Impossible, the shot must be before or after selected receivers...",
                         Answer::kOk);
  compute(" 4", "11", "13");
  EXPECT_EQ(dialogs.pending(), 0u);
  // Through the shot point on the direct wave beside it.
  compute(" 4", "13", "16");
  EXPECT_EQ(window_->velocity_box()->text(), " 500");
  EXPECT_EQ(window_->intercept_box()->text(), " 0");
  EXPECT_EQ(window_->side_picture()->text(), "24");
}

TEST_F(SpeedFTest, TheModeEachExitLeaves) {
  window_->Command2_Click();  // Refresh
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
  EXPECT_EQ(redraws_, 1);
  compute(" 4", "1", "7");
  EXPECT_EQ(display_state().Mode_Affichage, "Vitesse");
  window_->close();  // the close box leaves the mode
  EXPECT_EQ(display_state().Mode_Affichage, "Vitesse");
  window_->Form_Load();
  window_->show();
  window_->Command3_Click();  // Quit
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(display_state().Mode_Affichage, "DROMO");
  EXPECT_EQ(display_state().Mouse_Down_X, 0);
}

TEST_F(SpeedFTest, ChartClicksFillTheBoxTouchedLast) {
  window_->first_receiver()->setEditText("3");
  EXPECT_EQ(interpretation_state().Speed_From_Active, 1);
  EXPECT_TRUE(window_->write_field("Combo3", " 5"));
  EXPECT_EQ(window_->first_receiver()->currentText(), " 5");
  window_->last_receiver()->setEditText("20");
  EXPECT_EQ(interpretation_state().Speed_From_Active, 0);
  EXPECT_FALSE(window_->write_field("Text4", "1"));
  window_->hide();
  EXPECT_FALSE(window_->write_field("Combo4", " 9"));
}

}  // namespace
}  // namespace kv16
