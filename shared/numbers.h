#pragma once
// Numbers as the suite reads and writes them in files, boxes and messages.
// Every reader and writer of the suite goes through this module, so that "."
// is the decimal point whatever the user's locale: nothing here calls strtod,
// printf or iostreams, only std::to_chars / std::from_chars and hand code.
//
// Number texts come in four forms; each caller says which one it writes:
//   signed form  (number_text):  " 24", "-3", " .5", "-.25", " 1E+15"
//   plain form   (plain_text):   "24", "-3", "0.5", "-0.25", "1E+15"
//   print form   (print_text):   the signed form and one trailing blank, " .5 "
//   fixed pattern (format_pattern): "###0.00" -> "12.30", "##00.0" -> "-03.3"
// The digits of the first three forms are the value rounded to 15 significant
// digits (7 for values the suite keeps in single precision), trailing zeros
// dropped, with no point for a whole number. The E form ("1.5E-05", "1E+15",
// at least two exponent digits, always signed) is used when the decimal
// exponent of the rounded value is 15 or more (7 or more in single precision)
// or below -4: 123456789012345 and .0001 are written out, 1E+15 and 1E-05 not.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2). NaN stays NaN.
inline double nearest(double x) {
  double r = std::round(x);  // halves away from zero
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return r;
}

// Whole part: rounds down, towards minus infinity (-0.5 -> -1).
inline double whole_part(double x) {
  return std::floor(x);
}

// Cutting a value down (towards minus infinity) to a multiple of 1 / `scale`
// (scale 10: tenths, 100: hundredths), as the suite truncates computed
// depths, times and positions. A product such as 4.2 through a sine and an
// arcsine, or 11.3 x 10, lands a hair below its tenth; each cut forgives
// that in one of two ways, and each caller keeps the way it always had.
//
// cut_down: the scaled value grows by `of_value` times its magnitude, at
// least by `at_least`, before it is cut: whole_part(s + max(at_least,
// of_value * |s|)) / scale with s = value * scale. The default forgives a
// millionth of the value (4.1999996 keeps its tenth, 4.19 stays 4.1).
struct CutAllowance {
  double of_value = 1e-6;
  double at_least = 0;
};
double cut_down(double value, double scale, CutAllowance allowance = {});
// cut_down_rounded: the scaled value is first rounded to 1 / `rounding`
// (1e6: six decimals): whole_part(round(value * scale * rounding) / rounding)
// / scale, so 112.99999997 becomes 113 but 112.9999 stays 112.
double cut_down_rounded(double value, double scale, double rounding = 1e6);

