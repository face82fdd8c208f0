// suxcor run as a process on SU files made here, checked header by header
// and sample by sample against the correlation sums.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "shared/su_file.h"
#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools {
namespace {

using korvane::TraceHeader;
using Trace = testing::TestTrace;
using testing::file_bytes;
using testing::run_tool;
using testing::TempFolder;
using testing::write_su;

constexpr int kNt = 1500;    // samples of the data traces
constexpr int kNf = 500;     // samples of the sweep
constexpr int kDtUs = 2000;  // both
const int kDelays[] = {0, 137, 400};

// Every byte a pattern of its own, then ns, dt and a delrt of 25 ms.
TraceHeader make_header(int k, int ns, int dt_us) {
  TraceHeader h;
  auto bytes = h.bytes();
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>((i * 11 + k * 5) & 0xFF);
  EXPECT_TRUE(h.set_ns(ns).has_value());
  EXPECT_TRUE(h.set(korvane::kWordDt, dt_us).has_value());
  EXPECT_TRUE(h.set(korvane::kWordDelrt, 25).has_value());
  return h;
}

// A linear sweep from f0 to f1 Hz over kNf samples.
std::vector<float> sweep(double f0, double f1) {
  std::vector<float> v(kNf);
  const double length = kNf * kDtUs * 1e-6;
  for (int i = 0; i < kNf; ++i) {
    const double t = i * kDtUs * 1e-6;
    v[static_cast<size_t>(i)] = static_cast<float>(
        std::sin(2 * std::numbers::pi * (f0 * t + 0.5 * (f1 - f0) / length * t * t)));
  }
  return v;
}

// Data trace k: the sweep delayed by kDelays[k - 1] samples.
Trace data_trace(int k, const std::vector<float>& pilot) {
  Trace t{.header = make_header(k, kNt, kDtUs), .samples = std::vector<float>(kNt, 0.0f)};
  std::copy(pilot.begin(), pilot.end(), t.samples.begin() + kDelays[k - 1]);
  return t;
}

// sum_j f[j] d[j + k], from the definition.
double direct(const std::vector<float>& f, const std::vector<float>& d, int64_t k) {
  double sum = 0.0;
  for (int64_t j = 0; j < static_cast<int64_t>(f.size()); ++j) {
    const int64_t i = j + k;
    if (i >= 0 && i < static_cast<int64_t>(d.size())) {
      sum += double{f[static_cast<size_t>(j)]} * d[static_cast<size_t>(i)];
    }
  }
  return sum;
}

bool one_line_from(const std::string& text, const std::string& tool) {
  return text.rfind(tool + ": ", 0) == 0 && text.find('\n') == text.size() - 1;
}

enum class Pilots {
  kSweepFile,  // sweep.su: one trace, the 10-80 Hz sweep
  kPanelFile,  // panel.su: three sweeps, one per data trace
  kList,       // filter=1,2,1
};

struct Case {
  const char* name;
  std::vector<std::string> args;  // sufile= is added for the file pilots
  Pilots pilots;
  int out_ns;
  int out_delrt;  // 25: every run keeps it, vibroseis= too
  int64_t lag_of_sample_0;
  int lag_step;         // +1 or -1 along the output
  int64_t peak_offset;  // the peak of trace k lies at peak_offset + peak_sign x delay_k
  int peak_sign;
  bool check_peak;
};

TEST(Suxcor, CorrelatesEveryTraceWithThePilot) {
  const Case cases[] = {
      {.name = "vibroseis=1000: lags 0 to 999, delrt as it was",
       .args = {"vibroseis=1000"},
       .pilots = Pilots::kSweepFile,
       .out_ns = 1000,
       .out_delrt = 25,
       .lag_of_sample_0 = 0,
       .lag_step = 1,
       .peak_offset = 0,
       .peak_sign = 1,
       .check_peak = true},
      {.name = "full correlation, pilot first: lag 0 at nf-1",
       .args = {},
       .pilots = Pilots::kSweepFile,
       .out_ns = kNt + kNf - 1,
       .out_delrt = 25,
       .lag_of_sample_0 = -(kNf - 1),
       .lag_step = 1,
       .peak_offset = kNf - 1,
       .peak_sign = 1,
       .check_peak = true},
      {.name = "first=0: the trace leads, lag 0 at nt-1",
       .args = {"first=0"},
       .pilots = Pilots::kSweepFile,
       .out_ns = kNt + kNf - 1,
       .out_delrt = 25,
       .lag_of_sample_0 = kNt - 1,
       .lag_step = -1,
       .peak_offset = kNt - 1,
       .peak_sign = -1,
       .check_peak = true},
      {.name = "panel=1: trace k with pilot k",
       .args = {"panel=1", "vibroseis=800"},
       .pilots = Pilots::kPanelFile,
       .out_ns = 800,
       .out_delrt = 25,
       .lag_of_sample_0 = 0,
       .lag_step = 1,
       .peak_offset = 0,
       .peak_sign = 1,
       .check_peak = false},
      {.name = "filter=1,2,1",
       .args = {"filter=1,2,1"},
       .pilots = Pilots::kList,
       .out_ns = kNt + 2,
       .out_delrt = 25,
       .lag_of_sample_0 = -2,
       .lag_step = 1,
       .peak_offset = 0,
       .peak_sign = 1,
       .check_peak = false},
  };

  const std::vector<float> pilot = sweep(10.0, 80.0);
  // Pilots of panel.su: trace 1 the data's own sweep, then two others.
  const std::vector<std::vector<float>> panel = {pilot, sweep(20.0, 60.0), sweep(5.0, 90.0)};
  double energy = 0.0;
  for (float v : pilot) energy += double{v} * v;

  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    std::vector<Trace> data;
    for (int k = 1; k <= 3; ++k) data.push_back(data_trace(k, pilot));
    write_su(dir / "data.su", data);
    write_su(dir / "sweep.su", {Trace{.header = make_header(1, kNf, kDtUs), .samples = pilot}});
    std::vector<Trace> panel_traces;
    for (int k = 1; k <= 3; ++k) {
      panel_traces.push_back(Trace{.header = make_header(k, kNf, kDtUs), .samples = panel[k - 1]});
    }
    write_su(dir / "panel.su", panel_traces);

    std::vector<std::string> args = row.args;
    if (row.pilots == Pilots::kSweepFile) args.push_back("sufile=" + (dir / "sweep.su").string());
    if (row.pilots == Pilots::kPanelFile) args.push_back("sufile=" + (dir / "panel.su").string());
    const auto run = run_tool("suxcor", args, dir / "data.su", dir / "out.su");
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_EQ(run.stderr_text, "");

    auto out = korvane::SuFile::open(dir / "out.su", korvane::FileAccess::kReadOnly);
    ASSERT_TRUE(out.has_value());
    ASSERT_EQ(out->trace_count(), 3);
    EXPECT_EQ(out->partial_trace_bytes(), 0);
    const int delrt_offset = korvane::header_word(korvane::kWordDelrt)->offset;
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE("trace " + std::to_string(k));
      const TraceHeader h = out->read_header(k).value();
      EXPECT_EQ(h.ns(), row.out_ns);
      EXPECT_EQ(h.dt(), kDtUs);
      EXPECT_EQ(h.get(korvane::kWordDelrt).value(), row.out_delrt);
      const auto in_bytes = data[static_cast<size_t>(k - 1)].header.bytes();
      for (size_t i = 0; i < korvane::kTraceHeaderBytes; ++i) {
        const bool changed = i == korvane::kNsOffset || i == korvane::kNsOffset + 1 ||
                             i == static_cast<size_t>(delrt_offset) ||
                             i == static_cast<size_t>(delrt_offset) + 1;
        if (changed) continue;
        ASSERT_EQ(h.bytes()[i], in_bytes[i]) << "byte " << i;
      }

      std::vector<float> f = pilot;
      if (row.pilots == Pilots::kPanelFile) f = panel[static_cast<size_t>(k - 1)];
      if (row.pilots == Pilots::kList) f = {1.0f, 2.0f, 1.0f};
      const std::vector<float> y = out->read_samples(k).value();
      const std::vector<float>& d = data[static_cast<size_t>(k - 1)].samples;
      for (int m = 0; m < row.out_ns; ++m) {
        const int64_t lag = row.lag_of_sample_0 + int64_t{row.lag_step} * m;
        ASSERT_NEAR(y[static_cast<size_t>(m)], direct(f, d, lag), 1e-5 * energy) << "sample " << m;
      }
      if (row.check_peak) {
        const auto peak = std::max_element(y.begin(), y.end()) - y.begin();
        EXPECT_EQ(peak, row.peak_offset + row.peak_sign * kDelays[k - 1]);
        EXPECT_NEAR(y[static_cast<size_t>(peak)], energy, 1e-5 * energy);
      }
    }
  }
}

