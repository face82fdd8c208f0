#include "recordtools/picker/film_number.h"

#include <cctype>

namespace picker {

std::optional<DigitField> digit_field(const std::string& path) {
  // The file name begins after the last separator; "\\" counts too, for
  // paths written on Windows.
  const size_t separator = path.find_last_of("/\\");
  const size_t name = separator == std::string::npos ? 0 : separator + 1;
  const size_t dot = path.find('.', name);
  if (dot == std::string::npos || dot == name) return std::nullopt;
  size_t start = dot;
  while (start > name && std::isdigit(static_cast<unsigned char>(path[start - 1]))) --start;
  if (start == dot) return std::nullopt;
  DigitField field{.start = start, .length = dot - start, .number = 0};
  // Long runs of digits only keep their last nine, which an int holds.
  const size_t from = field.length > 9 ? dot - 9 : start;
  for (size_t i = from; i < dot; ++i) field.number = field.number * 10 + (path[i] - '0');
  return field;
}

std::optional<std::string> neighbour_path(const std::string& path, const DigitField& field,
                                          int number) {
  if (number < 1) return std::nullopt;
  const std::string digits = std::to_string(number);
  if (digits.size() > field.length) return std::nullopt;
  std::string result = path;
  result.replace(field.start, field.length,
                 std::string(field.length - digits.size(), '0') + digits);
  return result;
}

}  // namespace picker
