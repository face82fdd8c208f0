#include "traceout/display_types.h"

#include <gtest/gtest.h>

#include "shared/test_support.h"

namespace traceout {
namespace {

using korvane::test_support::TempFolder;
using korvane::test_support::write_file;

TEST(AmplitudeColour, BandsAreEighthsOfTheLargestDeflection) {
  struct Row {
    const char* name;
    double value;  // deflection, twips
    int entry;     // palette entry 1 to 16
    std::int32_t grey;
  };
  const Row rows[] = {
      {.name = "strong negative", .value = -60, .entry = 4, .grey = 0xCFCFCF},
      {.name = "full negative", .value = -99.9, .entry = 1, .grey = 0xFFFFFF},
      {.name = "beyond negative", .value = -120, .entry = 1, .grey = 0xFFFFFF},
      {.name = "weak negative", .value = -5, .entry = 8, .grey = 0x8F8F8F},
      {.name = "zero", .value = 0, .entry = 9, .grey = 0x7F7F7F},
      {.name = "weak positive", .value = 5, .entry = 9, .grey = 0x7F7F7F},
      {.name = "middle positive", .value = 60, .entry = 13, .grey = 0x3F3F3F},
      {.name = "on the last edge", .value = 87.5, .entry = 16, .grey = 0x0F0F0F},
      {.name = "beyond positive", .value = 500, .entry = 16, .grey = 0x0F0F0F},
  };
  TraceoutState state;
  state.Clip_Width = 100;
  state.Couleur_Amplitude = kDefaultAmplitudeColours;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    state.Display_Type = "color";
    EXPECT_EQ(Recherche_couleur(state, row.value),
              kDefaultAmplitudeColours[static_cast<std::size_t>(row.entry - 1)]);
    state.Display_Type = "grey";
    EXPECT_EQ(Recherche_couleur(state, row.value), row.grey);
  }
}

TEST(AmplitudeColour, TheTraceSizeFactorActsAsGain) {
  // The same sample at twice the factor is twice the deflection: it moves
  // into a stronger band, as real data must spread over the scale.
  TraceoutState state;
  state.Clip_Width = 40;
  state.Display_Type = "grey";
  state.Couleur_Amplitude = kDefaultAmplitudeColours;
  EXPECT_EQ(Recherche_couleur(state, 0.2 * 40), 0x6F6F6F);  // 1/8 to 2/8
  EXPECT_EQ(Recherche_couleur(state, 0.4 * 40), 0x4F4F4F);  // 3/8 to 4/8
}

TEST(AmplitudeColour, WithoutAScaleEveryValueIsStrong) {
  TraceoutState state;
  state.Clip_Width = 0;
  state.Display_Type = "color";
  state.Couleur_Amplitude = kDefaultAmplitudeColours;
  EXPECT_EQ(Recherche_couleur(state, 0.001), kDefaultAmplitudeColours[15]);
  EXPECT_EQ(Recherche_couleur(state, -0.001), kDefaultAmplitudeColours[0]);
  EXPECT_EQ(Recherche_couleur(state, 0), kDefaultAmplitudeColours[8]);
}

TEST(AmplitudeColour, PaletteFileIsReadWithDefaultsAndHexadecimal) {
  TempFolder folder;
  const auto file = folder / "Visual_Ostrane.ini";
  TraceoutState state;
  Lecture_INI_Couleur(state, file);  // no file: the defaults
  EXPECT_EQ(state.Couleur_Amplitude, kDefaultAmplitudeColours);

  write_file(file, "[lumetra]\r\nAmplitude1=&H00FF0000&\r\nAmplitude2=blue\r\n");
  Lecture_INI_Couleur(state, file);
  EXPECT_EQ(state.Couleur_Amplitude[0], 0xFF0000);
  EXPECT_EQ(state.Couleur_Amplitude[1], 0);
  EXPECT_EQ(state.Couleur_Amplitude[2], kDefaultAmplitudeColours[2]);
}

TEST(AmplitudeColour, ASmallSixthEntryTakesTheBuiltInPalette) {
  TempFolder folder;
  const auto file = folder / "Visual_Ostrane.ini";
  write_file(file, "[LUMETRA]\r\nAmplitude6=255\r\n");
  TraceoutState state;
  state.Display_Type = "color";
  state.Clip_Width = 100;
  Lecture_INI_Couleur(state, file);
  EXPECT_EQ(Recherche_couleur(state, 500), kBuiltInAmplitudeColours[15]);
  EXPECT_EQ(state.Couleur_Amplitude, kBuiltInAmplitudeColours);
}

TEST(DisplayType, ListIndexSetsItsWordAndNoSelectionKeepsIt) {
  TraceoutState state;
  combo1_Click(state, 4);
  EXPECT_EQ(state.Display_Type, "grey");
  combo1_Click(state, -1);
  EXPECT_EQ(state.Display_Type, "grey");
  combo1_Click(state, 0);
  EXPECT_EQ(state.Display_Type, "normal");
  EXPECT_EQ(kDisplayTypeTexts[0], "Wiggle  + Area");
}

}  // namespace
}  // namespace traceout
