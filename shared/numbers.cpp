#include "shared/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>

namespace korvane {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;
// Below this decimal exponent the number texts switch to the E form (.0001 is
// written out, .00001 becomes 1E-05).
constexpr int kSmallestFixedExponent = -4;

// ---------------------------------------------------------------------------
// Reading

// Walks a text as the leading-number reader sees it: blanks, tabs and line
// feeds are not there.
class NumberCursor {
 public:
  explicit NumberCursor(std::string_view text) : text_(text) { skip_blanks(); }

  // The current character, '\0' at the end of the text.
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  void advance() {
    ++pos_;
    skip_blanks();
  }
  bool at_end() const { return pos_ >= text_.size(); }

 private:
  void skip_blanks() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n')) {
      ++pos_;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

int digit_value(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  return d < base ? d : -1;
}

// After "&H" or "&O": the digits, an optional trailing "&", and the 16- or
// 32-bit signed reading of the value.
// What a reader found, for the whole-text reader: a digit at all, and an
// exponent mark followed by its digits.
struct ReadShape {
  bool any_digit = false;
  bool exponent_complete = true;
};

double read_radix_number(NumberCursor& cur, int base, ReadShape* shape = nullptr) {
  double magnitude = 0.0;  // exact up to 2^53, enough to tell what fits 32 bits
  uint64_t bits = 0;
  bool any_digit = false;
  for (int d = digit_value(cur.peek(), base); d >= 0; d = digit_value(cur.peek(), base)) {
    magnitude = magnitude * base + d;
    bits = bits * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    any_digit = true;
    cur.advance();
  }
  if (shape != nullptr) shape->any_digit = any_digit;
  if (!any_digit) return 0.0;
  const bool long_suffix = cur.peek() == '&';
  if (magnitude <= 65535.0 && !long_suffix) {
    return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(bits)));
  }
  if (magnitude <= 4294967295.0) {
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(bits)));
  }
  return magnitude;
}

// Decimal exponent of the first significant digit of `mantissa` (digits and at
// most one '.', at least one non-zero digit) times 10^exponent.
long long decimal_magnitude(const std::string& mantissa, long long exponent) {
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_not_of("0.");
  if (first < point) return static_cast<long long>(point - first) - 1 + exponent;
  return -static_cast<long long>(first - point) + exponent;
}

// The exponent of a zero mantissa ("0E5"), walked over so that the
// whole-text reader sees where the number ends.
void skip_exponent(NumberCursor& cur, ReadShape& shape) {
  const char e = cur.peek();
  if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return;
  cur.advance();
  if (cur.peek() == '+' || cur.peek() == '-') cur.advance();
  shape.exponent_complete = is_digit(cur.peek());
  while (is_digit(cur.peek())) cur.advance();
}

double read_decimal_number(NumberCursor& cur, ReadShape* shape = nullptr) {
  bool negative = false;
  if (cur.peek() == '+' || cur.peek() == '-') {
    negative = cur.peek() == '-';
    cur.advance();
  }
  std::string mantissa;
  bool point = false;
  bool any_digit = false;
  bool nonzero = false;
  for (char c = cur.peek();; c = cur.peek()) {
    if (is_digit(c)) {
      any_digit = true;
      nonzero = nonzero || c != '0';
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    mantissa += c;
    cur.advance();
  }
  if (shape != nullptr) shape->any_digit = any_digit;
  if (!any_digit || !nonzero) {
    if (shape != nullptr) skip_exponent(cur, *shape);
    return 0.0;
  }

  // Exponent digits beyond what any double needs are saturated, so that a
  // long run of digits cannot wrap the exponent.
  constexpr long long kExponentCap = 100000;
  long long exponent = 0;
  const char e = cur.peek();
  if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
    cur.advance();
    bool exponent_negative = false;
    if (cur.peek() == '+' || cur.peek() == '-') {
      exponent_negative = cur.peek() == '-';
      cur.advance();
    }
    if (shape != nullptr) shape->exponent_complete = is_digit(cur.peek());
    for (char c = cur.peek(); is_digit(c); c = cur.peek()) {
      exponent = std::min(exponent * 10 + (c - '0'), kExponentCap);
      cur.advance();
    }
    if (exponent_negative) exponent = -exponent;
  }

  std::string text = mantissa;
  text += 'e';
  text += std::to_string(exponent);
  double value = 0.0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    value = decimal_magnitude(mantissa, exponent) > 0 ? HUGE_VAL : 0.0;
  } else if (ec != std::errc{}) {
    value = 0.0;
  }
  if (value == 0.0) return 0.0;
  return negative ? -value : value;
}

