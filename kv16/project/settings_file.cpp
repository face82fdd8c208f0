#include "kv16/project/settings_file.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "kv16/project/program_state.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/text_encoding.h"

namespace kv16 {
namespace {

using korvane::ErrorCode;
using korvane::Profile;
using korvane::Status;

// Reads one key after another from a profile, converting each value the way
// kv16 always did; a value that cannot be converted leaves its field alone
// and is remembered, so the reading can go on and report all of them once.
class KeyReader {
 public:
  explicit KeyReader(const Profile& profile) : profile_(profile) {}

  std::string text(std::string_view section, std::string_view key, std::string_view default_value,
                   std::size_t buffer_length) const {
    return korvane::decode_text(profile_.read(section, key, default_value, buffer_length));
  }

  std::string path(std::string_view section, std::string_view key,
                   std::string_view default_value) const {
    return text(section, key, default_value, kSettingsPathBuffer);
  }

  // The leading number of the value; no value when it is not finite (a
  // decimal number beyond the range of a double).
  std::optional<double> number(std::string_view section, std::string_view key,
                               std::string_view default_value) {
    double value = korvane::leading_number(raw(section, key, default_value));
    if (!std::isfinite(value)) {
      bad(section, key);
      return std::nullopt;
    }
    return value;
  }

  void number_into(std::string_view section, std::string_view key, std::string_view default_value,
                   double& out) {
    if (std::optional<double> value = number(section, key, default_value)) out = *value;
  }

  void single_into(std::string_view section, std::string_view key, std::string_view default_value,
                   float& out) {
    std::optional<double> value = number(section, key, default_value);
    if (!value) return;
    if (std::fabs(*value) > FLT_MAX) {
      bad(section, key);
      return;
    }
    out = static_cast<float>(*value);
  }

  // The number rounded to a signed 16-bit whole number.
  std::optional<int16_t> whole16(std::string_view section, std::string_view key,
                                 std::string_view default_value) {
    std::optional<double> value = number(section, key, default_value);
    if (!value) return std::nullopt;
    std::optional<int16_t> whole = korvane::to_int16(*value);
    if (!whole) bad(section, key);
    return whole;
  }

  void whole16_into(std::string_view section, std::string_view key, std::string_view default_value,
                    int16_t& out) {
    if (std::optional<int16_t> value = whole16(section, key, default_value)) out = *value;
  }

  // A whole16 flag: any value but 0 is true.
  void flag_into(std::string_view section, std::string_view key, std::string_view default_value,
                 bool& out) {
    if (std::optional<int16_t> value = whole16(section, key, default_value)) out = *value != 0;
  }

  // A count of shots or receivers: a whole16 from 0 to `most`.
  void count_into(std::string_view section, std::string_view key, std::string_view default_value,
                  int16_t most, int16_t& out) {
    std::optional<int16_t> value = whole16(section, key, default_value);
    if (!value) return;
    if (*value < 0 || *value > most) {
      bad(section, key);
      return;
    }
    out = *value;
  }

  // A colour number, decimal or "&H00BBGGRR&". A negative 32-bit value
  // ("&HFFFFFFFF" reads as -1) is kept as its unsigned bit pattern, which
  // writes back as the decimal number that reads to the same colour.
  void colour_into(std::string_view section, std::string_view key, std::string_view default_value,
                   SettingsColour& out) {
    std::optional<double> value = number(section, key, default_value);
    if (!value) return;
    double whole = korvane::nearest(*value);
    if (!(whole >= -2147483648.0 && whole <= 4294967295.0)) {
      bad(section, key);
      return;
    }
    out = whole < 0 ? static_cast<SettingsColour>(static_cast<int32_t>(whole))
                    : static_cast<SettingsColour>(whole);
  }

  Status status() const {
    if (bad_keys_.empty()) return {};
    return korvane::fail(ErrorCode::kOutOfRange, bad_keys_);
  }

 private:
  std::string raw(std::string_view section, std::string_view key,
                  std::string_view default_value) const {
    return profile_.read(section, key, default_value, kSettingsValueBuffer);
  }

  void bad(std::string_view section, std::string_view key) {
    if (!bad_keys_.empty()) bad_keys_ += ", ";
    bad_keys_ += std::string(section) + "/" + std::string(key);
  }

