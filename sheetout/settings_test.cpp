#include "sheetout/settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shared/folders.h"
#include "shared/test_support.h"

namespace sheetout {
namespace {

TEST(Settings, WithoutFilesEveryValueIsItsDefault) {
  SheetoutState state;
  state.TT_Color.fill(0);
  const SettingsTexts texts = Lecture_INI({}, {}, state);
  EXPECT_EQ(texts.Left_Margin, 2268);
  EXPECT_EQ(texts.Upper_Margin, 2268);
  EXPECT_EQ(texts.Text8, "40");
  EXPECT_EQ(texts.Text9, "40");
  EXPECT_EQ(state.Plot_Width_Twips, 2000);
  EXPECT_EQ(state.Plot_Height_Twips, 2000);
  EXPECT_EQ(texts.Text4, "35.2733686067019");
  EXPECT_DOUBLE_EQ(state.Plot_Width_mm, 35.2733686067019);
  EXPECT_EQ(state.Time_To_Draw, 0);
  EXPECT_EQ(texts.Text6, "0");
  EXPECT_EQ(texts.Text7, "100");
  EXPECT_EQ(state.Orient_Left, "West");
  EXPECT_EQ(state.Orient_Right, "East");
  EXPECT_EQ(state.Circle_Angle, 20);
  EXPECT_EQ(texts.Text17, "20");
  EXPECT_EQ(texts.vertical, 0);
  EXPECT_EQ(state.Drawing_Program, " ");
  EXPECT_EQ(state.project.Project_Dir, "c:\\");
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(state.TT_Color[i], kDefaultTravelTimeColours[i - 1]);
  EXPECT_EQ(state.language, kv16::LanguageFlags{.Lang_English = true});  // Langue "E"
  EXPECT_EQ(state.Length_Unit, "meters");
}

TEST(Settings, DefaultCurveColoursAreDarkerThanTheGridLines) {
  // A curve must show on white paper beside the light grey (224, 224, 224)
  // grid: one of its components at least is darker than the grid's.
  for (std::size_t k = 0; k < kDefaultTravelTimeColours.size(); ++k) {
    const std::uint32_t c = kDefaultTravelTimeColours[k];
    const std::uint32_t darkest = std::min({c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF});
    EXPECT_LT(darkest, 224u) << "colour " << k + 1;
  }
  // A colour stored in the settings file is taken as it stands, pale or not.
  korvane::Profile own = korvane::Profile::from_text("[TravelTime]\r\nColor7= 16514047\r\n");
  SheetoutState state;
  (void)Lecture_INI(own, korvane::Profile{}, state);
  EXPECT_EQ(state.TT_Color[7], 16514047u);
  EXPECT_EQ(state.TT_Color[8], kDefaultTravelTimeColours[7]);
}

TEST(Settings, WrittenColoursHaveTheirBlankAndReadBackTheSame) {
  korvane::Profile own = korvane::Profile::from_text(
      "[Other]\r\nkeep=1\r\n[TravelTime]\r\nColor12=&H000000FF&\r\nMine=x\r\n");
  SheetoutState state;
  Lecture_INI(own, {}, state);
  EXPECT_EQ(state.TT_Color[12], 255u);  // the hexadecimal form of older files
  ASSERT_TRUE(Ecriture_INI(own, state, 1701, 2268));
  // The signed form, its blank in the file (readers drop it again).
  const std::string text = own.text();
  EXPECT_NE(text.find("Color1= 69782\r\n"), std::string::npos);
  EXPECT_NE(text.find("Color12= 255\r\n"), std::string::npos);
  EXPECT_EQ(own.value("TravelTime", "Mine"), "x");  // unknown keys kept
  EXPECT_EQ(own.value("Other", "keep"), "1");
  EXPECT_EQ(own.value("Marge", "Left_Margin"), "1701");
  EXPECT_EQ(own.value("Draw_Parameter", "Large_plot"), "2000");

  SheetoutState again;
  const SettingsTexts texts = Lecture_INI(own, {}, again);
  EXPECT_EQ(again.TT_Color, state.TT_Color);
  EXPECT_EQ(texts.Text8, "30");
}

TEST(Settings, PathsAreReadWholeAndOtherValuesCut) {
  const std::string program = "/opt/graphics/tools/" + std::string(60, 'p') + "/draw";
  korvane::Profile own;
  ASSERT_TRUE(own.write("Draw_Parameter", "Graphical_Prog", program));
  ASSERT_TRUE(own.write("Draw_Parameter", "Folder", "/data/" + std::string(60, 'f') + "/"));
  ASSERT_TRUE(own.write("Draw_Parameter", "Orient1", std::string(60, 'W')));
  ASSERT_TRUE(own.write("Draw_Parameter", "inverse", "1"));
  SheetoutState state;
  const SettingsTexts texts = Lecture_INI(own, {}, state);
  EXPECT_EQ(state.Drawing_Program, program);
  EXPECT_EQ(state.project.Project_Dir, "/data/" + std::string(60, 'f') + "/");
  EXPECT_EQ(state.Orient_Left, std::string(49, 'W'));
  EXPECT_EQ(texts.vertical, 1);
}

TEST(Settings, LanguageAndUnitComeFromKv16sFile) {
  struct Row {
    const char* name;
    const char* langue;
    const char* units;
    kv16::LanguageFlags flags;
    const char* unit;
  };
  const Row rows[] = {
      {.name = "lower-case f sets nothing",
       .langue = "f",
       .units = "meters",
       .flags = {},
       .unit = "meters"},
      {.name = "F is French",
       .langue = "F",
       .units = "meters",
       .flags = {.Lang_French = true},
       .unit = "meters"},
      {.name = "Meters counts as feet",
       .langue = "G",
       .units = "Meters",
       .flags = {.Lang_German = true},
       .unit = "Meters"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    korvane::Profile korvan32;
    ASSERT_TRUE(korvan32.write("korvane", "Langue", row.langue));
    ASSERT_TRUE(korvan32.write("KORVANE", "Units", row.units));
    SheetoutState state;
    Lecture_INI({}, korvan32, state);
    EXPECT_EQ(state.language, row.flags);
    EXPECT_EQ(state.Length_Unit, row.unit);
  }
}

TEST(Settings, TheFileLivesInTheSettingsFolder) {
  korvane::test_support::TempFolder folder;
  korvane::test_support::EnvGuard env;
  env.set("KORVANE_WINDIR", folder.path().c_str());
  SheetoutState state;
  ASSERT_TRUE(read_settings_files(state));  // no files: the defaults
  state.TT_Color[12] = 0x00FF00;
  ASSERT_TRUE(write_settings_file(state, 2268, 2268));
  const std::string text = korvane::test_support::read_file(folder / "KV5PRINT2.ini");
  EXPECT_NE(text.find("Color12= 65280\r\n"), std::string::npos);
  SheetoutState restarted;
  ASSERT_TRUE(read_settings_files(restarted));
  EXPECT_EQ(restarted.TT_Color[12], 0x00FF00u);
}

}  // namespace
}  // namespace sheetout
