// conversion's KGS conversions of a 3456-trace, 4000-sample file (integer:
// 28 MB in, 56 MB out; floating: 56 MB), each next to a read of the input and
// a write of as many bytes in 1 MiB blocks. The files stay in the page cache
// after the first pass: this measures the converter over the copy.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/importers/kgs_file.h"
#include "shared/atomic_file.h"
#include "shared/su_file.h"

namespace {

namespace fs = std::filesystem;
using conversion::KgsLayout;

constexpr int kTraces = 3456;
constexpr int kNs = 4000;

fs::path g_folder;

fs::path input_of(KgsLayout layout) {
  return g_folder / (layout == KgsLayout::kInteger ? "line.evd" : "line.dat");
}

bool write_kgs(KgsLayout layout) {
  const size_t sample_bytes = layout == KgsLayout::kInteger ? 2 : 4;
  std::vector<uint8_t> trace(240 + sample_bytes * kNs, 0);
  auto out = korvane::create_file(input_of(layout));
  if (!out) return false;
  for (int t = 1; t <= kTraces; ++t) {
    const int16_t ns = kNs;
    const int16_t channel = static_cast<int16_t>(1 + (t - 1) % 48);
    std::memcpy(trace.data() + 114, &ns, 2);
    std::memcpy(trace.data() + 16, &channel, 2);
    for (int j = 0; j < kNs; ++j) {
      const int16_t v = static_cast<int16_t>((j * 37 + t) % 20000 - 10000);
      if (layout == KgsLayout::kInteger) {
        std::memcpy(trace.data() + 240 + 2 * j, &v, 2);
      } else {
        const float f = v;
        std::memcpy(trace.data() + 240 + 4 * j, &f, 4);
      }
    }
    if (!korvane::write_all(out->fd(), trace)) return false;
  }
  return true;
}

void BM_Convert(benchmark::State& state, KgsLayout layout) {
  for (auto _ : state) {
    if (!conversion::convert_kgs(input_of(layout), g_folder / "out.su", layout, 1)) {
      state.SkipWithError("conversion failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kTraces);
}
BENCHMARK_CAPTURE(BM_Convert, integer, KgsLayout::kInteger)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Convert, floating, KgsLayout::kFloating)->Unit(benchmark::kMillisecond);

// The input read and an output of the SU size written, in 1 MiB blocks,
// through the same kind of replacing output file.
void BM_ReadAndWrite(benchmark::State& state, KgsLayout layout) {
  std::vector<uint8_t> block(korvane::kBlockBytes);
  const uint64_t out_bytes = static_cast<uint64_t>(kTraces) * (240 + 4 * kNs);
  for (auto _ : state) {
    auto in = korvane::open_existing_file(input_of(layout), korvane::FileAccess::kReadOnly);
    auto out = korvane::OutputFile::create(g_folder / "copy.su");
    if (!in || !out) {
      state.SkipWithError("open failed");
      return;
    }
    uint64_t written = 0;
    for (;;) {
      auto n = korvane::read_some(in->fd(), block);
      if (!n || *n == 0) break;
    }
    while (written < out_bytes) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), out_bytes - written));
      if (!out->write(std::span(block.data(), n))) return;
      written += n;
    }
    if (!out->commit()) return;
  }
  state.SetItemsProcessed(state.iterations() * kTraces);
}
BENCHMARK_CAPTURE(BM_ReadAndWrite, integer, KgsLayout::kInteger)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAndWrite, floating, KgsLayout::kFloating)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (fs::temp_directory_path() / "kgs-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  if (!write_kgs(KgsLayout::kInteger) || !write_kgs(KgsLayout::kFloating)) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(g_folder);
  return 0;
}
