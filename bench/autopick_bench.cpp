// Automatic first-break picking of every shot of a line of 72 records x 48
// channels x 4000 samples (3456 traces, 55 MiB): each record read into
// memory, picked from its first trace and smoothed, and its changed `fbp`
// words written back, next to one read of the same traces by the trace
// walker. The file stays in the page cache after the first pass.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "kv16/autopick/automatic_picking.h"
#include "shared/fbp.h"
#include "shared/su_file.h"
#include "shared/su_stream.h"

namespace {

constexpr int kShots = 72;
constexpr int kChannels = 48;
constexpr int kNs = 4000;
constexpr int kDt = 250;
constexpr int64_t kFileBytes = int64_t{kShots} * kChannels * (240 + 4 * kNs);

std::filesystem::path g_file;

// Arrivals 2 ms apart from 10 ms, a 20 Hz wavelet after each, small noise.
bool make_file(const std::filesystem::path& path) {
  korvane::Result<korvane::FileHandle> file = korvane::create_file(path);
  if (!file) return false;
  korvane::SuStreamWriter writer(file->fd());
  std::vector<float> samples(kNs);
  uint32_t noise = 12345;
  for (int s = 1; s <= kShots; ++s) {
    for (int g = 1; g <= kChannels; ++g) {
      korvane::TraceHeader header;
      if (!header.set(korvane::kWordTracl, (s - 1) * kChannels + g) ||
          !header.set(korvane::kWordTracf, g) || !header.set(korvane::kWordTrid, 1) ||
          !header.set(korvane::kWordNs, kNs) || !header.set(korvane::kWordDt, kDt)) {
        return false;
      }
      const double onset = 10.0 + 2.0 * (g - 1);
      for (int j = 1; j <= kNs; ++j) {
        const double tau = (j * kDt / 1000.0 - onset) / 1000.0;
        noise = noise * 1664525u + 1013904223u;
        const double n = (static_cast<double>(noise >> 8) / 16777216.0 - 0.5) * 0.01;
        const double v =
            tau >= 0 ? std::sin(2 * std::numbers::pi * 20 * tau) * std::exp(-20 * tau) : 0;
        samples[static_cast<size_t>(j - 1)] = static_cast<float>(v + n);
      }
      if (!writer.write(header, samples)) return false;
    }
  }
  return static_cast<bool>(writer.flush());
}

void BM_ReadAllTraces(benchmark::State& state) {
  for (auto _ : state) {
    korvane::Result<korvane::SuFile> file =
        korvane::SuFile::open(g_file, korvane::FileAccess::kReadOnly);
    if (!file) {
      state.SkipWithError("open failed");
      return;
    }
    float sum = 0;
    const korvane::Status read =
        file->read_traces(1, file->trace_count(), [&](const korvane::TraceView& t) {
          sum += t.samples.back();
          return korvane::Visit::kContinue;
        });
    if (!read) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_ReadAllTraces)->Unit(benchmark::kMillisecond);

void BM_PickAllShots(benchmark::State& state) {
  kv16::BreakfindParams params;
  params.earliest_ms = 10;
  params.min_amplitude = 0.02;
  kv16::RecordBuffer buffer;
  for (auto _ : state) {
    korvane::Result<korvane::SuFile> file =
        korvane::SuFile::open(g_file, korvane::FileAccess::kReadWrite);
    if (!file) {
      state.SkipWithError("open failed");
      return;
    }
    // Reset first, so that every pass writes every word as a first pass does.
    if (!kv16::reset_record_picks(*file, 1, file->trace_count())) {
      state.SkipWithError("reset failed");
      return;
    }
    for (int s = 1; s <= kShots; ++s) {
      const int64_t first = int64_t{s - 1} * kChannels + 1;
      const korvane::Result<std::vector<int16_t>> words = kv16::pick_record_in_file(
          *file, first, first + kChannels - 1, 2000.0 * static_cast<double>(first), params, buffer);
      if (!words) {
        state.SkipWithError("picking failed");
        return;
      }
      benchmark::DoNotOptimize(words->back());
    }
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_PickAllShots)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::temp_directory_path() / "autopick-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_file = std::filesystem::path(folder) / "line.su";
  int rc = 1;
  if (make_file(g_file)) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rc = 0;
  } else {
    std::fputs("autopick_bench: cannot write the test file\n", stderr);
  }
  std::filesystem::remove_all(folder);
  return rc;
}
