#include "recordtools/picker/picker_settings.h"

#include <string>

#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/profile.h"

namespace picker {

namespace {

int read_int(const korvane::Profile& profile, const char* section, const char* key, int fallback) {
  const auto text = profile.value(section, key);
  if (!text) return fallback;
  return korvane::to_int32_or(korvane::leading_number(*text), fallback);
}

bool read_flag(const korvane::Profile& profile, const char* section, const char* key,
               bool fallback) {
  return read_int(profile, section, key, fallback ? 1 : 0) != 0;
}

}  // namespace

std::filesystem::path settings_path() {
  return korvane::settings_file(kSettingsFileName);
}

PickerSettings read_settings(const std::filesystem::path& path) {
  PickerSettings s;
  const auto loaded = korvane::Profile::load(path);
  if (!loaded) return s;
  const korvane::Profile& p = *loaded;
  s.gain = read_int(p, "Tools", "Gain", s.gain);
  s.zoom = read_flag(p, "Tools", "Zoom", s.zoom);
  s.limited_area = read_flag(p, "Tools", "Limited_Area", s.limited_area);
  s.polarity = read_int(p, "Tools", "Polarity", s.polarity);
  s.display = read_int(p, "Options", "Display", s.display);
  s.film_ratio = read_int(p, "Options", "Film_Ratio", s.film_ratio);
  s.save_fbp_auto = read_flag(p, "Options", "Save_FBP_Auto", s.save_fbp_auto);
  s.save_film_auto = read_flag(p, "Options", "Save_Film_Auto", s.save_film_auto);
  s.kill_traces_auto = read_flag(p, "Options", "Kill_Traces_Auto", s.kill_traces_auto);
  s.zoom_window_size = read_int(p, "Options", "Zoom_Window_Size", s.zoom_window_size);
  s.zoom_size = read_int(p, "Options", "Zoom_Size", s.zoom_size);
  s.zoom_vertical_axe = read_flag(p, "Options", "Zoom_Vertical_Axe", s.zoom_vertical_axe);
  return s;
}

korvane::Status write_settings(const std::filesystem::path& path, const PickerSettings& s) {
  auto loaded = korvane::Profile::load(path);
  if (!loaded) return korvane::Failure{loaded.error()};
  korvane::Profile& p = *loaded;
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  const std::pair<const char*, std::string> tools[] = {
      {"Gain", std::to_string(s.gain)},
      {"Zoom", flag(s.zoom)},
      {"Limited_Area", flag(s.limited_area)},
      {"Polarity", std::to_string(s.polarity)},
  };
  for (const auto& [key, value] : tools) {
    if (auto w = p.write("Tools", key, value); !w) return w;
  }
  const std::pair<const char*, std::string> options[] = {
      {"Display", std::to_string(s.display)},
      {"Film_Ratio", std::to_string(s.film_ratio)},
      {"Save_FBP_Auto", flag(s.save_fbp_auto)},
      {"Save_Film_Auto", flag(s.save_film_auto)},
      {"Kill_Traces_Auto", flag(s.kill_traces_auto)},
      {"Zoom_Window_Size", std::to_string(s.zoom_window_size)},
      {"Zoom_Size", std::to_string(s.zoom_size)},
      {"Zoom_Vertical_Axe", flag(s.zoom_vertical_axe)},
  };
  for (const auto& [key, value] : options) {
    if (auto w = p.write("Options", key, value); !w) return w;
  }
  return p.save(path);
}

}  // namespace picker
