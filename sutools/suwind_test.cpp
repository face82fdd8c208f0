// End-to-end tests of suwind: small SU files made here, run through the tool
// as a process, output checked header byte by header byte and sample by
// sample.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools::testing {
namespace {

constexpr int kRecords = 3;
constexpr int kChannels = 24;

// Every header byte holds a pattern first, so that a tool that rewrites a byte
// it should leave alone is seen; then the words the tests window on.
TestTrace line_trace(int tracl, int ns, int delrt_ms) {
  const int fldr = (tracl - 1) / kChannels + 1;
  const int tracf = (tracl - 1) % kChannels + 1;
  TestTrace trace = make_trace(ns, 250, {}, static_cast<float>(tracl) * 1000.0f, 0.5f);
  auto bytes = trace.header.bytes();
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 7 + tracl) & 0xFF);
  const WordValue words[] = {
      {"tracl", tracl},
      {"fldr", fldr},
      {"tracf", tracf},
      {"trid", fldr == 2 && tracf > 20 ? 2 : 1},  // some dead traces in record 2
      {"offset", tracf * 10 - 125},               // -115 .. 115
      {"d2", tracf + 0.5},                        // a float key
      {"fbp", tracf * 10},                        // first break at byte 222
      {"ns", ns},
      {"dt", 250},
      {"delrt", delrt_ms},
  };
  for (const auto& [name, value] : words) EXPECT_TRUE(trace.header.set(name, value)) << name;
  return trace;
}

std::vector<TestTrace> line(int ns = 50, int delrt_ms = 0) {
  std::vector<TestTrace> traces;
  for (int t = 1; t <= kRecords * kChannels; ++t) traces.push_back(line_trace(t, ns, delrt_ms));
  return traces;
}

struct KeyRow {
  const char* name;
  std::vector<std::string> args;
  bool (*keeps)(int tracl);  // which input traces come out, in input order
};

int fldr_of(int tracl) {
  return (tracl - 1) / kChannels + 1;
}
int tracf_of(int tracl) {
  return (tracl - 1) % kChannels + 1;
}

