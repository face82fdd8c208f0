#pragma once
// The program-wide values of conversion: how its windows hand files, sizes and
// modes to each other. One instance lives for the whole run (state()); core
// code takes a reference so that tests build their own.
//
// Every value starts empty (texts), 0 (numbers) or ConversionMode::kNone and
// is never saved; the last writer wins. Windows read and write it in their
// handlers only. Sample buffers are not kept here: each computation owns its
// own, so that nothing depends on what an earlier one left.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace conversion {

// What the mode-driven converter converts, as the dispatcher sets it just
// before it opens a window. kNone until the first dispatch.
enum class ConversionMode { kNone, kKgsi2Su, kKgs2Su, kSegd2Su, kSegy2Su };

// "KGSI2SU", "KGS2SU", "SEGD2SU", "SEGY2SU"; "" for kNone.
std::string_view mode_text(ConversionMode mode);
// The mode of one of those texts, exact case; nullopt for any other text.
std::optional<ConversionMode> mode_from_text(std::string_view text);

struct ConversionState {
  // The file handed to a window that opens on an SU file (its input box).
  std::string Current_File;
  // Start folder of the file dialogs, ending in "/" as Check_Folder_Spaces
  // leaves it; empty: the dialog's own choice.
  std::string Current_Folder;
  // Traces of the current SU file: its length / (240 + 4 x ns), rounded.
  int32_t Trace_Count = 0;
  // Input and output file of the running conversion or tool.
  std::string Input_Path;
  std::string Output_Path;
  // Traces (one per input file) of the ASCII importers.
  int32_t Nb_Traces = 0;
  // Traces (channels) per field record of the current file.
  int16_t Channels_Per_Record = 0;
  // ns of the current file.
  int32_t Nb_Samples = 0;
  // A range of traces or channels chosen by the user, from 1.
  int32_t First_Trace = 0;
  int32_t Last_Trace = 0;
  // dt of the current file, microseconds.
  int16_t Sample_Interval = 0;
  // A number of selected files or records.
  int16_t Selected_File_Count = 0;
  // Folder of the Seismic Unix tools, ending in "/"; set only by Read_SU_Folder.
  std::string SU_Folder;
  // The line break of help texts and of the text files the program writes.
  std::string CrLf = "\r\n";
  ConversionMode Conversion_Mode = ConversionMode::kNone;
  // The tool script of the last run (Run_SU_Batch); removed when the run ends.
  std::string Script_File;
  // The file the text editor window opens.
  std::string Edit_File;
};

// The program's one instance.
ConversionState& state();

}  // namespace conversion
