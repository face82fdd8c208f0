// Header words exchanged with a spreadsheet through the CSV file: the export,
// the read-back of the cells and the in-place write.
#include "kv16/suheader/header_exchange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kv16/suheader/renumber.h"
#include "shared/csv_text.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace suheader {
namespace {

using korvane::ErrorCode;
using korvane::test_support::TempFolder;
using sutools::testing::file_bytes;
using sutools::testing::make_trace;
using sutools::testing::TestTrace;
using sutools::testing::write_bytes;
using sutools::testing::write_su;

constexpr int kNs = 6;
constexpr size_t kTraceBytes = 240 + 4 * kNs;

// Every header byte differs from trace to trace and from byte to byte, so
// that a byte written or lost shows; ns and dt stay valid. Word 73 of trace 2
// holds the bits of a signalling NaN, which a float round trip would change.
void write_line(const std::filesystem::path& path, int traces) {
  std::vector<TestTrace> all;
  for (int i = 1; i <= traces; ++i) {
    TestTrace trace = make_trace(kNs, 500, {});
    for (size_t b = 0; b < 240; ++b) trace.header.bytes()[b] = static_cast<uint8_t>(7 * i + b);
    (void)trace.header.set("ns", kNs);
    (void)trace.header.set("dt", 500);
    (void)trace.header.set("d1", 0.5);
    for (int s = 0; s < kNs; ++s) trace.samples[s] = static_cast<float>(i * 10 + s);
    all.push_back(trace);
  }
  all[1].header.bytes()[184] = 0x01;
  all[1].header.bytes()[185] = 0x00;
  all[1].header.bytes()[186] = 0x80;
  all[1].header.bytes()[187] = 0x7F;
  write_su(path, all);
}

WordFlags chosen(std::initializer_list<int> numbers) {
  WordFlags flags{};
  for (int n : numbers) flags[static_cast<size_t>(n - 1)] = true;
  return flags;
}

WordFlags all_words() {
  WordFlags flags{};
  flags.fill(true);
  return flags;
}

class HeaderExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override { write_line(path_, 10); }
  korvane::SuFile open() {
    auto file = open_for_header_writes(path_);
    EXPECT_TRUE(file) << file.error().detail;
    return std::move(*file);
  }
  std::vector<korvane::CsvRow> exported(TraceRange range, const WordFlags& words) {
    korvane::SuFile file = open();
    auto text = exchange_text(file, range, words);
    EXPECT_TRUE(text);
    return korvane::split_csv_text(*text);
  }
  // Exports, lets `edit` change the rows, reads them back and writes them.
  int64_t round_trip(TraceRange range, const WordFlags& words,
                     const std::function<void(std::vector<korvane::CsvRow>&)>& edit) {
    std::vector<korvane::CsvRow> rows = exported(range, words);
    edit(rows);
    auto values = read_exchange_text(korvane::join_csv_text(rows), range, words);
    EXPECT_TRUE(values) << values.error().detail;
    if (!values) return -1;
    korvane::SuFile file = open();
    auto written = write_exchange_values(file, *values);
    EXPECT_TRUE(written) << written.error().detail;
    return written ? *written : -1;
  }

  TempFolder folder_{"header_exchange"};
  std::filesystem::path path_ = folder_ / "R12.SU";
};

TEST(HeaderExchangePaths, ExchangeFileSitsBesideTheSuFile) {
  const struct {
    const char* su;
    const char* csv;
  } rows[] = {{"/data/R12.SU", "/data/R12_header.csv"},
              {"/data/R12.SGY", "/data/R12_header.csv"},
              {"/data/line", "/data/line_header.csv"},
              {"/data/a.b.su", "/data/a.b_header.csv"},
              {"R12.su", "R12_header.csv"}};
  for (const auto& row : rows) EXPECT_EQ(exchange_path_for(row.su).string(), row.csv) << row.su;
}

TEST(HeaderExchangePaths, RangeRoundsAndStaysInsideTheFile) {
  const struct {
    double from, to;
    int64_t first, last;
  } rows[] = {{1, 100, 1, 48},  {0, 10, 1, 10},   {-5, 3, 1, 3},   {2.5, 3.5, 2, 4},
              {50, 10, 50, 10}, {5, 7, 5, 7},     {1, 1e300, 1, 48}, {NAN, 2, 1, 2}};
  for (const auto& row : rows) {
    const TraceRange range = exchange_range(row.from, row.to, 48);
    EXPECT_EQ(range.first, row.first) << row.from;
    EXPECT_EQ(range.last, row.last) << row.to;
  }
  EXPECT_TRUE(exchange_range(50, 10, 48).empty());
  EXPECT_EQ(exchange_range(50, 10, 48).size(), 0);
}

