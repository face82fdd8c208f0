// Test main of the window and platform tests: the build's program folder,
// offscreen platform, C locale and a private settings folder, with one
// QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>

#include "platform/dialog_double.h"
#include "shared/test_support.h"

int main(int argc, char** argv) {
  korvane::test_support::use_build_program_folder();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("LC_ALL", "C", 1);
  std::setlocale(LC_ALL, "C");
  QTemporaryDir settings;
  setenv("KORVANE_WINDIR", settings.path().toLocal8Bit().constData(), 1);
  setenv("XDG_DATA_HOME", settings.path().toLocal8Bit().constData(), 1);
  setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  // Every test runs inside an empty dialog script: a box it did not expect fails it.
  testing::UnitTest::GetInstance()->listeners().Append(new korvane::StrictDialogs);
  return RUN_ALL_TESTS();
}
