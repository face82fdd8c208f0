// The command lines that kv16 and the conversion program run, tool by tool,
// on one small line, with the output written down as Seismic Unix's programs
// of those names give it: trace counts, ns, dt, delrt and the header words
// each tool sets or keeps (the suite's fbp and stations among them), and the
// samples where a tool computes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools::testing {
namespace {

constexpr int kNs = 40;
constexpr int kDt = 250;  // us
constexpr int kRecords = 2;
constexpr int kChannels = 4;

// The line: records fldr 11 and 12 of channels tracf 1 to 4, tracl 1 to 8;
// trace 6 is dead (trid 2). Each trace carries a pick (fbp 100 + tracl), its
// stations and an offset; sample i of trace t is 100 t + i.
std::vector<TestTrace> line() {
  std::vector<TestTrace> traces;
  for (int t = 1; t <= kRecords * kChannels; ++t) {
    const int record = (t - 1) / kChannels + 1;
    const int channel = (t - 1) % kChannels + 1;
    traces.push_back(make_trace(kNs, kDt,
                                {{"tracl", t},
                                 {"tracr", t},
                                 {"fldr", 10 + record},
                                 {"tracf", channel},
                                 {"trid", t == 6 ? 2 : 1},
                                 {"offset", channel * 10},
                                 {"nhs", 1},
                                 {"fbp", 100 + t},
                                 {"Shot St", 1000 * record},
                                 {"Group St", channel}},
                                static_cast<float>(100 * t), 1.0f));
  }
  return traces;
}

// One tool run: stdin and stdout are files of the test folder; "@name" in an
// argument stands for that file's path.
struct Step {
  std::string tool;
  std::vector<std::string> args;
  std::string in = "line.su";
  std::string out = "out.su";
};

struct Sample {
  size_t trace;  // 0-based, of the output
  size_t index;
  float value;
};

struct Row {
  const char* name;
  std::vector<Step> steps;  // the last one writes out.su
  size_t traces;
  int ns = kNs;
  int dt = kDt;
  int delrt = 0;
  // Words of every output trace, in output order.
  std::vector<std::pair<std::string, std::vector<double>>> words = {};
  std::vector<Sample> samples = {};
};

std::vector<std::string> expanded(const std::vector<std::string>& args, const TempFolder& dir) {
  std::vector<std::string> out;
  for (const std::string& arg : args) {
    const size_t at = arg.find('@');
    out.push_back(at == std::string::npos ? arg
                                          : arg.substr(0, at) + (dir / arg.substr(at + 1)).string());
  }
  return out;
}

void check_rows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    write_su(dir / "line.su", line());
    for (const Step& step : row.steps) {
      const ToolRun run = run_tool(step.tool, expanded(step.args, dir),
                                   step.in.empty() ? std::filesystem::path() : dir / step.in,
                                   step.out.empty() ? std::filesystem::path() : dir / step.out);
      ASSERT_EQ(run.exit_status, 0) << step.tool << ": " << run.stderr_text;
    }
    const std::vector<TestTrace> out = read_su(dir / "out.su");
    ASSERT_EQ(out.size(), row.traces);
    EXPECT_EQ(file_bytes(dir / "out.su").size(), row.traces * (240 + 4 * size_t(row.ns)));
    for (size_t k = 0; k < out.size(); ++k) {
      SCOPED_TRACE("output trace " + std::to_string(k + 1));
      EXPECT_EQ(out[k].header.ns(), row.ns);
      EXPECT_EQ(out[k].header.dt(), row.dt);
      EXPECT_EQ(word(out[k].header, "delrt"), row.delrt);
      for (const auto& [name, values] : row.words) {
        ASSERT_EQ(values.size(), row.traces) << name;
        EXPECT_EQ(word(out[k].header, name), values[k]) << name;
      }
    }
    for (const Sample& s : row.samples) {
      ASSERT_LT(s.trace, out.size());
      ASSERT_LT(s.index, out[s.trace].samples.size());
      EXPECT_EQ(out[s.trace].samples[s.index], s.value)
          << "trace " << s.trace + 1 << " sample " << s.index;
    }
  }
}

