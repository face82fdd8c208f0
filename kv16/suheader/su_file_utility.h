#pragma once
// The SU file utility: what a scan of an SU file's headers shows (records,
// channels, traces, samples, recording time) and the tool pipeline of each
// edit the window offers (a new recording time, a new sample interval and
// sample count, a range of channels). Standard C++ only; no box is shown.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shared/result.h"
#include "shared/su_file.h"
#include "sutools/pipeline.h"

namespace suheader {

struct SuFileScan {
  int16_t ns = 0;  // of trace 1
  int16_t dt = 0;  // of trace 1, microseconds
  // File length / (240 + 4 x ns), rounded to the nearest (a half to even):
  // a partial last trace of more than half a trace counts.
  int64_t trace_count = 0;
  // The largest tracf from 0; a tracf above 32767 does not count.
  int16_t channels = 0;
  // Some trace (whose ns and dt lie in the file) differs from trace 1.
  bool ns_differs = false;
  bool dt_differs = false;
};

// Reads ns, dt and tracf of every trace (8 bytes a trace, never a sample),
// each trace at its own 64-bit position; a trace whose words lie past the
// end of the file is counted but not read. `progress` (traces done, total)
// may stop the scan (kCancelled).
// Errors: kNotFound / kOpenFailed for a file that cannot be opened;
// kTruncated for a file shorter than one trace header; kBadFormat for ns 0
// in trace 1, kOutOfRange (detail: the ns) for more than kLargestFileNs;
// kReadFailed on an I/O error.
korvane::Result<SuFileScan> scan_su_file(const std::filesystem::path& path,
                                         const korvane::ProgressCallback& progress = {});

// Traces / channels, not rounded; nullopt with no channels.
std::optional<double> records(const SuFileScan& scan);
// dt / 1000 x ns, in milliseconds.
double recording_time_ms(int16_t dt, int16_t ns);

// The new recording time of the sample-rate tab: a / 1000 x b, a and b the
// numbers the texts begin with, rounded to whole numbers; one outside
// -32768 .. 32767 counts as 0. As plain text ("1000", "0").
std::string new_recording_time(std::string_view new_rate, std::string_view new_samples);

// The output proposed for an input: its file name's extension replaced by
// "_new.su" ("shot.sgy" -> "shot_new.su", "SHOT.SU" -> "SHOT_new.su"; a name
// without one gets "_new.su").
std::filesystem::path default_output_name(const std::filesystem::path& input);

// A number as a decimal text the tools read, without exponent and without a
// 0 before the point: 1.024 -> "1.024", 0.0005 -> ".0005", 5e-05 -> ".00005",
// 2 -> "2".
std::string decimal_text(double value);

enum class UtilityTab { kFileInfo = 0, kTime = 1, kSampleRate = 2, kChannels = 3 };

// What the boxes of the window hold for a run.
struct UtilityRequest {
  UtilityTab tab = UtilityTab::kFileInfo;
  std::filesystem::path input;
  std::filesystem::path output;
  std::string time_to_set;  // ms (Text12)
  std::string new_rate;     // microseconds (Text14)
  std::string new_samples;  // Text16, blanks allowed ("2 000")
  std::string first_channel;  // Text9
  std::string last_channel;   // Text10
};

struct UtilityRun {
  sutools::ToolPipeline pipeline;
  sutools::ExpectedOutput expected;
};

// The pipeline of the request's tab: `suwind tmin=0 tmax=T` (T = the time
// in seconds), `suresamp nt=N dt=D` (D in seconds), `suwind key=tracf min=A
// max=B`. Tabs 1 and 2 must keep the input's trace count (`input_traces`),
// tab 3 at least one trace. kInvalidArgument (detail: the sentence to show)
// for the file-info tab, an empty output or one that is the input, a time
// or interval not above 0, N not a whole number from 1 to 32767, A or B not
// a whole number of at least 1, or A above B.
korvane::Result<UtilityRun> utility_run(const UtilityRequest& request, int64_t input_traces);

}  // namespace suheader
