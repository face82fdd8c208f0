// conversion's passes over one 1 GB SU file (249,600 traces of 942 samples),
// each next to the yardstick of the same run: the SU file utility's header
// scan and a first-break pick edit in place against a sequential read in
// 1 MiB blocks, and the file splitter's split (1,440,000-byte pieces) and
// join against a copy of the same bytes in 1 MiB blocks.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/plain_copy.h"
#include "conversion/hub/fbp_edit.h"
#include "conversion/hub/file_splitter.h"
#include "kv16/suheader/su_file_utility.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNs = 942;
constexpr int64_t kTraceBytes = 240 + 4 * kNs;
constexpr int64_t kTraces = 249600;
constexpr int64_t kFileBytes = kTraces * kTraceBytes;
constexpr int64_t kPieceBytes = 1440000;

fs::path g_folder;
fs::path g_line;

bool write_su_file(const fs::path& path) {
  auto out = korvane::create_file(path);
  if (!out) return false;
  std::vector<uint8_t> trace(static_cast<size_t>(kTraceBytes));
  std::vector<uint8_t> block;
  block.reserve(korvane::kBlockBytes + trace.size());
  for (int64_t k = 0; k < kTraces; ++k) {
    korvane::store_le_i32(trace.data() + 12, static_cast<int32_t>(k % 48 + 1));
    korvane::store_le_i16(trace.data() + korvane::kNsOffset, kNs);
    korvane::store_le_i16(trace.data() + korvane::kDtOffset, 250);
    korvane::store_le_i16(trace.data() + korvane::kFbpOffset, static_cast<int16_t>(k % 400));
    block.insert(block.end(), trace.begin(), trace.end());
    if (block.size() >= korvane::kBlockBytes || k + 1 == kTraces) {
      if (!korvane::write_all(out->fd(), block)) return false;
      block.clear();
    }
  }
  return korvane::sync_file(out->fd()) && out->close();
}

bool plain_read(const fs::path& path, std::vector<uint8_t>& buffer) {
  auto in = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!in) return false;
  for (;;) {
    auto n = korvane::read_some(in->fd(), buffer);
    if (!n) return false;
    if (*n == 0) return true;
  }
}

void remove_untimed(benchmark::State& state, const std::vector<fs::path>& paths) {
  state.PauseTiming();
  std::error_code ignored;
  for (const auto& path : paths) fs::remove(path, ignored);
  state.ResumeTiming();
}

std::vector<fs::path> pieces() {
  std::vector<fs::path> out;
  const int count = *conversion::piece_count(kFileBytes, kPieceBytes);
  for (int k = 1; k <= count; ++k) out.push_back(conversion::piece_name(g_line, k));
  return out;
}

void BM_PlainRead(benchmark::State& state) {
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (auto _ : state) {
    if (!plain_read(g_line, buffer)) state.SkipWithError("read failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_UtilityScan(benchmark::State& state) {
  for (auto _ : state) {
    auto scan = suheader::scan_su_file(g_line);
    if (!scan || scan->trace_count != kTraces) state.SkipWithError("scan failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_UtilityScan)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_PickShift(benchmark::State& state) {
  double shift = 0.1;
  for (auto _ : state) {
    // Alternately up and down, so that every run rewrites the picks.
    auto pass = conversion::edit_fbp_file(g_line, conversion::FbpEdit::kShift, shift);
    if (!pass) state.SkipWithError("pick edit failed");
    shift = -shift;
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_PickShift)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_PlainCopy(benchmark::State& state) {
  const fs::path output = g_folder / "copy.su";
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (auto _ : state) {
    remove_untimed(state, {output});
    if (!bench::plain_copy({g_line}, output, buffer)) state.SkipWithError("copy failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_Split(benchmark::State& state) {
  const std::vector<fs::path> names = pieces();
  for (auto _ : state) {
    remove_untimed(state, names);
    if (!conversion::split_file(g_line, kPieceBytes, static_cast<int>(names.size()))) {
      state.SkipWithError("split failed");
    }
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_Split)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_Join(benchmark::State& state) {
  const std::vector<fs::path> names = pieces();
  const fs::path output = g_folder / "joined.su";
  if (!conversion::split_file(g_line, kPieceBytes, static_cast<int>(names.size()))) {
    state.SkipWithError("split failed");
    return;
  }
  for (auto _ : state) {
    remove_untimed(state, {output});
    auto joined = conversion::join_files(names, output);
    if (!joined || *joined != static_cast<uint64_t>(kFileBytes)) state.SkipWithError("join failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_Join)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (fs::temp_directory_path() / "conversion-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  g_line = g_folder / "line.su";
  int status = 1;
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  if (write_su_file(g_line) && plain_read(g_line, buffer)) {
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
