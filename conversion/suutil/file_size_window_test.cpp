#include "conversion/suutil/file_size_window.h"

#include <gtest/gtest.h>
#include <QTest>

#include <filesystem>

#include "conversion/suutil/file_size.h"
#include "platform/dialog_double.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::ScriptedDialogs;
using korvane::test_support::TempFolder;
using sutools::testing::make_trace;
using sutools::testing::write_su;

TEST(FileSize, LayoutsGiveTheirBytesTimeAndNyquist) {
  struct Case {
    FileLayout layout;
    double bytes;
    double seconds;
  };
  const Case cases[] = {
      {{24, 12, 4, 1024, 1, false}, 1248768, 1.024},
      {{24, 12, 4, 1024, 1, true}, 1248768 + 3600, 1.024},
      {{48, 10, 2, 2000, 0.5, false}, 48 * 10 * (2 * 2000 + 240), 1.0},
      {{48, 10, 2, 0, 0.5, true}, 48 * 10 * 240 + 3600, 0},  // no samples: headers only
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file_bytes(c.layout), c.bytes);
    EXPECT_DOUBLE_EQ(recording_seconds(c.layout), c.seconds);
  }
  EXPECT_EQ(nyquist_hertz({24, 12, 4, 1024, 0.25, false}), 2000.0);
  EXPECT_FALSE(nyquist_hertz({24, 12, 4, 1024, 0, false}).has_value());
}

class FileSizeWindowTest : public testing::Test {
 protected:
  void write_file(int ns, int dt) {
    write_su(file_, {make_trace(ns, dt, {}, 0.0f, 0.0f)});
    state_.Current_File = file_.string();
  }

  TempFolder folder_{"korvane filesize"};
  fs::path file_ = folder_ / "line 1.su";
  ConversionState state_;
  ScriptedDialogs dialogs_;
};

TEST_F(FileSizeWindowTest, OpensOnTheCurrentFileAndRecomputesOnEveryChange) {
  write_file(1024, 1000);
  state_.Channels_Per_Record = 24;
  FileSizeWindow window(state_);
  EXPECT_EQ(window.windowTitle(), "SU or SEG-Y File size");
  EXPECT_EQ(window.Text4->text(), "1024");
  EXPECT_EQ(window.Text6->text(), "1");
  EXPECT_EQ(window.Text1->text(), "24");
  EXPECT_EQ(window.Text5->text(), "1248768");
  EXPECT_EQ(window.Label7->text(), "Recording time=  1.024 s");
  EXPECT_EQ(window.Label8->text(), "Nyquist frequency= 500 Hz");

  window.Option2->click();
  EXPECT_EQ(window.Text5->text(), "1252368");
  window.Option1->click();
  EXPECT_EQ(window.Text5->text(), "1248768");

  window.Text1->setText("48");
  window.Text2->setText("10");
  window.Text3->setText("2");
  window.Text4->setText("2000");
  EXPECT_EQ(window.Text5->text(), "2035200");  // 48 x 10 x (2 x 2000 + 240)
  window.Text4->clear();
  EXPECT_EQ(window.Text5->text(), "115200");  // headers only

  window.Text4->setText("1024");
  window.Text6->setText("0.25");
  EXPECT_EQ(window.Label7->text(), "Recording time=  .256 s");
  EXPECT_EQ(window.Label8->text(), "Nyquist frequency= 2000 Hz");
  window.Text6->clear();
  EXPECT_EQ(window.Label7->text(), "Recording time=  0 s");
  EXPECT_EQ(window.Label8->text(), "Nyquist frequency= Hz");
  EXPECT_EQ(window.Text5->text(), "1098240");  // the other results stand: 480 x 2288
}

TEST_F(FileSizeWindowTest, QuarterMillisecondFileAndNoChannelCount) {
  write_file(2000, 250);
  FileSizeWindow window(state_);
  EXPECT_EQ(window.Text6->text(), "0.25");
  EXPECT_EQ(window.Text1->text(), "1");
  EXPECT_EQ(state_.Channels_Per_Record, 1);
  EXPECT_EQ(window.Label8->text(), "Nyquist frequency= 2000 Hz");
}

TEST_F(FileSizeWindowTest, UnreadableCurrentFileShowsZeros) {
  for (const fs::path& path : {folder_ / "missing.su", folder_ / "short.su"}) {
    if (path.filename() == "short.su") sutools::testing::write_bytes(path, std::string(100, '\0'));
    state_.Current_File = path.string();
    FileSizeWindow window(state_);
    EXPECT_EQ(window.Text4->text(), "0") << path;
    EXPECT_EQ(window.Text6->text(), "0") << path;
    EXPECT_EQ(window.Label8->text(), "Nyquist frequency= Hz") << path;
  }
}

TEST_F(FileSizeWindowTest, RefusedKeysBeepAndAreDropped) {
  write_file(1024, 1000);
  FileSizeWindow window(state_);
  window.show();
  window.Text3->clear();
  QTest::keyClicks(window.Text3, "3");
  EXPECT_EQ(window.Text3->text(), "");
  QTest::keyClicks(window.Text3, "84");  // one character at most
  EXPECT_EQ(window.Text3->text(), "8");
  window.Text6->clear();
  QTest::keyClicks(window.Text6, "0.5x");
  EXPECT_EQ(window.Text6->text(), "0.5");
  window.Text1->clear();
  QTest::keyClicks(window.Text1, "1.2");
  EXPECT_EQ(window.Text1->text(), "12");
  EXPECT_EQ(dialogs_.beeps(), 3);
}

}  // namespace
}  // namespace conversion
