#include "platform/drawing_program.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>

#include "platform/dialog_double.h"
#include "shared/test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

const QString kTitle = QStringLiteral("KORVANE Printer 2.3");

// An executable that leaves `marker` behind when it runs.
QString stub_program(const test_support::TempFolder& folder, const fs::path& marker) {
  const fs::path program = folder / "drawprog";
  test_support::write_file(program, "#!/bin/sh\n: > '" + marker.string() + "'\n");
  fs::permissions(program, fs::perms::owner_all);
  return QString::fromStdString(program.string());
}

bool appears(const fs::path& path) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 10000) {
    if (fs::exists(path)) return true;
    QThread::msleep(20);
  }
  return false;
}

TEST(DrawingProgram, AStoredPathStartsWithoutAnyBox) {
  test_support::TempFolder folder;
  QString stored = stub_program(folder, folder / "ran");
  const QString before = stored;
  launch_drawing_program(kTitle, stored);  // the strict double refuses any box
  EXPECT_TRUE(appears(folder / "ran"));
  EXPECT_EQ(stored, before);
}

TEST(DrawingProgram, AShortPathAsksAndStoresTheChosenProgram) {
  test_support::TempFolder folder;
  const QString program = stub_program(folder, folder / "ran");
  QString stored = " ";  // the default
  ScriptedDialogs dialogs;
  dialogs.expect_message("You must locate your program", Answer::kOk);
  dialogs.expect_open_file(program, "Graphical tool selection");
  launch_drawing_program(kTitle, stored);
  EXPECT_EQ(stored, program);
  EXPECT_TRUE(appears(folder / "ran"));
  EXPECT_EQ(dialogs.shown().front().title, kTitle);
}

TEST(DrawingProgram, CancelStoresAndStartsNothing) {
  QString stored;
  ScriptedDialogs dialogs;
  dialogs.expect_message("You must locate your program", Answer::kOk);
  dialogs.expect_open_file(std::nullopt, "Graphical tool selection");
  launch_drawing_program(kTitle, stored);
  EXPECT_EQ(stored, "");
}

TEST(DrawingProgram, WhatCannotStartIsReportedAndForgotten) {
  test_support::TempFolder folder;
  // A stored program that is gone: the message, and the next click asks again.
  const QString missing = QString::fromStdString((folder / "gone" / "paint").string());
  QString stored = missing;
  ScriptedDialogs dialogs;
  dialogs.expect_message("Unable to shell application:" + missing, Answer::kOk);
  launch_drawing_program(kTitle, stored);
  EXPECT_EQ(stored, "");

  // A chosen file that is no program is not kept.
  const fs::path text = folder / "notes.txt";
  test_support::write_file(text, "not a program\n");
  const QString chosen = QString::fromStdString(text.string());
  dialogs.expect_message("You must locate your program", Answer::kOk);
  dialogs.expect_open_file(chosen, "Graphical tool selection");
  dialogs.expect_message("Unable to shell application:" + chosen, Answer::kOk);
  launch_drawing_program(kTitle, stored);
  EXPECT_EQ(stored, "");
}

}  // namespace
}  // namespace korvane
