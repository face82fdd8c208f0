#include "crossview/settings.h"

#include "crossview/scales.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/profile.h"
#include "shared/text_encoding.h"

namespace crossview {

using korvane::Profile;

const std::array<PageColour, kColourCount> kDefaultColours = {
    69782,    71646,    2177022,  5662718,  10463743, 14278143, 16514047, 16775929,
    16764095, 16689042, 16677722, 16662544, 16662544, 16662544, 16662544, 16662544};

namespace {

// The default title: "seismic refraction profile" in French.
constexpr const char* kDefaultTitle = "Profils de sismique réfraction";

std::string read(const Profile& profile, const char* section, const char* key,
                 const std::string& fallback) {
  return profile.value(section, key).value_or(fallback);
}

// A number box: the leading number written back as its shortest text.
std::string number_box(const std::string& text) {
  return korvane::plain_text(korvane::leading_number(text));
}

PageColour colour_of(const std::string& text, PageColour fallback) {
  const std::optional<int32_t> v = korvane::to_int32(korvane::leading_number(text));
  return v ? static_cast<PageColour>(*v) : fallback;
}

}  // namespace

std::filesystem::path settings_path() {
  return korvane::settings_file("crossview.ini");
}

std::string default_data_folder() {
  return (korvane::program_folder() / "data").string() + "/";
}

void Lecture_INI(CrossviewState& state, const std::filesystem::path& path) {
  // A file that cannot be read gives the defaults, as a missing one does.
  const Profile profile = Profile::load(path).value_or(Profile());
  Boxes& b = state.boxes;
  if (auto font = korvane::to_int16(
          korvane::leading_number(read(profile, "Draw_Parameter", "Font", "8")))) {
    b.Text3 = std::to_string(*font);
  }
  // Texts written on Windows come in its code page; the suite writes UTF-8.
  state.Data_Folder =
      korvane::decode_text(read(profile, "Draw_Parameter", "Repertoire", default_data_folder()));
  b.Text15 = colour_of(read(profile, "File", "Color6", "255"), b.Text15);
  state.margins.left = korvane::leading_number(read(profile, "Marge", "Left_Margin", "1134"));
  state.margins.top = korvane::leading_number(read(profile, "Marge", "Upper_Margin", "1134"));
  state.margins.right = korvane::leading_number(read(profile, "Marge", "Right_Margin", "1134"));
  state.margins.bottom = korvane::leading_number(read(profile, "Marge", "Bottom_Margin", "1134"));
  for (int k = 0; k < kColourCount; ++k) {
    const std::string key = "Amplitude" + std::to_string(k + 1);
    b.colours[k] =
        colour_of(read(profile, "LUMETRA", key.c_str(), std::to_string(kDefaultColours[k])),
                  kDefaultColours[k]);
  }
  set_anchor(b, 0, b.colours[0]);
  set_anchor(b, 1, b.colours[7]);
  set_anchor(b, 2, b.colours[15]);
  b.Text13 = number_box(read(profile, "Profile", "Vscale", "1000"));
  b.Text14 = number_box(read(profile, "Profile", "Hscale", "250"));
  b.Text8 = number_box(read(profile, "Profile", "SEVlarge", "2"));
  b.Text11 = number_box(read(profile, "Profile", "MinRes", "10"));
  b.Text12 = number_box(read(profile, "Profile", "MaxRes", "2000"));
  velocity_step(b);
  b.Text10 = korvane::decode_text(read(profile, "File", "Titre", kDefaultTitle));
  b.Text18 = korvane::decode_text(read(profile, "File", "XYZ", ""));
}

korvane::Status Ecriture_INI(const CrossviewState& state, const std::filesystem::path& path) {
  korvane::Result<Profile> loaded = Profile::load(path);
  // A file that exists but cannot be read is not overwritten.
  if (!loaded) return korvane::Failure{loaded.error()};
  Profile& profile = *loaded;
  const Boxes& b = state.boxes;
  const std::string font =
      std::to_string(korvane::to_int16_or(korvane::leading_number(b.Text3), 0));
  const std::pair<const char*, std::pair<const char*, std::string>> keys[] = {
      {"Marge", {"Left_Margin", korvane::plain_text(state.margins.left)}},
      {"Marge", {"Upper_Margin", korvane::plain_text(state.margins.top)}},
      {"Marge", {"Right_Margin", korvane::plain_text(state.margins.right)}},
      {"Marge", {"Bottom_Margin", korvane::plain_text(state.margins.bottom)}},
      {"Draw_Parameter", {"Font", font}},
      {"Draw_Parameter", {"Repertoire", state.Data_Folder}},
      {"Profile", {"Vscale", b.Text13}},
      {"Profile", {"Hscale", b.Text14}},
      {"Profile", {"SEVlarge", b.Text8}},
      {"Profile", {"MinRes", b.Text11}},
      {"Profile", {"MaxRes", b.Text12}},
      {"File", {"Color6", std::to_string(b.Text15)}},
      {"File", {"Titre", b.Text10}},
      {"File", {"XYZ", b.Text18}},
  };
  korvane::Status first_failure;
  for (const auto& [section, entry] : keys) {
    // A value the file cannot hold leaves that key as it was.
    if (korvane::Status written = profile.write(section, entry.first, entry.second);
        !written && first_failure) {
      first_failure = written;
    }
  }
  if (korvane::Status saved = profile.save(path); !saved) return saved;
  return first_failure;
}

korvane::Status save_colours(const Boxes& boxes, const std::filesystem::path& path) {
  korvane::Result<Profile> loaded = Profile::load(path);
  if (!loaded) return korvane::Failure{loaded.error()};
  for (int k = 0; k < kColourCount; ++k) {
    (void)loaded->write("LUMETRA", "Amplitude" + std::to_string(k + 1),
                        korvane::colour_text(boxes.colours[k]));
  }
  return loaded->save(path);
}

}  // namespace crossview
