// One header word changed over a range of traces, in each mode.
#include "kv16/suheader/word_change.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kv16/suheader/renumber.h"
#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace suheader {
namespace {

using korvane::ErrorCode;
using korvane::test_support::TempFolder;
using sutools::testing::file_bytes;
using sutools::testing::make_trace;
using sutools::testing::read_su;
using sutools::testing::TestTrace;
using sutools::testing::write_su;

constexpr int kNs = 4;
constexpr int64_t kTraceBytes = 240 + 4 * kNs;

void write_line(const std::filesystem::path& path, int traces) {
  std::vector<TestTrace> all;
  for (int i = 1; i <= traces; ++i) {
    TestTrace trace = make_trace(kNs, 500, {{"tracl", i}, {"trid", 1}, {"sstat", -9}, {"gstat", 8},
                                             {"offset", 10 * i}});
    for (size_t b = 212; b < 236; ++b) trace.header.bytes()[b] = static_cast<uint8_t>(b);
    all.push_back(trace);
  }
  write_su(path, all);
}

// Values of the word for traces 1 .. the file's count.
std::vector<double> word_values(const std::filesystem::path& path, int word) {
  std::vector<double> values;
  for (const TestTrace& trace : read_su(path)) values.push_back(*trace.header.get(word));
  return values;
}

// The byte offsets inside each trace that differ between the two files.
std::set<int64_t> changed_offsets(const std::string& before, const std::string& after) {
  std::set<int64_t> offsets;
  EXPECT_EQ(before.size(), after.size());
  for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
    if (before[i] != after[i]) offsets.insert(static_cast<int64_t>(i) % kTraceBytes);
  }
  return offsets;
}

WordChangeRequest request(int word, WordChangeMode mode, int64_t first, int64_t last) {
  WordChangeRequest r;
  r.word = word;
  r.mode = mode;
  r.first = first;
  r.last = last;
  r.traces_per_shot = 4;
  return r;
}

struct ChangeRun {
  std::vector<double> values;
  WordChangeReport report;
  std::string before, after;
};

ChangeRun run(int traces, const WordChangeRequest& r) {
  TempFolder folder("word_change");
  const auto path = folder / "line.su";
  write_line(path, traces);
  ChangeRun result;
  result.before = file_bytes(path);
  {
    auto file = open_for_header_writes(path);
    EXPECT_TRUE(file);
    auto report = change_word(*file, r);
    EXPECT_TRUE(report) << report.error().detail;
    if (report) result.report = *report;
  }
  result.after = file_bytes(path);
  result.values = word_values(path, r.word);
  return result;
}

TEST(DataValues, OneALineOrSeparatedByCommas) {
  EXPECT_EQ(data_values("1\r\n2.5,3\n-4x\nabc\n"), (std::vector<double>{1, 2.5, 3, -4, 0}));
  EXPECT_EQ(data_values(""), std::vector<double>{});
  EXPECT_EQ(data_values("7"), std::vector<double>{7});
  EXPECT_EQ(data_values("1,\n"), (std::vector<double>{1, 0}));
}

