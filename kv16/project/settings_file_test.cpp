#include "kv16/project/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kv16/project/program_state.h"
#include "shared/folders.h"
#include "shared/profile.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::Profile;
using korvane::test_support::read_file;
using korvane::test_support::write_file;

// A fresh folder for one test, removed afterwards.
class SettingsFileTest : public testing::Test {
 protected:
  fs::path ini() const { return folder_ / std::string(kSettingsFileName); }

  korvane::test_support::TempFolder temp_{"kv16-settings"};
  const fs::path folder_ = temp_.path();
};

Settings read_text(const std::string& text, korvane::Status* status = nullptr) {
  Settings settings;
  korvane::Status read = read_settings(Profile::from_text(text), settings);
  if (status) *status = read;
  return settings;
}

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault) {
  Settings settings;
  ASSERT_TRUE(load_settings_file(ini(), settings).has_value());

  // The Windows demonstration paths become the sample line's working copy.
  const std::string working_copy = (korvane::work_folder() / "line1" / "LINE1.KV5").string();
  EXPECT_EQ(settings.project.Project_File, working_copy);
  EXPECT_EQ(settings.project.Project_Dir, (korvane::work_folder() / "line1" / "").string());
  EXPECT_EQ(settings.project.Nb_Shots, 5);
  EXPECT_EQ(settings.project.Nb_Geophones, 24);
  // No ColorScale: the program folder's level file, by its real path.
  EXPECT_EQ(settings.Color_Scale_File, (korvane::program_folder() / "default.lvl").string());
  EXPECT_EQ(settings.language, (LanguageFlags{.Lang_English = true}));
  EXPECT_FALSE(settings.Backup_On);  // the default text "True" is not a number
  EXPECT_EQ(settings.FBP_Data_File, "") << "no Windows path on this platform";
  EXPECT_EQ(settings.Length_Unit, "meters");
  EXPECT_EQ(settings.Font_Name, "ARIAL");
  EXPECT_EQ(settings.Geophone_Spacing, 5);
  EXPECT_EQ(settings.Array_Spacing, 10.0);
  EXPECT_TRUE(settings.MultiScreen);
  EXPECT_EQ(settings.Recent_Files[1], working_copy);
  EXPECT_EQ(settings.Recent_Files[2], "");
  EXPECT_EQ(settings.Recent_Files[3], "");
  EXPECT_EQ(settings.Recent_Files[4], "");
  EXPECT_EQ(settings.Recent_Files[5], "");
  EXPECT_FALSE(settings.Color_By_Velocity);
  EXPECT_EQ(settings.velocity_classes.Velocity_Limits,
            (std::array<double, 6>{0, 500, 1000, 2000, 3000, 4000}));
  EXPECT_EQ(settings.velocity_classes.Class_Color,
            (std::array<SettingsColour, 7>{0, 16711680, 16761024, 33023, 16711935, 255, 64}));
  EXPECT_EQ(settings.Velocity_Line_Color, 16711680u);
  EXPECT_EQ(settings.Line_Width, 2);
  EXPECT_EQ(settings.Paper_Distance_Scale, 1.0f);
  EXPECT_EQ(settings.Paper_Time_Scale, 1.0f);

  // Reading nothing is what a default Settings holds, apart from the
  // language, which only the reading sets.
  Settings expected;
  expected.language.Lang_English = true;
  EXPECT_EQ(settings, expected);
}

// kv16 writes the open project's shot count, which may pass 72: it reads
// back without an error.
TEST_F(SettingsFileTest, AShotCountAbove72ReadsBackWithoutAnError) {
  Settings written;
  written.project.Nb_Shots = 80;
  ASSERT_TRUE(save_settings_file(written, "/opt/korvane/bin", ini()).has_value());
  Settings read;
  const korvane::Status status = load_settings_file(ini(), read);
  EXPECT_TRUE(status.has_value()) << status.error().detail;
  EXPECT_EQ(read.project.Nb_Shots, 80);
}

