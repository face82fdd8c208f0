#pragma once
// Header words exchanged with a spreadsheet program through a CSV file beside
// the SU file: the export of chosen words of a range of traces, and the
// validated write-back of the cells the user edited. Standard C++ only; no
// box is shown.
//
// The sheet: row 1 holds the 90 word titles; row r holds trace first + r - 2;
// column w holds word w. Values are the signed little-endian integers of the
// words' bytes, 16-bit for a 2-byte word and 32-bit for a 4-byte word (the
// float words 72 to 77 travel as the integer of their raw 32 bits), so a cell
// left as exported puts back exactly the bytes it came from.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/csv_text.h"
#include "shared/result.h"
#include "shared/su_file.h"

namespace suheader {

// The words chosen for the exchange; entry w - 1 stands for word w.
using WordFlags = std::array<bool, korvane::kHeaderWordCount>;

// The exchange file of an SU file: "<stem>_header.csv" in its folder
// ("R12.SU" -> "R12_header.csv"), never the results CSV "<stem>.csv".
std::filesystem::path exchange_path_for(const std::filesystem::path& su_path);

// The traces of an exchange, first to last; none when first > last.
struct TraceRange {
  int64_t first = 1;
  int64_t last = 0;
  bool empty() const { return first > last; }
  int64_t size() const { return empty() ? 0 : last - first + 1; }
};
// From and To as typed: each rounded to the nearest whole number (a half to
// the even one), From raised to 1, To lowered to the trace count.
TraceRange exchange_range(double from, double to, int64_t trace_count);

// The value a word travels as: its bytes as a signed 16- or 32-bit integer.
int32_t raw_word_value(const korvane::TraceHeader& header, const korvane::HeaderWord& word);

// The CSV text of the export of `range` (inside the file) of `file`: the
// titles, then one row a trace with the chosen words' values and empty
// cells elsewhere. `progress` (traces done, total) may stop it (kCancelled).
// kOutOfRange for a range beyond the file.
korvane::Result<std::string> exchange_text(const korvane::SuFile& file, TraceRange range,
                                           const WordFlags& words,
                                           const korvane::ProgressCallback& progress = {});

// One word value read back from the sheet.
struct ExchangeValue {
  int64_t trace;
  int word;
  int32_t value;
  bool operator==(const ExchangeValue&) const = default;
};

// The spreadsheet name of a cell: row 3, column 15 -> "O3".
std::string cell_name(int64_t row, int column);

// Reads the sheet back, every cell before anything is written: cells cut at
// "," or, when the title row holds more cells that way, at ";" (then a
// decimal comma also counts as the point); quotes and a byte-order mark as
// split_csv_text takes them. A chosen word's cell is a number (blanks
// around it allowed) rounded to the nearest whole number, a half to the even
// one; an empty or missing cell gives 0. Errors name the first bad cell
// (kBadFormat: a text that is no number; kOutOfRange: a value the word
// cannot hold) or the first missing row (kTruncated); none of them gives a
// value. The values come in trace order, words ascending within a trace.
korvane::Result<std::vector<ExchangeValue>> read_exchange_text(std::string_view text,
                                                               TraceRange range,
                                                               const WordFlags& words);

// Writes the values into `file` (opened by open_for_header_writes) in place:
// exactly the bytes of each word whose stored value differs, at the file's
// own trace positions; nothing else of a header and no sample is touched.
// Values must come in trace order (as read_exchange_text gives them).
// kOutOfRange, before any write, for a trace outside the file or a word
// outside 1 to 90. `progress` (values done, total) may stop it (kCancelled).
// Gives the number of words written.
korvane::Result<int64_t> write_exchange_values(korvane::SuFile& file,
                                               const std::vector<ExchangeValue>& values,
                                               const korvane::ProgressCallback& progress = {});

}  // namespace suheader
