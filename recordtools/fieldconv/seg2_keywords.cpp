#include "recordtools/fieldconv/seg2_keywords.h"

#include <array>
#include <optional>

#include "shared/numbers.h"

namespace fieldconv {

using korvane::TraceHeader;

namespace {

// Characters `first` to `last` (1-based, inclusive) of `s`, as far as `s` goes.
std::string_view chars(std::string_view s, size_t first, size_t last = std::string_view::npos) {
  if (first < 1 || first > s.size() || last < first) return {};
  return s.substr(first - 1, last == std::string_view::npos ? std::string_view::npos : last - first + 1);
}

bool holds(std::string_view s, std::string_view keyword) {
  return s.find(keyword) != std::string_view::npos;
}

constexpr bool ends_number(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

// The number a value text holds: leading blanks skipped, read up to the next
// blank or line end; 0 for an empty text.
double read_number(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  size_t end = begin;
  while (end < text.size() && !ends_number(text[end])) ++end;
  return korvane::leading_number(text.substr(begin, end - begin));
}

void put16(TraceHeader& header, size_t offset, double value) {
  if (auto word = korvane::to_int16(value)) korvane::store_le_i16(header.bytes().data() + offset, *word);
}
void put32(TraceHeader& header, size_t offset, double value) {
  if (auto word = korvane::to_int32(value)) korvane::store_le_i32(header.bytes().data() + offset, *word);
}

// The first coordinate of a location value: the part before its first blank,
// or the whole text when it has no blank or begins with one.
double first_coordinate(std::string_view value) {
  const size_t blank = value.find(' ');
  if (blank == std::string_view::npos || blank == 0) return read_number(value);
  return read_number(value.substr(0, blank));
}

// A filter value "frequency slope": the part before the first blank into the
// frequency word, the part after it into the slope word (0 without a blank).
void put_filter(TraceHeader& header, std::string_view value, size_t frequency_offset,
                size_t slope_offset) {
  const size_t blank = value.find(' ');
  if (blank == std::string_view::npos) {
    put16(header, frequency_offset, read_number(value));
    put16(header, slope_offset, 0);
    return;
  }
  put16(header, frequency_offset, read_number(value.substr(0, blank)));
  put16(header, slope_offset, read_number(value.substr(blank + 1)));
}

constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<int, 12> kDaysBefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool is_leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

TraceHeader preset_trace_header() {
  TraceHeader header;
  uint8_t* bytes = header.bytes().data();
  korvane::store_le_i16(bytes + kTridOffset, 1);
  korvane::store_le_i16(bytes + kDuseOffset, 1);
  korvane::store_le_i16(bytes + korvane::kDtOffset, 3);
  korvane::store_le_i16(bytes + kCorrOffset, 2);
  korvane::store_le_i16(bytes + kTimbasOffset, 1);
  return header;
}

int day_of_year(int year, int month, int day_of_month) {
  if (month < 1 || month > 12) return day_of_month;
  const int leap_day = (month > 2 && is_leap_year(year)) ? 1 : 0;
  return kDaysBefore[static_cast<size_t>(month - 1)] + leap_day + day_of_month;
}

void apply_file_keywords(const std::vector<std::string>& strings, TraceHeader& header) {
  for (const std::string& string : strings) {
    const std::string_view s = string;
    if (holds(s, "ACQUISITION_DATE")) {
      const double year = read_number(chars(s, 25));
      put16(header, kYearOffset, year);
      const std::string_view month = chars(s, 21, 23);
      for (size_t m = 0; m < kMonths.size(); ++m) {
        if (month != kMonths[m]) continue;
        const int day = korvane::to_int16_or(read_number(chars(s, 18, 19)), 0);
        put16(header, kDayOffset,
              day_of_year(korvane::to_int16_or(year, 0), static_cast<int>(m) + 1, day));
      }
    }
    if (holds(s, "ACQUISITION_TIME")) {
      put16(header, kHourOffset, read_number(chars(s, 18, 19)));
      put16(header, kMinuteOffset, read_number(chars(s, 21, 22)));
      put16(header, kSecOffset, read_number(chars(s, 24, 25)));
    }
    if (holds(s, "UNITS")) {
      const std::string_view unit = chars(s, 7, 12);
      put16(header, kCounitOffset, (unit == "METERS" || unit == "NONE") ? 1 : 2);
    }
    if (holds(s, "BASE_INTERVAL")) {
      // The value runs from character 22 to two characters before the line
      // feed that follows it (a CR LF end); without a line feed it reads as 0.
      double value = 0;
      const size_t line_feed = s.size() >= 22 ? s.find('\n', 21) : std::string_view::npos;
      if (line_feed != std::string_view::npos && line_feed >= 2) {
        value = read_number(chars(s, 22, line_feed - 1));
      }
      put32(header, kOffsetOffset, value);
    }
  }
}

int32_t raw_record_number(std::string_view value) {
  size_t end = value.find('.');
  if (end == std::string_view::npos) end = value.size();
  size_t begin = end;
  while (begin > 0 && value[begin - 1] >= '0' && value[begin - 1] <= '9') --begin;
  if (begin == end) return 0;
  return korvane::to_int32_or(korvane::leading_number(value.substr(begin, end - begin)), 0);
}

korvane::Status apply_trace_keywords(const std::vector<std::string>& strings, TraceHeader& header) {
  std::optional<double> bad_interval;
  for (const std::string& string : strings) {
    const std::string_view s = string;
    if (holds(s, "CHANNEL_NUMBER")) put32(header, kTracfOffset, read_number(chars(s, 16)));
    if (holds(s, "DELAY")) put16(header, kDelrtOffset, read_number(chars(s, 7)) * 1000.0);
    if (holds(s, "LOW_CUT_FILTER")) put_filter(header, chars(s, 16), kLcfOffset, kLcsOffset);
    if (holds(s, "HIGH_CUT_FILTER")) put_filter(header, chars(s, 17), kHcfOffset, kHcsOffset);
    if (holds(s, "NOTCH_FREQUENCY")) put16(header, kNofilfOffset, read_number(chars(s, 17)));
    if (holds(s, "RAW_RECORD")) {
      korvane::store_le_i32(header.bytes().data() + kFldrOffset, raw_record_number(chars(s, 12)));
    }
    if (holds(s, "RECEIVER_LOCATION")) put32(header, kGxOffset, first_coordinate(chars(s, 19)));
    if (holds(s, "SAMPLE_INTERVAL")) {
      const double microseconds = read_number(chars(s, 17)) * 1'000'000.0;
      if (auto dt = korvane::to_int16(microseconds)) {
        korvane::store_le_i16(header.bytes().data() + korvane::kDtOffset, *dt);
      } else {
        bad_interval = microseconds;
      }
    }
    if (holds(s, "SOURCE_LOCATION")) put32(header, kSxOffset, first_coordinate(chars(s, 17)));
    if (holds(s, "STACK_COUNT")) {
      put16(header, kNvsOffset, read_number(chars(s, 13)));
    } else if (holds(s, "STACK")) {
      put16(header, kNvsOffset, read_number(chars(s, 7)));
    }
  }
  if (bad_interval) {
    return korvane::fail(korvane::ErrorCode::kOutOfRange, korvane::plain_text(*bad_interval));
  }
  return {};
}

}  // namespace fieldconv