// The counts are kept as kv16 wrote them, up to 32767 each, but nothing is
// allocated from them before a project is opened: 32767 x 32767 picks would
// take 4 GB at start-up.
TEST_F(SettingsFileTest, CountsReadAsWrittenSizeNoArrayBeforeAProjectOpens) {
  struct Row {
    const char* array_section;
    int16_t shots;
    int16_t receivers;
  };
  const Row rows[] = {
      {"", 5, 24},
      {"[Array]\r\nShot=80\r\nReceiver=96\r\n", 80, 96},
      {"[Array]\r\nShot=32767\r\nReceiver=32767\r\n", 32767, 32767},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.array_section);
    write_file(ini(), std::string("[DROMO]\r\nFile=/data/L.KV5\r\n") + row.array_section);
    Settings read;
    ASSERT_TRUE(load_settings_file(ini(), read).has_value());
    ProjectModel model;
    apply_project_keys(read.project, model);
    EXPECT_EQ(model.Nb_Shots, row.shots);
    EXPECT_EQ(model.Nb_Geophones, row.receivers);
    EXPECT_TRUE(model.Picks.empty() && model.Receiver_Table.empty() && model.GRM_Table.empty() &&
                model.Velocity_A.empty() && model.Shot_Thickness.empty());
    EXPECT_TRUE(model.Shot_Position.empty() && model.Shot_Elevation.empty() &&
                model.Shot_Depth.empty() && model.Shot_Work.empty());
    // A loop over the counts meets no element and writes none.
    model.Shot_Position[static_cast<std::size_t>(row.shots)] = 12.5;
    EXPECT_FALSE(model.Shot_Position[static_cast<std::size_t>(row.shots)].has_value());
    EXPECT_TRUE(model.Shot_Position.empty());

    Settings back = read;
    back.project = project_keys_of(model);
    ASSERT_TRUE(save_settings_file(back, "/opt/korvane/bin", ini()).has_value());
    const Profile written = Profile::from_text(read_file(ini()));
    EXPECT_EQ(written.value("Array", "Shot"), std::to_string(row.shots));
    EXPECT_EQ(written.value("Array", "Receiver"), std::to_string(row.receivers));
  }
}

