#pragma once
// Film numbering: films of one survey are numbered files in one folder
// (SHOT01.DAT, SHOT02.DAT, ...). The digit field of a path is the run of
// decimal digits that stands immediately before the first "." of its file
// name; "C:/DATA/SHOT012.DAT" has the field "012" and the number 12. The
// folders never count ("/data/v1.2/SHOT05.DAT" is film 5, and a step never
// leads into another folder). A file name without "." or without a digit
// there has no field.

#include <cstddef>
#include <optional>
#include <string>

namespace picker {

struct DigitField {
  size_t start = 0;   // index of the field's first character in the path
  size_t length = 0;  // characters of the field, at least 1
  int number = 0;     // its value; 0 counts as no film number
};

std::optional<DigitField> digit_field(const std::string& path);

// The path with the field replaced by `number`, right-aligned in the field's
// width with leading zeros. No value when the number is below 1 or has more
// digits than the field ("SHOT9" has no neighbour 10): no neighbour.
std::optional<std::string> neighbour_path(const std::string& path, const DigitField& field,
                                          int number);

}  // namespace picker