// ---------------------------------------------------------------------------
// Writing

// A finite value's magnitude rounded to a number of significant digits:
// |value| = 0.d1d2d3... x 10^(exponent + 1), i.e. digits[0] is the digit of
// 10^exponent. Trailing zeros are dropped; zero is digits "0", exponent 0.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

template <typename Float>
Decimal to_decimal(Float magnitude, int significant) {
  Decimal d;
  if (magnitude == 0) {
    d.digits = "0";
    return d;
  }
  std::array<char, 64> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                 std::chars_format::scientific, significant - 1);
  const std::string_view text(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
  // "d.dddde+XX" or "de+XX"
  const std::size_t e_pos = text.find('e');
  for (char c : text.substr(0, e_pos)) {
    if (c != '.') d.digits += c;
  }
  const std::string_view exp_text = text.substr(e_pos + 1);
  const char* first = exp_text.data() + (exp_text.front() == '+' ? 1 : 0);
  std::from_chars(first, exp_text.data() + exp_text.size(), d.exponent);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

enum class NumberForm { kSigned, kPlain };

std::string non_finite_text(double value, NumberForm form) {
  std::string sign = value < 0 ? "-" : (form == NumberForm::kSigned ? " " : "");
  return sign + (std::isnan(value) ? "NaN" : "Inf");
}

// The shortest text of `d` in the fixed or E form, without sign.
std::string layout(const Decimal& d, int significant, NumberForm form) {
  const std::string& digits = d.digits;
  const int n = static_cast<int>(digits.size());
  std::string out;
  if (d.exponent >= significant || d.exponent < kSmallestFixedExponent) {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'E';
    out += d.exponent < 0 ? '-' : '+';
    const int e = d.exponent < 0 ? -d.exponent : d.exponent;
    if (e < 10) out += '0';
    out += std::to_string(e);
  } else if (d.exponent >= 0) {
    const int whole = d.exponent + 1;
    if (n <= whole) {
      out = digits;
      out.append(static_cast<std::size_t>(whole - n), '0');
    } else {
      out.assign(digits, 0, static_cast<std::size_t>(whole));
      out += '.';
      out.append(digits, static_cast<std::size_t>(whole));
    }
  } else {
    if (form == NumberForm::kPlain) out += '0';
    out += '.';
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    out += digits;
  }
  return out;
}

template <typename Float>
std::string number_text_of(Float value, int significant, NumberForm form) {
  if (!std::isfinite(value)) return non_finite_text(static_cast<double>(value), form);
  const bool negative = value < 0;
  std::string sign = negative ? "-" : (form == NumberForm::kSigned ? " " : "");
  return sign + layout(to_decimal(negative ? -value : value, significant), significant, form);
}

struct Pattern {
  int min_whole_digits = 0;  // '0' before the point
  bool point = false;
  int decimals = 0;           // '#' and '0' after the point
  int required_decimals = 0;  // up to and including the last '0' after the point
};

Pattern parse_pattern(std::string_view pattern) {
  Pattern p;
  for (char c : pattern) {
    if (c == '.') {
      p.point = true;
    } else if (c == '0' || c == '#') {
      if (!p.point) {
        if (c == '0') ++p.min_whole_digits;
      } else {
        ++p.decimals;
        if (c == '0') p.required_decimals = p.decimals;
      }
    }
  }
  return p;
}

// Rounds `d` half away from zero to `decimals` digits after the point. Returns
// digits with `d.exponent` as their first digit's place; an empty digit string
// means the value rounded to zero.
Decimal round_to_decimals(Decimal d, int decimals) {
  if (d.digits == "0") return Decimal{};
  const int keep = d.exponent + 1 + decimals;  // digits that stay
  const int n = static_cast<int>(d.digits.size());
  if (keep >= n) return d;
  if (keep < 0) return Decimal{};
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  if (d.digits.find_first_not_of('0') == std::string::npos) return Decimal{};
  return d;
}

template <typename Float>
std::string format_pattern_of(Float value, std::string_view pattern, int significant) {
  if (!std::isfinite(value))
    return non_finite_text(static_cast<double>(value), NumberForm::kSigned);
  const Pattern p = parse_pattern(pattern);
  const bool negative = value < 0;
  const Decimal d =
      round_to_decimals(to_decimal(negative ? -value : value, significant), p.decimals);

  // Digit of place 10^k of the rounded value, '0' outside its digits.
  auto digit_at = [&d](int k) {
    const int i = d.exponent - k;
    if (d.digits.empty() || i < 0 || i >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(i)];
  };
  const int whole_digits = d.digits.empty() ? 0 : std::max(d.exponent + 1, 0);
  std::string out;
  if (negative && !d.digits.empty()) out += '-';
  for (int k = std::max(whole_digits, p.min_whole_digits) - 1; k >= 0; --k) out += digit_at(k);
  if (p.point) {
    std::string fraction;
    for (int k = 1; k <= p.decimals; ++k) fraction += digit_at(-k);
    while (static_cast<int>(fraction.size()) > p.required_decimals && fraction.back() == '0') {
      fraction.pop_back();
    }
    out += '.';
    out += fraction;
  }
  return out;
}

// Characters of a UTF-8 text: every byte that does not continue a sequence.
int character_count(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

double leading_number(std::string_view text) {
  NumberCursor cur(text);
  if (cur.peek() == '&') {
    cur.advance();
    const char radix = cur.peek();
    if (radix != 'H' && radix != 'h' && radix != 'O' && radix != 'o') return 0.0;
    cur.advance();
    return read_radix_number(cur, radix == 'H' || radix == 'h' ? 16 : 8);
  }
  return read_decimal_number(cur);
}

std::optional<double> whole_text_number(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  const std::string_view body = text.substr(begin, end - begin);
  std::string number;
  number.reserve(body.size());
  std::size_t i = 0;
  const auto is_digit = [&](std::size_t at) {
    return at < body.size() && body[at] >= '0' && body[at] <= '9';
  };
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
    if (body[i] == '-') number += '-';
    ++i;
  }
  int mantissa_digits = 0;
  while (is_digit(i)) number += body[i++], ++mantissa_digits;
  if (i < body.size() && body[i] == '.') {
    number += body[i++];
    while (is_digit(i)) number += body[i++], ++mantissa_digits;
  }
  if (mantissa_digits == 0) return std::nullopt;
  if (i < body.size() && (body[i] == 'E' || body[i] == 'e' || body[i] == 'D' || body[i] == 'd')) {
    number += 'e';
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) number += body[i++];
    if (!is_digit(i)) return std::nullopt;
    while (is_digit(i)) number += body[i++];
  }
  if (i != body.size()) return std::nullopt;
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // from_chars reports both ends of the range alike; only overflow is refused.
    const double rough = leading_number(number);
    if (!std::isfinite(rough)) return std::nullopt;
    return rough;
  }
  if (ec != std::errc() || ptr != number.data() + number.size()) return std::nullopt;
  return value;
}