TEST(ChangeWord, EachModeWritesItsValuesIntoItsTracesOnly) {
  const std::vector<double> x = {11, 12, 13, 14, 15, 16, 17, 18};
  struct Case {
    const char* name;
    int traces;
    WordChangeRequest r;
    std::vector<double> want;
  };
  auto with = [](WordChangeRequest r, auto change) {
    change(r);
    return r;
  };
  const std::vector<Case> cases = {
      {"sstat constant", 12, with(request(31, WordChangeMode::kConstant, 1, 10), [](auto& r) { r.value = 5; }),
       {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, -9, -9}},
      {"d1 constant 0.5", 3, with(request(72, WordChangeMode::kConstant, 1, 3), [](auto& r) { r.value = 0.5; }),
       {0.5, 0.5, 0.5}},
      {"d1 ramp", 3, with(request(72, WordChangeMode::kIncremental, 1, 3), [](auto& r) { r.start = 1; }),
       {1, 2, 3}},
      {"ramp from the trace number", 6,
       with(request(1, WordChangeMode::kIncremental, 4, 6), [](auto& r) { r.start = 1; }),
       {1, 2, 3, 4, 5, 6}},
      {"multiply", 4, with(request(12, WordChangeMode::kMultiply, 2, 3), [](auto& r) { r.factor = 1.5; }),
       {10, 30, 45, 40}},
      {"file ends with its data", 6,
       with(request(12, WordChangeMode::kFile, 2, 6), [](auto& r) { r.data = {7, 8}; }),
       {10, 7, 8, 40, 50, 60}},
      {"shot S 1", 12, with(request(12, WordChangeMode::kShot, 1, 12), [&](auto& r) { r.data = x; }),
       {11, 11, 11, 11, 12, 12, 12, 12, 13, 13, 13, 13}},
      {"shot S 2", 12,
       with(request(12, WordChangeMode::kShot, 1, 12), [&](auto& r) { r.data = x; r.step = 2; }),
       {11, 11, 11, 11, 13, 13, 13, 13, 15, 15, 15, 15}},
      {"receiver S 1", 12, with(request(12, WordChangeMode::kReceiver, 1, 12), [&](auto& r) { r.data = x; }),
       {11, 12, 13, 14, 12, 13, 14, 15, 13, 14, 15, 16}},
      {"receiver S 2", 8,
       with(request(12, WordChangeMode::kReceiver, 1, 8), [&](auto& r) { r.data = x; r.step = 2; }),
       {12, 13, 14, 15, 14, 15, 16, 17}},
      {"channel", 12, request(4, WordChangeMode::kChannel, 1, 12), {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}},
      {"last beyond the file", 3, with(request(31, WordChangeMode::kConstant, 2, 2000), [](auto& r) { r.value = 1; }),
       {-9, 1, 1}},
      {"no mode", 3, request(31, WordChangeMode::kNone, 1, 3), {-9, -9, -9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChangeRun result = run(c.traces, c.r);
    EXPECT_EQ(result.values, c.want);
    // Only the word's own bytes change.
    const korvane::HeaderWord* word = korvane::header_word(c.r.word);
    for (int64_t offset : changed_offsets(result.before, result.after)) {
      EXPECT_GE(offset, word->offset);
      EXPECT_LT(offset, word->offset + word->bytes);
    }
  }
}

TEST(ChangeWord, StoresTheWordsTypeAndWidth) {
  // Word 78 as a 32-bit integer, word 31 as 2 bytes at 98.
  ChangeRun ntr = run(1, [] { auto r = request(78, WordChangeMode::kConstant, 1, 1); r.value = 24; return r; }());
  EXPECT_EQ(ntr.after.substr(204, 4), std::string("\x18\0\0\0", 4));
  ChangeRun sstat = run(1, [] { auto r = request(31, WordChangeMode::kConstant, 1, 1); r.value = 5; return r; }());
  EXPECT_EQ(sstat.after.substr(98, 4), std::string("\x05\0\x08\0", 4));
  ChangeRun half = run(1, [] { auto r = request(72, WordChangeMode::kConstant, 1, 1); r.value = 0.5; return r; }());
  EXPECT_EQ(half.after.substr(180, 4), std::string("\0\0\0\x3f", 4));
}

TEST(ChangeWord, ShotsEndAtTheLastTraceGiven) {
  std::vector<double> x = {1, 2, 3};
  for (int traces : {60, 50}) {
    SCOPED_TRACE(traces);
    auto r = request(12, WordChangeMode::kShot, 1, 50);
    r.traces_per_shot = 24;
    r.data = x;
    const ChangeRun result = run(traces, r);
    EXPECT_EQ(result.values[47], 2);
    EXPECT_EQ(result.values[48], 3);
    EXPECT_EQ(result.values[49], 3);
    if (traces == 60) {
      EXPECT_EQ(result.values[50], 510);
    }
    EXPECT_EQ(result.report.written, 50);
  }
}

TEST(ChangeWord, CountsWhatItCouldNotWriteAndGoesOn) {
  // 40000 does not fit trid: every trace keeps it, one count.
  auto r = request(8, WordChangeMode::kConstant, 1, 6);
  r.value = 40000;
  const ChangeRun refused = run(6, r);
  EXPECT_EQ(refused.after, refused.before);
  EXPECT_EQ(refused.report.refused, 6);
  EXPECT_EQ(refused.report.written, 0);
  EXPECT_EQ(refused.report.first_refused_trace, 1);

  // A shot without a value in the data keeps its word.
  auto shots = request(12, WordChangeMode::kShot, 1, 12);
  shots.data = {5, 6};
  const ChangeRun short_data = run(12, shots);
  EXPECT_EQ(short_data.values, (std::vector<double>{5, 5, 5, 5, 6, 6, 6, 6, 90, 100, 110, 120}));
  EXPECT_EQ(short_data.report.missing, 4);

  TempFolder folder("word_change");
  write_line(folder / "a.su", 3);
  auto file = open_for_header_writes(folder / "a.su");
  ASSERT_TRUE(file);
  auto no_word = change_word(*file, request(91, WordChangeMode::kConstant, 1, 3));
  EXPECT_EQ(no_word.error().code, ErrorCode::kInvalidArgument);
  auto no_shot = request(4, WordChangeMode::kChannel, 1, 3);
  no_shot.traces_per_shot = 0;
  EXPECT_EQ(change_word(*file, no_shot).error().code, ErrorCode::kInvalidArgument);
}

}  // namespace
}  // namespace suheader
