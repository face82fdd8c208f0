// suresamp run as a process on SU files made here, checked header by header
// and sample by sample.

#include <gtest/gtest.h>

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

constexpr double kHz = 20.0;

// Header of trace k: every byte a pattern of its own (so that a stray write
// anywhere shows), then ns, dt (us) and delrt (ms).
TraceHeader make_header(int k, int ns, int dt_us, int delrt_ms) {
  TraceHeader h;
  auto bytes = h.bytes();
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>((i * 7 + k * 13) & 0xFF);
  EXPECT_TRUE(h.set(korvane::kWordNs, ns).has_value());
  EXPECT_TRUE(h.set(korvane::kWordDt, dt_us).has_value());
  EXPECT_TRUE(h.set(korvane::kWordDelrt, delrt_ms).has_value());
  return h;
}

double phase_of(int k) {
  return 0.3 + 0.7 * k;
}

// Three traces of a 20 Hz sine, each with its own phase.
std::vector<Trace> sine_traces(int ns, int dt_us, int delrt_ms) {
  std::vector<Trace> traces;
  for (int k = 1; k <= 3; ++k) {
    Trace t{.header = make_header(k, ns, dt_us, delrt_ms), .samples = {}};
    for (int i = 0; i < ns; ++i) {
      const double time = delrt_ms * 1e-3 + i * dt_us * 1e-6;
      t.samples.push_back(
          static_cast<float>(std::sin(2 * std::numbers::pi * kHz * time + phase_of(k))));
    }
    traces.push_back(std::move(t));
  }
  return traces;
}

bool one_line_from(const std::string& text, const std::string& tool) {
  return text.rfind(tool + ": ", 0) == 0 && text.find('\n') == text.size() - 1;
}

struct Case {
  const char* name;
  std::vector<std::string> args;
  int in_ns, in_dt, in_delrt;     // input: samples, us, ms
  int out_ns, out_dt, out_delrt;  // what every output header must say
};

TEST(Suresamp, ResamplesEveryTraceAndSetsNsDtDelrt) {
  const Case cases[] = {
      {.name = "0.25 ms to 1 ms: without nt, ns is kept",
       .args = {"dt=0.001"},
       .in_ns = 4000,
       .in_dt = 250,
       .in_delrt = 0,
       .out_ns = 4000,
       .out_dt = 1000,
       .out_delrt = 0},
      {.name = "1 ms to 0.25 ms",
       .args = {"dt=0.00025", "nt=4000"},
       .in_ns = 1000,
       .in_dt = 1000,
       .in_delrt = 0,
       .out_ns = 4000,
       .out_dt = 250,
       .out_delrt = 0},
      {.name = "kv16's line: dt=0.001 tmin=0 nt=",
       .args = {"dt=0.001", "tmin=0", "nt=600"},
       .in_ns = 2000,
       .in_dt = 500,
       .in_delrt = 0,
       .out_ns = 600,
       .out_dt = 1000,
       .out_delrt = 0},
      {.name = "conversion's line: nt= dt=",
       .args = {"nt=500", "dt=0.002"},
       .in_ns = 1000,
       .in_dt = 1000,
       .in_delrt = 0,
       .out_ns = 500,
       .out_dt = 2000,
       .out_delrt = 0},
      {.name = "tmin starts the output later and sets delrt",
       .args = {"tmin=0.1", "nt=500"},
       .in_ns = 1000,
       .in_dt = 1000,
       .in_delrt = 0,
       .out_ns = 500,
       .out_dt = 1000,
       .out_delrt = 100},
      {.name = "tmin defaults to delrt, which is kept",
       .args = {"dt=0.002", "nt=500"},
       .in_ns = 1000,
       .in_dt = 1000,
       .in_delrt = 50,
       .out_ns = 500,
       .out_dt = 2000,
       .out_delrt = 50},
      {.name = "tmin=0 on a delayed record",
       .args = {"tmin=0", "nt=600"},
       .in_ns = 800,
       .in_dt = 1000,
       .in_delrt = 40,
       .out_ns = 600,
       .out_dt = 1000,
       .out_delrt = 0},
      {.name = "rf=4 divides dt and multiplies nt",
       .args = {"rf=4"},
       .in_ns = 1000,
       .in_dt = 1000,
       .in_delrt = 0,
       .out_ns = 4000,
       .out_dt = 250,
       .out_delrt = 0},
      {.name = "rf=40 gives 40000 samples: ns is an unsigned word",
       .args = {"rf=40"},
       .in_ns = 1000,
       .in_dt = 1000,
       .in_delrt = 0,
       .out_ns = 40000,
       .out_dt = 25,
       .out_delrt = 0},
  };
  const int delrt_offset = korvane::header_word(korvane::kWordDelrt)->offset;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    const std::vector<Trace> input = sine_traces(row.in_ns, row.in_dt, row.in_delrt);
    write_su(dir / "in.su", input);
    const auto run = run_tool("suresamp", row.args, dir / "in.su", dir / "out.su");
    ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_EQ(run.stderr_text, "");

    const std::vector<Trace> out = testing::read_su(dir / "out.su");
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(file_bytes(dir / "out.su").size(), 3 * (240 + 4 * static_cast<size_t>(row.out_ns)));
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE("trace " + std::to_string(k));
      const TraceHeader& h = out[static_cast<size_t>(k - 1)].header;
      EXPECT_EQ(h.ns(), row.out_ns);
      EXPECT_EQ(h.dt(), row.out_dt);
      EXPECT_EQ(h.get(korvane::kWordDelrt).value(), row.out_delrt);
      // Every other byte as it came in.
      const auto in_bytes = input[static_cast<size_t>(k - 1)].header.bytes();
      for (size_t i = 0; i < korvane::kTraceHeaderBytes; ++i) {
        const bool changed = i == korvane::kNsOffset || i == korvane::kNsOffset + 1 ||
                             i == korvane::kDtOffset || i == korvane::kDtOffset + 1 ||
                             i == static_cast<size_t>(delrt_offset) ||
                             i == static_cast<size_t>(delrt_offset) + 1;
        if (changed) continue;
        ASSERT_EQ(h.bytes()[i], in_bytes[i]) << "byte " << i;
      }

      // The sine at the output times, within 1 % of its amplitude, away from
      // the ends of the input record (where the zero padding reaches in).
      const std::vector<float>& y = out[static_cast<size_t>(k - 1)].samples;
      const double in_start = row.in_delrt * 1e-3;
      const double in_end = in_start + (row.in_ns - 1) * row.in_dt * 1e-6;
      int checked = 0;
      for (int j = 0; j < row.out_ns; ++j) {
        const double t = row.out_delrt * 1e-3 + j * row.out_dt * 1e-6;
        const double want = std::sin(2 * std::numbers::pi * kHz * t + phase_of(k));
        if (t > in_start + 0.03 && t < in_end - 0.03) {
          ASSERT_NEAR(y[static_cast<size_t>(j)], want, 0.01) << "sample " << j;
          ++checked;
        } else if (t < in_start - 0.03 || t > in_end + 0.03) {
          ASSERT_EQ(y[static_cast<size_t>(j)], 0.0f) << "sample " << j << " outside the record";
          ++checked;
        }
      }
      EXPECT_GT(checked, row.out_ns / 2);
    }
  }
}