struct BadCase {
  const char* name;
  std::vector<std::string> args;  // "@" stands for the folder of the test
  enum class Input { kGood, kEmpty, kTruncated, kOtherDt } input = Input::kGood;
};

TEST(Suxcor, BadInputOrParametersFailWithOneLine) {
  using Input = BadCase::Input;
  const BadCase cases[] = {
      {.name = "no pilot given", .args = {}},
      {.name = "sufile missing", .args = {"sufile=@/none.su"}},
      {.name = "sufile empty", .args = {"sufile=@/empty.su"}},
      {.name = "sufile truncated", .args = {"sufile=@/cut.su"}},
      {.name = "sufile= and filter= both", .args = {"sufile=@/sweep.su", "filter=1,2"}},
      {.name = "filter with a word", .args = {"filter=1,x"}},
      {.name = "empty stdin", .args = {"sufile=@/sweep.su"}, .input = Input::kEmpty},
      {.name = "truncated last trace", .args = {"sufile=@/sweep.su"}, .input = Input::kTruncated},
      {.name = "sample intervals differ", .args = {"sufile=@/sweep.su"}, .input = Input::kOtherDt},
      {.name = "panel=1 with fewer pilots than traces", .args = {"panel=1", "sufile=@/two.su"}},
      {.name = "panel=1 with more pilots than traces", .args = {"panel=1", "sufile=@/four.su"}},
      {.name = "panel=1 with filter=", .args = {"panel=1", "filter=1,2,1"}},
      {.name = "correlation windows", .args = {"sufile=@/sweep.su", "panel=1", "ftwin=10"}},
      {.name = "first=2", .args = {"sufile=@/sweep.su", "first=2"}},
      {.name = "vibroseis beyond 65535", .args = {"sufile=@/sweep.su", "vibroseis=65536"}},
      {.name = "full correlation beyond 65535", .args = {"sufile=@/long.su"}},
  };
  const std::vector<float> pilot = sweep(10.0, 80.0);
  for (const BadCase& row : cases) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    std::vector<Trace> data;
    for (int k = 1; k <= 3; ++k) data.push_back(data_trace(k, pilot));
    if (row.input == Input::kOtherDt) {
      for (Trace& t : data) ASSERT_TRUE(t.header.set(korvane::kWordDt, 1000).has_value());
    }
    if (row.input == Input::kEmpty) data.clear();
    write_su(dir / "data.su", data);
    if (row.input == Input::kTruncated) {
      std::filesystem::resize_file(dir / "data.su",
                                   std::filesystem::file_size(dir / "data.su") - 4);
    }
    const Trace sweep_trace{.header = make_header(1, kNf, kDtUs), .samples = pilot};
    write_su(dir / "sweep.su", {sweep_trace});
    write_su(dir / "two.su", {sweep_trace, sweep_trace});
    write_su(dir / "four.su", {sweep_trace, sweep_trace, sweep_trace, sweep_trace});
    write_su(dir / "cut.su", {sweep_trace});
    std::filesystem::resize_file(dir / "cut.su", 100);
    write_su(dir / "empty.su", {});
    write_su(dir / "long.su",
             {Trace{.header = make_header(1, 64100, kDtUs), .samples = std::vector<float>(64100)}});

    std::vector<std::string> args;
    for (std::string a : row.args) {
      if (auto at = a.find('@'); at != std::string::npos) a.replace(at, 1, dir.path().string());
      args.push_back(a);
    }
    const auto run = run_tool("suxcor", args, dir / "data.su", dir / "out.su");
    EXPECT_NE(run.exit_status, 0);
    EXPECT_TRUE(one_line_from(run.stderr_text, "suxcor")) << run.stderr_text;
  }
}

}  // namespace
}  // namespace sutools
