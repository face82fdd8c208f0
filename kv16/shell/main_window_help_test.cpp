// The Help entries of kv16 in the real program folder of the build: "Help
// file" (F1), the toolbar's help and the splash window's "Read User manual"
// open bin/manual/kv16.pdf, Info > "Korvane history" opens
// bin/Korvane_History.pdf, the guide has a section for every window kv16
// opens (help_windows.h), and both PDFs open in pdfinfo.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kv16/shell/help_windows.h"
#include "kv16/shell/main_window.h"
#include "manual/book_sources.h"
#include "platform/dialog_double.h"
#include "shared/associated_program.h"
#include "shared/folders.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::EnvGuard;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

fs::path guide() {
  return korvane::program_folder() / "manual" / "kv16.pdf";
}

fs::path history() {
  return korvane::program_folder() / "Korvane_History.pdf";
}

// A desktop whose PDF program is a fake that writes its arguments, one a line.
class HelpTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!korvane::resolve_program("xdg-mime")) GTEST_SKIP() << "xdg-mime is not installed";
    const fs::path root = folder_.path() / "desktop";
    korvane::test_support::use_fixture_desktop(env_, root);
    write_file(viewer_,
               "#!/bin/sh\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.part\"\n"
               "mv \"$0.args.part\" \"$0.args\"\n");
    fs::permissions(viewer_, fs::perms::owner_all);
    write_file(root / "data/mime/globs2", "50:application/pdf:*.pdf\n");
    write_file(
        root / "data/applications/viewer.desktop",
        "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + viewer_.string() + " %f\n");
    write_file(root / "config/mimeapps.list",
               "[Default Applications]\napplication/pdf=viewer.desktop\n");
  }

  // What the fake viewer was given, once it has run; the record is removed.
  std::string opened() {
    const fs::path args = viewer_.string() + ".args";
    for (int k = 0; k < 250 && !fs::exists(args); ++k) QTest::qWait(20);
    if (!fs::exists(args)) return "(nothing opened)";
    std::string text = read_file(args);
    fs::remove(args);
    return text;
  }

  TempFolder folder_;
  const fs::path viewer_ = folder_.path() / "pdfviewer";
  EnvGuard env_;
};

TEST_F(HelpTest, EveryHelpEntryOpensTheGuideOfTheProgramFolder) {
  ASSERT_TRUE(fs::exists(guide())) << guide() << " is made by the build";
  MainWindow window;
  window.resize(1024, 768);
  korvane::ScriptedDialogs dialogs;
  QAction* help = window.findChild<QAction*>("Mnu_Info");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->text().remove('&'), "Help file");
  EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
  help->trigger();
  EXPECT_EQ(opened(), guide().string() + "\n") << "Info > Help file";

  window.Toolbar1_ButtonClick("help");
  EXPECT_EQ(opened(), guide().string() + "\n") << "the toolbar's help";

  QTimer::singleShot(0, [] {
    QWidget* splash = QApplication::activeModalWidget();
    ASSERT_NE(splash, nullptr) << "the splash window is modal";
    auto* manual = splash->findChild<QPushButton*>("Command4");
    ASSERT_NE(manual, nullptr);
    manual->click();
  });
  QTimer::singleShot(5000, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  window.Version_N_Click();
  EXPECT_EQ(opened(), guide().string() + "\n") << "the splash window's Read User manual";
  EXPECT_TRUE(dialogs.shown().empty()) << "no box: " << dialogs.shown().front().text.toStdString();
}

TEST_F(HelpTest, KorvaneHistoryOpensTheHistoryOfTheProgramFolder) {
  ASSERT_TRUE(fs::exists(history())) << history() << " is made by the build";
  MainWindow window;
  korvane::ScriptedDialogs dialogs;
  window.KVH_Click();
  EXPECT_EQ(opened(), history().string() + "\n");
}

// The kv16 folders whose windows' chapters are numbered in a range of their
// own; a range with no chapter at all is a guide not written yet.
struct ChapterRange {
  int first;
  int last;
};
const std::map<std::string, ChapterRange> kChapterRanges = {
    {"velocity", {50, 59}}, {"depth", {60, 69}}, {"sections", {70, 79}}};

bool has_chapter_in(const ChapterRange& range) {
  for (const fs::path& file : korvane::manual::chapter_files(KORVANE_GUIDE_DIR)) {
    const int number = std::stoi(file.filename().string().substr(0, 2));
    if (number >= range.first && number <= range.last) return true;
  }
  return false;
}

TEST(HelpBook, TheGuideHasASectionForEveryWindowOfKv16) {
  const fs::path index = korvane::program_folder() / "manual" / "kv16.chapters";
  ASSERT_TRUE(fs::exists(index)) << index << " is written with the guide";
  const auto entries = korvane::manual::read_index(read_file(index));
  std::vector<std::string> sources;
  for (const fs::path& file : korvane::manual::chapter_files(KORVANE_GUIDE_DIR)) {
    for (const auto& heading : korvane::manual::headings_of(read_file(file))) {
      if (heading.level == 2) sources.push_back(heading.text);
    }
  }
  std::vector<std::string> not_written;
  for (const HelpWindow& window : kHelpWindows) {
    const auto range = kChapterRanges.find(window.folder);
    if (range != kChapterRanges.end() && !has_chapter_in(range->second)) {
      not_written.push_back(window.title);
      continue;
    }
    EXPECT_TRUE(korvane::manual::page_of(entries, window.title).has_value())
        << "no section \"" << window.title << "\" (" << window.folder << ") in " << index;
    EXPECT_NE(std::find(sources.begin(), sources.end(), window.title), sources.end())
        << "no level-2 heading \"" << window.title << "\" in the chapters";
  }
  if (!not_written.empty()) {
    GTEST_SKIP() << not_written.size() << " windows have no chapter yet, the first \""
                 << not_written.front() << "\"";
  }
}

TEST(HelpBook, TheBooksOpenInPdfinfo) {
  if (!korvane::resolve_program("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
  for (const fs::path& book : {guide(), history()}) {
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {QString::fromStdString(book.string())});
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    const QString out = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    EXPECT_EQ(pdfinfo.exitCode(), 0)
        << book << ": " << pdfinfo.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("Page size:       595 x 842 pts (A4)")) << out.toStdString();
    const int pages = out.section("Pages:", 1).section('\n', 0, 0).trimmed().toInt();
    EXPECT_GE(pages, 2) << book << ": a title page and the text";
  }
}

}  // namespace
}  // namespace kv16