TEST(CommandLines, Kv16) {
  check_rows({
      {.name = "Extract traces: suwind key=tracf min=2 max=3 | sushw key=tracf a=1 b=1 j=2",
       .steps = {{.tool = "suwind", .args = {"key=tracf", "min=2", "max=3"}, .out = "a.su"},
                 {.tool = "sushw", .args = {"key=tracf", "a=1", "b=1", "j=2"}, .in = "a.su"}},
       .traces = 4,
       .words = {{"tracl", {2, 3, 6, 7}},
                 {"tracf", {1, 2, 1, 2}},
                 {"fbp", {102, 103, 106, 107}},
                 {"Group St", {2, 3, 2, 3}}}},
      {.name = "Resize channels: suresamp dt=0.001 tmin=0 nt=10",
       .steps = {{.tool = "suresamp", .args = {"dt=0.001", "tmin=0", "nt=10"}}},
       .traces = 8,
       .ns = 10,
       .dt = 1000,
       .words = {{"tracl", {1, 2, 3, 4, 5, 6, 7, 8}},
                 {"fbp", {101, 102, 103, 104, 105, 106, 107, 108}}},
       // Every fourth input sample exactly, the first one included.
       .samples = {{0, 0, 100}, {0, 1, 104}, {7, 0, 800}, {7, 9, 836}}},
      {.name = "Shot removal: suwind key=trid min=1 max=1",
       .steps = {{.tool = "suwind", .args = {"key=trid", "min=1", "max=1"}}},
       .traces = 7,
       .words = {{"tracl", {1, 2, 3, 4, 5, 7, 8}}, {"fbp", {101, 102, 103, 104, 105, 107, 108}}}},
      {.name = "Stack shots, numbering: sushw key=fldr a=1 b=0 c=1 j=4",
       .steps = {{.tool = "sushw", .args = {"key=fldr", "a=1", "b=0", "c=1", "j=4"}}},
       .traces = 8,
       .words = {{"fldr", {1, 1, 1, 1, 2, 2, 2, 2}}, {"tracl", {1, 2, 3, 4, 5, 6, 7, 8}}}},
      {.name = "Stack shots, the stacked range: suwind key=fldr min=12 max=12",
       .steps = {{.tool = "suwind", .args = {"key=fldr", "min=12", "max=12"}}},
       .traces = 4,
       .words = {{"tracl", {5, 6, 7, 8}}, {"fbp", {105, 106, 107, 108}}}},
      // susort numbers tracl and tracr in its output order; sustack numbers
      // the stacked traces and sets offset 0: the pipeline sets the words it
      // needs again with sushw.
      {.name = "Stack shots: susort tracf | sustack key=tracf",
       .steps = {{.tool = "susort", .args = {"tracf"}, .out = "a.su"},
                 {.tool = "sustack", .args = {"key=tracf"}, .in = "a.su"}},
       .traces = 4,
       .words = {{"tracl", {1, 2, 3, 4}},
                 {"tracr", {1, 3, 5, 7}},
                 {"tracf", {1, 2, 3, 4}},
                 {"fldr", {11, 11, 11, 11}},
                 {"nhs", {2, 2, 2, 2}},
                 {"offset", {0, 0, 0, 0}},
                 {"fbp", {101, 102, 103, 104}}},
       // The mean of channel c of both records: 100 c + 200 + i.
       .samples = {{0, 0, 300}, {0, 39, 339}, {3, 5, 605}}},
      {.name = "Stack shots, record number: sushw key=fldr a=3",
       .steps = {{.tool = "sushw", .args = {"key=fldr", "a=3"}}},
       .traces = 8,
       .words = {{"fldr", {3, 3, 3, 3, 3, 3, 3, 3}}, {"tracf", {1, 2, 3, 4, 1, 2, 3, 4}}}},
  });
}

