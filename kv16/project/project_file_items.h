#pragma once
// Items of the suite's numeric text files (project file, GRM file), read one
// after another and written so that they read back whole.
//
// A number item skips blanks and line ends before it and ends at the first
// blank, comma or line end; its value is the number its text begins with
// (0 for an empty item, as between two commas). A text item skips the blanks
// before it and runs to the next comma or the end of its line; a text item
// that starts with a double quote runs to the closing quote, where two quotes
// in a row stand for one. After either item the blanks that follow and one
// comma or one line end (CR LF, LF or CR) are taken as its delimiter.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kv16 {

// The line end of the suite's numeric text files.
inline constexpr std::string_view kLineEnd = "\r\n";

struct NumberItem {
  double value;
  std::string_view text;  // the item's characters, without the delimiter
};

class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}

  // The next number item; no value when only blanks and line ends are left.
  std::optional<NumberItem> number();
  // The next text item; no value at the end of the text. An empty line gives
  // an empty text.
  std::optional<std::string> text();

  // True when the last item's delimiter was a line end or the end of the text.
  bool item_ended_line() const { return ended_line_; }
  // Byte offset of the next character to read.
  std::size_t position() const { return pos_; }

 private:
  void take_delimiter();

  std::string_view text_;
  std::size_t pos_ = 0;
  bool ended_line_ = false;
};

// `text` as a text item: unchanged when it reads back whole unquoted, else
// between double quotes with every quote inside doubled (a text holding a
// comma, a CR or LF, or beginning with a blank, a tab or a double quote).
std::string quoted_item(std::string_view text);

// How many number items one line of text (no line end inside) holds; for the
// readers that check a line carries the count of numbers it must.
std::size_t count_number_items(std::string_view line);

// The single value the project reader gives a pick of `hundredths`: the
// nearest one, or the next one up when the nearest lies below the decimal
// value and rounding down would take it to the hundredth below.
float pick_from_hundredths(double hundredths);

}  // namespace kv16
