// Renumbering the numbering words of an SU file in place.
#include "kv16/suheader/renumber.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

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

constexpr int kNs = 8;
constexpr int64_t kTraceBytes = 240 + 4 * kNs;

// Traces whose every header and sample byte is set, so that a stray write shows.
std::vector<TestTrace> busy_traces(int count) {
  std::vector<TestTrace> traces;
  for (int i = 0; i < count; ++i) {
    TestTrace trace = make_trace(kNs, 500, {{"tracl", 900 + i}, {"tracr", 700 + i},
                                             {"fldr", 33}, {"tracf", 77}, {"fbp", 1234}});
    for (size_t b = 120; b < 220; ++b) trace.header.bytes()[b] = static_cast<uint8_t>(b + i);
    for (int s = 0; s < kNs; ++s) trace.samples[s] = static_cast<float>(i * 10 + s);
    traces.push_back(trace);
  }
  return traces;
}

int32_t word_at(const std::string& bytes, int64_t trace, int offset) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + (trace - 1) * kTraceBytes + offset;
  return korvane::load_le_i32(p);
}

// Offsets inside each trace of the bytes that differ between the two files.
std::set<int64_t> changed_offsets(const std::string& before, const std::string& after) {
  std::set<int64_t> offsets;
  EXPECT_EQ(before.size(), after.size());
  for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
    if (before[i] != after[i]) offsets.insert(static_cast<int64_t>(i) % kTraceBytes);
  }
  return offsets;
}

struct Expected {
  int tracl, tracr, fldr, tracf;
};

struct Case {
  const char* name;
  int traces;
  RenumberRequest request;
  // Expected words of trace k.
  Expected (*expected)(int k);
  std::set<int64_t> may_change;  // byte offsets inside a header
};

TEST(Renumber, WritesTheNamedWordsOfEveryTraceAndNothingElse) {
  const std::set<int64_t> words_0_to_15 = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15};
  const std::set<int64_t> record_words = {0, 1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15};
  const std::vector<Case> cases = {
      {"trace numbers", 48, {Renumbering::kTraces, 0, 0},
       [](int k) { return Expected{k, k, 33, k}; }, words_0_to_15},
      {"24 channels twice", 48, {Renumbering::kChannels, 24, 0},
       [](int k) { int c = (k - 1) % 24 + 1; return Expected{c, c, 33, c}; }, words_0_to_15},
      {"fldr 101 by 24 on 72", 72, {Renumbering::kFieldRecords, 24, 101},
       [](int k) { return Expected{900 + k - 1, 700 + k - 1, 101 + (k - 1) / 24, 77}; },
       {8, 9, 10, 11}},
      {"fldr without a channel count", 30, {Renumbering::kFieldRecords, 0, 101},
       [](int k) { return Expected{900 + k - 1, 700 + k - 1, 101, 77}; }, {8, 9, 10, 11}},
      {"records of 24 from 101 on 48", 48, {Renumbering::kRecordsAndChannels, 24, 101},
       [](int k) { return Expected{k, 700 + k - 1, 101 + (k - 1) / 24, (k - 1) % 24 + 1}; },
       record_words},
      {"a last short record on 50", 50, {Renumbering::kRecordsAndChannels, 24, 101},
       [](int k) { return Expected{k, 700 + k - 1, 101 + (k - 1) / 24, (k - 1) % 24 + 1}; },
       record_words},
      {"one channel a record", 5, {Renumbering::kRecordsAndChannels, 1, -2},
       [](int k) { return Expected{k, 700 + k - 1, -2 + k - 1, 1}; }, record_words},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder("renumber");
    write_su(folder / "line.su", busy_traces(c.traces));
    const std::string before = file_bytes(folder / "line.su");
    int64_t last_report = 0;
    {
      auto file = open_for_header_writes(folder / "line.su");
      ASSERT_TRUE(file) << file.error().detail;
      auto written = renumber(*file, c.request, [&](int64_t done, int64_t total) {
        EXPECT_EQ(total, c.traces);
        last_report = done;
        return true;
      });
      ASSERT_TRUE(written) << written.error().detail;
      EXPECT_EQ(*written, c.traces);
    }
    EXPECT_EQ(last_report, c.traces);
    const std::string after = file_bytes(folder / "line.su");
    for (int k = 1; k <= c.traces; ++k) {
      const Expected e = c.expected(k);
      EXPECT_EQ(word_at(after, k, 0), e.tracl) << "trace " << k;
      EXPECT_EQ(word_at(after, k, 4), e.tracr) << "trace " << k;
      EXPECT_EQ(word_at(after, k, 8), e.fldr) << "trace " << k;
      EXPECT_EQ(word_at(after, k, 12), e.tracf) << "trace " << k;
    }
    for (int64_t offset : changed_offsets(before, after)) {
      EXPECT_TRUE(c.may_change.count(offset)) << "byte " << offset << " changed";
    }
  }
}

