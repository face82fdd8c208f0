#pragma once
// The SEG-2 keyword strings that fieldconv carries into SU trace-header words.
//
// A keyword counts wherever it stands in a string, but its value is taken at
// fixed character positions counted from 1 at the start of the string, which
// fits a string made of the keyword, one blank and the value
// ("SAMPLE_INTERVAL 0.000125": the value from character 17). The date and
// time are the exception: their keyword counts only as the first word of its
// string (ACQUISITION_DATE_UTC and ACQUISITION_TIME_MICROSECONDS are other
// keywords), and their values are read by their separators, "d/MON/yyyy" and
// "h:m:s" with fields of one or two digits, as seismographs write them. Every string is
// examined for every keyword, so the last matching string wins. Numbers are
// decimal with "." as separator; an empty text reads as 0; values go into
// their words rounded to the nearest integer, halves to the even neighbour.
// A value that does not fit its word leaves the word as it was, except the
// sample interval, whose overflow is an error (see apply_trace_keywords).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"
#include "shared/su_header_words.h"

namespace fieldconv {

// Byte offsets of the SU words written from keywords or preset.
inline constexpr size_t kFldrOffset = 8;
inline constexpr size_t kTracfOffset = 12;
inline constexpr size_t kTridOffset = 28;
inline constexpr size_t kNvsOffset = 30;
inline constexpr size_t kDuseOffset = 34;
inline constexpr size_t kOffsetOffset = 36;
inline constexpr size_t kSxOffset = 72;
inline constexpr size_t kGxOffset = 80;
inline constexpr size_t kCounitOffset = 88;
inline constexpr size_t kDelrtOffset = 108;
inline constexpr size_t kCorrOffset = 124;
inline constexpr size_t kNofilfOffset = 144;
inline constexpr size_t kLcfOffset = 148;
inline constexpr size_t kHcfOffset = 150;
inline constexpr size_t kLcsOffset = 152;
inline constexpr size_t kHcsOffset = 154;
inline constexpr size_t kYearOffset = 156;
inline constexpr size_t kDayOffset = 158;
inline constexpr size_t kHourOffset = 160;
inline constexpr size_t kMinuteOffset = 162;
inline constexpr size_t kSecOffset = 164;
inline constexpr size_t kTimbasOffset = 166;

// The header every SEG-2 file's traces start from: all zero but trid 1,
// duse 1, dt 3 (until a sample interval replaces it), corr 2 and timbas 1.
korvane::TraceHeader preset_trace_header();

// Day of the year (1 January is 1) of a day of a month (1 to 12), leap days
// counted by the Gregorian rule.
int day_of_year(int year, int month, int day_of_month);

// The file-descriptor keywords: ACQUISITION_DATE (year, day), ACQUISITION_TIME
// (hour, minute, sec), UNITS (counit) and BASE_INTERVAL (offset). A date
// whose month is not one of JAN ... DEC (in any letter case: "Feb" is
// February) sets the year only.
void apply_file_keywords(const std::vector<std::string>& strings, korvane::TraceHeader& header);

// The trace-descriptor keywords: CHANNEL_NUMBER (tracf), DELAY (delrt, ms),
// LOW_CUT_FILTER (lcf, lcs), HIGH_CUT_FILTER (hcf, hcs), NOTCH_FREQUENCY
// (nofilf), RAW_RECORD (fldr), RECEIVER_LOCATION (gx), SAMPLE_INTERVAL (dt,
// microseconds), SOURCE_LOCATION (sx), STACK_COUNT or STACK (nvs).
// kOutOfRange (detail: the value in microseconds) when the sample interval
// does not fit a signed 16-bit word; the header then holds the words of every
// string but that one.
korvane::Status apply_trace_keywords(const std::vector<std::string>& strings,
                                     korvane::TraceHeader& header);

// The record number in a RAW_RECORD value ("1234.DAT" -> 1234,
// "SHOT12.SG2" -> 12): the run of digits that ends just before the first "."
// (before the end of the text when it has no "."); 0 when the run is empty.
int32_t raw_record_number(std::string_view value);

}  // namespace fieldconv
