#include "sheetout/settings.h"

#include <cstddef>

#include "kv16/project/settings_file.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/page_document.h"

namespace sheetout {

namespace {

using korvane::leading_number;
using korvane::plain_text;

std::string value(const korvane::Profile& profile, std::string_view section, std::string_view key,
                  std::string_view fallback, std::size_t buffer = kv16::kSettingsValueBuffer) {
  return profile.read(section, key, fallback, buffer);
}

std::string colour_key(int index) {
  return "Color" + std::to_string(index);
}

}  // namespace

SettingsTexts Lecture_INI(const korvane::Profile& own, const korvane::Profile& korvan32,
                          SheetoutState& state) {
  constexpr double kMm = korvane::kTwipsPerMillimetre;
  SettingsTexts texts;
  texts.Left_Margin = leading_number(value(own, "Marge", "Left_Margin", "2268"));
  texts.Text8 = plain_text(texts.Left_Margin / kMm);
  texts.Upper_Margin = leading_number(value(own, "Marge", "Upper_Margin", "2268"));
  texts.Text9 = plain_text(texts.Upper_Margin / kMm);

  state.Drawing_Program =
      value(own, "Draw_Parameter", "Graphical_Prog", " ", kv16::kSettingsPathBuffer);
  state.project.Project_Dir =
      value(own, "Draw_Parameter", "Folder", "c:\\", kv16::kSettingsPathBuffer);
  state.Plot_Width_Twips = leading_number(value(own, "Draw_Parameter", "Large_plot", "2000"));
  texts.Text4 = plain_text(state.Plot_Width_Twips / kMm);
  state.Plot_Width_mm = leading_number(texts.Text4);
  state.Plot_Height_Twips = leading_number(value(own, "Draw_Parameter", "Haut_plot", "2000"));
  texts.Text5 = plain_text(state.Plot_Height_Twips / kMm);
  state.Plot_Height_mm = leading_number(texts.Text5);
  state.Time_To_Draw = leading_number(value(own, "Draw_Parameter", "Time_plot", " "));
  texts.Text6 = plain_text(state.Time_To_Draw);
  state.Time_Line_Step = leading_number(value(own, "Draw_Parameter", "Time_Line", "100"));
  texts.Text7 = plain_text(state.Time_Line_Step);
  state.Orient_Left = value(own, "Draw_Parameter", "Orient1", "West");
  state.Orient_Right = value(own, "Draw_Parameter", "Orient2", "East");
  state.Circle_Angle = leading_number(value(own, "Draw_Parameter", "angle", "20"));
  texts.Text17 = plain_text(state.Circle_Angle);
  texts.vertical =
      korvane::to_int16_or(leading_number(value(own, "Draw_Parameter", "inverse", "0")), 0);

  kv16::read_language_flags(korvan32, state.language);
  state.Length_Unit = kv16::read_length_unit(korvan32);

  for (int i = 1; i <= 16; ++i) {
    const std::uint32_t fallback = kDefaultTravelTimeColours[static_cast<std::size_t>(i - 1)];
    const double read =
        leading_number(value(own, "TravelTime", colour_key(i), std::to_string(fallback)));
    const std::optional<int32_t> colour = korvane::to_int32(read);
    state.TT_Color[static_cast<std::size_t>(i)] =
        colour ? static_cast<std::uint32_t>(*colour) : fallback;
  }
  return texts;
}

korvane::Status Ecriture_INI(korvane::Profile& own, const SheetoutState& state, double left_margin,
                             double upper_margin) {
  korvane::Status first;
  auto put = [&](std::string_view section, std::string_view key, const std::string& text) {
    korvane::Status written = own.write(section, key, text);
    if (!written && first) first = written;
  };
  put("Marge", "Left_Margin", plain_text(left_margin));
  put("Marge", "Upper_Margin", plain_text(upper_margin));
  put("Draw_Parameter", "Graphical_Prog", state.Drawing_Program);
  put("Draw_Parameter", "Folder", state.project.Project_Dir);
  put("Draw_Parameter", "Large_plot", plain_text(state.Plot_Width_Twips));
  put("Draw_Parameter", "Haut_plot", plain_text(state.Plot_Height_Twips));
  put("Draw_Parameter", "Time_plot", plain_text(state.Time_To_Draw));
  put("Draw_Parameter", "Time_Line", plain_text(state.Time_Line_Step));
  put("Draw_Parameter", "angle", plain_text(state.Circle_Angle));
  put("Draw_Parameter", "Orient1", state.Orient_Left);
  put("Draw_Parameter", "Orient2", state.Orient_Right);
  for (int i = 1; i <= 16; ++i)
    put("TravelTime", colour_key(i),
        korvane::colour_text(state.TT_Color[static_cast<std::size_t>(i)]));
  return first;
}

korvane::Result<SettingsTexts> read_settings_files(SheetoutState& state) {
  korvane::Result<korvane::Profile> own =
      korvane::Profile::load(korvane::settings_file(kSettingsFileName));
  korvane::Result<korvane::Profile> korvan32 =
      korvane::Profile::load(korvane::settings_file(kv16::kSettingsFileName));
  SettingsTexts texts = Lecture_INI(own ? *own : korvane::Profile(),
                                    korvan32 ? *korvan32 : korvane::Profile(), state);
  if (!own) return korvane::Failure{own.error()};
  if (!korvan32) return korvane::Failure{korvan32.error()};
  return texts;
}

korvane::Status write_settings_file(const SheetoutState& state, double left_margin,
                                    double upper_margin) {
  const std::filesystem::path path = korvane::settings_file(kSettingsFileName);
  korvane::Result<korvane::Profile> own = korvane::Profile::load(path);
  if (!own) return korvane::Failure{own.error()};
  korvane::Status written = Ecriture_INI(*own, state, left_margin, upper_margin);
  korvane::Status saved = own->save(path);
  if (!saved) return saved;
  return written;
}

}  // namespace sheetout
