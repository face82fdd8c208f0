#pragma once
// Display types of the section and the amplitude colour scale of the colour
// and grey displays.
//
// The colour of a sample is chosen by its deflection as a fraction of the
// largest deflection (Clip_Width), in eighths: the reference trace's largest
// sample reaches the last band at a trace size factor of 1, and a larger
// factor pushes more samples into the strong bands, as it widens the wiggles.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "traceout/traceout_state.h"

namespace traceout {

// The display-type list, in list order: its texts and the word each sets.
inline constexpr std::array<std::string_view, 5> kDisplayTypeTexts = {
    "Wiggle  + Area", "Wiggle", "Positive only", "Amplitude color", "Amplitude grey scale"};
inline constexpr std::array<std::string_view, 5> kDisplayTypeWords = {"normal", "wiggle", "area",
                                                                      "color", "grey"};

// The palette that "Visual_Ostrane.ini" overrides, entries 1 to 16 (dark red
// through near white to dark blue).
inline constexpr std::array<std::int32_t, 16> kDefaultAmplitudeColours = {
    69782,    71646,    2177022,  5662718,  10463743, 14278143, 16514047, 16775929,
    16764095, 16689042, 16677722, 16662544, 14691841, 12592897, 11346689, 11084545};
// The palette taken instead when entry 6 of the file's is below 1000.
inline constexpr std::array<std::int32_t, 16> kBuiltInAmplitudeColours = {
    7604737,  6882062,  15402782, 16328766, 16408431, 16549779, 16626618, 16776187,
    16776187, 16776187, 11581155, 7107555,  4475867,  2634197,  2634197,  1975449};

// The file and section of the palette.
inline constexpr std::string_view kColourFileName = "Visual_Ostrane.ini";
inline constexpr std::string_view kColourSection = "LUMETRA";

// combo1_Click: the word of list index `index`; any other index (none
// selected) leaves Display_Type as it was.
void combo1_Click(TraceoutState& state, int index);

// Lecture_INI_Couleur: keys Amplitude1 to Amplitude16 of section LUMETRA of
// `file` (settings_file("Visual_Ostrane.ini") when empty) into
// Couleur_Amplitude, each read as a number (decimal or "&H" hexadecimal) and
// rounded; a missing file or key gives the default palette entry, a text that
// is no number 0.
void Lecture_INI_Couleur(TraceoutState& state, const std::filesystem::path& file = {});

// Recherche_couleur: the colour of a sample whose deflection is `value`
// twips (the sample times the drawing's amplitude factor), from the palette
// when Display_Type is "color" and from the fixed greys otherwise. Replaces
// the palette by the built-in one when its entry 6 is below 1000.
std::int32_t Recherche_couleur(TraceoutState& state, double value);

}  // namespace traceout