  const Profile& profile_;
  std::string bad_keys_;  // "Section/Key" of every value that did not convert
};

void set_language(std::string_view letter, LanguageFlags& flags) {
  if (letter == "E") flags.Lang_English = true;
  if (letter == "S") flags.Lang_Spanish = true;
  if (letter == "F") flags.Lang_French = true;
  if (letter == "G") flags.Lang_German = true;
  if (letter == "I") flags.Lang_Italian = true;
}

// The letter written for the flags: the last true one in the order English,
// French, Spanish, German, Italian; empty when none is true.
std::string language_letter(const LanguageFlags& flags) {
  std::string letter;
  if (flags.Lang_English) letter = "E";
  if (flags.Lang_French) letter = "F";
  if (flags.Lang_Spanish) letter = "S";
  if (flags.Lang_German) letter = "G";
  if (flags.Lang_Italian) letter = "I";
  return letter;
}

std::string indexed_key(std::string_view stem, int index) {
  return std::string(stem) + " " + std::to_string(index);
}

constexpr std::array<std::string_view, 6> kVelocityLimitDefaults = {"",     "500",  "1000",
                                                                    "2000", "3000", "4000"};
constexpr std::array<std::string_view, 7> kClassColourDefaults = {
    "", "&H00FF0000&", "&H00FFC0C0&", "&H000080FF&", "&H00FF00FF&", "&H000000FF&", "&H00000040&"};

void read_classes(KeyReader& reader, VelocityClasses& classes) {
  for (int k = 1; k <= 5; ++k) {
    reader.number_into("Color", indexed_key("Velocity", k), kVelocityLimitDefaults[k],
                       classes.Velocity_Limits[k]);
  }
  for (int k = 1; k <= 6; ++k) {
    reader.colour_into("Color", indexed_key("Color", k), kClassColourDefaults[k],
                       classes.Class_Color[k]);
  }
}

// Writes the keys one by one; a key that cannot be written is skipped and
// the first such failure kept for the caller.
class KeyWriter {
 public:
  explicit KeyWriter(Profile& profile) : profile_(profile) {}

  // True when the key now holds `value`; false when it was skipped.
  bool put(std::string_view section, std::string_view key, std::string_view value) {
    Status written = profile_.write(section, key, value);
    if (written) return true;
    if (!first_failure_) first_failure_ = written.error();
    return false;
  }

  // The first key that could not be written; success when every key was.
  Status status() const {
    if (!first_failure_) return {};
    return korvane::fail(first_failure_->code, first_failure_->detail);
  }

