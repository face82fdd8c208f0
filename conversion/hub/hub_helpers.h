#pragma once
// The shared procedures of conversion's windows: text replacement, joining two
// files, byte swapping, ns and dt of an SU file, the folder of the Seismic
// Unix tools, the folder of a chosen file, numbers after keywords of text
// headers and the channels of an SU record.
//
// Standard C++ only; none of them shows a box (the window layer asks the
// questions, hub_boxes.h). Paths are UTF-8 bytes; folders end in "/".

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/hub/conversion_state.h"
#include "shared/profile.h"
#include "shared/result.h"

namespace conversion {

// Titles of the program's boxes: its checks and questions, a finished
// conversion, and the program title of boxes given none.
inline constexpr std::string_view kCheckTitle = "Zaderav Adud irar Iduziri 1.0";
inline constexpr std::string_view kConvertedTitle = "Ostrane File converter";
inline constexpr std::string_view kProgramTitle = "KELTO";

// Replaces every occurrence of `find` in `text` by `replacement`, from left
// to right, exact case; the search goes on after the inserted text, which is
// never searched again ("aaa", "a" -> "aa" gives "aaaaaa"). An empty `find`
// leaves the text as it is.
void Replace_All(std::string& text, std::string_view find, std::string_view replacement);

// Makes `output` hold the bytes of `first` followed by those of `second`,
// read and written in 1 MiB blocks. A missing or empty input adds nothing.
// When `output` is `first` itself (the same file), `second` is appended to
// it in place; any other output is replaced whole through a temporary file
// beside it. On failure the output keeps what it held before (an append is
// cut back to the old length). Errors: kOpenFailed / kReadFailed (detail:
// the input) for an input that exists but cannot be read; kOpenFailed /
// kWriteFailed (detail: the output) for an output that cannot be written.
korvane::Status Concat_Files(const std::filesystem::path& first,
                             const std::filesystem::path& second,
                             const std::filesystem::path& output);

// The two bytes of the 16-bit pattern of `value` (-32768 to 65535)
// exchanged, as a signed 16-bit value: 1 -> 256, 255 -> -256, 4 -> 1024.
int16_t Swap_Bytes(int32_t value);

struct NsDt {
  int16_t ns = 0;
  int16_t dt = 0;  // microseconds
};
// ns and dt of the first trace header of an SU file, as stored; none when the
// file cannot be opened or is shorter than the two words.
std::optional<NsDt> read_ns_dt(const std::filesystem::path& path);

// Sets Nb_Samples from the ns (int16 at byte 114) and Sample_Interval from the
// dt (int16 at byte 116) of the first trace of the file; then ns 0 becomes
// 1024 and dt 0 becomes 1. A missing file, or one shorter than 118 bytes,
// gives those fallbacks. The file is only read, never created.
void Read_Ns_Dt(const std::filesystem::path& path, ConversionState& state);

// The settings file conversion reads ("Korvan32.INI" of the settings folder).
inline constexpr std::string_view kSettingsFileName = "Korvan32.INI";

// Key Directory1 of section KORVANE (default "C:\korvane\"), cut to 89
// characters as a 90-character buffer holds it, with a final "/" added when
// it has none: the folder the tool scripts look in after the program folder.
std::string su_directory1(const korvane::Profile& settings);

// The folder of the Seismic Unix tools: su_directory1() when it holds an
// executable "segyread" (".exe" optional, any case), else `program_folder`
// followed by "/".
std::string su_folder(const korvane::Profile& settings,
                      const std::filesystem::path& program_folder);

// Sets SU_Folder to su_folder() of the settings file and the folder of the
// running program.
void Read_SU_Folder(ConversionState& state);

// When `path` names an existing file (shared/file_tests.h), sets `folder` to
// its folder with a final "/" ("//" made "/"; the current folder for a bare
// name); otherwise leaves `folder` as it is. Blanks are fine: every path of a
// tool script is quoted.
void Check_Folder_Spaces(std::string_view path, std::string& folder);

enum class KeywordResult {
  kFound,      // the number was read into the result
  kNoLineEnd,  // the keyword is there but no line end comes within the span
  kMissing,    // no keyword: the caller beeps
};

// Upper-cases `header` in place and looks for `keyword` (upper-cased). After
// it, within 60 characters counted from the keyword's first character, every
// digit and "." are collected, and a "-" just before a digit or "." while
// nothing is collected yet, until a CR, an LF or the end of the text; there
// the result becomes the number collected (0 when none). Otherwise the result
// is left as it was.
KeywordResult Read_Keyword_Number(std::string& header, std::string_view keyword, double& result);

// What the channel analysis of an SU file found.
enum class RecordKind : int16_t {
  kField = 0,    // field records of `channels` traces each
  kStacked = 2,  // stacked traces (nhs of 2 or more): no records
};

struct ChannelAnalysis {
  int32_t trace_count = 0;  // file length / (240 + 4 x ns), rounded
  int16_t channels = 0;     // per record; 0 when not found
  RecordKind kind = RecordKind::kField;
  bool fldr_missing = false;  // fldr of trace 1 is 0: the user is told to renumber
  // 2 channels or fewer: the user is asked to confirm the number.
  bool needs_confirmation() const { return kind == RecordKind::kField && channels <= 2; }
};

// Sets state.Nb_Samples from trace 1 and works out the channels per record:
// nhs of the first traces (all of a file of under 1,000 traces, one in 5, 50
// or 100 of the traces of files of under 5,000, under 20,000 or more)
// reaching 2 makes the file stacked; otherwise the channels are the largest
// tracf of traces 1 to 150 up to the first trace whose tracf falls below it,
// 0 when trace 5 repeats the tracf of trace 1, and 100 for a path holding
// "sort" or "nmo" (any case). Only whole traces are read.
// Errors of korvane::SuFile::open (kNotFound, kTruncated, kBadFormat ...).
korvane::Result<ChannelAnalysis> analyse_channels(const std::filesystem::path& path,
                                                  ConversionState& state);

// Writes the record number (fldr, from 1) and the channel (tracf, from 1)
// into every whole trace of the file, a new record starting after each run of
// `channels` traces; no other byte changes. Works in place; `progress`
// (traces done, total) may stop it (kCancelled), leaving the traces done so
// far renumbered. kInvalidArgument for channels below 1.
korvane::Status Renumber_Channels(const std::filesystem::path& path, int channels,
                                  const std::function<bool(int64_t, int64_t)>& progress = {});

}  // namespace conversion
