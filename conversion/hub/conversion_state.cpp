#include "conversion/hub/conversion_state.h"

#include <array>
#include <utility>

namespace conversion {
namespace {

constexpr std::array<std::pair<ConversionMode, std::string_view>, 4> kModeTexts = {{
    {ConversionMode::kKgsi2Su, "KGSI2SU"},
    {ConversionMode::kKgs2Su, "KGS2SU"},
    {ConversionMode::kSegd2Su, "SEGD2SU"},
    {ConversionMode::kSegy2Su, "SEGY2SU"},
}};

}  // namespace

std::string_view mode_text(ConversionMode mode) {
  for (const auto& [value, text] : kModeTexts) {
    if (value == mode) return text;
  }
  return {};
}

std::optional<ConversionMode> mode_from_text(std::string_view text) {
  for (const auto& [value, mode_name] : kModeTexts) {
    if (mode_name == text) return value;
  }
  return std::nullopt;
}

ConversionState& state() {
  static ConversionState instance;
  return instance;
}

}  // namespace conversion
