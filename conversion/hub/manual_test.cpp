// conversion's manuals as the user meets them: the start window's "Info" tab
// and the SEG-Y window's "SEG-Y info" tab, in the program as main.cpp builds
// it, with the build's program folder. Each manual has a chapter for every
// window it covers, headed by the window's title bar, and a section for each
// of its tabs. KORVANE_SCREENSHOTS=<folder> also saves the two tabs
// as pictures.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>
#include <QTextEdit>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/hub_entries.h"
#include "conversion/hub/hub_windows.h"
#include "conversion/hub/manual_chapters.h"
#include "conversion/hub/start_window.h"
#include "conversion/hub/window_registry.h"
#include "conversion/importers/importers_windows.h"
#include "conversion/importers/mode_converter_window.h"
#include "conversion/suutil/segy_manual.h"
#include "conversion/suutil/suutil_windows.h"
#include "platform/dialog_double.h"
#include "platform/manual_check.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/test_support.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::testing::ManualChapterCheck;

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void save_screenshot(QWidget& window, const char* name) {
  const auto picture = korvane::test_support::screenshot_path(std::string(name) + ".png");
  if (!picture) return;
  QApplication::processEvents();
  EXPECT_TRUE(window.grab().save(QString::fromStdString(picture->string())));
}

class ConversionManualTest : public ::testing::Test {
 protected:
  ConversionManualTest() {
    register_hub_windows(windows_);
    register_importers_windows(windows_);
    register_suutil_windows(windows_);
    register_convert_windows(windows_);
    // Built once the windows are registered: its entries are usable only then.
    start_ = std::make_unique<Utility>(windows_);
    start_->show();
    QApplication::processEvents();
  }

  QAbstractButton* entry(std::string_view name) {
    return start_->findChild<QAbstractButton*>(qs(name));
  }

  // Opens the window of a chapter from its entry, answering the ASCII
  // question for the importer the chapter names.
  QWidget* open(const ManualChapter& chapter) {
    korvane::ScriptedDialogs dialogs;
    if (chapter.entry == "Option23") {
      dialogs.expect_input(qs(kAsciiQuestion), chapter.window == "XASCII2SU" ? "1" : "2");
    }
    QAbstractButton* button = entry(chapter.entry);
    if (button == nullptr) return nullptr;
    button->click();
    QApplication::processEvents();
    return windows_.find(qs(chapter.window));
  }

  korvane::ScriptedDialogs dialogs_;
  WindowRegistry windows_;
  std::unique_ptr<Utility> start_;
};

TEST_F(ConversionManualTest, TheTableNamesEveryWindowTheStartWindowOpensByItsTitle) {
  std::vector<std::string_view> listed;
  for (const ManualChapter& chapter : kManualChapters) listed.push_back(chapter.window);
  for (const HubEntry& entry : hub_entries()) {
    const bool opens =
        entry.action == EntryAction::kWindow || entry.action == EntryAction::kAsciiQuestion;
    const bool shown = entry.place == EntryPlace::kFrame1 || entry.place == EntryPlace::kGeneralTab;
    if (!opens || !shown || entry.state != EntryState::kVisible) continue;
    SCOPED_TRACE(std::string(entry.name));
    bool found = false;
    for (const ManualChapter& chapter : kManualChapters)
      found = found || chapter.entry == entry.name;
    EXPECT_TRUE(found) << "a window the start window opens has no chapter";
  }
  EXPECT_EQ(start_->windowTitle(), qs(kManualChapters[0].heading));
  for (const ManualChapter& chapter : kManualChapters) {
    if (chapter.entry.empty()) continue;
    SCOPED_TRACE(std::string(chapter.window));
    QWidget* window = open(chapter);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().trimmed(), qs(chapter.heading));
    window->close();
    QApplication::processEvents();
  }
}

TEST_F(ConversionManualTest, TheInfoTabShowsAChapterForEveryWindow) {
  ASSERT_TRUE(korvane::file_exists(korvane::program_folder() / "manual" / "utility.rtf"));
  std::vector<ManualChapterCheck> chapters;
  for (const ManualChapter& chapter : kManualChapters) {
    if (!chapters.empty() && chapters.back().heading == qs(chapter.heading)) continue;
    QWidget* window = chapter.entry.empty() ? start_.get() : open(chapter);
    ASSERT_NE(window, nullptr) << chapter.heading;
    chapters.push_back({qs(chapter.heading), korvane::testing::tab_captions(*window)});
    if (window != start_.get()) window->close();
    QApplication::processEvents();
  }
  start_->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
  auto* box = start_->findChild<QTextEdit*>("RichTextBox1");
  ASSERT_NE(box, nullptr);
  korvane::testing::expect_manual_chapters(*box->document(), chapters);
  QApplication::processEvents();
  korvane::testing::expect_shown_from_start(*box);
  save_screenshot(*start_, "conversion-info");
}

TEST_F(ConversionManualTest, TheSegyWindowShowsItsManualOnItsInfoTab) {
  ASSERT_TRUE(korvane::file_exists(korvane::program_folder() / "manual" / "seg.rtf"));
  QWidget* window = open({.entry = "Option2", .window = "SEGY"});
  ASSERT_NE(window, nullptr);
  auto* tabs = window->findChild<QTabWidget*>("SSTab1");
  tabs->setCurrentIndex(2);
  EXPECT_EQ(tabs->tabText(2), "SEG-Y info");
  auto* box = window->findChild<QTextEdit*>("RichTextBox1");
  ASSERT_NE(box, nullptr);
  korvane::testing::expect_manual_chapters(
      *box->document(), {{qs(kSegyManualChapters[0]), korvane::testing::tab_captions(*window)}});
  QApplication::processEvents();
  korvane::testing::expect_shown_from_start(*box);
  save_screenshot(*window, "segy-info");
  window->close();
}

}  // namespace
}  // namespace conversion
