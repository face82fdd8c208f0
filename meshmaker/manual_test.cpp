// meshmaker's manual as the user meets it: the "Info" tab of the main window
// with the build's program folder, at 1024 x 768 and larger. It has a
// chapter for each window of the program, headed by its title bar, with a
// section for each tab. KORVANE_SCREENSHOTS=<folder> also saves the
// tab as pictures (meshmaker-info-<width>.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <cstdlib>
#include <optional>

#include "meshmaker/manual_chapters.h"
#include "meshmaker/xyz_window.h"
#include "platform/dialog_double.h"
#include "platform/manual_check.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/test_support.h"

namespace meshmaker {
namespace {

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

TEST(MeshmakerManual, TheInfoTabShowsAChapterForEveryWindow) {
  ASSERT_TRUE(korvane::file_exists(korvane::program_folder() / "manual" / "XYZ_edit.rtf"));
  korvane::ScriptedDialogs dialogs;
  XyzWindow window;
  dialogs.expect_open_file(std::nullopt);
  window.Form_Load();
  window.show();
  ASSERT_EQ(window.windowTitle(), qs(kManualChapters[0]));
  window.findChild<QPushButton*>("Command15")->click();
  QApplication::processEvents();
  QWidget* scan_map = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top != &window && top->isVisible()) scan_map = top;
  }
  ASSERT_NE(scan_map, nullptr) << "\"BMP background\" opens the map window";
  EXPECT_EQ(scan_map->windowTitle(), qs(kManualChapters[1]));
  const std::vector<korvane::testing::ManualChapterCheck> chapters = {
      {qs(kManualChapters[0]), korvane::testing::tab_captions(window)},
      {qs(kManualChapters[1]), korvane::testing::tab_captions(*scan_map)},
  };
  scan_map->close();

  auto* tabs = window.findChild<QTabWidget*>("Tab");
  tabs->setCurrentIndex(5);
  ASSERT_EQ(tabs->tabText(5), "Info");
  auto* box = window.findChild<QTextEdit*>("RichTextBox2");
  for (const QSize size : {QSize(1024, 768), QSize(1400, 1000)}) {
    SCOPED_TRACE(size.width());
    window.resize(size);
    QApplication::processEvents();
    // The manual fills the tab's page and is reachable in it.
    EXPECT_GT(box->width(), size.width() / 2);
    EXPECT_GT(box->height(), size.height() / 2);
    EXPECT_TRUE(box->isVisible());
    korvane::testing::expect_manual_chapters(*box->document(), chapters);
    QApplication::processEvents();
    korvane::testing::expect_shown_from_start(*box);
    if (const auto picture = korvane::test_support::screenshot_path(
            "meshmaker-info-" + std::to_string(size.width()) + ".png")) {
      EXPECT_TRUE(window.grab().save(QString::fromStdString(picture->string())));
    }
  }
}

}  // namespace
}  // namespace meshmaker