TEST(HeaderExchangePaths, CellNamesAsSpreadsheetsWriteThem) {
  EXPECT_EQ(cell_name(3, 15), "O3");
  EXPECT_EQ(cell_name(2, 26), "Z2");
  EXPECT_EQ(cell_name(2, 27), "AA2");
  EXPECT_EQ(cell_name(101, 90), "CL101");
}

TEST_F(HeaderExchangeTest, ExportPutsTheRangeIntoRowsAndTheChosenWordsIntoColumns) {
  const std::vector<korvane::CsvRow> rows = exported({5, 7}, chosen({15, 16, 72, 89}));
  ASSERT_EQ(rows.size(), 4u);
  ASSERT_EQ(rows[0].size(), 90u);
  EXPECT_EQ(rows[0][0], "Trace sequence number within line.");
  EXPECT_EQ(rows[0][7], "Trace identification code:1=data, 2=dead...");
  EXPECT_EQ(rows[0][20], "Scalar for coordinates ");
  EXPECT_EQ(rows[0][89], "Group station");
  const std::string bytes = file_bytes(path_);
  for (int r = 1; r <= 3; ++r) {
    const size_t trace = static_cast<size_t>(4 + r);  // rows 2 to 4: traces 5 to 7
    ASSERT_EQ(rows[r].size(), 90u);
    int32_t sdepth = 0;
    std::memcpy(&sdepth, bytes.data() + (trace - 1) * kTraceBytes + 48, 4);
    EXPECT_EQ(rows[r][14], std::to_string(sdepth));
    EXPECT_EQ(rows[r][71], "1056964608");  // 0.5f as its raw 32 bits
    for (int c : {0, 13, 16, 80, 89}) EXPECT_EQ(rows[r][c], "") << c;
  }
}

TEST_F(HeaderExchangeTest, ExportOfAnEmptyRangeOrOutsideTheFile) {
  EXPECT_EQ(exported({50, 10}, all_words()).size(), 1u);  // titles only
  korvane::SuFile file = open();
  auto beyond = exchange_text(file, {5, 11}, all_words());
  ASSERT_FALSE(beyond);
  EXPECT_EQ(beyond.error().code, ErrorCode::kOutOfRange);
}

TEST_F(HeaderExchangeTest, UntouchedCellsLeaveTheFileByteIdentical) {
  const std::string before = file_bytes(path_);
  EXPECT_EQ(round_trip({1, 10}, all_words(), [](auto&) {}), 0);
  EXPECT_EQ(file_bytes(path_), before);
}

TEST_F(HeaderExchangeTest, EditedCellsChangeOnlyTheirWordsBytes) {
  std::string expected = file_bytes(path_);
  // Row 3 is trace 6 of the range 5 to 7.
  const int64_t written = round_trip({5, 7}, chosen({14, 15, 16, 89, 90}), [](auto& rows) {
    rows[2][14] = "7";
    rows[2][15] = " 9 ";
    rows[2][88] = "-123456";
  });
  EXPECT_EQ(written, 3);
  const size_t at = 5 * kTraceBytes;
  const int32_t seven = 7, nine = 9, station = -123456;
  std::memcpy(expected.data() + at + 48, &seven, 4);
  std::memcpy(expected.data() + at + 52, &nine, 4);
  std::memcpy(expected.data() + at + 228, &station, 4);
  EXPECT_EQ(file_bytes(path_), expected);
}

TEST_F(HeaderExchangeTest, CellsAreConvertedAsTheWordsIntegers) {
  const struct {
    int word;
    const char* cell;
    int32_t value;
  } rows[] = {{31, "2.5", 2},          {31, "3.5", 4},      {31, "-2.5", -2},
              {31, "", 0},             {31, "  ", 0},       {31, " 12 ", 12},
              {31, "1E3", 1000},       {31, "-32768", -32768}, {15, "2147483647", 2147483647},
              {73, "-1", -1},          {89, "\"42\"", 42}};
  for (const auto& row : rows) {
    const std::string text = "t\r\n" + std::string(static_cast<size_t>(row.word - 1), ',') +
                             row.cell + "\r\n";
    auto values = read_exchange_text(text, {3, 3}, chosen({row.word}));
    ASSERT_TRUE(values) << row.cell << ": " << values.error().detail;
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ(values->front(), (ExchangeValue{3, row.word, row.value})) << row.cell;
  }
}

