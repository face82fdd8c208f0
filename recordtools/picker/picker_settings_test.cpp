#include "recordtools/picker/picker_settings.h"

#include <gtest/gtest.h>

#include "shared/test_support.h"

namespace picker {
namespace {

using korvane::test_support::crlf_lines;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

TEST(PickerSettings, MissingFileGivesTheDefaults) {
  TempFolder dir;
  const PickerSettings s = read_settings(dir / "PICKER.INI");
  EXPECT_EQ(s.gain, 10);
  EXPECT_EQ(s.display, 2);
  EXPECT_EQ(s.film_ratio, 2);
  EXPECT_EQ(s.zoom_window_size, 1);
  EXPECT_EQ(s.zoom_size, 2);
  EXPECT_TRUE(s.zoom_vertical_axe);
  EXPECT_FALSE(s.save_fbp_auto);
}

TEST(PickerSettings, WritesTheTwelveKeysInOrderAndReadsThemBack) {
  TempFolder dir;
  write_file(dir / "PICKER.INI", "; mine\r\n[Tools]\r\nGain=3\r\n");
  PickerSettings s;
  s.gain = 250;
  s.limited_area = true;
  s.polarity = 3;
  s.display = 5;
  s.kill_traces_auto = true;
  s.zoom_size = 4;
  ASSERT_TRUE(write_settings(dir / "PICKER.INI", s));
  const auto lines = crlf_lines(read_file(dir / "PICKER.INI"));
  const std::vector<std::string> expected = {"; mine",
                                             "[Tools]",
                                             "Gain=250",
                                             "Zoom=0",
                                             "Limited_Area=1",
                                             "Polarity=3",
                                             "",
                                             "[Options]",
                                             "Display=5",
                                             "Film_Ratio=2",
                                             "Save_FBP_Auto=0",
                                             "Save_Film_Auto=0",
                                             "Kill_Traces_Auto=1",
                                             "Zoom_Window_Size=1",
                                             "Zoom_Size=4",
                                             "Zoom_Vertical_Axe=1"};
  EXPECT_EQ(lines, expected);
  const PickerSettings back = read_settings(dir / "PICKER.INI");
  EXPECT_EQ(back.gain, 250);
  EXPECT_TRUE(back.limited_area);
  EXPECT_EQ(back.display, 5);
  EXPECT_TRUE(back.kill_traces_auto);
}

TEST(PickerSettings, AnyNonZeroFlagMeansYes) {
  TempFolder dir;
  write_file(dir / "PICKER.INI", "[options]\nsave_fbp_auto = 7\n");
  EXPECT_TRUE(read_settings(dir / "PICKER.INI").save_fbp_auto);
}

}  // namespace
}  // namespace picker
