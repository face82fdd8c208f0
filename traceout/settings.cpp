#include "traceout/settings.h"

#include <array>
#include <utility>

#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/page_document.h"

namespace traceout {
namespace {

using korvane::leading_number;
using korvane::plain_text;

constexpr std::size_t kBuffer = 50;

std::string read(const korvane::Profile& profile, std::string_view key, std::string_view fallback) {
  return profile.read(kSettingsSection, key, fallback, kBuffer);
}

std::int16_t check_value(const korvane::Profile& profile, std::string_view key,
                         std::string_view fallback) {
  const auto value = korvane::to_int16(leading_number(read(profile, key, fallback)));
  if (!value || *value < 0 || *value > 2) return 0;
  return *value;
}

}  // namespace

std::filesystem::path settings_path() {
  return korvane::settings_file(kSettingsFileName);
}

SettingsFields Lecture_Parametres(TraceoutState& state, const korvane::Profile& profile) {
  SettingsFields fields;
  state.Graphical_Prog =
      profile.value(kSettingsSection, "Graphical_Prog").value_or(std::string(" "));
  state.Large_plot = leading_number(read(profile, "Large_plot", "2000"));
  state.Enlarge = leading_number(read(profile, "Enlarge", "1"));
  state.Haut_plot = leading_number(read(profile, "Haut_plot", "2000"));
  state.Time_plot = leading_number(read(profile, "Time_plot", " "));
  state.Time_Line = leading_number(read(profile, "Time_Line", "100"));
  state.Label_Spacing = leading_number(read(profile, "Label_Spacing", "5"));
  fields.Text4 = plain_text(state.Large_plot / korvane::kTwipsPerMillimetre);
  fields.Text12 = plain_text(state.Enlarge);
  fields.Text5 = plain_text(state.Haut_plot / korvane::kTwipsPerMillimetre);
  fields.Text6 = plain_text(state.Time_plot);
  fields.Text7 = plain_text(state.Time_Line);
  fields.Text10 = plain_text(state.Label_Spacing);
  fields.Text13 = read(profile, "Orient1", "West");
  fields.Text14 = read(profile, "Orient2", "East");
  fields.checks.egal = check_value(profile, "egal", "1");
  fields.checks.fold = check_value(profile, "fold", "0");
  fields.checks.inverse = check_value(profile, "inverse", "0");
  fields.checks.topo = check_value(profile, "topo", "0");
  fields.checks.time = check_value(profile, "time", "0");
  fields.checks.dead = check_value(profile, "dead", "0");
  fields.checks.velocity = check_value(profile, "velocity", "0");
  fields.checks.crop = check_value(profile, "crop", "0");
  return fields;
}

korvane::Status Ecriture_Parametres(const TraceoutState& state, std::string_view text13,
                                    std::string_view text14, const SettingsChecks& checks,
                                    korvane::Profile& profile) {
  const std::array<std::pair<std::string_view, std::string>, 17> keys = {{
      {"Graphical_Prog", state.Graphical_Prog},
      {"Enlarge", plain_text(state.Enlarge)},
      {"Large_plot", plain_text(state.Large_plot)},
      {"Haut_plot", plain_text(state.Haut_plot)},
      {"Time_plot", plain_text(state.Time_plot)},
      {"Time_Line", plain_text(state.Time_Line)},
      {"Label_Spacing", plain_text(state.Label_Spacing)},
      {"Orient1", std::string(text13)},
      {"Orient2", std::string(text14)},
      {"egal", std::to_string(checks.egal)},
      {"fold", std::to_string(checks.fold)},
      {"inverse", std::to_string(checks.inverse)},
      {"topo", std::to_string(checks.topo)},
      {"time", std::to_string(checks.time)},
      {"dead", std::to_string(checks.dead)},
      {"velocity", std::to_string(checks.velocity)},
      {"crop", std::to_string(checks.crop)},
  }};
  korvane::Status first_failure;
  for (const auto& [key, value] : keys) {
    const auto written = profile.write(kSettingsSection, key, value);
    if (!written && first_failure) first_failure = written;
  }
  return first_failure;
}

}  // namespace traceout
