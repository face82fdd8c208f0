// Test main of the window and platform tests: the build's program folder,
// offscreen platform, C locale and a private settings folder, with one
// QApplication for the whole run. The offscreen platform has one screen
// large enough for every window of the suite at the sizes the tests give
// them; built with KORVANE_TEST_SCREENS it has the two screens of the
// placement tests instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>

#include "platform/dialog_double.h"
#include "platform/test_screens.h"
#include "shared/test_support.h"

namespace {

QByteArray screen_entry(const char* name, const QRect& area) {
  return QByteArray("{\"name\": \"") + name + "\", \"x\": " + QByteArray::number(area.x()) +
         ", \"y\": " + QByteArray::number(area.y()) +
         ", \"width\": " + QByteArray::number(area.width()) +
         ", \"height\": " + QByteArray::number(area.height()) +
         ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}";
}

// The platform the run uses; the screens' description is written into `folder`.
QByteArray platform_spec(const QTemporaryDir& folder) {
  using namespace korvane::testing;
#ifdef KORVANE_TEST_SCREENS
  const QByteArray screens =
      screen_entry("large", kLargeScreen) + ", " + screen_entry("small", kSmallScreen);
#else
  const QByteArray screens = screen_entry("test", kTestScreen);
#endif
  const QString path = folder.filePath("screens.json");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return "offscreen";
  file.write("{\"windowFrameMargins\": true, \"screens\": [" + screens + "]}");
  file.close();
  return "offscreen:configfile=" + path.toLocal8Bit();
}

}  // namespace

int main(int argc, char** argv) {
  korvane::test_support::use_build_program_folder();
  setenv("LC_ALL", "C", 1);
  std::setlocale(LC_ALL, "C");
  const QTemporaryDir screens;
  setenv("QT_QPA_PLATFORM", platform_spec(screens).constData(), 1);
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