// kv16's "Resize channels" line on a record at 0.25 ms: every output sample
// is an input sample, the first ones too (no taper, no filter).
TEST(Suresamp, DecimationKeepsTheInputSamples) {
  TempFolder dir;
  const std::vector<Trace> input = sine_traces(4000, 250, 0);
  write_su(dir / "in.su", input);
  const auto run =
      run_tool("suresamp", {"dt=0.001", "tmin=0", "nt=900"}, dir / "in.su", dir / "out.su");
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  auto out = korvane::SuFile::open(dir / "out.su", korvane::FileAccess::kReadOnly);
  ASSERT_TRUE(out.has_value());
  ASSERT_EQ(out->trace_count(), 3);
  for (int k = 1; k <= 3; ++k) {
    const std::vector<float> y = out->read_samples(k).value();
    ASSERT_EQ(y.size(), 900u);
    for (size_t j = 0; j < y.size(); ++j) {
      ASSERT_EQ(y[j], input[static_cast<size_t>(k - 1)].samples[4 * j]) << "trace " << k << " sample " << j;
    }
  }
}

TEST(Suresamp, WithoutParametersTracesPassUnchanged) {
  TempFolder dir;
  write_su(dir / "in.su", sine_traces(300, 2000, 12));
  const auto run = run_tool("suresamp", {}, dir / "in.su", dir / "out.su");
  ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
  EXPECT_EQ(file_bytes(dir / "out.su"), file_bytes(dir / "in.su"));
}

struct BadCase {
  const char* name;
  std::vector<std::string> args;
  enum class Input { kEmpty, kTruncated, kDtZero, kGood } input;
};

TEST(Suresamp, BadInputOrParametersFailWithOneLine) {
  using Input = BadCase::Input;
  const BadCase cases[] = {
      {.name = "empty stdin", .args = {"dt=0.001"}, .input = Input::kEmpty},
      {.name = "truncated last trace", .args = {"dt=0.001"}, .input = Input::kTruncated},
      {.name = "input dt 0", .args = {"dt=0.001"}, .input = Input::kDtZero},
      {.name = "dt not a number", .args = {"dt=abc"}, .input = Input::kGood},
      {.name = "dt not whole microseconds", .args = {"dt=0.0000005"}, .input = Input::kGood},
      {.name = "dt beyond the 16-bit word", .args = {"dt=0.04"}, .input = Input::kGood},
      {.name = "dt zero", .args = {"dt=0"}, .input = Input::kGood},
      {.name = "tmin not whole milliseconds", .args = {"tmin=0.0005"}, .input = Input::kGood},
      {.name = "nt zero", .args = {"nt=0"}, .input = Input::kGood},
      {.name = "nt beyond 65535", .args = {"nt=65536"}, .input = Input::kGood},
      {.name = "nt empty", .args = {"nt="}, .input = Input::kGood},
      {.name = "rf zero", .args = {"rf=0"}, .input = Input::kGood},
      {.name = "ns x rf beyond 65535 samples", .args = {"rf=70"}, .input = Input::kGood},
  };
  for (const BadCase& row : cases) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    std::vector<Trace> traces = sine_traces(1000, 1000, 0);
    if (row.input == Input::kDtZero) {
      for (Trace& t : traces) ASSERT_TRUE(t.header.set(korvane::kWordDt, 0).has_value());
    }
    if (row.input == Input::kEmpty) traces.clear();
    write_su(dir / "in.su", traces);
    if (row.input == Input::kTruncated) {
      std::filesystem::resize_file(dir / "in.su", std::filesystem::file_size(dir / "in.su") - 10);
    }
    const auto run = run_tool("suresamp", row.args, dir / "in.su", dir / "out.su");
    EXPECT_NE(run.exit_status, 0);
    EXPECT_TRUE(one_line_from(run.stderr_text, "suresamp")) << run.stderr_text;
  }
}

}  // namespace
}  // namespace sutools
