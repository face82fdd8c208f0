// End-to-end tests of sustack: what is summed, what is divided, which header
// is kept.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools::testing {
namespace {

// One input trace: its key words and its samples.
struct InTrace {
  int cdp;
  int offset;
  std::vector<float> samples;
};

// One expected output trace: the input trace whose header it keeps (0-based),
// nhs, offset and samples.
struct OutTrace {
  size_t header_of;
  int nhs;
  int offset;
  std::vector<float> samples;
};

struct StackRow {
  const char* name;
  std::vector<std::string> args;
  std::vector<InTrace> input;
  std::vector<OutTrace> output;
};

std::vector<TestTrace> make_input(const std::vector<InTrace>& rows) {
  std::vector<TestTrace> traces;
  int tracl = 0;
  for (const InTrace& row : rows) {
    TestTrace trace = make_trace(static_cast<int>(row.samples.size()), 1000,
                                 {{"tracl", ++tracl},
                                  {"cdp", row.cdp},
                                  {"tracf", row.cdp},
                                  {"offset", row.offset},
                                  {"fbp", 100 + tracl},
                                  {"nhs", 1}});
    trace.samples = row.samples;
    traces.push_back(trace);
  }
  return traces;
}

TEST(Sustack, StacksAdjacentTracesOfOneKeyValue) {
  const StackRow rows[] = {
      {.name = "mean of the traces of each value",
       .args = {},
       .input = {{1, 10, {1, 2, 3}}, {1, 10, {3, 4, 5}}, {1, 10, {5, 6, 10}}, {2, 20, {8, 8, 8}}},
       .output = {{0, 3, 0, {3, 4, 6}}, {3, 1, 0, {8, 8, 8}}}},
      {.name = "only adjacent traces: a value that comes back starts a new stack",
       .args = {},
       .input = {{1, 10, {2, 2}}, {1, 10, {4, 4}}, {2, 10, {1, 1}}, {1, 10, {6, 6}}},
       .output = {{0, 2, 0, {3, 3}}, {2, 1, 0, {1, 1}}, {3, 1, 0, {6, 6}}}},
      {.name = "zero samples are not counted in the division",
       .args = {},
       .input = {{7, 5, {0, 2, 0}}, {7, 5, {4, 4, 0}}},
       .output = {{0, 2, 0, {4, 3, 0}}}},
      {.name = "normpow=0 gives plain sums",
       .args = {"normpow=0"},
       .input = {{1, 0, {1, 2}}, {1, 0, {3, 0}}, {1, 0, {5, 6}}},
       .output = {{0, 3, 0, {9, 8}}}},
      {.name = "normpow=0.5 divides by the square root of the count",
       .args = {"normpow=0.5"},
       .input = {{1, 0, {1}}, {1, 0, {2}}, {1, 0, {3}}, {1, 0, {2}}},
       .output = {{0, 4, 0, {4}}}},
      {.name = "offset is 0 on a stack of one offset too",
       .args = {},
       .input = {{3, 100, {1}}, {3, 100, {3}}},
       .output = {{0, 2, 0, {2}}}},
      {.name = "key=offset keeps the offset",
       .args = {"key=offset"},
       .input = {{3, 100, {1}}, {4, 100, {3}}, {4, 300, {5}}},
       .output = {{0, 2, 100, {2}}, {2, 1, 300, {5}}}},
      {.name = "key by channel",
       .args = {"key=tracf"},
       .input = {{1, 0, {2}}, {1, 0, {4}}, {2, 0, {6}}, {2, 0, {8}}},
       .output = {{0, 2, 0, {3}}, {2, 2, 0, {7}}}},
      {.name = "repeat writes each stack nrepeat times",
       .args = {"repeat=1", "nrepeat=3"},
       .input = {{1, 0, {2}}, {1, 0, {4}}, {2, 0, {6}}},
       .output = {{0, 2, 0, {3}},
                  {0, 2, 0, {3}},
                  {0, 2, 0, {3}},
                  {2, 1, 0, {6}},
                  {2, 1, 0, {6}},
                  {2, 1, 0, {6}}}},
      {.name = "a single trace passes as it is",
       .args = {},
       .input = {{9, 40, {1.5f, -2.25f}}},
       .output = {{0, 1, 0, {1.5f, -2.25f}}}},
  };
  TempFolder folder;
  for (const StackRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<TestTrace> input = make_input(row.input);
    write_su(folder / "in.su", input);
    const ToolRun run = run_tool("sustack", row.args, folder / "in.su", folder / "out.su");
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    const std::vector<TestTrace> output = read_su(folder / "out.su");
    ASSERT_EQ(output.size(), row.output.size());
    int stacked = 0;  // tracl: the number of the stacked trace, copies alike
    for (size_t k = 0; k < output.size(); ++k) {
      SCOPED_TRACE("output trace " + std::to_string(k + 1));
      const OutTrace& want = row.output[k];
      if (k == 0 || want.header_of != row.output[k - 1].header_of) ++stacked;
      TestTrace header = input[want.header_of];
      ASSERT_TRUE(header.header.set("tracl", stacked));
      ASSERT_TRUE(header.header.set("nhs", want.nhs));
      ASSERT_TRUE(header.header.set("offset", want.offset));
      EXPECT_EQ(output[k].header, header.header);
      ASSERT_EQ(output[k].samples.size(), want.samples.size());
      for (size_t i = 0; i < want.samples.size(); ++i) {
        EXPECT_FLOAT_EQ(output[k].samples[i], want.samples[i]) << "sample " << i;
      }
    }
  }
}

TEST(Sustack, SortedShotsStackChannelByChannel) {
  // Two records of 24 channels sorted by channel, as the shot stacking does.
  std::vector<TestTrace> input;
  for (int tracf = 1; tracf <= 24; ++tracf) {
    for (int fldr = 1; fldr <= 2; ++fldr) {
      input.push_back(make_trace(100, 250,
                                 {{"fldr", fldr}, {"tracf", tracf}, {"offset", tracf * 5}},
                                 static_cast<float>(fldr * tracf), 0.5f * fldr));
    }
  }
  TempFolder folder;
  write_su(folder / "in.su", input);
  const ToolRun run = run_tool("sustack", {"key=tracf"}, folder / "in.su", folder / "out.su");
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  const std::vector<TestTrace> output = read_su(folder / "out.su");
  ASSERT_EQ(output.size(), 24u);
  for (size_t c = 0; c < output.size(); ++c) {
    const int tracf = static_cast<int>(c) + 1;
    EXPECT_EQ(word(output[c].header, "tracf"), tracf);
    EXPECT_EQ(word(output[c].header, "fldr"), 1);
    EXPECT_EQ(word(output[c].header, "nhs"), 2);
    EXPECT_EQ(word(output[c].header, "tracl"), tracf);
    EXPECT_EQ(word(output[c].header, "offset"), 0) << "sushw sets it again where it is needed";
    for (size_t i = 0; i < 100; ++i) {
      // (tracf + 0.5 i + 2 tracf + i) / 2
      const float want = (3.0f * static_cast<float>(tracf) + 1.5f * static_cast<float>(i)) / 2.0f;
      ASSERT_FLOAT_EQ(output[c].samples[i], want) << "channel " << tracf << " sample " << i;
    }
  }
}

TEST(Sustack, BadInputExitsNonZeroWithOneLine) {
  struct BadRow {
    const char* name;
    std::vector<std::string> args;
    bool truncate;
    bool empty;
    const char* message;
  };
  const BadRow rows[] = {
      {.name = "empty input",
       .args = {},
       .truncate = false,
       .empty = true,
       .message = "no trace in the input"},
      {.name = "truncated last trace",
       .args = {},
       .truncate = true,
       .empty = false,
       .message = "truncated input"},
      {.name = "unknown key",
       .args = {"key=cmp"},
       .truncate = false,
       .empty = false,
       .message = "unknown header key \"cmp\""},
      {.name = "bad normpow",
       .args = {"normpow=x"},
       .truncate = false,
       .empty = false,
       .message = "normpow"},
  };
  TempFolder folder;
  write_su(folder / "good.su", make_input({{1, 0, {1, 2}}, {1, 0, {3, 4}}}));
  const std::string good = file_bytes(folder / "good.su");
  for (const BadRow& row : rows) {
    SCOPED_TRACE(row.name);
    write_bytes(folder / "in.su", row.empty      ? ""
                                  : row.truncate ? good.substr(0, good.size() - 3)
                                                 : good);
    const ToolRun run = run_tool("sustack", row.args, folder / "in.su", folder / "out.su");
    EXPECT_NE(run.exit_status, 0);
    EXPECT_EQ(run.stderr_text.rfind("sustack: ", 0), 0u) << run.stderr_text;
    EXPECT_NE(run.stderr_text.find(row.message), std::string::npos) << run.stderr_text;
    ASSERT_FALSE(run.stderr_text.empty());
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1) << run.stderr_text;
  }
}

}  // namespace
}  // namespace sutools::testing
