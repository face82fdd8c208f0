#pragma once
// Ambrogeo record files (".dta"): text lines ending in CR LF. Line 5 holds the
// recording date (day in characters 2 to 4, month in 5 and 6, the year less
// 2000 in its last four characters), line 6 the time (hour in characters 2
// and 3, minute in 5 and 6), line 8 the channels, line 9 ns, line 11 the
// record length in ms; from line 38, for each of the ns sample times, 24
// whole numbers (channels 1 to 24) separated by commas, blanks or line ends.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "conversion/importers/importer_common.h"
#include "shared/result.h"

namespace conversion {

inline constexpr int kAmbrogeoChannels = 24;
inline constexpr size_t kAmbrogeoFirstSampleLine = 38;

struct AmbrogeoHeader {
  std::string channels;  // line 8 as it stands; empty when missing
  std::string samples;   // line 9 as it stands; empty when missing
  // line 11 / line 9 x 1000 as a 16-bit integer; none when line 9 reads as
  // 0, a line is missing or the value does not fit.
  std::optional<int16_t> interval;
};

// The header values of a record file's text. Never fails.
AmbrogeoHeader read_ambrogeo_header(std::string_view text);

// Day of the year (from 1) of a date, leap years counted; 0 when the month is
// not 1 to 12 or the day not within that month.
int16_t day_of_year(int year, int month, int day);

// The date and time words of lines 5 and 6.
RecordTime ambrogeo_time(std::string_view line5, std::string_view line6);

// The samples of a record file's text for `channels` channels of `ns`
// samples, channel after channel into `out` (channels x ns floats; channels
// above 24 stay 0), and its date and time. kTruncated when the header lines
// or the numbers run out; kOutOfRange for a number outside 16 bits;
// kInvalidArgument for counts below 1 or an `out` of the wrong size.
korvane::Result<RecordTime> decode_ambrogeo_record(std::string_view text, int32_t channels,
                                                   int32_t ns, std::span<float> out);

// The least a record file of ns sample times holds: 37 line ends, then
// 24 x ns numbers of one character at least, one separator between two.
uint64_t ambrogeo_record_bytes(int32_t ns);

// `job` (its records, channels and ns set) as an Ambrogeo conversion runs it:
// each record file checked against ambrogeo_record_bytes before room is made
// for its samples, and room made for 24 channels at most, those above being
// zeros.
ImportJob ambrogeo_job(ImportJob job);

// The reader of run_import for Ambrogeo records of the job ambrogeo_job
// gives.
RecordReader ambrogeo_record_reader(int32_t channels, int32_t ns);

}  // namespace conversion
