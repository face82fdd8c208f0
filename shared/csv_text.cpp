#include "shared/csv_text.h"

#include "shared/text_util.h"

namespace korvane {
namespace {

// Length of the line end starting at `pos` (CR LF counts as one).
size_t line_end_length(std::string_view text, size_t pos) {
  if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return 2;
  return 1;
}

// Reads a quoted cell starting at the opening quote `pos`. Gives the position
// just past the closing quote, or npos when the quote is never closed.
size_t read_quoted(std::string_view text, size_t pos, std::string& cell) {
  std::string value;
  for (size_t i = pos + 1; i < text.size(); ++i) {
    if (text[i] != '"') {
      value += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '"') {
      value += '"';
      ++i;
    } else {
      cell = std::move(value);
      return i + 1;
    }
  }
  return std::string_view::npos;
}

bool needs_quotes(const std::string& cell, char separator) {
  for (char c : cell) {
    if (c == separator || c == '"' || is_line_end(c)) return true;
  }
  return false;
}

}  // namespace

std::vector<CsvRow> split_csv_text(std::string_view text, char separator) {
  text = without_utf8_bom(text);
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string cell;
  size_t pos = 0;
  bool line_open = false;     // something of the current line has been read
  bool cell_started = false;  // something of the current cell has been read
  while (pos < text.size()) {
    char c = text[pos];
    if (c == '"' && !cell_started) {
      // Only a quote opening the cell makes it quoted; whatever follows the
      // closing quote up to the separator is kept as it stands.
      size_t next = read_quoted(text, pos, cell);
      if (next != std::string_view::npos) {
        pos = next;
        line_open = cell_started = true;
        continue;
      }
    }
    if (c == separator) {
      row.push_back(std::move(cell));
      cell.clear();
      line_open = true;
      cell_started = false;
      ++pos;
    } else if (is_line_end(c)) {
      row.push_back(std::move(cell));
      cell.clear();
      rows.push_back(std::move(row));
      row.clear();
      line_open = cell_started = false;
      pos += line_end_length(text, pos);
    } else {
      cell += c;
      line_open = cell_started = true;
      ++pos;
    }
  }
  if (line_open) {
    row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string join_csv_text(const std::vector<CsvRow>& rows, char separator) {
  std::string out;
  for (const CsvRow& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += separator;
      const std::string& cell = row[i];
      // A text that begins with a byte-order mark would lose it to the
      // reader, which drops the mark of a file; in quotes it stays the cell's.
      const bool leading_bom = out.empty() && cell.starts_with(kUtf8Bom);
      if (!leading_bom && !needs_quotes(cell, separator)) {
        out += cell;
        continue;
      }
      out += '"';
      for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
      }
      out += '"';
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace korvane
