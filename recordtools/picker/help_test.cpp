// picker's Help: the suite's guide of the build's program folder opened at
// the page of picker's section, and a section for every window picker opens.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

#include "manual/book_sources.h"
#include "platform/dialog_double.h"
#include "recordtools/picker/help_file.h"
#include "recordtools/picker/picker_state.h"
#include "recordtools/picker/picker_window.h"
#include "shared/folders.h"
#include "shared/test_support.h"

namespace picker {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::EnvGuard;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

// Stands for the desktop's opener: records what it was asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

std::vector<QUrl> help_urls(TPointeur& window) {
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler("file", &recorder, "open");
  window.mAideClick();
  QDesktopServices::unsetUrlHandler("file");
  return {recorder.opened.begin(), recorder.opened.end()};
}

TEST(PickerHelp, OpensTheGuideOfTheProgramFolderAtPickersSection) {
  const fs::path folder = korvane::program_folder() / "manual";
  ASSERT_TRUE(fs::exists(folder / "kv16.pdf")) << "the build writes the guide into " << folder;
  const auto index = korvane::manual::read_index(read_file(folder / "kv16.chapters"));
  const auto page = korvane::manual::page_of(index, kPickerWindowTitles[0]);
  if (!page) GTEST_SKIP() << "the guide has no picker chapter yet";
  PickerState state;
  TPointeur window(state);
  korvane::ScriptedDialogs dialogs;
  const auto urls = help_urls(window);
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0].toLocalFile().toStdString(), (folder / "kv16.pdf").string());
  EXPECT_EQ(urls[0].fragment().toStdString(), "page=" + std::to_string(*page));
  EXPECT_GT(*page, 2) << "after the title page and the contents";
}

TEST(PickerHelp, TheGuideHasASectionForEveryWindowOfPicker) {
  const auto index = korvane::manual::read_index(
      read_file(korvane::program_folder() / "manual" / "kv16.chapters"));
  if (!korvane::manual::page_of(index, kPickerWindowTitles[0])) {
    GTEST_SKIP() << "the guide has no picker chapter yet";
  }
  for (const char* title : kPickerWindowTitles) {
    EXPECT_TRUE(korvane::manual::page_of(index, title).has_value())
        << "no section \"" << title << "\"";
  }
}

TEST(PickerHelp, AMissingIndexOrSectionOpensTheFirstPageAndAMissingGuideSaysSo) {
  TempFolder folder;
  fs::create_directories(folder.path() / "manual");
  EXPECT_EQ(help_place(folder.path(), kMainHelpContext).page, 1) << "no index";
  write_file(folder.path() / "manual" / "kv16.chapters",
             "3\tGetting started\n9\tQuorPointer 1.1\n");
  EXPECT_EQ(help_place(folder.path(), kMainHelpContext).page, 9);
  EXPECT_EQ(help_place(folder.path(), 17).page, 9) << "a context of no window of its own";
  write_file(folder.path() / "manual" / "kv16.chapters", "3\tGetting started\n");
  EXPECT_EQ(help_place(folder.path(), kMainHelpContext).page, 1) << "no section";

  EnvGuard env;
  env.set("KORVANE_BIN_DIR", folder.path().c_str());
  PickerState state;
  TPointeur window(state);
  korvane::ScriptedDialogs dialogs;
  const std::string missing = (folder.path() / "manual" / "kv16.pdf").string();
  dialogs.expect_message(
      QString::fromStdString(missing) + " is missing: the help of KORVANE.HLP cannot be shown",
      korvane::Answer::kOk);
  EXPECT_TRUE(help_urls(window).empty());
}

}  // namespace
}  // namespace picker

#include "help_test.moc"
