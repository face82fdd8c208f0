#pragma once
// For the frame's window tests of the sections and the interpretation
// windows: a private copy of the sample line given a three-layer model (4 m
// of 500 m/s, 6 m of 1500 m/s over 3500 m/s) under every shot, ABC depths
// under every receiver and a GRM file, opened in a fresh main window by
// start() from a clean program state and no settings file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

#include "kv16/project/grm_file.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/shell/main_window.h"
#include "shared/folders.h"
#include "shared/test_support.h"

namespace kv16::shell_testing {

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
    t(receiver_row::kBedrockDepth, g) = 9.992297f;
    t(receiver_row::kIT1, g) = 15;
    const double grm[] = {20, 20, 12, 500, 1500, 3500, 4, 6, 10};
    for (int k = 1; k <= 9; ++k) model.GRM_Table(k, g) = grm[k - 1];
  }
}

class SeismicProfileInFrame : public testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path kSampleDir = KORVANE_SAMPLE_LINE_DIR;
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
  static std::filesystem::path settings_path() { return korvane::settings_file(kSettingsFileName); }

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
    if (const auto picture = korvane::test_support::screenshot_path(name.toStdString() + ".png")) {
      EXPECT_TRUE(window_.grab().save(QString::fromStdString(picture->string())));
    }
  }

  korvane::test_support::TempFolder folder_;
  std::filesystem::path project_ = folder_ / "LINE1.KV5";
  MainWindow window_;
};

}  // namespace kv16::shell_testing
