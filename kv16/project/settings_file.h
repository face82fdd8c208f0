#pragma once
// The settings file Korvan32.INI of kv16, shared with conversion and sheetout.
//
// kv16 reads it once at start-up and writes it when it ends and before it
// starts a companion program; conversion and sheetout read parts of it. All
// three find the one file in the settings folder (korvane::settings_file).
// Section and key names are matched without regard to case, so "KORVANE"
// and "korvane" are one section; keys this module does not know (those of
// other programs, say) are kept as they are by every write.
//
// Reading: the readers take a korvane::Profile (or a path) and fill a plain
// struct by reference; only Read_Settings and Write_Settings, at the end,
// touch kv16's program-wide state, so the other programs and the tests call
// the rest on their own instances. A key that is missing gives its default.
// A value that cannot be converted (a number that does not fit 16 bits or a
// double, a negative count, more shots than a project holds) leaves its
// field as it was, the reading goes on with the next key, and the function
// reports kOutOfRange naming every such key ("Array/Receiver"): the window
// layer then shows kSettingsErrorMessage.
//
// Paths (project, folders, recent files) are read whole up to
// kSettingsPathBuffer − 1 bytes, the longest path the system accepts; other
// values are cut to 49 bytes as the suite always read them. Texts are
// decoded as UTF-8 when valid, else as Windows-1252, and written as UTF-8.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kv16/project/project_model.h"
#include "shared/profile.h"
#include "shared/result.h"

namespace kv16 {

// File name of the settings file inside the settings folder.
inline constexpr std::string_view kSettingsFileName = "Korvan32.INI";

// Text of the error box shown when reading the settings file fails.
inline constexpr std::string_view kSettingsErrorMessage = "File Korvan32.INI error";

// Buffer length for path values: 4096 bytes, a path of up to 4095 bytes
// (PATH_MAX) is read whole.
inline constexpr std::size_t kSettingsPathBuffer = 4096;

// Buffer length for the other values: up to 49 bytes are read.
inline constexpr std::size_t kSettingsValueBuffer = 50;

// Colour as the settings file holds it: 0x00BBGGRR, red in the low byte.
using SettingsColour = std::uint32_t;

// Printed-text language. The reader only ever sets a flag (from the exact
// letter of `Langue`), so the flags hold their start-up value, false, unless
// the file names a language.
struct LanguageFlags {
  bool Lang_English = false;
  bool Lang_French = false;
  bool Lang_Spanish = false;
  bool Lang_German = false;
  bool Lang_Italian = false;

  bool operator==(const LanguageFlags&) const = default;
};

// Velocity classes of the curve colouring, section `Color`. Index 0 of both
// arrays is unused, as in every table of the suite: class k runs below
// Velocity_Limits[k] and is drawn in Class_Color[k] (the suite's
// Class_Color_1 .. Class_Color_6); class 6 is everything from the fifth limit.
struct VelocityClasses {
  std::array<double, 6> Velocity_Limits = {0, 500, 1000, 2000, 3000, 4000};  // m/s or ft/s
  std::array<SettingsColour, 7> Class_Color = {0,        0xFF0000, 0xFFC0C0, 0x0080FF,
                                               0xFF00FF, 0x0000FF, 0x000040};

  bool operator==(const VelocityClasses&) const = default;
};

// The sample line's working copy, the default last project and first recent
// file on this platform: work_folder()/line1/LINE1.KV5. `make run` makes it
// from the build's pristine sample when it is missing.
std::string sample_working_copy();
// Its folder, with the trailing separator: the default project folder.
std::string sample_working_folder();

// Values of the settings file that belong to the project model. kv16 copies
// them into its project model after reading and back before writing; the
// model owns them while the program runs.
struct SettingsProjectKeys {
  std::string Project_File = sample_working_copy();   // DROMO/File
  std::string SU_File;                                // DROMO/SU: written, never read back
  std::string Project_Dir = sample_working_folder();  // korvane/Repertoire, trailing separator
  int16_t Nb_Shots = 5;                               // Array/Shot, start-up count; never negative
  int16_t Nb_Geophones = 24;  // Array/Receiver, start-up count; never negative