TEST(Renumber, RefusesBeforeWritingAnything) {
  TempFolder folder("renumber");
  write_su(folder / "line.su", busy_traces(48));
  const std::string before = file_bytes(folder / "line.su");
  auto file = open_for_header_writes(folder / "line.su");
  ASSERT_TRUE(file);
  EXPECT_EQ(partial_trace_warning(*file), "");

  for (int channels : {0, -3}) {
    for (Renumbering kind : {Renumbering::kChannels, Renumbering::kRecordsAndChannels}) {
      auto written = renumber(*file, {kind, channels, 1});
      ASSERT_FALSE(written);
      EXPECT_EQ(written.error().code, ErrorCode::kInvalidArgument);
    }
  }
  // Record numbers that would pass the 32-bit range on the last record.
  const int32_t top = std::numeric_limits<int32_t>::max();
  for (Renumbering kind : {Renumbering::kFieldRecords, Renumbering::kRecordsAndChannels}) {
    auto written = renumber(*file, {kind, 24, top});
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, ErrorCode::kOutOfRange);
  }
  EXPECT_EQ(file_bytes(folder / "line.su"), before);

  // A progress callback that says stop ends the run as cancelled.
  auto cancelled = renumber(*file, {Renumbering::kTraces, 0, 0}, [](int64_t, int64_t) {
    return false;
  });
  ASSERT_FALSE(cancelled);
  EXPECT_EQ(cancelled.error().code, ErrorCode::kCancelled);
}

TEST(OpenForHeaderWrites, RefusesWhatIsNoSuFileAndNeverTouchesAPartialTrace) {
  TempFolder folder("renumber");
  EXPECT_EQ(open_for_header_writes(folder / "missing.su").error().code, ErrorCode::kNotFound);

  write_bytes(folder / "short.su", std::string(239, '\0'));
  EXPECT_EQ(open_for_header_writes(folder / "short.su").error().code, ErrorCode::kTruncated);

  for (auto [name, ns, dt] : {std::tuple{"ns0.su", 0, 500}, std::tuple{"dt0.su", 8, 0},
                              std::tuple{"dtneg.su", 8, -4}}) {
    SCOPED_TRACE(name);
    TestTrace trace = make_trace(kNs, 500, {});
    (void)trace.header.set("ns", ns);
    (void)trace.header.set("dt", dt);
    std::string bytes(trace.header.bytes().begin(), trace.header.bytes().end());
    bytes += std::string(4 * kNs, '\0');
    write_bytes(folder / name, bytes);
    auto file = open_for_header_writes(folder / name);
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error().code, ErrorCode::kBadFormat);
  }

  // 3 traces and 200 bytes of a fourth: the fourth keeps its bytes, the file
  // its length.
  write_su(folder / "part.su", busy_traces(4));
  const std::string partial = file_bytes(folder / "part.su").substr(0, 3 * kTraceBytes + 200);
  write_bytes(folder / "part.su", partial);
  {
    auto file = open_for_header_writes(folder / "part.su");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->partial_trace_bytes(), 200);
    EXPECT_EQ(partial_trace_warning(*file),
              (folder / "part.su").string() +
                  " is not a whole number of traces: its last 200 bytes are left as they are");
    auto written = renumber(*file, {Renumbering::kTraces, 0, 0});
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, 3);
  }
  const std::string after = file_bytes(folder / "part.su");
  EXPECT_EQ(after.size(), partial.size());
  EXPECT_EQ(after.substr(3 * kTraceBytes), partial.substr(3 * kTraceBytes));
  EXPECT_EQ(word_at(after, 3, 0), 3);
}

}  // namespace
}  // namespace suheader
