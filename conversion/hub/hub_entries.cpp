#include "conversion/hub/hub_entries.h"

#include <array>
#include <system_error>

#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/text_util.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;

using A = EntryAction;
using K = EntryKind;
using M = ConversionMode;
using P = EntryPlace;
using S = EntryState;

// clang-format off
constexpr std::array kEntries = {
    // The tool tab, left column.
    HubEntry{.name = "Commandp4", .caption = "Merge SU files",
             .help = "How to append files\r\n"
                     "1.- You select all SU files using Alt+Ctrl button when you click   \r\n"
                     "2.- You can add all files of a same seismic line together\r\n"
                     "3.- Files MUST HAVE THE SAME SIZE, same sample number and same channels    \r\n"
                     "4.- If necessary you can convert the file to SEG-Y using conversion module  \r\n"
                     "    \r\n",
             .column = 0, .row = 0, .action = A::kWindow, .target = "Add_SU_files"},
    HubEntry{.name = "CommandDZT2", .caption = "Display GSSI Radar files", .state = S::kDisabled,
             .column = 0, .row = 1, .action = A::kWindow, .target = "DZT2"},
    HubEntry{.name = "Commandp6", .caption = "File number change",
             .help = "Use this modules to modify the file name of your field records\r\n"
                     " You can change the file name and/or the numbers \r\n"
                     " File number must be regularly increasing !\r\n",
             .column = 0, .row = 2, .action = A::kLaunch, .launch = Launch::kRename},
    HubEntry{.name = "CommandReplace", .caption = "Trace replacement", .state = S::kDisabled,
             .column = 0, .row = 3},
    HubEntry{.name = "Commandp21", .caption = "Display SEG2 field records",
             .help = "Use this module to see the SEG-2 field records without SU conversion\r\n\r\n",
             .column = 0, .row = 4, .action = A::kLaunch, .launch = Launch::kPicker},
    HubEntry{.name = "CommandMap", .caption = "Location map", .state = S::kDisabled, .column = 0, .row = 5},
    HubEntry{.name = "Commandp22", .caption = "Display SEG-Y field data",
             .hover_caption = "Display SEG-Y field records",
             .help = "Use this module to see the SEG-Y field records without SU conversion\r\n\r\n",
             .column = 0, .row = 6, .action = A::kLaunch, .launch = Launch::kPickery},
    HubEntry{.name = "CommandStack_Time", .caption = "Stack traces in time", .state = S::kDisabled,
             .column = 0, .row = 7, .action = A::kWindow, .target = "Stack_Time"},
    HubEntry{.name = "Command5", .caption = "ZIP files",
             .help = "Use this module to ZIP (with installed WINZIP only) selected files\r\n\r\n",
             .column = 0, .row = 8, .action = A::kTool, .target = "zip"},
    HubEntry{.name = "CommandSegyExtract", .caption = "Extract traces from SEG-Y file",
             .state = S::kDisabled, .column = 0, .row = 9},
    HubEntry{.name = "Command12", .caption = "Traces extraction",
             .help = "You can extract some trace from a SU file",
             .column = 0, .row = 10, .action = A::kWindow, .target = "Add_file"},
    // The tool tab, right column.
    HubEntry{.name = "Command8", .caption = "Remove/Modify FBP from SU file",
             .help = "This module can remove all or time limited FBP values from SU header\r\n",
             .column = 1, .row = 0, .action = A::kTool, .target = "pick_edit"},
    HubEntry{.name = "CommandCompress", .caption = "SU file compression (4 to 2 bytes)",
             .state = S::kDisabled, .column = 1, .row = 1},
    HubEntry{.name = "Commandp5", .caption = "Split or add files",
             .help = "This module can be used to cut a large file into smaller files or add those files\r\n",
             .column = 1, .row = 2, .action = A::kWindow, .target = "spliter"},
    HubEntry{.name = "CommandUncompress", .caption = "SU file uncompress (2 to 4 bytes",
             .state = S::kDisabled, .column = 1, .row = 3},
    HubEntry{.name = "Commandp12", .caption = "Reverse channel order in selected SU file",
             .hover_caption = "Reverse channel in selected SU file",
             .help = "Use this module to reverse one or many selected channels\r\n"
                     "of one or all SU field records\r\n"
                     "For example, you can use this module if you inverted cables !!!\r\n"
                     "1.-Select the SU file\r\n"
                     "2.-Select the first and last shot to modify\r\n"
                     "3.-Select the first and last channel to permute\r\n"
                     "The first channel will become last selected channel\r\n"
                     "Press REVERSE to modify the SU file",
             .column = 1, .row = 4, .action = A::kWindow, .target = "reversex"},
    HubEntry{.name = "CommandWriteFbp", .caption = "Write First Break picks", .state = S::kDisabled,
             .column = 1, .row = 5},
    HubEntry{.name = "Command9", .caption = "Change samplerate/Nb samples",
             .help = "Use this module to modify SEISMIC UNIX file size\r\n"
                     "You can change the recording time \r\n"
                     " Sampling rate can be modified \r\n"
                     " The number of samples / trace can be modified \r\n",
             .column = 1, .row = 6, .action = A::kWindow, .target = "rezize"},
    HubEntry{.name = "CommandRayfract", .caption = "Write ASCII RayFract file ", .state = S::kDisabled,
             .column = 1, .row = 7},
    HubEntry{.name = "CommandFileSize", .caption = "Compute SEG-Y or SU file size", .state = S::kDisabled,
             .column = 1, .row = 8, .action = A::kWindow, .target = "FileSize"},
    HubEntry{.name = "Commandsubstract", .caption = "File substraction", .state = S::kDisabled,
             .column = 1, .row = 9, .action = A::kWindow, .target = "substract"},
    HubEntry{.name = "Commandvibroseis", .caption = "Vibroseis correlation", .state = S::kDisabled,
             .column = 1, .row = 10, .action = A::kWindow, .target = "vibroseis"},
    HubEntry{.name = "Commandvibro", .caption = "Enter Vibroseis info into SU Header",
             .state = S::kDisabled, .column = 1, .row = 11, .action = A::kWindow, .target = "vibro"},
    HubEntry{.name = "Commandpick", .caption = "Seismic file explorer", .state = S::kHidden,
             .column = 1, .row = 12, .action = A::kWindow, .target = "pick"},

    // The options, in the order the dispatcher goes through them.
    HubEntry{.name = "Option2", .caption = "SEG-Y to Seismic Unix", .kind = K::kOption, .place = P::kFrame1,
             .column = 0, .row = 1, .action = A::kWindow, .mode = M::kSegy2Su, .target = "SEGY"},
    HubEntry{.name = "Option3", .caption = "KGS integer to Seismic Unix", .kind = K::kOption,
             .place = P::kFrame1, .column = 0, .row = 3, .action = A::kWindow, .mode = M::kKgsi2Su,
             .target = "Convert"},
    HubEntry{.name = "Option4", .caption = "ES-1225 to Seismic Unix", .kind = K::kOption,
             .place = P::kFrame1, .column = 1, .row = 1, .action = A::kWindow, .target = "es1225"},
    HubEntry{.name = "Option5", .caption = "ABEM Mark 3 to Seismic Unix", .kind = K::kOption,
             .place = P::kFrame1, .column = 0, .row = 4, .action = A::kWindow, .target = "abem"},
    HubEntry{.name = "Option6", .caption = "Dolang to Seismic Unix", .kind = K::kOption,
             .place = P::kFrame1, .column = 0, .row = 5, .action = A::kWindow, .target = "DOLANG"},
    HubEntry{.name = "Option7", .caption = "Other files to Seismic Unix", .kind = K::kOption,
             .place = P::kFrame1, .column = 0, .row = 6, .action = A::kWindow, .target = "quorforme"},
    HubEntry{.name = "Option9", .caption = "KGS floating to Seismic Unix", .kind = K::kOption,
             .place = P::kFrame1, .column = 1, .row = 0, .action = A::kWindow, .mode = M::kKgs2Su,
             .target = "Convert"},
    HubEntry{.name = "Option10", .caption = "OYO McSEIS-170", .kind = K::kOption, .place = P::kFrame1,
             .column = 1, .row = 4, .action = A::kWindow, .target = "oyo"},
    HubEntry{.name = "Option14", .caption = "Bison 5000 to Seismic Unix", .kind = K::kOption,
             .place = P::kFrame1, .column = 1, .row = 2, .action = A::kWindow, .target = "Bison"},
    HubEntry{.name = "Option13", .caption = "SEG-D to Seismic Unix", .kind = K::kOption,
             .place = P::kFrame1, .column = 0, .row = 0, .action = A::kWindow, .mode = M::kSegd2Su,
             .target = "Convert"},
    HubEntry{.name = "Option16", .caption = "PASI LCM-12 Ascii", .kind = K::kOption, .place = P::kFrame1,
             .column = 1, .row = 6, .action = A::kWindow, .target = "pasi"},
    HubEntry{.name = "Option19", .caption = "Ambrogeo", .kind = K::kOption, .place = P::kFrame1,
             .column = 1, .row = 5, .action = A::kWindow, .target = "Ambrogeo"},
    HubEntry{.name = "Option20", .caption = "SEG-B to Seismic Unix", .kind = K::kOption,
             .place = P::kFrame1, .column = 0, .row = 2, .action = A::kWindow, .target = "SEGB",
             .bolds = false},
    HubEntry{.name = "Option23", .caption = "ASCII to SU", .kind = K::kOption, .place = P::kFrame1,
             .column = 1, .row = 7, .action = A::kAsciiQuestion},
    HubEntry{.name = "Option25", .caption = "Bison 2 to Seismic Unix", .kind = K::kOption,
             .place = P::kFrame1, .column = 1, .row = 3, .action = A::kWindow, .target = "Bison2su"},
    HubEntry{.name = "Option29", .caption = "SU to SEG2", .kind = K::kOption, .place = P::kFrame1,
             .column = 1, .row = 8, .action = A::kLaunch, .launch = Launch::kSu2Seg2},
    HubEntry{.name = "Option21", .caption = "", .kind = K::kOption, .state = S::kHidden,
             .place = P::kFrame1, .column = 0, .row = 9},
    HubEntry{.name = "OptionSEG2", .caption = "SEG-2 to Seismic Unix", .tool_tip = "Start from main meu FILE",
             .kind = K::kOption, .state = S::kDisabled, .place = P::kFrame1, .column = 0, .row = 7},
    HubEntry{.name = "OptionSN388", .caption = "SEG-D SN388 2 SEG-Y", .kind = K::kOption,
             .state = S::kDisabled, .place = P::kFrame1, .column = 0, .row = 8},
    HubEntry{.name = "OptionDT1", .caption = "EKKO Pulse DT1 to Seismic Unix", .kind = K::kOption,
             .place = P::kRadarFrame, .column = 0, .row = 0, .action = A::kWindow, .target = "DT1"},
    HubEntry{.name = "OptionRadar_F", .caption = "RAMAC Radar files", .kind = K::kOption,
             .place = P::kRadarFrame, .column = 0, .row = 1, .action = A::kWindow, .target = "Radar_F"},
    HubEntry{.name = "OptionDZT2", .caption = "GSSI DZT radar to SU", .kind = K::kOption,
             .place = P::kRadarFrame, .column = 0, .row = 2, .action = A::kWindow, .target = "DZT2"},
    HubEntry{.name = "OptionSU2SGY", .caption = "Seismic Unix to SEG-Y", .kind = K::kOption,
             .place = P::kReverseFrame, .column = 0, .row = 0, .action = A::kWindow, .target = "SU2SGY"},
    HubEntry{.name = "OptionAdd_SU_files", .caption = "SU to Time / CD P/ Amplitude text file",
             .kind = K::kOption, .place = P::kReverseFrame, .column = 0, .row = 1, .action = A::kWindow,
             .target = "Add_SU_files"},
};
// clang-format on

}  // namespace

