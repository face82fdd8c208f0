// The text importers and the described layout inside their windows, with
// small files whose counts (from their headers or typed) claim far more
// samples than they hold: each conversion is refused before room is made for
// those samples, with the file and the counts in the box, and writes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "conversion/importers/importer_window_test_support.h"

namespace conversion {
namespace {

using korvane::Answer;
using korvane::Match;
using korvane::test_support::write_file;
using namespace conversion::testing;

using ClaimedCountsWindows = ImporterWindows;

struct ClaimingCase {
  const char* window;
  // Writes the files into `folder`, fills the window and gives the output it
  // proposes; the next click of `convert` is refused.
  std::function<fs::path(QWidget* window, ScriptedDialogs& dialogs, const fs::path& folder)> fill;
  const char* convert;
  const char* record;  // the file the box names
  const char* reason;
};

TEST_F(ClaimedCountsWindows, ARecordClaimingMoreThanItHoldsIsRefusedBeforeItIsRead) {
  const ClaimingCase cases[] = {
      {"Ambrogeo",
       [](QWidget* window, ScriptedDialogs& dialogs, const fs::path& folder) {
         // Lines 8 and 9: 8000 channels of 32767 samples (1 GB of samples).
         std::string record;
         for (int line = 1; line <= 37; ++line)
           record += (line == 8    ? "8000"
                      : line == 9  ? "32767"
                      : line == 11 ? "16383"
                                   : "A") +
                     std::string("\r\n");
         record += "1,2,3\r\n";
         write_file(folder / "C1.dta", record);
         dialogs.expect_open_files(QStringList{q(folder / "C1.dta")});
         click(window, "Command5");
         EXPECT_EQ(text(window, "Text1"), "8000");
         EXPECT_EQ(text(window, "Text3"), "32767");
         return folder / "C1.SU";
       },
       "Command1", "C1.dta",
       ": shorter than the 1572852 bytes at least of 32767 sample times of 24 numbers"},
      {"pasi",
       [](QWidget* window, ScriptedDialogs& dialogs, const fs::path& folder) {
         write_file(folder / "P1.asc", std::string(2047, '7') + "\n");
         dialogs.expect_open_files(QStringList{q(folder / "P1.asc")});
         click(window, "Command5");
         set_text(window, "Text3", "8000");
         set_text(window, "Text4", "32767");
         return folder / "pasi.su";
       },
       "Command1", "P1.asc",
       ": 2048 bytes, shorter than the 262136000 bytes at least of 8000 channels of 32767 "
       "samples"},
      {"DOLANG",
       [](QWidget* window, ScriptedDialogs& dialogs, const fs::path& folder) {
         QStringList chosen;
         for (const char* name : {"S.A01", "S.A02"}) {
           write_file(folder / name, "1\r\n2\r\n");
           chosen << q(folder / name);
         }
         // 2 channels of 32767 samples.
         write_file(folder / "S.ADT", "L,0,0,0,2,1,0,8000,32767\r\n");
         dialogs.expect_open_files(chosen);
         dialogs.expect_open_file(q(folder / "S.ADT"));
         click(window, "Command6");
         EXPECT_EQ(text(window, "Text6"), "32767");
         return folder / "S.SU";
       },
       "Command1", "S.A01",
       ": 6 bytes, shorter than the 32767 bytes at least of 2 channels of 32767 samples"},
      {"quorforme",
       [](QWidget* window, ScriptedDialogs& dialogs, const fs::path& folder) {
         write_file(folder / "G1.abc", std::string(7 * 1024, '\x5A'));
         dialogs.expect_open_files(QStringList{q(folder / "G1.abc")});
         click(window, "Command5");
         set_text(window, "Text4", "32767");  // 24 traces of 32767 4-byte integers
         return folder / "G1.SU";
       },
       "Command1", "G1.abc",
       ": 7168 bytes, shorter than the 3147680 bytes at least of 24 channels of 32767 samples"},
      {"XASCII2SU",
       [](QWidget* window, ScriptedDialogs& dialogs, const fs::path& folder) {
         write_file(folder / "T1.TXT", "1\r\n2\r\n3\r\n");
         dialogs.expect_open_files(QStringList{q(folder / "T1.TXT")});
         dialogs.expect_input("Enter the number of samples / trace", "32767");
         dialogs.expect_input("Enter the number of  traces", "1");
         dialogs.expect_input("Enter the sampling rate (ns)", "250");
         click(window, "Command1");
         return folder / "T1.SU";
       },
       "Command3", "T1.TXT",
       ": 9 bytes, shorter than the 32767 bytes at least of 1 channel of 32767 samples"},
  };
  for (const ClaimingCase& c : cases) {
    SCOPED_TRACE(c.window);
    const fs::path place = folder / c.window;
    fs::create_directories(place);
    QWidget* window = open(c.window);
    const fs::path output = c.fill(window, dialogs, place);
    dialogs.expect_message("File conversion error N°  62\r\n" + q(place / c.record) + c.reason,
                           Answer::kOk);
    click(window, c.convert);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_FALSE(fs::exists(output)) << "an output was written";
    window->close();
  }
}

}  // namespace
}  // namespace conversion