TEST(Suwind, KeyWindowPassesTracesUnchanged) {
  const KeyRow rows[] = {
      {.name = "channels 3 to 20 of every record",
       .args = {"key=tracf", "min=3", "max=20"},
       .keeps = [](int t) { return tracf_of(t) >= 3 && tracf_of(t) <= 20; }},
      {.name = "default key is tracl",
       .args = {"min=10", "max=12"},
       .keeps = [](int t) { return t >= 10 && t <= 12; }},
      {.name = "records by fldr",
       .args = {"key=fldr", "min=2", "max=3"},
       .keeps = [](int t) { return fldr_of(t) >= 2; }},
      {.name = "live traces only (trid 1)",
       .args = {"key=trid", "min=1", "max=1"},
       .keeps = [](int t) { return !(fldr_of(t) == 2 && tracf_of(t) > 20); }},
      {.name = "every third channel from 1",
       .args = {"key=tracf", "j=3", "s=1"},
       .keeps = [](int t) { return (tracf_of(t) - 1) % 3 == 0; }},
      {.name = "stride inside min..max",
       .args = {"key=tracf", "min=2", "max=20", "j=5"},
       .keeps =
           [](int t) { return tracf_of(t) >= 2 && tracf_of(t) <= 20 && tracf_of(t) % 5 == 0; }},
      {.name = "stride based beyond the keys",
       .args = {"key=tracf", "j=10", "s=-7"},
       .keeps = [](int t) { return tracf_of(t) == 3 || tracf_of(t) == 13 || tracf_of(t) == 23; }},
      {.name = "reject list",
       .args = {"key=tracf", "reject=1,24"},
       .keeps = [](int t) { return tracf_of(t) != 1 && tracf_of(t) != 24; }},
      {.name = "accept with max=0 passes only the list",
       .args = {"key=tracf", "max=0", "accept=4,5,6"},
       .keeps = [](int t) { return tracf_of(t) >= 4 && tracf_of(t) <= 6; }},
      {.name = "accept adds to the window and beats reject",
       .args = {"min=1", "max=5", "accept=70,3", "reject=3"},
       .keeps = [](int t) { return t <= 5 || t == 70; }},
      {.name = "count stops after that many passed traces",
       .args = {"key=tracf", "min=3", "max=4", "count=5"},
       .keeps = [](int t) { return t == 3 || t == 4 || t == 27 || t == 28 || t == 51; }},
      {.name = "skip drops the first traces unseen",
       .args = {"key=tracf", "min=1", "max=1", "skip=30"},
       .keeps = [](int t) { return t == 49; }},
      {.name = "absolute value of a signed key",
       .args = {"key=offset", "abs=1", "max=30"},
       .keeps = [](int t) { return std::abs(tracf_of(t) * 10 - 125) <= 30; }},
      {.name = "without abs the sign counts",
       .args = {"key=offset", "max=-100"},
       .keeps = [](int t) { return tracf_of(t) * 10 - 125 <= -100; }},
      {.name = "float key truncated toward zero",
       .args = {"key=d2", "min=3", "max=3"},
       .keeps = [](int t) { return tracf_of(t) == 3; }},
      {.name = "first-break word fbp",
       .args = {"key=fbp", "min=100", "max=150"},
       .keeps = [](int t) { return tracf_of(t) >= 10 && tracf_of(t) <= 15; }},
      {.name = "ordered key stops past max",
       .args = {"ordered=1", "max=7"},
       .keeps = [](int t) { return t <= 7; }},
      {.name = "empty window passes nothing",
       .args = {"key=tracf", "min=30"},
       .keeps = [](int) { return false; }},
  };
  TempFolder folder;
  const std::vector<TestTrace> input = line();
  write_su(folder / "in.su", input);
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(row.name);
    const ToolRun run = run_tool("suwind", row.args, folder / "in.su", folder / "out.su");
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    const std::vector<TestTrace> output = read_su(folder / "out.su");
    std::vector<const TestTrace*> expected;
    for (int t = 1; t <= static_cast<int>(input.size()); ++t) {
      if (row.keeps(t)) expected.push_back(&input[static_cast<size_t>(t - 1)]);
    }
    ASSERT_EQ(output.size(), expected.size());
    EXPECT_EQ(file_bytes(folder / "out.su").size(), expected.size() * (240 + 4 * 50));
    for (size_t k = 0; k < output.size(); ++k) {
      SCOPED_TRACE("output trace " + std::to_string(k + 1));
      EXPECT_EQ(output[k].header, expected[k]->header);
      EXPECT_EQ(output[k].samples, expected[k]->samples);
    }
  }
}

TEST(Suwind, ChannelWindowKeepsEighteenTracesPerRecord) {
  TempFolder folder;
  write_su(folder / "in.su", line());
  const ToolRun run =
      run_tool("suwind", {"key=tracf", "min=3", "max=20"}, folder / "in.su", folder / "out.su");
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  const std::vector<TestTrace> output = read_su(folder / "out.su");
  ASSERT_EQ(output.size(), 3u * 18u);
  for (size_t k = 0; k < output.size(); ++k) {
    EXPECT_EQ(word(output[k].header, "fldr"), static_cast<double>(k / 18 + 1));
    EXPECT_EQ(word(output[k].header, "tracf"), static_cast<double>(k % 18 + 3));
    EXPECT_EQ(output[k].header.fbp(), (k % 18 + 3) * 10);
  }
}

struct TimeRow {
  const char* name;
  std::vector<std::string> args;
  int delrt_in;   // ms, of every input trace
  int first;      // first input sample kept
  int count;      // samples out; those past the input's end are zero
  int delrt_out;  // ms
  int ns = 50;    // of the input
};

