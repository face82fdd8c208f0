// SEG-Y files written by segywrite, read back by the Python segyio module
// (Debian's python3-segyio): the same samples and the same trace headers as
// the SU input. Skipped where no Python can import segyio.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "shared/process_capture.h"
#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools::testing {
namespace {

using namespace std::chrono_literals;

// Prints the file as lines of words: "bin <format> <samples> <interval>
// <traces>", "text <first card>", then per trace "header <position>:<value>
// ..." and "samples <value> ...", every float written exactly.
constexpr std::string_view kScript = R"(import sys
import segyio
with segyio.open(sys.argv[1], ignore_geometry=True) as f:
    print("bin", int(f.bin[segyio.BinField.Format]), len(f.samples),
          int(f.bin[segyio.BinField.Interval]), f.tracecount)
    text = f.text[0]
    if isinstance(text, (bytes, bytearray)):
        text = text.decode("ascii", "replace")
    print("text", text[:80].replace(" ", "_"))
    for i in range(f.tracecount):
        h = f.header[i]
        print("header", " ".join("%d:%d" % (int(k), h[k]) for k in h.keys()))
        print("samples", " ".join(repr(float(v)) for v in f.trace[i]))
)";

// A Python that imports segyio: Debian's own first, since a Python of another
// installation on the search path does not see Debian's modules.
std::string python_with_segyio() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    korvane::Result<korvane::CapturedOutput> probe =
        korvane::run_capture({python, "-c", "import segyio"}, 20s);
    if (probe && probe->exit_code == 0) return python;
  }
  return {};
}

struct SegyioView {
  int format = 0;
  int samples = 0;
  int interval = 0;
  int traces = 0;
  std::string first_card;
  std::vector<std::vector<std::pair<int, long long>>> headers;
  std::vector<std::vector<double>> traces_samples;
};

SegyioView parse(const std::string& output) {
  SegyioView view;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "bin") {
      words >> view.format >> view.samples >> view.interval >> view.traces;
    } else if (kind == "text") {
      words >> view.first_card;
    } else if (kind == "header") {
      std::vector<std::pair<int, long long>> fields;
      std::string item;
      while (words >> item) {
        const size_t colon = item.find(':');
        fields.emplace_back(std::stoi(item.substr(0, colon)), std::stoll(item.substr(colon + 1)));
      }
      view.headers.push_back(std::move(fields));
    } else if (kind == "samples") {
      std::vector<double> values;
      std::string item;
      while (words >> item) values.push_back(std::strtod(item.c_str(), nullptr));
      view.traces_samples.push_back(std::move(values));
    }
  }
  return view;
}

TEST(SegywriteWithSegyio, SegyioReadsTheSameSamplesAndHeaders) {
  const std::string python = python_with_segyio();
  if (python.empty()) GTEST_SKIP() << "no python3 with segyio (python3-segyio)";

  constexpr int kNs = 25;
  std::vector<TestTrace> traces;
  for (int t = 1; t <= 4; ++t) {
    TestTrace trace = make_trace(kNs, 250, {}, -2.5f * static_cast<float>(t), 0.731f);
    // Words 1 to 71 share their positions and widths with the SEG-Y fields.
    for (int number = 1; number <= 71; ++number) {
      if (number == korvane::kWordNs || number == korvane::kWordDt) continue;
      EXPECT_TRUE(trace.header.set(number, (number * 131 + t * 7) % 20000 - 10000));
    }
    EXPECT_TRUE(trace.header.set("fbp", 100 * t));
    trace.samples[3] = 1e-20f;
    trace.samples[4] = -3.0e7f;
    traces.push_back(std::move(trace));
  }

  struct Row {
    const char* name;
    std::string conv;
    int format;
  };
  const Row rows[] = {
      {.name = "IEEE floats", .conv = "0", .format = 5},
      {.name = "IBM floats", .conv = "1", .format = 1},
  };
  TempFolder dir;
  write_su(dir / "in.su", traces);
  write_bytes(dir / "read.py", kScript);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ToolRun w =
        run_tool("segywrite",
                 {"tape=" + (dir / "out.sgy").string(), "conv=" + row.conv,
                  "hfile=" + (dir / "header").string(), "bfile=" + (dir / "binary").string()},
                 dir / "in.su", {});
    ASSERT_EQ(w.exit_status, 0) << w.stderr_text;
    korvane::Result<korvane::CapturedOutput> out =
        korvane::run_capture({python, (dir / "read.py").string(), (dir / "out.sgy").string()}, 60s);
    ASSERT_TRUE(out.has_value());
    ASSERT_EQ(out->exit_code, 0) << out->output;
    const SegyioView view = parse(out->output);

    EXPECT_EQ(view.format, row.format);
    EXPECT_EQ(view.samples, kNs);
    EXPECT_EQ(view.interval, 250);
    ASSERT_EQ(view.traces, static_cast<int>(traces.size()));
    EXPECT_EQ(view.first_card.substr(0, 10), "C_1_CLIENT");
    ASSERT_EQ(view.headers.size(), traces.size());
    ASSERT_EQ(view.traces_samples.size(), traces.size());
    for (size_t t = 0; t < traces.size(); ++t) {
      SCOPED_TRACE("trace " + std::to_string(t + 1));
      int compared = 0;
      for (const auto& [position, value] : view.headers[t]) {
        if (position == 223) {
          // The suite's words are no SEG-Y fields: as Seismic Unix writes
          // them, they lie in the file as in the SU header (little-endian),
          // so a big-endian reader sees the bytes the other way round.
          const auto fbp = static_cast<uint16_t>(100 * (t + 1));
          EXPECT_EQ(value, static_cast<int16_t>(static_cast<uint16_t>((fbp << 8) | (fbp >> 8))))
              << "fbp at bytes 223-224";
        }
        if (position > 180) continue;
        const korvane::HeaderWord* word = nullptr;
        for (const korvane::HeaderWord& w : korvane::header_words()) {
          if (w.offset == position - 1) word = &w;
        }
        ASSERT_NE(word, nullptr) << "field at byte " << position;
        const double expected = traces[t].header.get(*word);
        if (position == 61 && static_cast<double>(value) != expected) {
          // segyio before 1.8.7 reads the source water depth (bytes 61-64)
          // as 2 bytes (its issue 405): it then sees the high half.
          EXPECT_EQ(value, static_cast<int16_t>(static_cast<int32_t>(expected) >> 16)) << "swdep";
          ++compared;
          continue;
        }
        EXPECT_EQ(static_cast<double>(value), expected) << word->title;
        ++compared;
      }
      EXPECT_EQ(compared, 71);
      ASSERT_EQ(view.traces_samples[t].size(), static_cast<size_t>(kNs));
      for (int i = 0; i < kNs; ++i) {
        const double x = traces[t].samples[static_cast<size_t>(i)];
        const double y = view.traces_samples[t][static_cast<size_t>(i)];
        if (row.format == 5) {
          EXPECT_EQ(y, x) << "sample " << i;
        } else {
          EXPECT_LE(std::fabs(y - x), std::ldexp(std::fabs(x), -20)) << "sample " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace sutools::testing