std::span<const HubEntry> hub_entries() {
  return kEntries;
}

const HubEntry* hub_entry(std::string_view name) {
  for (const HubEntry& entry : kEntries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::string_view ascii_window(const std::optional<std::string>& answer) {
  const double number = answer ? korvane::leading_number(*answer) : 0.0;
  return number == 1.0 ? "XASCII2SU" : "ASCII2SU";
}

std::optional<fs::path> find_outside_program(const fs::path& folder, std::string_view relative) {
  const fs::path wanted = folder / fs::path(relative);
  if (korvane::is_executable_file(wanted)) return wanted;
  const fs::path dir = wanted.parent_path();
  const std::string name = wanted.filename().string();
  std::string bare = name;
  if (bare.size() > 4 &&
      korvane::same_nocase(std::string_view(bare).substr(bare.size() - 4), ".exe")) {
    bare.resize(bare.size() - 4);
  }
  std::optional<fs::path> without_exe;
  std::error_code ec;
  fs::directory_iterator entries(dir, ec);
  if (ec) return std::nullopt;
  for (; entries != fs::directory_iterator(); entries.increment(ec)) {
    const std::string candidate = entries->path().filename().string();
    if (!korvane::is_executable_file(entries->path())) continue;
    if (korvane::same_nocase(candidate, name)) return entries->path();
    if (!without_exe && korvane::same_nocase(candidate, bare)) without_exe = entries->path();
  }
  return without_exe;
}

}  // namespace conversion