TEST(Suwind, TimeWindowCutsSamplesAndMovesDelrt) {
  // 50 samples at 0.25 ms: a trace spans 12.25 ms after delrt.
  const TimeRow rows[] = {
      {.name = "tmin=0 tmax in seconds",
       .args = {"tmin=0", "tmax=.01"},
       .delrt_in = 0,
       .first = 0,
       .count = 41,
       .delrt_out = 0},
      {.name = "sample window",
       .args = {"itmin=8", "itmax=19"},
       .delrt_in = 0,
       .first = 8,
       .count = 12,
       .delrt_out = 2},
      {.name = "nt from itmin",
       .args = {"itmin=8", "nt=4"},
       .delrt_in = 0,
       .first = 8,
       .count = 4,
       .delrt_out = 2},
      {.name = "nt alone keeps the first samples",
       .args = {"nt=10"},
       .delrt_in = 0,
       .first = 0,
       .count = 10,
       .delrt_out = 0},
      {.name = "times count from delrt",
       .args = {"tmin=.012", "tmax=.013"},
       .delrt_in = 10,
       .first = 8,
       .count = 5,
       .delrt_out = 12},
      {.name = "itmin and itmax win over tmin and tmax",
       .args = {"itmin=1", "itmax=2", "tmin=.001", "tmax=.002"},
       .delrt_in = 0,
       .first = 1,
       .count = 2,
       .delrt_out = 0},
      {.name = "tmax wins over nt",
       .args = {"tmin=0", "tmax=.002", "nt=20"},
       .delrt_in = 0,
       .first = 0,
       .count = 9,
       .delrt_out = 0},
      {.name = "tmax past the end pads with zeros",
       .args = {"tmin=0", "tmax=.02"},
       .delrt_in = 0,
       .first = 0,
       .count = 81,
       .delrt_out = 0},
      {.name = "itmax past the end pads with zeros",
       .args = {"itmin=45", "itmax=100"},
       .delrt_in = 0,
       .first = 45,
       .count = 56,
       .delrt_out = 11},
      {.name = "a window wholly past the end is all zeros",
       .args = {"itmin=60", "nt=3"},
       .delrt_in = 0,
       .first = 60,
       .count = 3,
       .delrt_out = 15},
      {.name = "delrt to the nearest ms, halves up",
       .args = {"itmin=10"},
       .delrt_in = 0,
       .first = 10,
       .count = 40,
       .delrt_out = 3},
      {.name = "tmax=1.024 on 4096 samples keeps 4097",
       .args = {"tmin=0", "tmax=1.024"},
       .delrt_in = 0,
       .first = 0,
       .count = 4097,
       .delrt_out = 0,
       .ns = 4096},
      {.name = "tmax=2.0 on 4096 samples gives 8001",
       .args = {"tmin=0", "tmax=2.0"},
       .delrt_in = 0,
       .first = 0,
       .count = 8001,
       .delrt_out = 0,
       .ns = 4096},
      {.name = "a window of 40001 samples: ns beyond 32767",
       .args = {"tmin=0", "tmax=10"},
       .delrt_in = 0,
       .first = 0,
       .count = 40001,
       .delrt_out = 0,
       .ns = 4096},
      {.name = "itmin=450 moves delrt to 113 ms",
       .args = {"itmin=450"},
       .delrt_in = 0,
       .first = 450,
       .count = 4096 - 450,
       .delrt_out = 113,
       .ns = 4096},
  };
  TempFolder folder;
  for (const TimeRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<TestTrace> input = line(row.ns, row.delrt_in);
    write_su(folder / "in.su", input);
    const ToolRun run = run_tool("suwind", row.args, folder / "in.su", folder / "out.su");
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    const std::vector<TestTrace> output = read_su(folder / "out.su");
    ASSERT_EQ(output.size(), input.size());
    EXPECT_EQ(file_bytes(folder / "out.su").size(), input.size() * (240 + 4 * row.count));
    for (size_t k = 0; k < output.size(); ++k) {
      SCOPED_TRACE("trace " + std::to_string(k + 1));
      EXPECT_EQ(output[k].header.ns(), row.count);
      EXPECT_EQ(word(output[k].header, "delrt"), row.delrt_out);
      const auto in = input[k].header.bytes();
      const auto out = output[k].header.bytes();
      for (size_t b = 0; b < 240; ++b) {
        if (b == 108 || b == 109 || b == 114 || b == 115) continue;  // delrt, ns
        EXPECT_EQ(out[b], in[b]) << "header byte " << b;
      }
      std::vector<float> kept(static_cast<size_t>(row.count), 0.0f);
      for (int i = 0; i < row.count && row.first + i < row.ns; ++i) {
        kept[static_cast<size_t>(i)] = input[k].samples[static_cast<size_t>(row.first + i)];
      }
      EXPECT_EQ(output[k].samples, kept);
    }
  }
}

