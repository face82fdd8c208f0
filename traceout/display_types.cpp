#include "traceout/display_types.h"

#include <cmath>
#include <string>

#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/profile.h"

namespace traceout {
namespace {

// Greys of the grey display by band (0 below 1/8, ..., 7 from 7/8 on).
constexpr std::array<std::int32_t, 8> kNegativeGreys = {0x8F8F8F, 0x9F9F9F, 0xAFAFAF, 0xBFBFBF,
                                                        0xCFCFCF, 0xDFDFDF, 0xEFEFEF, 0xFFFFFF};
constexpr std::array<std::int32_t, 8> kPositiveGreys = {0x7F7F7F, 0x6F6F6F, 0x5F5F5F, 0x4F4F4F,
                                                        0x3F3F3F, 0x2F2F2F, 0x1F1F1F, 0x0F0F0F};
constexpr std::int32_t kZeroGrey = 0x7F7F7F;

// Eighths of the largest deflection that `magnitude` reaches, 0 to 7.
int band_of(double magnitude, double clip_width) {
  if (!(clip_width > 0)) return 7;  // no scale: every non-zero value is strong
  const double eighths = magnitude / clip_width * 8.0;
  if (!(eighths < 7.0)) return 7;
  return static_cast<int>(eighths);
}

}  // namespace

void combo1_Click(TraceoutState& state, int index) {
  if (index < 0 || index >= static_cast<int>(kDisplayTypeWords.size())) return;
  state.Display_Type = std::string(kDisplayTypeWords[static_cast<std::size_t>(index)]);
}

void Lecture_INI_Couleur(TraceoutState& state, const std::filesystem::path& file) {
  const auto path = file.empty() ? korvane::settings_file(kColourFileName) : file;
  const auto loaded = korvane::Profile::load(path);
  const korvane::Profile profile = loaded.has_value() ? loaded.value() : korvane::Profile{};
  for (std::size_t k = 0; k < 16; ++k) {
    const std::string key = "Amplitude" + std::to_string(k + 1);
    const std::string fallback = std::to_string(kDefaultAmplitudeColours[k]);
    const std::string text = profile.read(kColourSection, key, fallback, 50);
    state.Couleur_Amplitude[k] =
        korvane::to_int32_or(korvane::leading_number(text), kDefaultAmplitudeColours[k]);
  }
}

std::int32_t Recherche_couleur(TraceoutState& state, double value) {
  if (state.Couleur_Amplitude[5] < 1000) state.Couleur_Amplitude = kBuiltInAmplitudeColours;
  const bool colour = state.Display_Type == "color";
  const double clip = state.Clip_Width;
  if (value <= 0) {
    const double magnitude = -value;
    if (magnitude == 0) return colour ? state.Couleur_Amplitude[8] : kZeroGrey;
    const int band = band_of(magnitude, clip);
    return colour ? state.Couleur_Amplitude[static_cast<std::size_t>(7 - band)]
                  : kNegativeGreys[static_cast<std::size_t>(band)];
  }
  const int band = band_of(value, clip);
  return colour ? state.Couleur_Amplitude[static_cast<std::size_t>(8 + band)]
                : kPositiveGreys[static_cast<std::size_t>(band)];
}

}  // namespace traceout
