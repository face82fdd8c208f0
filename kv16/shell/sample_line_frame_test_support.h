#pragma once
// For the frame's window tests: the sample line (project and SU file) copied
// into the test's own folder, the copy's project pointing at the copied SU
// file, and opened in a fresh main window from a clean program state and no
// settings file. Every top-level window is hidden after each test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <filesystem>

#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/shell/main_window.h"
#include "shared/folders.h"
#include "shared/test_support.h"

namespace kv16::shell_testing {

class SampleLineInFrame : public testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path sample_dir = KORVANE_SAMPLE_LINE_DIR;
    fs::remove(korvane::settings_file(kSettingsFileName));
    project_model() = {};
    settings() = {};
    display_state() = {};
    interpretation_state() = {};
    fs::copy_file(sample_dir / "LINE1.KV5", folder_ / "LINE1.KV5");
    fs::copy_file(sample_dir / "LINE1.su", folder_ / "LINE1.su");
    ProjectModel model;
    ASSERT_TRUE(Read_Project_File(model, folder_ / "LINE1.KV5").has_value());
    model.SU_File = (folder_ / "LINE1.su").string();
    ASSERT_TRUE(Write_Project_File(model, folder_ / "LINE1.KV5").has_value());
    StartOptions options;
    options.args = {(folder_ / "LINE1.KV5").string()};
    options.decimal_separator = ".";
    window_.Form_Load(options);
  }
  void TearDown() override {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  }

  korvane::test_support::TempFolder folder_;
  MainWindow window_;
};

}  // namespace kv16::shell_testing