TEST(Suwind, KeyAndTimeWindowsTogether) {
  TempFolder folder;
  const std::vector<TestTrace> input = line();
  write_su(folder / "in.su", input);
  const ToolRun run = run_tool("suwind", {"key=tracf", "min=2", "max=3", "itmin=10", "nt=5"},
                               folder / "in.su", folder / "out.su");
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  const std::vector<TestTrace> output = read_su(folder / "out.su");
  ASSERT_EQ(output.size(), 6u);
  for (const TestTrace& trace : output) {
    const int tracl = static_cast<int>(word(trace.header, "tracl"));
    EXPECT_EQ(trace.header.ns(), 5);
    const auto& samples = input[static_cast<size_t>(tracl - 1)].samples;
    EXPECT_EQ(trace.samples, std::vector<float>(samples.begin() + 10, samples.begin() + 15));
  }
}

struct BadRow {
  const char* name;
  std::vector<std::string> args;
  std::string input;    // bytes of the input file
  const char* message;  // part of the one line on stderr
};

std::string su_bytes(const std::vector<TestTrace>& traces) {
  TempFolder folder;
  write_su(folder / "x.su", traces);
  return file_bytes(folder / "x.su");
}

TEST(Suwind, BadInputExitsNonZeroWithOneLine) {
  const std::string good = su_bytes(line());
  std::vector<TestTrace> mixed = line();
  mixed[5] = line_trace(6, 40, 0);
  const BadRow rows[] = {
      {.name = "empty input",
       .args = {"key=tracf", "min=3", "max=20"},
       .input = "",
       .message = "no trace in the input"},
      {.name = "truncated last trace",
       .args = {"key=tracf", "min=3", "max=20"},
       .input = good.substr(0, good.size() - 10),
       .message = "truncated input"},
      {.name = "header shorter than 240 bytes",
       .args = {},
       .input = good.substr(0, 100),
       .message = "truncated input"},
      {.name = "unknown key",
       .args = {"key=tracx", "min=3"},
       .input = good,
       .message = "unknown header key \"tracx\""},
      {.name = "key names are case-sensitive",
       .args = {"key=TRACF"},
       .input = good,
       .message = "unknown header key"},
      {.name = "ns changes inside the stream",
       .args = {},
       .input = su_bytes(mixed),
       .message = "ns 40"},
      {.name = "zero stride", .args = {"j=0"}, .input = good, .message = "j=0"},
      {.name = "letters for a number", .args = {"min=three"}, .input = good, .message = "min"},
      {.name = "itmin past the last sample with no itmax",
       .args = {"itmin=60"},
       .input = good,
       .message = "holds no sample"},
      {.name = "tmin before delrt",
       .args = {"tmin=0", "tmax=.011"},
       .input = su_bytes(line(50, 10)),
       .message = "tmin=0 lies before the first sample"},
      {.name = "negative skip", .args = {"skip=-1"}, .input = good, .message = "skip=-1"},
      {.name = "negative itmin", .args = {"itmin=-2"}, .input = good, .message = "itmin=-2"},
      {.name = "window longer than an SU trace",
       .args = {"tmin=0", "tmax=20"},
       .input = good,
       .message = "longer than 65535"},
  };
  TempFolder folder;
  for (const BadRow& row : rows) {
    SCOPED_TRACE(row.name);
    write_bytes(folder / "in.su", row.input);
    const ToolRun run = run_tool("suwind", row.args, folder / "in.su", folder / "out.su");
    EXPECT_NE(run.exit_status, 0);
    EXPECT_EQ(run.stderr_text.rfind("suwind: ", 0), 0u) << run.stderr_text;
    EXPECT_NE(run.stderr_text.find(row.message), std::string::npos) << run.stderr_text;
    ASSERT_FALSE(run.stderr_text.empty());
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1) << run.stderr_text;
  }
}

}  // namespace
}  // namespace sutools::testing
