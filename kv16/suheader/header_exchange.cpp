#include "kv16/suheader/header_exchange.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "shared/numbers.h"
#include "shared/su_header_words.h"

namespace suheader {

using korvane::Error;
using korvane::ErrorCode;
using korvane::Result;

namespace {

constexpr int64_t kProgressStep = 1024;

korvane::Failure failure(ErrorCode code, std::string detail) {
  return korvane::Failure{Error{code, std::move(detail)}};
}

bool report(const korvane::ProgressCallback& progress, int64_t done, int64_t total) {
  if (!progress || (done % kProgressStep != 0 && done != total)) return true;
  return progress(done, total);
}

std::string_view trimmed(std::string_view text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// The title row alone, cut at its first line end (titles hold none).
std::string_view first_line(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  return end == std::string_view::npos ? text : text.substr(0, end);
}

char sheet_separator(std::string_view text) {
  const std::string_view line = first_line(text);
  const auto cells = [&](char separator) {
    const std::vector<korvane::CsvRow> rows = korvane::split_csv_text(line, separator);
    return rows.empty() ? size_t{0} : rows.front().size();
  };
  return cells(';') > cells(',') ? ';' : ',';
}

std::string where(int64_t row, int column, int64_t trace) {
  return "cell " + cell_name(row, column) + " (trace " + std::to_string(trace) + ", word " +
         std::to_string(column) + ")";
}

}  // namespace

std::filesystem::path exchange_path_for(const std::filesystem::path& su_path) {
  std::filesystem::path result = su_path;
  result.replace_filename(su_path.stem().string() + "_header.csv");
  return result;
}

TraceRange exchange_range(double from, double to, int64_t trace_count) {
  const auto whole = [](double value) -> int64_t {
    const double r = korvane::nearest(value);
    if (std::isnan(r)) return 0;
    return static_cast<int64_t>(std::clamp(r, -9.0e15, 9.0e15));
  };
  return {std::max<int64_t>(whole(from), 1), std::min(whole(to), trace_count)};
}

int32_t raw_word_value(const korvane::TraceHeader& header, const korvane::HeaderWord& word) {
  const uint8_t* p = header.bytes().data() + word.offset;
  return word.bytes == 2 ? korvane::load_le_i16(p) : korvane::load_le_i32(p);
}

Result<std::string> exchange_text(const korvane::SuFile& file, TraceRange range,
                                  const WordFlags& words,
                                  const korvane::ProgressCallback& progress) {
  if (!range.empty() && (range.first < 1 || range.last > file.trace_count())) {
    return failure(ErrorCode::kOutOfRange, "traces " + std::to_string(range.first) + " to " +
                                               std::to_string(range.last));
  }
  std::vector<korvane::CsvRow> rows;
  rows.reserve(static_cast<size_t>(range.size()) + 1);
  korvane::CsvRow titles;
  for (int w = 1; w <= korvane::kHeaderWordCount; ++w) {
    titles.emplace_back(korvane::word_list_item(korvane::WordList::kSheetTitles, w));
  }
  rows.push_back(std::move(titles));
  const int64_t total = range.size();
  for (int64_t k = range.first; k <= range.last; ++k) {
    auto header = file.read_header(k);
    if (!header) return korvane::Failure{header.error()};
    korvane::CsvRow row(korvane::kHeaderWordCount);
    for (const korvane::HeaderWord& word : korvane::header_words()) {
      if (!words[static_cast<size_t>(word.number - 1)]) continue;
      row[static_cast<size_t>(word.number - 1)] = std::to_string(raw_word_value(*header, word));
    }
    rows.push_back(std::move(row));
    if (!report(progress, k - range.first + 1, total)) {
      return failure(ErrorCode::kCancelled, "stopped after trace " + std::to_string(k));
    }
  }
  return korvane::join_csv_text(rows);
}

std::string cell_name(int64_t row, int column) {
  std::string letters;
  for (int c = column; c > 0; c = (c - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  }
  return letters + std::to_string(row);
}

Result<std::vector<ExchangeValue>> read_exchange_text(std::string_view text, TraceRange range,
                                                      const WordFlags& words) {
  std::vector<ExchangeValue> values;
  if (range.empty()) return values;
  const char separator = sheet_separator(text);
  const std::vector<korvane::CsvRow> rows = korvane::split_csv_text(text, separator);
  const int64_t needed = range.size() + 1;
  if (static_cast<int64_t>(rows.size()) < needed) {
    const int64_t row = static_cast<int64_t>(rows.size()) + 1;
    return failure(ErrorCode::kTruncated, "row " + std::to_string(row) + " (trace " +
                                              std::to_string(range.first + row - 2) +
                                              ") is missing");
  }
  for (int64_t r = 2; r <= needed; ++r) {
    const korvane::CsvRow& row = rows[static_cast<size_t>(r - 1)];
    const int64_t trace = range.first + r - 2;
    for (const korvane::HeaderWord& word : korvane::header_words()) {
      const auto column = static_cast<size_t>(word.number - 1);
      if (!words[column]) continue;
      std::string cell(column < row.size() ? trimmed(row[column]) : std::string_view());
      double number = 0;
      if (!cell.empty()) {
        std::string number_text = cell;
        if (separator == ';' && std::count(cell.begin(), cell.end(), ',') == 1 &&
            cell.find('.') == std::string::npos) {
          std::replace(number_text.begin(), number_text.end(), ',', '.');
        }
        const std::optional<double> read = korvane::whole_text_number(number_text);
        if (!read) {
          return failure(ErrorCode::kBadFormat,
                         where(r, word.number, trace) + ": \"" + cell + "\" is not a number");
        }
        number = *read;
      }
      std::optional<int32_t> value;
      if (word.bytes == 2) {
        if (auto v = korvane::to_int16(number)) value = *v;
      } else {
        value = korvane::to_int32(number);
      }
      if (!value) {
        return failure(ErrorCode::kOutOfRange,
                       where(r, word.number, trace) + ": " + cell + " does not fit a " +
                           std::to_string(word.bytes * 8) + "-bit word");
      }
      values.push_back({trace, word.number, *value});
    }
  }
  return values;
}

Result<int64_t> write_exchange_values(korvane::SuFile& file,
                                      const std::vector<ExchangeValue>& values,
                                      const korvane::ProgressCallback& progress) {
  for (const ExchangeValue& v : values) {
    if (v.trace < 1 || v.trace > file.trace_count()) {
      return failure(ErrorCode::kOutOfRange, "trace " + std::to_string(v.trace));
    }
    if (korvane::header_word(v.word) == nullptr) {
      return failure(ErrorCode::kOutOfRange, "word " + std::to_string(v.word));
    }
  }
  if (values.empty()) return int64_t{0};
  // Raw bytes at the file's own trace positions: the float words keep every
  // bit of the integer given, which a write through their float value would
  // not. A word that already holds its value is not written again, so an
  // untouched sheet costs one header read a trace.
  auto raw = korvane::open_existing_file(file.path(), korvane::FileAccess::kReadWrite);
  if (!raw) return korvane::Failure{raw.error()};
  const auto total = static_cast<int64_t>(values.size());
  int64_t done = 0;
  int64_t written = 0;
  int64_t trace = 0;
  korvane::TraceHeader header;
  for (const ExchangeValue& v : values) {
    if (v.trace != trace) {
      auto read = file.read_header(v.trace);
      if (!read) return korvane::Failure{read.error()};
      header = *read;
      trace = v.trace;
    }
    const korvane::HeaderWord& word = *korvane::header_word(v.word);
    std::array<uint8_t, 4> bytes{};
    if (word.bytes == 2) {
      korvane::store_le_i16(bytes.data(), static_cast<int16_t>(v.value));
    } else {
      korvane::store_le_i32(bytes.data(), v.value);
    }
    const std::span<const uint8_t> word_bytes(bytes.data(), static_cast<size_t>(word.bytes));
    uint8_t* stored = header.bytes().data() + word.offset;
    if (!std::equal(word_bytes.begin(), word_bytes.end(), stored)) {
      const korvane::Status status = korvane::pwrite_all(
          raw->fd(), word_bytes, file.trace_offset(v.trace) + static_cast<uint64_t>(word.offset));
      if (!status) return korvane::Failure{status.error()};
      std::copy(word_bytes.begin(), word_bytes.end(), stored);
      ++written;
    }
    ++done;
    if (!report(progress, done, total)) {
      return failure(ErrorCode::kCancelled, "stopped after trace " + std::to_string(v.trace));
    }
  }
  korvane::Status closed = raw->close();
  if (!closed) return korvane::Failure{closed.error()};
  return written;
}

}  // namespace suheader
