#include "conversion/suutil/su_repairs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/test_support.h"
#include "sutools/su_test_files.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::test_support::TempFolder;
using sutools::testing::file_bytes;
using sutools::testing::make_trace;
using sutools::testing::read_su;
using sutools::testing::TestTrace;
using sutools::testing::word;
using sutools::testing::write_bytes;
using sutools::testing::write_su;

// `records` records of `channels` traces; sample i of trace t (from 1 over
// the file) is t * 1000 + i.
void write_line(const fs::path& path, int records, int channels, int ns = 10,
                int extra_traces = 0) {
  std::vector<TestTrace> traces;
  const int total = records * channels + extra_traces;
  for (int t = 1; t <= total; ++t) {
    traces.push_back(make_trace(ns, 250,
                                {{"tracl", t}, {"fldr", 1 + (t - 1) / channels},
                                 {"tracf", 1 + (t - 1) % channels}, {"offset", t * 5}},
                                static_cast<float>(t * 1000), 1.0f));
  }
  write_su(path, traces);
}

TEST(ReversalFile, CountsChannelsAndRecords) {
  TempFolder folder;
  struct Case {
    int records, channels, extra;
    int64_t traces, found_channels, found_records;
  };
  const Case cases[] = {
      {4, 24, 4, 100, 24, 4},   // 100 / 24 rounds to 4
      {4, 24, 14, 110, 24, 5},  // 4.58 to 5
      {4, 24, 12, 108, 24, 4},  // 4.5 to the even 4
      {1, 48, 0, 48, 48, 1},    // rising through the whole file: one record
      {6, 4, 0, 24, 0, 0},      // trace 5 repeats trace 1's tracf
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.traces);
    write_line(folder / "l.su", c.records, c.channels, 10, c.extra);
    const auto found = read_reversal_file(folder / "l.su");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->trace_count, c.traces);
    EXPECT_EQ(found->channels, c.found_channels);
    EXPECT_EQ(found->records, c.found_records);
    EXPECT_EQ(found->ns, 10);
  }
  EXPECT_EQ(read_reversal_file(folder / "none.su").error().code, ErrorCode::kNotFound);
}

TEST(ReverseChannels, MirrorsTheSamplesOfTheRangeAndNothingElse) {
  TempFolder folder;
  const fs::path path = folder / "l.su";
  write_line(path, 3, 24, 1000);
  const std::string original = file_bytes(path);
  ASSERT_TRUE(reverse_channels(path, {24, 5, 20, 2, 3}));
  const std::string changed = file_bytes(path);
  ASSERT_EQ(changed.size(), original.size());
  const auto traces = read_su(path);
  const size_t trace_bytes = 240 + 4000;
  for (int t = 1; t <= 72; ++t) {
    const size_t at = static_cast<size_t>(t - 1) * trace_bytes;
    EXPECT_EQ(changed.substr(at, 240), original.substr(at, 240)) << "header of trace " << t;
    const int r = 1 + (t - 1) / 24;
    const int c = 1 + (t - 1) % 24;
    const int a = (r - 1) * 24 + 5;
    const int b = (r - 1) * 24 + 20;
    const int source = r >= 2 && c >= 5 && c <= 20 ? b - (t - a) : t;
    EXPECT_EQ(traces[static_cast<size_t>(t - 1)].samples[0], source * 1000.0f) << t;
  }
  ASSERT_TRUE(reverse_channels(path, {24, 5, 20, 2, 3}));
  EXPECT_EQ(file_bytes(path), original) << "twice gives the file back";
}

