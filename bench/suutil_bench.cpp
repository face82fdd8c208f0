// conversion's SU file repairs on a line of 72 records of 24 traces x 8000
// samples (56 MB): the merge of the 72 record files, the channel reversal of
// every record of the joined line in place, and the subtraction of two such
// lines, each next to a plain 1 MiB-block copy of the same bytes (for the
// subtraction, a plain read of both files). The files stay in the page cache
// after the first pass: this measures the work over the copy, not the disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/plain_copy.h"
#include "conversion/suutil/su_combine.h"
#include "conversion/suutil/su_repairs.h"
#include "shared/su_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 72;
constexpr int kChannels = 24;
constexpr int kNs = 8000;

fs::path g_folder;
std::vector<fs::path> g_records;
fs::path g_line;
int64_t g_line_bytes = 0;

std::vector<uint8_t> record(int number) {
  const size_t trace_bytes = 240 + 4 * static_cast<size_t>(kNs);
  std::vector<uint8_t> bytes(trace_bytes * kChannels, 0);
  for (int c = 1; c <= kChannels; ++c) {
    uint8_t* trace = bytes.data() + (c - 1) * trace_bytes;
    const int32_t fldr = number;
    const int32_t tracf = c;
    const int16_t ns = kNs;
    const int16_t dt = 125;
    std::memcpy(trace + 8, &fldr, 4);
    std::memcpy(trace + 12, &tracf, 4);
    std::memcpy(trace + 114, &ns, 2);
    std::memcpy(trace + 116, &dt, 2);
    for (int i = 0; i < kNs; ++i) {
      const float s = static_cast<float>((i * 37 + c * 1001 + number) % 4096) - 2048.0f;
      std::memcpy(trace + 240 + 4 * i, &s, 4);
    }
  }
  return bytes;
}

void BM_MergeRecords(benchmark::State& state) {
  for (auto _ : state) {
    if (!conversion::merge_su_files(g_records, g_folder / "merged.su")) {
      state.SkipWithError("merge failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * g_line_bytes);
}
BENCHMARK(BM_MergeRecords)->Unit(benchmark::kMillisecond);

void BM_ReverseEveryRecord(benchmark::State& state) {
  for (auto _ : state) {
    if (!conversion::reverse_channels(g_line, {kChannels, 1, kChannels, 1, kRecords})) {
      state.SkipWithError("reversal failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * g_line_bytes);
}
BENCHMARK(BM_ReverseEveryRecord)->Unit(benchmark::kMillisecond);

void BM_SubtractTwoLines(benchmark::State& state) {
  for (auto _ : state) {
    if (!conversion::combine_su_files(g_line, g_folder / "merged.su", g_folder / "sub.su", 1, 1,
                                      true)) {
      state.SkipWithError("subtraction failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * 2 * g_line_bytes);
}
BENCHMARK(BM_SubtractTwoLines)->Unit(benchmark::kMillisecond);

// The same bytes copied into one file, as a plain copy would.
void BM_CopySameBytes(benchmark::State& state) {
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (auto _ : state) {
    if (!bench::plain_copy(g_records, g_folder / "copy.su", buffer)) {
      state.SkipWithError("copy failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * g_line_bytes);
}
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMillisecond);

// Both lines read in 1 MiB blocks, the yardstick of the subtraction.
void BM_ReadBothLines(benchmark::State& state) {
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (auto _ : state) {
    for (const fs::path& path : {g_line, g_folder / "merged.su"}) {
      auto in = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
      if (!in) {
        state.SkipWithError("read failed");
        return;
      }
      for (;;) {
        auto n = korvane::read_some(in->fd(), buffer);
        if (!n || *n == 0) break;
        benchmark::DoNotOptimize(buffer.data());
      }
    }
  }
  state.SetBytesProcessed(state.iterations() * 2 * g_line_bytes);
}
BENCHMARK(BM_ReadBothLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (fs::temp_directory_path() / "suutil-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  for (int r = 1; r <= kRecords; ++r) {
    char name[32];
    std::snprintf(name, sizeof name, "R%02d.su", r);
    const fs::path path = g_folder / name;
    const std::vector<uint8_t> bytes = record(r);
    auto out = korvane::create_file(path);
    if (!out || !korvane::write_all(out->fd(), bytes)) return 1;
    g_records.push_back(path);
    g_line_bytes += static_cast<int64_t>(bytes.size());
  }
  g_line = g_folder / "line.su";
  if (!conversion::merge_su_files(g_records, g_line) ||
      !conversion::merge_su_files(g_records, g_folder / "merged.su")) {
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(g_folder);
  return 0;
}
