#include "crossview/settings.h"

#include <gtest/gtest.h>

#include "shared/profile.h"
#include "shared/test_support.h"

namespace crossview {
namespace {

namespace ts = korvane::test_support;

TEST(Settings, NoFileGivesTheDefaults) {
  ts::TempFolder folder;
  CrossviewState state;
  Lecture_INI(state, folder / "crossview.ini");
  const Boxes& b = state.boxes;
  EXPECT_EQ(b.Text3, "8");
  EXPECT_EQ(b.Text13, "1000");
  EXPECT_EQ(b.Text14, "250");
  EXPECT_EQ(b.Text8, "2");
  EXPECT_EQ(b.Text11, "10");
  EXPECT_EQ(b.Text12, "2000");
  EXPECT_EQ(b.Text4, "124");
  EXPECT_EQ(b.Text18, "");
  EXPECT_EQ(b.Text15, 255u);
  EXPECT_EQ(state.margins, (korvane::PageMargins{1134, 1134, 1134, 1134}));
  EXPECT_EQ(b.colours, kDefaultColours);
  EXPECT_EQ(b.anchors, (std::array<PageColour, 3>{69782, 16775929, 16662544}));
  EXPECT_EQ(b.components[0], (std::array<std::string, 3>{"150", "16", "1"}));
  EXPECT_TRUE(state.Data_Folder.ends_with("/data/"));
  EXPECT_FALSE(b.Text10.empty());
}

TEST(Settings, WrittenValuesComeBackWholeAndOtherKeysStay) {
  ts::TempFolder folder;
  const auto path = folder / "crossview.ini";
  ts::write_file(path,
                 "[Other]\r\nKeep=1\r\n[LUMETRA]\r\nAmplitude3= 255\r\n"
                 "[File]\r\nTitre=Profil r\xe9"
                 "fraction\r\n");
  CrossviewState state;
  Lecture_INI(state, path);
  EXPECT_EQ(state.boxes.colours[2], 255u);
  EXPECT_EQ(state.boxes.Text10, "Profil réfraction");  // written in Windows-1252
  state.boxes.Text10 = std::string(60, 'T');
  state.boxes.Text14 = "0250";
  state.boxes.Text3 = "8.6";
  state.Data_Folder = "/" + std::string(70, 'd') + "/";
  state.margins.left = 1701;
  ASSERT_TRUE(Ecriture_INI(state, path));
  const korvane::Profile written = *korvane::Profile::load(path);
  EXPECT_EQ(written.value("Other", "Keep"), "1");
  EXPECT_EQ(written.value("Profile", "Hscale"), "0250");  // as typed
  EXPECT_EQ(written.value("Draw_Parameter", "Font"), "9");
  EXPECT_EQ(written.value("LUMETRA", "Amplitude3"), "255");  // colours are not written here
  EXPECT_FALSE(written.value("LUMETRA", "Amplitude1"));

  CrossviewState again;
  Lecture_INI(again, path);
  EXPECT_EQ(again.boxes.Text10, std::string(60, 'T'));
  EXPECT_EQ(again.Data_Folder, state.Data_Folder);
  EXPECT_EQ(again.boxes.Text14, "250");
  EXPECT_EQ(again.margins.left, 1701);
}

TEST(Settings, OkSaveWritesTheSixteenColoursWithTheirBlank) {
  ts::TempFolder folder;
  const auto path = folder / "crossview.ini";
  ts::write_file(path, "[File]\r\nTitre=Line 4\r\n");
  CrossviewState state;
  Lecture_INI(state, path);
  ASSERT_TRUE(save_colours(state.boxes, path));
  const korvane::Profile written = *korvane::Profile::load(path);
  const std::string text = ts::read_file(path);
  EXPECT_NE(text.find("Amplitude1= 69782\r\n"), std::string::npos);
  EXPECT_NE(text.find("Amplitude16= 16662544\r\n"), std::string::npos);
  EXPECT_EQ(written.value("File", "Titre"), "Line 4");
}

}  // namespace
}  // namespace crossview
