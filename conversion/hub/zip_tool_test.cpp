// The start window's ZIP files tool, its boxes answered by the dialog double.
#include "conversion/hub/zip_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "conversion/hub/conversion_state.h"
#include "conversion/hub/zip_archive.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::Answer;
using korvane::Match;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

QString q(const fs::path& path) {
  return QString::fromStdString(path.string());
}

TEST(ZipTool, ZipsEachChosenFileInOrderWithOneBoxEach) {
  TempFolder folder("zip-tool");
  const fs::path dir = folder / "LINE.A with blank";
  fs::create_directories(dir);
  const std::vector<fs::path> files = {dir / "SHOT2.SU", dir / "SHOT1.SU", dir / "SHOT3.SU"};
  for (const auto& file : files) write_file(file, file.filename().string());
  ConversionState state;
  ScriptedDialogs dialogs;
  dialogs.expect_open_files(QStringList{q(files[0]), q(files[1]), q(files[2])},
                            "LCM-1 file selection");
  for (const auto& file : files) dialogs.expect_message(q(file) + " has been zipped", Answer::kOk);
  Command5_Click(state);
  EXPECT_EQ(dialogs.pending(), 0u);
  for (const auto& file : files) EXPECT_TRUE(fs::exists(zip_archive_name(file))) << file;
  ASSERT_EQ(dialogs.shown().size(), 4u);
  EXPECT_EQ(dialogs.shown()[1].icon, korvane::Icon::kInformation);
  EXPECT_EQ(dialogs.shown()[1].title, "Zaderav Adud irar Iduziri 1.0");
  EXPECT_TRUE(dialogs.shown()[0].file.allow_multiple);
}

TEST(ZipTool, CancelDoesNothingAndAFailureIsNamedAndTheNextFileGoesOn) {
  TempFolder folder("zip-tool");
  ConversionState state;
  {
    ScriptedDialogs dialogs;
    dialogs.expect_open_files(std::nullopt);
    Command5_Click(state);
    EXPECT_EQ(dialogs.shown().size(), 1u);
  }
  {
    // A disk that fills up while the archive is written.
    std::string bytes;
    uint32_t seed = 12345;
    for (int i = 0; i < 100000; ++i) {
      seed = seed * 1664525u + 1013904223u;
      bytes += static_cast<char>(seed >> 24);
    }
    write_file(folder / "full.su", bytes);
    write_file(folder / "next.su", "next");
    ScriptedDialogs dialogs;
    dialogs.expect_open_files(QStringList{q(folder / "full.su"), q(folder / "next.su")});
    dialogs.expect_message(q(folder / "full.su") + " could not be zipped", Answer::kOk,
                           Match::kContains);
    dialogs.expect_message(q(folder / "next.su") + " has been zipped", Answer::kOk);
    {
      korvane::test_support::FileSizeLimit limit(4096);
      Command5_Click(state);
    }
    EXPECT_FALSE(fs::exists(folder / "full.ZIP"));
    EXPECT_EQ(dialogs.pending(), 0u);
  }
  const fs::path locked = folder / "locked";
  fs::create_directories(locked);
  write_file(locked / "a.su", "a");
  write_file(folder / "b.su", "b");
  ::chmod(locked.c_str(), 0555);
  if (::access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights over every folder";
  ScriptedDialogs dialogs;
  dialogs.expect_open_files(QStringList{q(locked / "a.su"), q(folder / "b.su")});
  dialogs.expect_message(q(locked / "a.su") + " could not be zipped", Answer::kOk, Match::kContains);
  dialogs.expect_message(q(folder / "b.su") + " has been zipped", Answer::kOk);
  Command5_Click(state);
  EXPECT_FALSE(fs::exists(locked / "a.ZIP"));
  EXPECT_TRUE(fs::exists(folder / "b.ZIP"));
}

}  // namespace
}  // namespace conversion
