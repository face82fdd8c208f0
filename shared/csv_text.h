#pragma once
// Comma-separated text as the suite's grids load and save it: one line a row,
// cells in column order joined by the separator, CR LF after every line.
// Texts are UTF-8; decoding the bytes of a file (UTF-8 or Windows-1252) is the
// caller's business, so that these functions work on any text already read.

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// One line of the file: its cells, left to right, exactly as written (blanks
// kept, since the suite writes numbers with a leading blank).
using CsvRow = std::vector<std::string>;

// Cuts a text into rows and cells. Lines end with CR LF, LF or a lone CR; a
// line end after the last line makes no extra row, so "" gives no row and
// "\r\n" one row with one empty cell. A cell whose first character is a
// double quote is quoted: it runs to the closing quote, "" inside stands for
// one quote, and separators and line ends inside belong to the cell; a quote
// that is never closed is kept as plain text. A UTF-8 byte-order mark at the
// start (spreadsheet programs write one) is dropped.
std::vector<CsvRow> split_csv_text(std::string_view text, char separator = ',');

// Joins rows into text: cells joined by the separator, CR LF after every
// line. A cell holding the separator, a double quote, CR or LF is written in
// double quotes with its quotes doubled, so that split_csv_text gives it back,
// and so is a first cell that begins with a byte-order mark; every other cell
// is written as it stands.
std::string join_csv_text(const std::vector<CsvRow>& rows, char separator = ',');

}  // namespace korvane