TEST(ReverseChannels, EmptyRangesMoveNothingAndBadOnesChangeNothing) {
  TempFolder folder;
  const fs::path path = folder / "l.su";
  write_line(path, 3, 24);
  const std::string original = file_bytes(path);
  EXPECT_TRUE(reverse_channels(path, {24, 20, 5, 1, 3}));  // F above L
  EXPECT_TRUE(reverse_channels(path, {24, 1, 24, 3, 1}));  // first record above last
  EXPECT_TRUE(reverse_channels(path, {24, 7, 7, 1, 3}));   // one trace
  EXPECT_EQ(file_bytes(path), original);
  struct Bad {
    const char* what;
    ReversalRange range;
    ErrorCode code;
  };
  const Bad bad[] = {
      {"L above C", {24, 1, 30, 1, 3}, ErrorCode::kInvalidArgument},
      {"record past the end", {24, 1, 24, 1, 4}, ErrorCode::kOutOfRange},
      {"traces past the end", {30, 1, 30, 1, 3}, ErrorCode::kOutOfRange},
      {"negative channel", {24, -2, 5, 1, 3}, ErrorCode::kInvalidArgument},
  };
  for (const Bad& b : bad) {
    const auto status = reverse_channels(path, b.range);
    ASSERT_FALSE(status) << b.what;
    EXPECT_EQ(status.error().code, b.code) << b.what;
  }
  EXPECT_EQ(file_bytes(path), original);
  write_bytes(folder / "text.su", "not an SU file at all");
  EXPECT_FALSE(reverse_channels(folder / "text.su", {24, 1, 24, 1, 1}));
  EXPECT_EQ(file_bytes(folder / "text.su"), "not an SU file at all");
  EXPECT_FALSE(reverse_channels(folder / "none.su", {24, 1, 24, 1, 1}));
  EXPECT_FALSE(fs::exists(folder / "none.su"));
}

TEST(MergeSuFiles, JoinsInOrderAndReplacesTheOutputOnlyWhenComplete) {
  TempFolder folder;
  const std::vector<fs::path> inputs = {folder / "a.su", folder / "b.su", folder / "c.su"};
  write_line(inputs[0], 1, 24);
  write_line(inputs[1], 2, 12);
  write_line(inputs[2], 1, 3, 7);
  write_bytes(folder / "out.su", "old");
  std::vector<int64_t> seen;
  ASSERT_TRUE(merge_su_files(inputs, folder / "out.su", [&](int64_t done, int64_t total) {
    seen.push_back(done * 10 + total);
    return true;
  }));
  EXPECT_EQ(file_bytes(folder / "out.su"),
            file_bytes(inputs[0]) + file_bytes(inputs[1]) + file_bytes(inputs[2]));
  EXPECT_EQ(seen, (std::vector<int64_t>{13, 23, 33}));

  // An unreadable input stops it with its name; the old output stays.
  write_bytes(folder / "out.su", "old");
  const std::vector<fs::path> with_missing = {inputs[0], folder / "gone.su", inputs[2]};
  const auto missing = merge_su_files(with_missing, folder / "out.su");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().detail.find("gone.su"), std::string::npos);
  EXPECT_EQ(file_bytes(folder / "out.su"), "old");
  // A cancel leaves it too.
  EXPECT_EQ(merge_su_files(inputs, folder / "out.su", [](int64_t, int64_t) { return false; })
                .error()
                .code,
            ErrorCode::kCancelled);
  EXPECT_EQ(file_bytes(folder / "out.su"), "old");
}

TEST(MergeSuFiles, AFullDiskKeepsTheOldOutputAndEveryInput) {
  TempFolder folder;
  const std::vector<fs::path> inputs = {folder / "a.su", folder / "b.su"};
  write_line(inputs[0], 4, 24, 1000);
  write_line(inputs[1], 4, 24, 1000);
  write_bytes(folder / "out.su", "old");
  {
    korvane::test_support::FileSizeLimit limit(200000);
    EXPECT_FALSE(merge_su_files(inputs, folder / "out.su"));
  }
  EXPECT_EQ(file_bytes(folder / "out.su"), "old");
  EXPECT_EQ(fs::file_size(inputs[0]), 96u * 4240);
  EXPECT_EQ(fs::file_size(inputs[1]), 96u * 4240);
}