TEST_F(SettingsFileTest, ValueThatDoesNotConvertIsReportedAndTheRestIsRead) {
  struct Row {
    const char* name;
    const char* section;
    const char* line;
    const char* reported;
  };
  const Row rows[] = {
      {.name = "receivers beyond 16 bits",
       .section = "Array",
       .line = "Receiver=40000",
       .reported = "Array/Receiver"},
      {.name = "negative shot count",
       .section = "Array",
       .line = "Shot=-3",
       .reported = "Array/Shot"},
      {.name = "line width beyond 16 bits",
       .section = "Color",
       .line = "Line  width=&H10000&",
       .reported = "Color/Line  width"},
      {.name = "colour beyond 32 bits",
       .section = "Color",
       .line = "Color 3=&H1FFFFFFFF&",
       .reported = "Color/Color 3"},
      {.name = "spacing beyond a double",
       .section = "korvane",
       .line = "GeoSpace=1E999",
       .reported = "korvane/GeoSpace"},
      {.name = "paper scale beyond a single",
       .section = "Paper",
       .line = "Time=1E39",
       .reported = "Paper/Time"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    korvane::Status status;
    // Paper/Distance is read after every key of the table, so it shows that
    // reading went on past the bad value.
    const std::string probe = std::string(row.section) == "Paper" ? "" : "[Paper]\r\n";
    Settings settings = read_text(
        std::string("[") + row.section + "]\r\n" + row.line + "\r\n" + probe + "Distance=2.5\r\n",
        &status);
    ASSERT_FALSE(status.has_value());
    EXPECT_EQ(status.error().code, ErrorCode::kOutOfRange);
    EXPECT_EQ(status.error().detail, row.reported);
    EXPECT_EQ(settings.Paper_Distance_Scale, 2.5f);
    // The bad key keeps its default.
    EXPECT_EQ(settings.project.Nb_Geophones, 24);
    EXPECT_EQ(settings.project.Nb_Shots, 5);
    EXPECT_EQ(settings.Line_Width, 2);
    EXPECT_EQ(settings.velocity_classes.Class_Color[3], 0x0080FFu);
    EXPECT_EQ(settings.Geophone_Spacing, 5);
    EXPECT_EQ(settings.Paper_Time_Scale, 1.0f);
  }

  korvane::Status status;
  read_text("[Array]\r\nReceiver=40000\r\nShot=99999\r\n", &status);
  ASSERT_FALSE(status.has_value());
  EXPECT_EQ(status.error().detail, "Array/Receiver, Array/Shot");
  EXPECT_EQ(kSettingsErrorMessage, "File Korvan32.INI error");
}

TEST_F(SettingsFileTest, LanguageFlagsRoundTrip) {
  struct Row {
    const char* name;
    const char* langue;
    LanguageFlags flags;
    const char* written;
  };
  const Row rows[] = {
      {.name = "English", .langue = "E", .flags = {.Lang_English = true}, .written = "E"},
      {.name = "French", .langue = "F", .flags = {.Lang_French = true}, .written = "F"},
      {.name = "Spanish", .langue = "S", .flags = {.Lang_Spanish = true}, .written = "S"},
      {.name = "German", .langue = "G", .flags = {.Lang_German = true}, .written = "G"},
      {.name = "Italian only", .langue = "I", .flags = {.Lang_Italian = true}, .written = "I"},
      {.name = "case matters: e names no language", .langue = "e", .flags = {}, .written = ""},
      {.name = "empty names no language", .langue = "", .flags = {}, .written = ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Settings settings = read_text(std::string("[korvane]\r\nLangue=") + row.langue + "\r\n");
    EXPECT_EQ(settings.language, row.flags);
    Profile out;
    ASSERT_TRUE(write_settings(settings, "/opt/korvane/bin", out).has_value());
    EXPECT_EQ(out.value("korvane", "Langue"), row.written);
    EXPECT_EQ(read_text(out.text()).language, row.flags);

    LanguageFlags from_section;
    read_language_flags(Profile::from_text(out.text()), from_section);
    EXPECT_EQ(from_section, row.flags);
  }

  // The reader only sets flags; with two set the writer keeps the later one
  // in the order English, French, Spanish, German, Italian.
  Settings both;
  both.language = {.Lang_English = true, .Lang_French = true};
  Profile out;
  ASSERT_TRUE(write_settings(both, "", out).has_value());
  EXPECT_EQ(out.value("korvane", "Langue"), "F");
  LanguageFlags kept{.Lang_German = true};
  read_language_flags(Profile::from_text("[KORVANE]\r\nlangue=S\r\n"), kept);
  EXPECT_EQ(kept, (LanguageFlags{.Lang_Spanish = true, .Lang_German = true}));
}

// A value the file cannot hold (a line break) is skipped; every other key is
// still written and the first skipped key is the one reported.
TEST_F(SettingsFileTest, AKeyThatCannotBeWrittenIsSkippedAndTheFirstReported) {
  Settings settings;
  settings.project.Project_File = "/data/line\n1.KV5";
  settings.Font_Name = "bad\nfont";
  settings.Length_Unit = "feet";
  Profile out;
  const korvane::Status written = write_settings(settings, "", out);
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().code, korvane::ErrorCode::kInvalidArgument);
  EXPECT_EQ(written.error().detail, "File") << "the first key that failed";
  EXPECT_EQ(out.value("DROMO", "File"), std::nullopt);
  EXPECT_EQ(out.value("korvane", "Police"), std::nullopt);
  EXPECT_EQ(out.value("korvane", "Units"), "feet") << "the keys after it are written";
  EXPECT_EQ(out.value("KV11", "Nombre_Version"), "1");
}

TEST_F(SettingsFileTest, ColoursReadHexOrDecimalAndWriteDecimal) {
  struct Row {
    const char* name;
    const char* text;
    SettingsColour colour;
    const char* written;
  };
  const Row rows[] = {
      {.name = "hex form", .text = "&H00FF0000&", .colour = 16711680, .written = " 16711680"},
      {.name = "decimal with blank",
       .text = " 16711680",
       .colour = 16711680,
       .written = " 16711680"},
      {.name = "hex without trailing &",
       .text = "&HC0C0",
       .colour = 0xFFFFC0C0,
       .written = " 4294951104"},
      {.name = "black", .text = "0", .colour = 0, .written = " 0"},
      {.name = "not a number reads as black", .text = "blue", .colour = 0, .written = " 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    korvane::Status status;
    Settings settings = read_text(
        std::string("[Color]\r\nColor 1=") + row.text + "\r\nColor Line=" + row.text + "\r\n",
        &status);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(settings.velocity_classes.Class_Color[1], row.colour);
    EXPECT_EQ(settings.Velocity_Line_Color, row.colour);
    Profile out;
    ASSERT_TRUE(write_settings(settings, "", out).has_value());
    const std::string text = out.text();
    EXPECT_NE(text.find(std::string("\r\nColor 1=") + row.written + "\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(std::string("\r\nColor Line=") + row.written + "\r\n"), std::string::npos)
        << text;
    Settings again = read_text(out.text());
    EXPECT_EQ(again.velocity_classes, settings.velocity_classes);
    EXPECT_EQ(again.Velocity_Line_Color, row.colour);
  }

  VelocityClasses classes;
  ASSERT_TRUE(
      read_velocity_classes(
          Profile::from_text("[color]\r\nVelocity 2=1200\r\nColor 6=&H00123456&\r\n"), classes)
          .has_value());
  EXPECT_EQ(classes.Velocity_Limits, (std::array<double, 6>{0, 500, 1200, 2000, 3000, 4000}));
  EXPECT_EQ(classes.Class_Color[6], 0x123456u);
  EXPECT_EQ(classes.Class_Color[1], 0xFF0000u);
}

TEST_F(SettingsFileTest, PathsAreReadWholeAndOtherValuesCutTo49) {
  const std::string project = "/data/" + std::string(80, 'p') + "/L.KV5";  // 92 characters
  const std::string recent = "/data/" + std::string(110, 'r') + "/L.KV5";  // 122 characters
  const std::string deep = "/" + std::string(4000, 'd') + ".KV5";
  const std::string unit = std::string(60, 'u');
  Settings settings = read_text("[DROMO]\r\nFile=" + project + "\r\n[File]\r\nFile 2=" + recent +
                                "\r\nFile 5=" + deep + "\r\n[korvane]\r\nRepertoire=" + deep +
                                "\r\nUnits=" + unit + "\r\n");
  EXPECT_EQ(settings.project.Project_File, project);
  EXPECT_EQ(settings.Recent_Files[2], recent);
  EXPECT_EQ(settings.Recent_Files[5], deep);
  EXPECT_EQ(settings.project.Project_Dir, deep);
  EXPECT_EQ(settings.Length_Unit, std::string(49, 'u'));

  EXPECT_EQ(read_su_programs_folder(Profile::from_text("[KORVANE]\r\nDirectory1=" + deep + "\r\n")),
            deep);
  EXPECT_EQ(read_su_programs_folder(Profile()), "C:\\korvane\\");
}

TEST_F(SettingsFileTest, WindowsTextIsDecoded) {
  // "Données" in Windows-1252, as a settings file from a Windows machine holds it.
  Settings settings = read_text(
      "[DROMO]\r\nFile=C:\\Donn\xE9"
      "es\\L1.KV5\r\n");
  EXPECT_EQ(settings.project.Project_File,
            "C:\\Donn\xC3\xA9"
            "es\\L1.KV5");
}

Settings changed_settings() {
  Settings s;
  s.project.Project_File = "/data/site.v2/Line1.KV5";
  s.project.SU_File = "/data/site.v2/Line1.su";
  s.project.Project_Dir = "/data/site.v2/";
  s.project.Nb_Shots = 12;
  s.project.Nb_Geophones = 48;
  s.Color_Scale_File = "/data/levels.lvl";
  s.language.Lang_German = true;
  s.Backup_On = true;
  s.FBP_Data_File = "/data/old.evd";
  s.Length_Unit = "feet";
  s.Font_Name = "DejaVu Sans";
  s.Geophone_Spacing = 2.5;
  s.Array_Spacing = -7.25;
  s.MultiScreen = false;
  s.Recent_Files = {"", "/a/1.KV5", "/a/2.KV5", "", "/a/4.KV5", "/a/5.KV5"};
  s.Color_By_Velocity = true;
  s.velocity_classes.Velocity_Limits = {0, 450.5, 900, 1800, 2700, 3600};
  s.velocity_classes.Class_Color = {0, 1, 2, 3, 0xFFFFFF, 0x123456, 0xFFFFFFFF};
  s.Velocity_Line_Color = 0x00FF00;
  s.Line_Width = 3;
  s.Paper_Distance_Scale = 0.1f;
  s.Paper_Time_Scale = 2.5f;
  return s;
}

TEST_F(SettingsFileTest, WriteThenReadGivesTheSameSettings) {
  const Settings written = changed_settings();
  ASSERT_TRUE(save_settings_file(written, "/opt/korvane/bin", ini()).has_value());
  Settings read;
  ASSERT_TRUE(load_settings_file(ini(), read).has_value());
  Settings expected = written;
  expected.project.SU_File.clear();  // written for the other programs, never read back
  EXPECT_EQ(read, expected);

  // Saving what was read writes the same file again.
  const std::string first = read_file(ini());
  Settings again = read;
  again.project.SU_File = written.project.SU_File;
  ASSERT_TRUE(save_settings_file(again, "/opt/korvane/bin", ini()).has_value());
  EXPECT_EQ(read_file(ini()), first);
}

TEST_F(SettingsFileTest, NewFileHoldsTheKeysInWritingOrder) {
  Settings settings;
  settings.language.Lang_English = true;
  settings.project.Project_Dir = "/data/";
  ASSERT_TRUE(save_settings_file(settings, "/opt/korvane/bin", ini()).has_value());
  EXPECT_EQ(read_file(ini()),
            "[DROMO]\r\n"
            "File=" +
                sample_working_copy() +
                "\r\n"
                "SU=\r\n"
                "\r\n"
                "[korvane]\r\n"
                "Repertoire=/data/\r\n"
                "ColorScale=" +
                Default_Colour_Scale_File() +
                "\r\n"
                "Langue=E\r\n"
                "Backup=0\r\n"
                "Units=meters\r\n"
                "Police=ARIAL\r\n"
                "GeoSpace= 5\r\n"
                "\r\n"
                "[FBP]\r\n"
                "Data=\r\n"
                "Dir=/data/\r\n"
                "FirstBreak=/opt/korvane/bin/\r\n"
                "\r\n"
                "[Array]\r\n"
                "Receiver= 24\r\n"
                "Shot= 5\r\n"
                "Space= 10\r\n"
                "\r\n"
                "[File]\r\n"
                "File 1=" +
                sample_working_copy() +
                "\r\n"
                "File 2=\r\n"
                "File 3=\r\n"
                "File 4=\r\n"
                "File 5=\r\n"
                "\r\n"
                "[Display]\r\n"
                "Screen=1\r\n"
                "\r\n"
                "[Color]\r\n"
                "Choix= 0\r\n"
                "Velocity 1= 500\r\n"
                "Velocity 2= 1000\r\n"
                "Velocity 3= 2000\r\n"
                "Velocity 4= 3000\r\n"
                "Velocity 5= 4000\r\n"
                "Color 1= 16711680\r\n"
                "Color 2= 16761024\r\n"
                "Color 3= 33023\r\n"
                "Color 4= 16711935\r\n"
                "Color 5= 255\r\n"
                "Color 6= 64\r\n"
                "Color Line= 16711680\r\n"
                "Line  width= 2\r\n"
                "\r\n"
                "[Paper]\r\n"
                "Distance= 1\r\n"
                "Time= 1\r\n"
                "\r\n"
                "[KV11]\r\n"
                "Nombre_Version=1\r\n");

  Settings flags;
  flags.Backup_On = true;
  flags.Color_By_Velocity = true;
  flags.Array_Spacing.reset();
  Profile out;
  ASSERT_TRUE(write_settings(flags, "", out).has_value());
  EXPECT_EQ(out.value("korvane", "Backup"), "-1");
  EXPECT_EQ(out.value("Color", "Choix"), "-1");
  EXPECT_EQ(out.value("Array", "Space"), "");
  Settings back = read_text(out.text());
  EXPECT_TRUE(back.Backup_On);
  EXPECT_TRUE(back.Color_By_Velocity);
}

TEST_F(SettingsFileTest, KeysOfOtherProgramsSurviveTheWrite) {
  const std::string before =
      "; settings of the suite\r\n"
      "[KORVANE]\r\n"
      "Directory1=/opt/seismic-unix/bin/\r\n"
      "Langue=F\r\n"
      "[Reverse]\r\n"
      "Last=/data/x.su\r\n"
      "[dromo]\r\n"
      "FILE=/old/path.KV5\r\n"
      "Extra=kept\r\n";
  write_file(ini(), before);
  Settings settings;
  ASSERT_TRUE(load_settings_file(ini(), settings).has_value());
  EXPECT_TRUE(settings.language.Lang_French);
  settings.project.Project_File = "/new/path.KV5";
  ASSERT_TRUE(save_settings_file(settings, "/opt/korvane/bin", ini()).has_value());

  const std::string after = read_file(ini());
  EXPECT_EQ(after.rfind("; settings of the suite\r\n[KORVANE]\r\nDirectory1=/opt/seismic-unix/bin/"
                        "\r\nLangue=F\r\n",
                        0),
            0u)
      << after;
  EXPECT_NE(after.find("[Reverse]\r\nLast=/data/x.su\r\n"), std::string::npos) << after;
  // An existing key is replaced in place with its spelling kept.
  EXPECT_NE(after.find("[dromo]\r\nFILE=/new/path.KV5\r\nExtra=kept\r\n"), std::string::npos)
      << after;
  Profile reread = Profile::from_text(after);
  EXPECT_EQ(read_su_programs_folder(reread), "/opt/seismic-unix/bin/");
  EXPECT_EQ(reread.value("Reverse", "Last"), "/data/x.su");
}

TEST_F(SettingsFileTest, UnreadableFileIsNeitherReadNorOverwritten) {
  // A folder where the file should be: it exists but cannot be read.
  fs::create_directories(ini());
  Settings settings = changed_settings();
  korvane::Status loaded = load_settings_file(ini(), settings);
  ASSERT_FALSE(loaded.has_value());
  EXPECT_EQ(loaded.error().code, ErrorCode::kOpenFailed);
  EXPECT_EQ(settings, changed_settings());
  EXPECT_FALSE(save_settings_file(settings, "", ini()).has_value());
  EXPECT_TRUE(fs::is_directory(ini()));

  // A settings folder that cannot be made (its parent is a file): the save
  // reports the failure.
  write_file(folder_ / "plain", "x");
  korvane::Status saved = save_settings_file(settings, "", folder_ / "plain" / "Korvan32.INI");
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(read_file(folder_ / "plain"), "x");
}

TEST_F(SettingsFileTest, ValueTheFileCannotHoldIsSkippedAndReported) {
  write_file(ini(), "[DROMO]\r\nFile=/old.KV5\r\n");
  Settings settings;
  settings.project.Project_File = "/bad\nname.KV5";
  settings.Font_Name = "Courier";
  korvane::Status saved = save_settings_file(settings, "", ini());
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error().code, ErrorCode::kInvalidArgument);
  Settings read;
  ASSERT_TRUE(load_settings_file(ini(), read).has_value());
  EXPECT_EQ(read.project.Project_File, "/old.KV5");
  EXPECT_EQ(read.Font_Name, "Courier");
}

// kv16's start-up and shut-down on the program-wide state, with the settings
// folder the test main points at a private folder.
TEST_F(SettingsFileTest, ProgramReadsIntoItsStateAndWritesItBack) {
  const fs::path shared_ini = korvane::settings_file(kSettingsFileName);
  ASSERT_NE(shared_ini.string().find("korvane-test-"), std::string::npos) << shared_ini;
  write_file(shared_ini,
             "[DROMO]\r\nFile=/data/site.v2/Line1.KV5\r\n[korvane]\r\nRepertoire=/data/site.v2/"
             "\r\nLangue=S\r\n[Array]\r\nShot=3\r\nReceiver=40000\r\n[Other]\r\nKey=kept\r\n");
  korvane::Status read = Read_Settings();
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error().detail, "Array/Receiver");
  ProjectModel& model = project_model();
  EXPECT_EQ(model.Project_File, "/data/site.v2/Line1.KV5");
  EXPECT_EQ(model.Project_Dir, "/data/site.v2/");
  EXPECT_EQ(model.Nb_Shots, 3);
  EXPECT_EQ(model.Nb_Geophones, 24);
  // No array is sized from the keys: they wait for a project.
  EXPECT_TRUE(model.Picks.empty());
  EXPECT_TRUE(model.Shot_Position.empty());
  EXPECT_TRUE(settings().language.Lang_Spanish);

  model.Project_File = "/data/other/Line2.KV5";
  model.SU_File = "/data/other/Line2.su";
  model.Nb_Geophones = 48;
  settings().Line_Width = 4;
  ASSERT_TRUE(Write_Settings().has_value());
  Profile written = Profile::from_text(read_file(shared_ini));
  EXPECT_EQ(written.value("DROMO", "File"), "/data/other/Line2.KV5");
  EXPECT_EQ(written.value("DROMO", "SU"), "/data/other/Line2.su");
  EXPECT_EQ(written.value("Array", "Receiver"), "48");
  EXPECT_EQ(written.value("Color", "Line  width"), "4");
  EXPECT_EQ(written.value("FBP", "FirstBreak"), (korvane::program_folder() / "").string());
  EXPECT_EQ(written.value("Other", "Key"), "kept");

  fs::remove(shared_ini);
  project_model() = ProjectModel{};
  settings() = Settings{};
}

}  // namespace
}  // namespace kv16
