// crossview's manual as the user meets it: the "How to draw profiles" tab of
// the main window with the build's program folder, at 1024 x 768 and larger,
// with a chapter for the window and a section for each of its tabs.
// KORVANE_SCREENSHOTS=<folder> also saves the tab as pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTextEdit>

#include <cstdlib>

#include "crossview/manual_chapters.h"
#include "crossview/profile_window.h"
#include "platform/dialog_double.h"
#include "platform/manual_check.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/test_support.h"

namespace crossview {
namespace {

namespace ts = korvane::test_support;

TEST(CrossviewManual, TheManualTabShowsAChapterForTheWindowAndEachTab) {
  ASSERT_TRUE(korvane::file_exists(korvane::program_folder() / "manual" / "crossview.rtf"));
  ts::TempFolder settings;
  ts::EnvGuard env;
  env.set("KORVANE_WINDIR", settings.path().c_str());
  korvane::ScriptedDialogs dialogs;
  Main window;
  window.show();
  const QString title(kManualChapters[0].data());
  ASSERT_EQ(window.windowTitle(), title);
  auto* tabs = window.findChild<QTabWidget*>("SSTab1");
  tabs->setCurrentIndex(3);
  ASSERT_EQ(tabs->tabText(3), "How to draw profiles");
  auto* box = window.findChild<QTextEdit*>("RichTextBox1");
  for (const QSize size : {QSize(1024, 768), QSize(1400, 1000)}) {
    SCOPED_TRACE(size.width());
    window.resize(size);
    QApplication::processEvents();
    EXPECT_TRUE(box->isVisible());
    EXPECT_GT(box->width(), size.width() / 2);
    EXPECT_GT(box->height(), size.height() / 2);
    korvane::testing::expect_manual_chapters(*box->document(),
                                             {{title, korvane::testing::tab_captions(window)}});
    QApplication::processEvents();
    korvane::testing::expect_shown_from_start(*box);
    if (const auto picture = korvane::test_support::screenshot_path(
            "crossview-manual-" + std::to_string(size.width()) + ".png")) {
      EXPECT_TRUE(window.grab().save(QString::fromStdString(picture->string())));
    }
  }
}

}  // namespace
}  // namespace crossview