TEST(MergeSuFiles, RefusesAnOutputThatIsAnInputUnderAnySpelling) {
  TempFolder folder;
  fs::create_directories(folder / "data");
  const std::vector<fs::path> inputs = {folder / "data/a.su", folder / "data/b.su"};
  write_line(inputs[0], 1, 24);
  write_line(inputs[1], 1, 24);
  const std::string b = file_bytes(inputs[1]);
  for (const fs::path& output : {folder / "data/b.su", folder / "data/../data/./b.su"}) {
    const auto status = merge_su_files(inputs, output);
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, ErrorCode::kInvalidArgument);
  }
  EXPECT_EQ(file_bytes(inputs[1]), b);
  EXPECT_FALSE(merge_su_files({}, folder / "out.su"));
  const std::vector<fs::path> one = {inputs[0]};
  ASSERT_TRUE(merge_su_files(one, folder / "one.su"));
  EXPECT_EQ(file_bytes(folder / "one.su"), file_bytes(inputs[0]));
}

TEST(ExtractTraces, CopiesTheRunWholeAndRefusesWhatTheFileLacks) {
  TempFolder folder;
  const fs::path input = folder / "REC01.SU";
  write_line(input, 2, 24, 1000);
  const auto bytes = extract_traces(input, folder / "x.su", 5, 8);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, 4u * 4240);
  const auto traces = read_su(folder / "x.su");
  ASSERT_EQ(traces.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(word(traces[static_cast<size_t>(k)].header, "tracl"), 5 + k);
    EXPECT_EQ(word(traces[static_cast<size_t>(k)].header, "tracf"), 5 + k);
    EXPECT_EQ(word(traces[static_cast<size_t>(k)].header, "fldr"), 1);
  }
  EXPECT_EQ(file_bytes(folder / "x.su"), file_bytes(input).substr(4 * 4240, 4 * 4240));

  ASSERT_TRUE(extract_traces(input, folder / "all.su", 1, 48));
  EXPECT_EQ(file_bytes(folder / "all.su"), file_bytes(input));
  ASSERT_EQ(extract_traces(input, folder / "empty.su", 8, 5).value_or(99), 0u);
  EXPECT_TRUE(fs::exists(folder / "empty.su"));

  write_bytes(folder / "keep.su", "old");
  for (auto [first, last] : {std::pair{0, 5}, std::pair{40, 49}}) {
    const auto out = extract_traces(input, folder / "keep.su", first, last);
    ASSERT_FALSE(out);
    EXPECT_EQ(out.error().code, ErrorCode::kOutOfRange);
  }
  EXPECT_EQ(file_bytes(folder / "keep.su"), "old");
  const auto same = extract_traces(input, folder / "." / "REC01.SU", 1, 2);
  ASSERT_FALSE(same);
  EXPECT_EQ(same.error().code, ErrorCode::kInvalidArgument);
}

TEST(AddFiles, SplitsTheNamesAndJoinsThem) {
  TempFolder folder;
  const std::string text = folder.path().string() + " a.su b.su c.su";
  const auto paths = addition_paths(text);
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[2], folder / "c.su");
  for (const char* name : {"a.su", "b.su", "c.su"}) write_line(folder / name, 1, 3);
  ASSERT_TRUE(add_files(paths, folder / "abc.su"));
  EXPECT_EQ(file_bytes(folder / "abc.su"),
            file_bytes(folder / "a.su") + file_bytes(folder / "b.su") + file_bytes(folder / "c.su"));
  EXPECT_FALSE(add_files(paths, folder / "b.su"));
  EXPECT_EQ(addition_paths("folder a  b").size(), 1u) << "the count stops at an empty name";
  std::string many = "f";
  for (int i = 0; i < 30; ++i) many += " n" + std::to_string(i);
  EXPECT_EQ(addition_paths(many).size(), 19u);
}

}  // namespace
}  // namespace conversion