  bool operator==(const SettingsProjectKeys&) const = default;
};

// The level file of the coloured sections when the settings name none: the
// program folder's default.lvl, as its full path.
std::string Default_Colour_Scale_File();

// Everything kv16 keeps in Korvan32.INI. A default-constructed Settings holds
// what a missing file gives, except the language flags (all false until read).
struct Settings {
  SettingsProjectKeys project;
  std::string Color_Scale_File = Default_Colour_Scale_File();  // korvane/ColorScale
  LanguageFlags language;                                      // korvane/Langue
  bool Backup_On = false;  // korvane/Backup: written -1 or 0; the default text "True" reads as 0
  // FBP/Data, kept for the file only; none by default (the Windows
  // demonstration file is not on this platform).
  std::string FBP_Data_File;
  std::string Length_Unit = "meters";  // korvane/Units: exactly "meters" is metres, else feet
  std::string Font_Name = "ARIAL";     // korvane/Police, font of the depth window
  double Geophone_Spacing = 5;         // korvane/GeoSpace, distance units
  std::optional<double> Array_Spacing = 10.0;  // Array/Space, kept for the file only; none: ""
  bool MultiScreen = true;  // Display/Screen: check mark of the "Multi screen" menu entry
  // File/File 1 .. File 5: recent projects, newest first; index 0 unused, empty = no entry.
  std::array<std::string, 6> Recent_Files = {"", sample_working_copy(), "", "", "", ""};
  bool Color_By_Velocity = false;  // Color/Choix: segments coloured by velocity class (-1 in file)
  VelocityClasses velocity_classes;               // Color/Velocity 1..5, Color 1..6
  SettingsColour Velocity_Line_Color = 0xFF0000;  // Color/Color Line
  int16_t Line_Width = 2;                         // Color/"Line  width" (two blanks), pixels
  float Paper_Distance_Scale = 1;                 // Paper/Distance
  float Paper_Time_Scale = 1;                     // Paper/Time

  bool operator==(const Settings&) const = default;
};

// Reads the keys of kv16's settings, in the order kv16 always read them,
// into `settings` (see the top of this file for errors).
korvane::Status read_settings(const korvane::Profile& profile, Settings& settings);

// Section-level readers for the programs that need only some keys; each
// reads its keys as read_settings does.
// korvane/Langue (default "E"): sets the flag of "E", "F", "S", "G" or "I"
// (exact case); any other value leaves `flags` as it was.
void read_language_flags(const korvane::Profile& profile, LanguageFlags& flags);
// korvane/Units (default "meters").
std::string read_length_unit(const korvane::Profile& profile);
// Color/Velocity 1..5 and Color 1..6, decimal or "&H..&" colours.
korvane::Status read_velocity_classes(const korvane::Profile& profile, VelocityClasses& classes);
// KORVANE/Directory1 (default "C:\korvane\"): the folder of the Seismic Unix
// programs as conversion reads it, whole; no program of the suite writes it.
std::string read_su_programs_folder(const korvane::Profile& profile);

// Writes the keys of kv16's settings into `profile` in kv16's writing order,
// creating missing sections where their first key is written. FBP/FirstBreak
// gets `program_folder` with a trailing separator. A value the file cannot
// hold (a path with a line break) is skipped and reported as
// kInvalidArgument after every other key is written.
korvane::Status write_settings(const Settings& settings,
                               const std::filesystem::path& program_folder,
                               korvane::Profile& profile);

// The project keys into the model: Project_File, Project_Dir and the counts.
// The arrays are left as they are (empty at start-up): they are sized from
// the project when one is opened, never from these keys, which may say 32767
// shots and receivers; Array2D and ShotArray keep loops over the counts
// inside the arrays meanwhile.
void apply_project_keys(const SettingsProjectKeys& keys, ProjectModel& model);

// The project keys as the model holds them, for writing.
SettingsProjectKeys project_keys_of(const ProjectModel& model);

// Loads the settings file at `path` and reads it into `settings`. A missing
// file gives every default (no error); a file that exists but cannot be read
// leaves `settings` as it was and returns the load error.
korvane::Status load_settings_file(const std::filesystem::path& path, Settings& settings);

// Rewrites the settings file at `path` with `settings`, keeping every other
// key and line of the file. A file that exists but cannot be read is left
// untouched (its load error is returned), as is the old file when the save
// fails (kWriteFailed).
korvane::Status save_settings_file(const Settings& settings,
                                   const std::filesystem::path& program_folder,
                                   const std::filesystem::path& path);

// kv16's own reading and writing, on its program-wide state (program_state.h)
// and the file settings_file(kSettingsFileName) of the settings folder.
// Read_Settings reads the file into settings() and applies its project keys
// to project_model(); an error is for the box kSettingsErrorMessage (the
// values that did convert are kept). Write_Settings takes the project keys
// from project_model() into settings() and rewrites the file, with the
// program folder as FBP/FirstBreak.
korvane::Status Read_Settings();
korvane::Status Write_Settings();

}  // namespace kv16