TEST(CommandLines, Conversion) {
  check_rows({
      // 0.02 s is sample 80: the window reaches past the 40 samples and is
      // padded with zeros.
      {.name = "Time adjustment: suwind tmin=0 tmax=.02",
       .steps = {{.tool = "suwind", .args = {"tmin=0", "tmax=.02"}}},
       .traces = 8,
       .ns = 81,
       .words = {{"fbp", {101, 102, 103, 104, 105, 106, 107, 108}}},
       .samples = {{0, 39, 139}, {0, 40, 0}, {7, 80, 0}}},
      {.name = "Sample rate change: suresamp nt=20 dt=0.0005",
       .steps = {{.tool = "suresamp", .args = {"nt=20", "dt=0.0005"}}},
       .traces = 8,
       .ns = 20,
       .dt = 500,
       .words = {{"tracf", {1, 2, 3, 4, 1, 2, 3, 4}}},
       .samples = {{1, 0, 200}, {1, 19, 238}}},
      {.name = "Channel selection: suwind key=tracf min=4 max=4",
       .steps = {{.tool = "suwind", .args = {"key=tracf", "min=4", "max=4"}}},
       .traces = 2,
       .words = {{"tracl", {4, 8}}, {"fbp", {104, 108}}}},
      {.name = "Append traces, the cut: suwind tmin=0 tmax=.005",
       .steps = {{.tool = "suwind", .args = {"tmin=0", "tmax=.005"}}},
       .traces = 8,
       .ns = 21,
       .samples = {{2, 20, 320}}},
      {.name = "Append traces, the sort: susort tracf fldr",
       .steps = {{.tool = "susort", .args = {"tracf", "fldr"}}},
       .traces = 8,
       .words = {{"tracl", {1, 2, 3, 4, 5, 6, 7, 8}},
                 {"tracr", {1, 2, 3, 4, 5, 6, 7, 8}},
                 {"tracf", {1, 1, 2, 2, 3, 3, 4, 4}},
                 {"fldr", {11, 12, 11, 12, 11, 12, 11, 12}},
                 {"fbp", {101, 105, 102, 106, 103, 107, 104, 108}}},
       .samples = {{1, 0, 500}}},
      // suxcor gives 40 + 40 - 1 samples with lag 0 at sample 39; suwind
      // keeps lags 0 to 10 and moves delrt to 39 x 0.25 = 9.75 ms, 10 halves
      // up; the line then sets delrt 0 and numbers the channels.
      {.name = "VibroSeis correlation",
       .steps = {{.tool = "suwind", .args = {"key=fldr", "min=11", "max=11"}, .out = "tempo.su"},
                 {.tool = "suwind",
                  .args = {"key=tracf", "min=1", "max=1"},
                  .in = "tempo.su",
                  .out = "sweep.su"},
                 {.tool = "suwind",
                  .args = {"key=tracf", "min=2", "max=4"},
                  .in = "tempo.su",
                  .out = "uncorrel.su"},
                 {.tool = "suxcor", .args = {"sufile=@sweep.su"}, .in = "uncorrel.su", .out = "a.su"},
                 {.tool = "suwind", .args = {"itmin=39", "itmax=49"}, .in = "a.su", .out = "b.su"},
                 {.tool = "sushw", .args = {"key=delrt", "a=0"}, .in = "b.su", .out = "c.su"},
                 {.tool = "sushw", .args = {"key=tracf", "a=1", "b=1"}, .in = "c.su"}},
       .traces = 3,
       .ns = 11,
       .words = {{"tracf", {1, 2, 3}}, {"fbp", {102, 103, 104}}, {"tracl", {2, 3, 4}}}},
  });
}