 private:
  Profile& profile_;
  std::optional<korvane::Error> first_failure_;
};

}  // namespace

std::string Default_Colour_Scale_File() {
  return (korvane::program_folder() / "default.lvl").string();
}

std::string sample_working_copy() {
  return (korvane::work_folder() / "line1" / "LINE1.KV5").string();
}

std::string sample_working_folder() {
  return (korvane::work_folder() / "line1" / "").string();
}

Status read_settings(const Profile& profile, Settings& settings) {
  KeyReader reader(profile);
  SettingsProjectKeys& project = settings.project;
  project.Project_File = reader.path("DROMO", "File", sample_working_copy());
  project.Project_Dir = reader.path("korvane", "Repertoire", sample_working_folder());
  settings.Color_Scale_File = reader.path("korvane", "ColorScale", Default_Colour_Scale_File());
  set_language(reader.text("korvane", "Langue", "E", kSettingsValueBuffer), settings.language);
  reader.flag_into("korvane", "Backup", "True", settings.Backup_On);
  // The Windows demonstration file is not on this platform: no default.
  settings.FBP_Data_File = reader.path("FBP", "Data", "");
  settings.Length_Unit = reader.text("korvane", "Units", "meters", kSettingsValueBuffer);
  settings.Font_Name = reader.text("korvane", "Police", "ARIAL", kSettingsValueBuffer);
  reader.number_into("korvane", "GeoSpace", "5", settings.Geophone_Spacing);
  // korvane/FBP is read by the suite but its value is not kept.
  reader.count_into("Array", "Receiver", "24", INT16_MAX, project.Nb_Geophones);
  // kv16 writes the open project's count here, whatever it is; the arrays
  // are sized from the project when one is opened, not from this key.
  reader.count_into("Array", "Shot", "5", INT16_MAX, project.Nb_Shots);
  if (std::optional<double> space = reader.number("Array", "Space", "10")) {
    settings.Array_Spacing = *space;
  }
  if (std::optional<double> screen = reader.number("Display", "Screen", "1")) {
    settings.MultiScreen = *screen != 0;
  }
  // The Windows demonstration projects are not on this platform: the first
  // entry defaults to the sample line's working copy, the others to none.
  for (int k = 1; k <= 5; ++k) {
    settings.Recent_Files[k] =
        reader.path("File", indexed_key("File", k), k == 1 ? sample_working_copy() : "");
  }
  reader.flag_into("Color", "Choix", "0", settings.Color_By_Velocity);
  read_classes(reader, settings.velocity_classes);
  reader.colour_into("Color", "Color Line", "&H00FF0000&", settings.Velocity_Line_Color);
  reader.whole16_into("Color", "Line  width", "2", settings.Line_Width);
  reader.single_into("Paper", "Distance", "1", settings.Paper_Distance_Scale);
  reader.single_into("Paper", "Time", "1", settings.Paper_Time_Scale);
  return reader.status();
}

void read_language_flags(const Profile& profile, LanguageFlags& flags) {
  set_language(KeyReader(profile).text("korvane", "Langue", "E", kSettingsValueBuffer), flags);
}

std::string read_length_unit(const Profile& profile) {
  return KeyReader(profile).text("korvane", "Units", "meters", kSettingsValueBuffer);
}

Status read_velocity_classes(const Profile& profile, VelocityClasses& classes) {
  KeyReader reader(profile);
  read_classes(reader, classes);
  return reader.status();
}

std::string read_su_programs_folder(const Profile& profile) {
  return KeyReader(profile).path("KORVANE", "Directory1", "C:\\korvane\\");
}

Status write_settings(const Settings& settings, const std::filesystem::path& program_folder,
                      Profile& profile) {
  using korvane::colour_text;
  using korvane::number_text;
  using korvane::number_text_single;
  KeyWriter writer(profile);
  const SettingsProjectKeys& project = settings.project;
  writer.put("DROMO", "File", project.Project_File);
  writer.put("DROMO", "SU", project.SU_File);
  writer.put("korvane", "Repertoire", project.Project_Dir);
  writer.put("korvane", "ColorScale", settings.Color_Scale_File);
  writer.put("korvane", "Langue", language_letter(settings.language));
  writer.put("korvane", "Backup", settings.Backup_On ? "-1" : "0");
  writer.put("FBP", "Data", settings.FBP_Data_File);
  writer.put("FBP", "Dir", project.Project_Dir);
  writer.put("FBP", "FirstBreak", (program_folder / "").string());
  writer.put("korvane", "Units", settings.Length_Unit);
  writer.put("korvane", "Police", settings.Font_Name);
  writer.put("korvane", "GeoSpace", number_text(settings.Geophone_Spacing));
  writer.put("Array", "Receiver", number_text(project.Nb_Geophones));
  writer.put("Array", "Shot", number_text(project.Nb_Shots));
  writer.put("Array", "Space",
             settings.Array_Spacing ? number_text(*settings.Array_Spacing) : std::string());
  for (int k = 1; k <= 5; ++k) {
    writer.put("File", indexed_key("File", k), settings.Recent_Files[k]);
  }
  writer.put("Display", "Screen", settings.MultiScreen ? "1" : "0");
  writer.put("Color", "Choix", number_text(settings.Color_By_Velocity ? -1 : 0));
  const VelocityClasses& classes = settings.velocity_classes;
  for (int k = 1; k <= 5; ++k) {
    writer.put("Color", indexed_key("Velocity", k), number_text(classes.Velocity_Limits[k]));
  }
  for (int k = 1; k <= 6; ++k) {
    writer.put("Color", indexed_key("Color", k), colour_text(classes.Class_Color[k]));
  }
  writer.put("Color", "Color Line", colour_text(settings.Velocity_Line_Color));
  writer.put("Color", "Line  width", number_text(settings.Line_Width));
  writer.put("Paper", "Distance", number_text_single(settings.Paper_Distance_Scale));
  writer.put("Paper", "Time", number_text_single(settings.Paper_Time_Scale));
  writer.put("KV11", "Nombre_Version", "1");
  return writer.status();
}

Status load_settings_file(const std::filesystem::path& path, Settings& settings) {
  korvane::Result<Profile> profile = Profile::load(path);
  if (!profile) return korvane::fail(profile.error().code, profile.error().detail);
  return read_settings(*profile, settings);
}

Status save_settings_file(const Settings& settings, const std::filesystem::path& program_folder,
                          const std::filesystem::path& path) {
  korvane::Result<Profile> profile = Profile::load(path);
  if (!profile) return korvane::fail(profile.error().code, profile.error().detail);
  Status written = write_settings(settings, program_folder, *profile);
  Status saved = profile->save(path);
  if (!saved) return saved;
  return written;
}

void apply_project_keys(const SettingsProjectKeys& keys, ProjectModel& model) {
  model.Project_File = keys.Project_File;
  model.Project_Dir = keys.Project_Dir;
  model.Nb_Shots = keys.Nb_Shots;
  model.Nb_Geophones = keys.Nb_Geophones;
}

SettingsProjectKeys project_keys_of(const ProjectModel& model) {
  return {.Project_File = model.Project_File,
          .SU_File = model.SU_File,
          .Project_Dir = model.Project_Dir,
          .Nb_Shots = model.Nb_Shots,
          .Nb_Geophones = model.Nb_Geophones};
}

Status Read_Settings() {
  Settings& values = settings();
  Status read = load_settings_file(korvane::settings_file(kSettingsFileName), values);
  apply_project_keys(values.project, project_model());
  return read;
}

Status Write_Settings() {
  Settings& values = settings();
  values.project = project_keys_of(project_model());
  return save_settings_file(values, korvane::program_folder(),
                            korvane::settings_file(kSettingsFileName));
}

}  // namespace kv16
