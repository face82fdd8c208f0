// fieldconv's conversion of a spread: 48 SEG-2 files of 24 traces x 4000
// samples (format 2, 32-bit integers, 18 MiB in all) joined into one SU file,
// next to copying the same SEG-2 bytes into one file with read()/write() in
// 1 MiB blocks. The files stay in the page cache after the first pass: this
// measures the converter's overhead over the copy, not the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/plain_copy.h"
#include "recordtools/fieldconv/conversion.h"
#include "recordtools/seg2/seg2_test_files.h"
#include "shared/su_file.h"

namespace {

constexpr int kFiles = 48;
constexpr int kTraces = 24;
constexpr int kNs = 4000;

std::filesystem::path g_folder;
std::vector<std::filesystem::path> g_inputs;
int64_t g_input_bytes = 0;

std::string record(int number) {
  seg2::testing::FileSpec spec;
  spec.strings = {"ACQUISITION_DATE 01/MAR/2004", "ACQUISITION_TIME 10:20:30", "UNITS METERS"};
  std::vector<int32_t> values(kNs);
  for (int k = 1; k <= kTraces; ++k) {
    for (int i = 0; i < kNs; ++i) values[static_cast<size_t>(i)] = (i * 37 + k * 1001) % 65536 - 32768;
    seg2::testing::TraceSpec trace;
    trace.strings = {"CHANNEL_NUMBER " + std::to_string(k), "RAW_RECORD " + std::to_string(number) + ".DAT",
                     "SAMPLE_INTERVAL 0.000125", "DELAY 0.0", "RECEIVER_LOCATION " + std::to_string(2 * k),
                     "SOURCE_LOCATION 0.0", "LOW_CUT_FILTER 10 12", "STACK_COUNT 1"};
    trace.format_code = 2;
    trace.samples = kNs;
    trace.data = seg2::testing::int32_block(values);
    spec.traces.push_back(std::move(trace));
  }
  return seg2::testing::build_file(spec);
}

void BM_ConvertSpread(benchmark::State& state) {
  const auto output = g_folder / "spread.su";
  for (auto _ : state) {
    const auto report = fieldconv::convert_seg2_files(g_inputs, output, {});
    if (report.outcome != fieldconv::Outcome::kComplete || report.traces_written != kFiles * kTraces) {
      state.SkipWithError("conversion failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * g_input_bytes);
}
BENCHMARK(BM_ConvertSpread)->Unit(benchmark::kMillisecond);

// The same SEG-2 bytes appended to one file, as a plain copy would.
void BM_CopySameBytes(benchmark::State& state) {
  const auto output = g_folder / "copy.bin";
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (auto _ : state) {
    if (!bench::plain_copy(g_inputs, output, buffer)) {
      state.SkipWithError("copy failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * g_input_bytes);
}
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::temp_directory_path() / "fieldconv-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  for (int f = 1; f <= kFiles; ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "SHOT%02d.dat", f);
    const auto path = g_folder / name;
    const std::string bytes = record(f);
    auto out = korvane::create_file(path);
    if (!out || !korvane::write_all(out->fd(), std::span(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                         bytes.size()))) {
      return 1;
    }
    g_inputs.push_back(path);
    g_input_bytes += static_cast<int64_t>(bytes.size());
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(g_folder);
  return 0;
}