// SEG-Y lines: the file written by segyhdrs and segywrite, read back by
// segyread and cleaned by segyclean, keeps every SU word the suite uses.
TEST(CommandLines, SegyConversion) {
  const std::vector<std::pair<std::string, std::vector<double>>> kept = {
      {"tracl", {1, 2, 3, 4, 5, 6, 7, 8}},
      {"fldr", {11, 11, 11, 11, 12, 12, 12, 12}},
      {"fbp", {101, 102, 103, 104, 105, 106, 107, 108}},
      {"Shot St", {1000, 1000, 1000, 1000, 2000, 2000, 2000, 2000}},
      {"Group St", {1, 2, 3, 4, 1, 2, 3, 4}},
      {"offset", {10, 20, 30, 40, 10, 20, 30, 40}}};
  const Step hdrs{.tool = "segyhdrs",
                  .args = {"hfile=@header", "bfile=@binary"},
                  .in = "line.su",
                  .out = "copy.su"};
  auto write = [](const std::string& conv, const std::string& endian) {
    return Step{.tool = "segywrite",
                .args = {"tape=@line.sgy", "conv=" + conv, "trmin=1", "trmax=8", "endian=" + endian,
                         "buffer=1", "errmax=0", "hfile=@header", "bfile=@binary"},
                .in = "line.su",
                .out = ""};
  };
  auto read = [](std::vector<std::string> args) {
    args.insert(args.begin(), "tape=@line.sgy");
    args.push_back("hfile=@h2");
    args.push_back("bfile=@b2");
    return Step{.tool = "segyread", .args = args, .in = "", .out = "raw.su"};
  };
  const Step clean{.tool = "segyclean", .args = {}, .in = "raw.su"};
  check_rows({
      {.name = "SU to SEGY, then SEG-Y to SU: segyread conv=1 over=0 endian=0 | segyclean",
       .steps = {hdrs, write("1", "0"), read({"conv=1", "over=0", "endian=0"}), clean},
       .traces = 8,
       .words = kept,
       .samples = {{0, 0, 100}, {7, 39, 839}}},
      {.name = "converter window: segyread endian=1 | segyclean",
       .steps = {hdrs, write("1", "1"), read({"endian=1"}), clean},
       .traces = 8,
       .words = kept},
      {.name = "header check: segyread endian=0 conv=1 over=0 trmax=1 ns=40",
       .steps = {hdrs, write("0", "0"),
                 read({"endian=0", "conv=1", "over=0", "trmax=1", "ns=40"}),
                 Step{.tool = "segyclean", .args = {}, .in = "raw.su"}},
       .traces = 1,
       .words = {{"tracl", {1}}, {"fbp", {101}}}},
      {.name = "records: segyread conv=1 over=0 endian=0 ns=40 trmin=3 trmax=5 | segyclean",
       .steps = {hdrs, write("1", "0"),
                 read({"conv=1", "over=0", "endian=0", "ns=40", "trmin=3", "trmax=5"}), clean},
       .traces = 3,
       .words = {{"tracl", {3, 4, 5}}, {"fbp", {103, 104, 105}}, {"Group St", {3, 4, 1}}}},
  });
}

// The quick conversion strips the 3600-byte reel header and swaps the rest:
// from IEEE SEG-Y that gives the SU file back byte for byte, since bytes
// 211-240 are copied as they stand both ways.
TEST(CommandLines, QuickConversionGivesTheSuFileBack) {
  TempFolder dir;
  write_su(dir / "line.su", line());
  ASSERT_EQ(run_tool("segywrite",
                     {"tape=" + (dir / "line.sgy").string(), "conv=0",
                      "hfile=" + (dir / "h").string(), "bfile=" + (dir / "b").string()},
                     dir / "line.su", {})
                .exit_status,
            0);
  write_bytes(dir / "data.bin", file_bytes(dir / "line.sgy").substr(3600));
  const ToolRun swap = run_tool("suswapfiles", {}, dir / "data.bin", dir / "out.su");
  ASSERT_EQ(swap.exit_status, 0) << swap.stderr_text;
  EXPECT_EQ(file_bytes(dir / "out.su"), file_bytes(dir / "line.su"));
}

}  // namespace
}  // namespace sutools::testing
