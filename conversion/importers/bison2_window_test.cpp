#include "conversion/importers/bison2_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

#include "conversion/hub/window_registry.h"
#include "platform/dialog_double.h"
#include "conversion/suutil/tool_folders_test_support.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;
using sutools::testing::file_bytes;
using sutools::testing::make_trace;
using sutools::testing::write_bytes;
using sutools::testing::write_su;

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

// A stand-in converter in the program folder: it copies its input to its
// output and notes its arguments; `fail` makes it exit 1.
class Bison2 : public testing::Test {
 protected:
  Bison2() {
    write_converter(false);
    write_su(data_ / "shot 'a'.DAT", {make_trace(10, 250, {{"tracf", 1}})});
  }
  void write_converter(bool fail) {
    const fs::path path = folders_.program() / "BISON2SU";
    std::ofstream(path) << "#!/bin/sh\necho \"$@\" > '" << (data_ / "args.txt").string()
                        << "'\ncat\n" << (fail ? "exit 1\n" : "");
    ::chmod(path.c_str(), 0755);
  }
  void choose_input(Bison2Window& window) {
    dialogs_.expect_open_file(q(data_ / "shot 'a'.DAT"), "Bison file selection");
    window.Choix_IP();
  }

  tool_testing::ToolFolders folders_{"korvane bison", false};
  TempFolder data_{"korvane bison data"};
  ConversionState state_;
  ScriptedDialogs dialogs_;
};

TEST_F(Bison2, FeedsTheFileToTheConverterWithSwapOnlyWhenTicked) {
  Bison2Window window(state_);
  choose_input(window);
  EXPECT_EQ(window.Text2->text(), q(data_ / "shot 'a'.SU"));
  for (bool swap : {false, true}) {
    window.Check1->setChecked(swap);
    if (fs::exists(data_ / "shot 'a'.SU")) {
      dialogs_.expect_message("Outfile name already exists, kill this file ?", Answer::kYes);
    }
    dialogs_.expect_message(" Conversion OK", Answer::kOk);
    window.Command3_Click();
    EXPECT_EQ(file_bytes(data_ / "shot 'a'.SU"), file_bytes(data_ / "shot 'a'.DAT"));
    EXPECT_EQ(file_bytes(data_ / "args.txt"), swap ? "swap\n" : "\n");
  }
}

TEST_F(Bison2, RefusesWhatWouldLoseAFileAndReportsAFailedRun) {
  Bison2Window window(state_);
  window.Text2->setText("  ");
  window.Command3_Click();  // a blank output: nothing
  window.Text2->setText(q(data_ / "out.SU"));
  dialogs_.expect_message("Input file   does not exist !", Answer::kOk);
  window.Command3_Click();
  choose_input(window);
  window.Text2->setText(q(data_ / "." / "shot 'a'.DAT"));
  dialogs_.expect_message("Same Input / Output", Answer::kOk);
  window.Command3_Click();
  write_bytes(data_ / "out.SU", "old");
  window.Text2->setText(q(data_ / "out.SU"));
  dialogs_.expect_message("Outfile name already exists, kill this file ?", Answer::kNo);
  window.Command3_Click();
  EXPECT_EQ(file_bytes(data_ / "out.SU"), "old");
  write_converter(true);
  dialogs_.expect_message("Outfile name already exists, kill this file ?", Answer::kYes);
  dialogs_.expect_message(" Conversion problem...verify parameters", Answer::kOk,
                          Match::kContains);
  window.Command3_Click();
  EXPECT_EQ(file_bytes(data_ / "out.SU"), "old");
}

TEST_F(Bison2, InfoAndRegistry) {
  Bison2Window window(state_);
  dialogs_.expect_message("Bison 2 to SU Translation\r\n", Answer::kOk, Match::kContains);
  window.Command5_Click();
  WindowRegistry registry;
  register_bison2_windows(registry);
  QWidget* shown = registry.show("Bison2su");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle(), "Bison2 conversion using Bison2SU");
  shown->close();
}

TEST_F(Bison2, DoubleClickOnThePathBoxesOpensTheirChoices) {
  Bison2Window window(state_);
  dialogs_.expect_open_file(q(data_ / "shot 'a'.DAT"), "Bison file selection");
  QTest::mouseDClick(window.Text1, Qt::LeftButton);
  EXPECT_EQ(window.Text1->text(), q(data_ / "shot 'a'.DAT"));
  dialogs_.expect_save_file(std::nullopt, "SU file selection");
  QTest::mouseDClick(window.Text2, Qt::LeftButton);
  EXPECT_EQ(window.Text2->text(), q(data_ / "shot 'a'.SU")) << "a cancelled choice changed the box";
  EXPECT_EQ(dialogs_.pending(), 0u);
}

TEST(Bison2Program, FallsBackToPath) {
  TempFolder bin("korvane-path");
  const fs::path tool = bin / "Bison2SU";
  std::ofstream(tool) << "#!/bin/sh\ncat\n";
  ::chmod(tool.c_str(), 0755);
  korvane::test_support::EnvGuard env;
  TempFolder program("korvane-empty-bin");
  env.set("KORVANE_BIN_DIR", program.path().c_str());
  env.set("PATH", bin.path().c_str());
  EXPECT_EQ(bison2su_program(""), tool.string());
}

}  // namespace
}  // namespace conversion