// Nearest 16- or 32-bit integer; no value when the rounded number does not fit
// (or is NaN): out-of-range values are a failure, never wrapped.
inline std::optional<int16_t> to_int16(double x) {
  double r = nearest(x);
  if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
  return static_cast<int16_t>(r);
}
inline std::optional<int32_t> to_int32(double x) {
  double r = nearest(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
  return static_cast<int32_t>(r);
}

// As to_int16 / to_int32, with `fallback` where the value does not fit: for the
// places where the suite keeps a default rather than reporting the error.
inline int16_t to_int16_or(double x, int16_t fallback) {
  return to_int16(x).value_or(fallback);
}
inline int32_t to_int32_or(double x, int32_t fallback) {
  return to_int32(x).value_or(fallback);
}

// The value rounded to single precision and widened back: how a value the suite
// keeps in single precision (picks, receiver table) enters a double-precision
// computation. as_single(0.7) * 100 is 69.99999880..., so its whole part is 69.
inline double as_single(double x) {
  return static_cast<double>(static_cast<float>(x));
}

// The number a text begins with. Blanks, tabs and line feeds are ignored
// wherever they stand (" 1 2" -> 12, "- 5" -> -5); then an optional sign,
// digits with at most one ".", an optional exponent "E" or "D" (either case)
// with optional sign; reading stops at the first character that cannot
// continue the number (" 12,5" -> 12, "12.5abc" -> 12.5, "1e" -> 1).
// "&H" (hexadecimal) and "&O" (octal) numbers with a value up to &HFFFF and no
// trailing "&" are signed 16-bit ("&HFFFF" -> -1, "&H8000" -> -32768); larger
// values, or a trailing "&", are read as 32 bits and taken as signed when they
// fit ("&HFFFF&" -> 65535, "&H00FF0000&" -> 16711680, "&HFFFFFFFF" -> -1);
// leading zeros do not count ("&H0000FFFF" -> -1). More than 32 bits give
// their unsigned value, which the range-checked conversions then reject.
// 0 for a text that begins with no number, or an empty one. A decimal number
// too large for a double gives +-infinity (rejected by to_int16 / to_int32),
// one too small gives 0.
double leading_number(std::string_view text);

// The number a whole text holds, for fields that count as numbers only when
// nothing else stands in them (a coordinate beside a heading word). Blanks and
// tabs around the number are allowed; inside, an optional sign, digits with
// at most one "." (at least one digit), an optional exponent "E" or "D"
// (either case) with optional sign and at least one digit. No value for an
// empty text, any other character ("12,5", "1e", "&H10", "inf", "5%") or a
// number beyond the double range; a number too small for a double gives 0.
std::optional<double> whole_text_number(std::string_view text);

// The number at the start of a layout field, as the page fields of sheetout
// and traceout read theirs: leading blanks and tabs skipped, then an
// optional sign, digits and at most one "."; reading stops at the first other
// character, so blanks inside and exponents end the number (" 1 2" -> 1,
// "2e2" -> 2, "12.5.3" -> 12.5, "- 5" -> 0). 0 when no digit is read; a run of
// digits beyond the double range gives +-infinity.
double field_number(std::string_view text);

// Signed form of a double (15 significant digits): " 24", "-.5", " 1E+15".
// -0 is written as " 0"; NaN as " NaN" and infinities as " Inf" / "-Inf".
std::string number_text(double value);
// Signed form of a single-precision value (7 significant digits): 0.1f -> " .1",
// 1234567.0f -> " 1234567", 12345678.0f -> " 1.234568E+07".
std::string number_text_single(float value);

// Plain form: no leading blank, a 0 before the point of a magnitude below 1:
// "0.5", "-0.25", "24", "1E-05".
std::string plain_text(double value);
std::string plain_text_single(float value);

// Print form of a number item in the suite's text files (project, GRM, depth
// files): the signed form followed by one blank (" 1230 ", "-250 ", " .75 ").
std::string print_text(double value);
std::string print_text_single(float value);

// A number through a fixed pattern made of '#', '0' and at most one '.':
// as many decimals as the pattern has characters after the point ('0' always
// written, '#' written only when not a trailing zero), at least as many digits
// before the point as the pattern has '0' there ("##00.00": 5 -> "05.00",
// -3.25 -> "-03.25"; "###0": 2.5 -> "3"; "#.##": 0.5 -> ".5"), "-" before a
// negative value unless it rounds to zero, no thousands separator, no blanks.
// Halves are rounded away from zero on the value's 15-digit decimal text, so
// 2.675 (held as 2.67499999...) gives "2.68" with "0.00". Other characters in
// the pattern are ignored. NaN and infinities give the signed-form text.
std::string format_pattern(double value, std::string_view pattern);
// The same on the 7-digit decimal text of a single-precision value.
std::string format_pattern_single(float value, std::string_view pattern);

// A colour value (0x00BBGGRR, red in the low byte) as the settings files write
// it: decimal in the signed form, 0xFF0000 -> " 16711680". leading_number reads
// it back, as it reads the "&H00FF0000&" form of older files.
std::string colour_text(uint32_t colour);

// One line of a text file written in the manner of a line printer: items
// either follow one another directly or start at the next print zone, the
// zones being kZoneWidth characters wide (columns 1, 15, 29, ...). Columns
// count characters, so a UTF-8 text item such as "N°" takes two columns'
// worth of bytes but one column per character. Texts are one line each.
//
//   PrintLine line;
//   line.number(2).next_zone().number(115).next_zone().number(3);
//   line.str();  // " 2 " + 11 blanks + " 115 " + 9 blanks + " 3 \r\n"
class PrintLine {
 public:
  static constexpr int kZoneWidth = 14;

  // A number in the print form (15 or 7 significant digits), directly after
  // the previous item.
  PrintLine& number(double value);
  PrintLine& number_single(float value);
  // An optional number: nothing at all when it has no value.
  PrintLine& optional_number(const std::optional<double>& value);
  // A text, unchanged, directly after the previous item.
  PrintLine& text(std::string_view text);
  // Moves to the start of the next print zone, filling the gap with blanks: the
  // zone strictly after the current column, so an item that fills its zone to
  // the last column pushes the next one a whole zone further, and a line that
  // is still empty starts its first item in column 15.
  PrintLine& next_zone();

  // Column (1-based) where the next item would start.
  int column() const { return column_; }
  // The line without its end.
  const std::string& content() const { return content_; }
  // The line with its CR LF end.
  std::string str() const { return content_ + "\r\n"; }

 private:
  std::string content_;
  int column_ = 1;
};

}  // namespace korvane
