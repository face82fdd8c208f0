// conversion's Concat_Files on two SU files of 500 MB each (the output a new
// file beside them, written through a temporary file, flushed to the disk and
// renamed), next to a plain copy of the same bytes into one file with
// read()/write() in 1 MiB blocks, flushed the same way. The inputs stay in the
// page cache after the first pass: this measures the join's overhead over the
// copy, the flush to the disk included in both.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/plain_copy.h"
#include "conversion/hub/hub_helpers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNs = 4000;
constexpr int64_t kTraceBytes = 240 + 4 * kNs;
constexpr int64_t kFileBytes = int64_t{500} * 1000 * 1000;
constexpr int64_t kTraces = kFileBytes / kTraceBytes;

fs::path g_folder;
fs::path g_first;
fs::path g_second;

// An SU file of kTraces traces of kNs samples.
bool write_su_file(const fs::path& path, int record) {
  auto out = korvane::create_file(path);
  if (!out) return false;
  std::vector<uint8_t> trace(static_cast<size_t>(kTraceBytes));
  std::vector<uint8_t> block;
  block.reserve(korvane::kBlockBytes + trace.size());
  for (int64_t k = 0; k < kTraces; ++k) {
    korvane::store_le_i32(trace.data() + 8, record);
    korvane::store_le_i32(trace.data() + 12, static_cast<int32_t>(k % 48 + 1));
    korvane::store_le_i16(trace.data() + korvane::kNsOffset, kNs);
    korvane::store_le_i16(trace.data() + korvane::kDtOffset, 250);
    for (int i = 0; i < kNs; ++i) {
      korvane::store_le_f32(trace.data() + 240 + 4 * i,
                            static_cast<float>((i * 37 + k) % 2001 - 1000));
    }
    block.insert(block.end(), trace.begin(), trace.end());
    if (block.size() >= korvane::kBlockBytes || k + 1 == kTraces) {
      if (!korvane::write_all(out->fd(), block)) return false;
      block.clear();
    }
  }
  // On the disk before any run: no run pays for the writing of its inputs.
  return korvane::sync_file(out->fd()) && out->close();
}

// Both write a new file, as a join usually does: the output of the last run
// is removed outside the timing. (Replacing a cached 1 GB output costs far more
// on a virtual machine, whose fresh memory pages are slow to hand out: the old
// output stays in the page cache until the new one has taken its place.)
void remove_untimed(benchmark::State& state, const fs::path& output) {
  state.PauseTiming();
  std::error_code ignored;
  fs::remove(output, ignored);
  state.ResumeTiming();
}

void BM_ConcatFiles(benchmark::State& state) {
  const fs::path output = g_folder / "joined.su";
  for (auto _ : state) {
    remove_untimed(state, output);
    if (!conversion::Concat_Files(g_first, g_second, output)) {
      state.SkipWithError("Concat_Files failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * 2 * kTraces * kTraceBytes);
}
BENCHMARK(BM_ConcatFiles)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// The same bytes appended to one file, as a plain copy would.
void BM_PlainCopy(benchmark::State& state) {
  const fs::path output = g_folder / "copy.su";
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (auto _ : state) {
    remove_untimed(state, output);
    if (!bench::plain_copy({g_first, g_second}, output, buffer)) {
      state.SkipWithError("copy failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * 2 * kTraces * kTraceBytes);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (fs::temp_directory_path() / "concat-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  g_first = g_folder / "line1.su";
  g_second = g_folder / "line2.su";
  int status = 1;
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  // One pass before the timed ones, so that every run finds the inputs in the
  // page cache and the disk settled after their writing.
  if (write_su_file(g_first, 1) && write_su_file(g_second, 2) &&
      bench::plain_copy({g_first, g_second}, g_folder / "warm-up.su", buffer)) {
    fs::remove(g_folder / "warm-up.su");
    // The runs of the two benchmarks take turns, so that what the disk and the
    // other programs of the machine do weighs on both alike.
    setenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING", "true", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    status = 0;
  }
  std::error_code ignored;
  fs::remove_all(g_folder, ignored);
  return status;
}