double field_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool point = false;
  bool digits = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
  }
  if (!digits) return 0.0;
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars reports both ends of the range alike; the leading-number
  // reader of the same digits tells overflow from underflow.
  if (ec == std::errc::result_out_of_range) return leading_number(number);
  return ptr == number.data() + number.size() ? value : 0.0;
}

double cut_down(double value, double scale, CutAllowance allowance) {
  const double steps = value * scale;
  return whole_part(steps + std::max(allowance.at_least, allowance.of_value * std::fabs(steps))) /
         scale;
}

double cut_down_rounded(double value, double scale, double rounding) {
  return whole_part(std::round(value * scale * rounding) / rounding) / scale;
}

std::string number_text(double value) {
  return number_text_of(value, kDoubleDigits, NumberForm::kSigned);
}
std::string number_text_single(float value) {
  return number_text_of(value, kSingleDigits, NumberForm::kSigned);
}
std::string plain_text(double value) {
  return number_text_of(value, kDoubleDigits, NumberForm::kPlain);
}
std::string plain_text_single(float value) {
  return number_text_of(value, kSingleDigits, NumberForm::kPlain);
}
std::string print_text(double value) {
  return number_text(value) + ' ';
}
std::string print_text_single(float value) {
  return number_text_single(value) + ' ';
}

std::string format_pattern(double value, std::string_view pattern) {
  return format_pattern_of(value, pattern, kDoubleDigits);
}
std::string format_pattern_single(float value, std::string_view pattern) {
  return format_pattern_of(value, pattern, kSingleDigits);
}

std::string colour_text(uint32_t colour) {
  return number_text(static_cast<double>(colour));
}

PrintLine& PrintLine::number(double value) {
  return text(print_text(value));
}
PrintLine& PrintLine::number_single(float value) {
  return text(print_text_single(value));
}
PrintLine& PrintLine::optional_number(const std::optional<double>& value) {
  return value ? number(*value) : *this;
}

PrintLine& PrintLine::text(std::string_view text) {
  content_ += text;
  column_ += character_count(text);
  return *this;
}

PrintLine& PrintLine::next_zone() {
  const int next = ((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  content_.append(static_cast<std::size_t>(next - column_), ' ');
  column_ = next;
  return *this;
}

}  // namespace korvane