TEST_F(HeaderExchangeTest, BadCellsAreNamedAndGiveNoValue) {
  const struct {
    int word;
    const char* cell;
    ErrorCode code;
    const char* named;
  } rows[] = {{15, "abc", ErrorCode::kBadFormat, "cell O3 (trace 6, word 15): \"abc\" is not a number"},
              {15, "12abc", ErrorCode::kBadFormat, "cell O3"},
              {31, "40000", ErrorCode::kOutOfRange, "cell AE3 (trace 6, word 31): 40000 does not fit a 16-bit word"},
              {15, "2147483648", ErrorCode::kOutOfRange, "32-bit"},
              {8, "1,5", ErrorCode::kBadFormat, "cell H3"}};
  for (const auto& row : rows) {
    // Row 2 is fine; row 3 holds the bad cell.
    const std::string lead(static_cast<size_t>(row.word - 1), ',');
    const std::string text = "t\r\n" + lead + "1\r\n" + lead + "\"" + row.cell + "\"\r\n";
    auto values = read_exchange_text(text, {5, 6}, chosen({row.word}));
    ASSERT_FALSE(values) << row.cell;
    EXPECT_EQ(values.error().code, row.code) << row.cell;
    EXPECT_NE(values.error().detail.find(row.named), std::string::npos) << values.error().detail;
  }
}

TEST_F(HeaderExchangeTest, SemicolonSheetsWithDecimalCommasAndAByteOrderMark) {
  // As a spreadsheet saves in a locale with the decimal comma: the titles'
  // commas stand unquoted.
  std::vector<std::string> titles;
  for (int w = 1; w <= 90; ++w) {
    titles.emplace_back(korvane::word_list_item(korvane::WordList::kSheetTitles, w));
  }
  std::string text = "\xEF\xBB\xBF";
  for (size_t k = 0; k < titles.size(); ++k) text += (k ? ";" : "") + titles[k];
  text += "\r\n1;2,5;\"3,5\";-7\r\n";
  auto values = read_exchange_text(text, {1, 1}, chosen({1, 2, 3, 4}));
  ASSERT_TRUE(values) << values.error().detail;
  EXPECT_EQ(*values, (std::vector<ExchangeValue>{{1, 1, 1}, {1, 2, 2}, {1, 3, 4}, {1, 4, -7}}));
}

TEST_F(HeaderExchangeTest, MissingRowsAreRefusedMissingCellsAreEmpty) {
  auto short_sheet = read_exchange_text("t\r\n1\r\n", {4, 6}, chosen({1}));
  ASSERT_FALSE(short_sheet);
  EXPECT_EQ(short_sheet.error().code, ErrorCode::kTruncated);
  EXPECT_EQ(short_sheet.error().detail, "row 3 (trace 5) is missing");

  auto short_row = read_exchange_text("t\r\n1\r\n", {4, 4}, chosen({1, 90}));
  ASSERT_TRUE(short_row);
  EXPECT_EQ(*short_row, (std::vector<ExchangeValue>{{4, 1, 1}, {4, 90, 0}}));

  auto nothing = read_exchange_text("", {50, 10}, all_words());
  ASSERT_TRUE(nothing);
  EXPECT_TRUE(nothing->empty());
}

TEST_F(HeaderExchangeTest, WritesOutsideTheFileAreRefusedBeforeAnyWrite) {
  const std::string before = file_bytes(path_);
  korvane::SuFile file = open();
  for (const ExchangeValue bad : {ExchangeValue{11, 1, 5}, ExchangeValue{0, 1, 5},
                                  ExchangeValue{2, 91, 5}}) {
    auto written = write_exchange_values(file, {{1, 1, 99}, bad});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, ErrorCode::kOutOfRange);
  }
  EXPECT_EQ(file_bytes(path_), before);

  // A partial last trace is never written into.
  write_bytes(path_, before + std::string(100, '\0'));
  korvane::SuFile longer = open();
  EXPECT_FALSE(write_exchange_values(longer, {{11, 1, 5}}));
  EXPECT_EQ(file_bytes(path_), before + std::string(100, '\0'));
}

}  // namespace
}  // namespace suheader
