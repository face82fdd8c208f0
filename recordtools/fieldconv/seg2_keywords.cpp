#include "recordtools/fieldconv/seg2_keywords.h"

#include <array>
#include <optional>

#include "shared/numbers.h"
#include "shared/text_util.h"

namespace fieldconv {

using korvane::TraceHeader;

namespace {

// Characters `first` to `last` (1-based, inclusive) of `s`, as far as `s` goes.
std::string_view chars(std::string_view s, size_t first, size_t last = std::string_view::npos) {
  if (first < 1 || first > s.size() || last < first) return {};
  return s.substr(first - 1,
                  last == std::string_view::npos ? std::string_view::npos : last - first + 1);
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
  if (auto word = korvane::to_int16(value))
    korvane::store_le_i16(header.bytes().data() + offset, *word);
}
void put32(TraceHeader& header, size_t offset, double value) {
  if (auto word = korvane::to_int32(value))
    korvane::store_le_i32(header.bytes().data() + offset, *word);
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

constexpr bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The text after `keyword` when it is the string's first word (leading blanks
// skipped, the keyword followed by a blank or the end), its blanks and line
// ends around it removed; no value otherwise, so that ACQUISITION_DATE_UTC is
// not ACQUISITION_DATE.
std::optional<std::string_view> after_first_word(std::string_view s, std::string_view keyword) {
  size_t at = 0;
  while (at < s.size() && is_blank(s[at])) ++at;
  if (s.substr(at, keyword.size()) != keyword) return std::nullopt;
  at += keyword.size();
  if (at < s.size() && !is_blank(s[at])) return std::nullopt;
  std::string_view value = s.substr(at);
  while (!value.empty() && ends_number(value.front())) value.remove_prefix(1);
  while (!value.empty() && ends_number(value.back())) value.remove_suffix(1);
  return value;
}

// The fields of a value between its separators ("7/MAR/2018" -> 7, MAR, 2018).
std::vector<std::string_view> fields(std::string_view value, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const size_t at = value.find(separator);
    parts.push_back(value.substr(0, at));
    if (at == std::string_view::npos) return parts;
    value.remove_prefix(at + 1);
  }
}

// A field of one or two digits, blanks around it allowed; a seconds field may
// carry a fraction, which is dropped.
std::optional<int> small_field(std::string_view field, bool fraction_allowed = false) {
  while (!field.empty() && is_blank(field.front())) field.remove_prefix(1);
  while (!field.empty() && is_blank(field.back())) field.remove_suffix(1);
  size_t digits = 0;
  while (digits < field.size() && field[digits] >= '0' && field[digits] <= '9') ++digits;
  if (digits < 1 || digits > 2) return std::nullopt;
  if (digits < field.size() && !(fraction_allowed && field[digits] == '.')) return std::nullopt;
  int value = field[0] - '0';
  if (digits == 2) value = value * 10 + (field[1] - '0');
  return value;
}

// "d/MON/yyyy": the year from the third field; the day of the year when the
// month is one of the twelve names, in any case ("MAR", "Mar", "mar": the
// seismographs write both), and the day has one or two digits.
void apply_date(std::string_view value, TraceHeader& header) {
  const std::vector<std::string_view> parts = fields(value, '/');
  if (parts.size() != 3) return;
  const double year = read_number(parts[2]);
  put16(header, kYearOffset, year);
  const auto day = small_field(parts[0]);
  if (!day) return;
  for (size_t m = 0; m < kMonths.size(); ++m) {
    if (!korvane::same_nocase(parts[1], kMonths[m])) continue;
    put16(header, kDayOffset,
          day_of_year(korvane::to_int16_or(year, 0), static_cast<int>(m) + 1, *day));
  }
}

// "h:m:s", each field of one or two digits (the seconds' fraction dropped);
// a field that is not so leaves its word alone.
void apply_time(std::string_view value, TraceHeader& header) {
  const std::vector<std::string_view> parts = fields(value, ':');
  if (parts.size() != 3) return;
  if (auto hour = small_field(parts[0])) put16(header, kHourOffset, *hour);
  if (auto minute = small_field(parts[1])) put16(header, kMinuteOffset, *minute);
  if (auto second = small_field(parts[2], true)) put16(header, kSecOffset, *second);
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
    if (auto value = after_first_word(s, "ACQUISITION_DATE")) apply_date(*value, header);
    if (auto value = after_first_word(s, "ACQUISITION_TIME")) apply_time(*value, header);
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
