// The manual's two programs as the build runs them: make_manual writes a
// book whose index gives each heading's page, and manual_pictures_tool
// writes the pictures a chapter names and fails, naming them, on those it
// cannot make.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <string>

#include "manual/book_sources.h"
#include "shared/test_support.h"

namespace korvane::manual {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::TempFolder;
using test_support::write_file;

struct ToolRun {
  int exit_code = -1;
  std::string errors;
};

ToolRun run(const std::string& program, const QStringList& args) {
  QProcess process;
  process.setProgram(QString::fromStdString(
      test_support::require_program(test_support::build_program_folder() / program).string()));
  process.setArguments(args);
  process.start();
  if (!process.waitForFinished(120000)) return {};
  return {process.exitCode(), process.readAllStandardError().toStdString()};
}

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

TEST(MakeManual, EveryChapterStartsAPageAndTheIndexSaysWhich) {
  TempFolder folder;
  write_file(folder.path() / "01-a.md", "# First chapter\n\ntext\n\n## A window\n\nmore\n");
  std::string long_text = "# Second chapter\n\n";
  for (int i = 0; i < 200; ++i) long_text += "A line of text that fills the page.\n\n";
  long_text += "## Far window\n\n![A picture not taken yet](pictures/kv16-none.png)\n";
  write_file(folder.path() / "02-b.md", long_text);
  const fs::path book = folder.path() / "book.pdf";
  const fs::path index = folder.path() / "book.chapters";
  const ToolRun made =
      run("make_manual",
          {"--title", "T", "--out", q(book), "--index", q(index), "--pictures",
           q(folder.path() / "none"), q(folder.path() / "01-a.md"), q(folder.path() / "02-b.md")});
  ASSERT_EQ(made.exit_code, 0) << made.errors;
  EXPECT_EQ(read_file(book).substr(0, 5), "%PDF-");
  const auto entries = read_index(read_file(index));
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].page, 3) << "after the title page and the contents";
  EXPECT_EQ(entries[1].page, 3);
  EXPECT_EQ(entries[2].heading, "Second chapter");
  EXPECT_EQ(entries[2].page, 4) << "a chapter starts a page";
  EXPECT_GT(entries[3].page, entries[2].page) << "200 paragraphs fill more than a page";
}

TEST(MakeManual, AMissingChapterOrArgumentFails) {
  TempFolder folder;
  const ToolRun missing = run("make_manual", {"--title", "T", "--out", q(folder.path() / "b.pdf"),
                                              q(folder.path() / "01-missing.md")});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.errors.find("01-missing.md"), std::string::npos) << missing.errors;
  EXPECT_EQ(run("make_manual", {"--title", "T"}).exit_code, 2) << "no book and no chapter";
}

TEST(ManualPictures, WritesTheNamedPicturesAndNamesThoseItCannotMake) {
  TempFolder folder;
  const fs::path guide = folder.path() / "guide";
  fs::create_directories(guide);
  write_file(
      guide / "10-windows.md",
      "# Windows\n\n## Travel Time\n\n![chart](pictures/kv16-chart.png)\n\n"
      "## Ruler\n\n![ruler](pictures/kv16-ruler.png)\n\n"
      "## Nothing\n\n![none](pictures/kv16-none.png) ![unlisted](pictures/kv16-unlisted.png)\n");
  write_file(guide / "pictures.txt",
             "# comment\n"
             "kv16-chart\tkv16\ttab Travel Time\n"
             "kv16-ruler\tkv16\ttab Field Record ; toolbar Display ruler\n"
             "kv16-none\tkv16\tmenu Info > No such entry\n");
  const fs::path out = folder.path() / "build" / "pictures";
  const ToolRun taken =
      run("manual_pictures_tool", {QString(KORVANE_SAMPLE_LINE_DIR), q(guide), q(out)});
  EXPECT_EQ(taken.exit_code, 1) << taken.errors;
  EXPECT_TRUE(fs::exists(out / "kv16-chart.png"));
  EXPECT_TRUE(fs::exists(out / "kv16-ruler.png"));
  EXPECT_NE(taken.errors.find("kv16-none: no menu entry \"Info > No such entry\""),
            std::string::npos)
      << taken.errors;
  EXPECT_NE(taken.errors.find("kv16-unlisted: no line in pictures.txt"), std::string::npos)
      << taken.errors;
}

TEST(ManualPictures, AGuideFolderWithoutChaptersFails) {
  TempFolder folder;
  const ToolRun taken =
      run("manual_pictures_tool",
          {QString(KORVANE_SAMPLE_LINE_DIR), q(folder.path() / "no guide"), q(folder.path())});
  EXPECT_EQ(taken.exit_code, 1);
  EXPECT_NE(taken.errors.find("no chapters"), std::string::npos) << taken.errors;
}

}  // namespace
}  // namespace korvane::manual
