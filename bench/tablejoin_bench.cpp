// tablejoin: joining 40 results files of 500 lines into one table, next to
// copying the same bytes with read()/write(); and giving a table of up to
// 20,000 rows the coordinates of a station file of up to 30,000 lines, next
// to copying both tables, at three sizes, to show that the matching grows
// with rows + lines and not with their product.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/plain_copy.h"
#include "shared/atomic_file.h"
#include "shared/su_file.h"
#include "tablejoin/file_names.h"
#include "tablejoin/join.h"
#include "tablejoin/stations.h"

namespace {

constexpr int kFiles = 40;
constexpr int kLines = 500;

std::filesystem::path g_folder;
std::vector<std::filesystem::path> g_inputs;
int64_t g_input_bytes = 0;

std::string results_file(int line) {
  std::string text = ",X,Y,Z,V1,E1,V2,E2,V3,E3,V4,E4,V5\r\n";
  for (int i = 0; i < kLines; ++i) {
    text += std::to_string(line * 400 + i) + ",,,,412,2.35,1250,7.125,2900,12.5, 4200,, 0\r\n";
  }
  return text;
}

void BM_Join40Files(benchmark::State& state) {
  tablejoin::TablejoinState names;
  tablejoin::choose_first_file(names, (g_folder / "LINE1.CSV").string());
  const std::string out = tablejoin::choose_last_file(
      names, (g_folder / ("LINE" + std::to_string(kFiles) + ".CSV")).string());
  for (auto _ : state) {
    korvane::Result<tablejoin::JoinOutcome> joined = tablejoin::join_tables(names, out);
    if (!joined || joined->joined.size() != kFiles) {
      state.SkipWithError("join failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * g_input_bytes);
}
BENCHMARK(BM_Join40Files)->Unit(benchmark::kMillisecond);

void BM_CopySameBytes(benchmark::State& state) {
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (auto _ : state) {
    if (!bench::plain_copy(g_inputs, g_folder / "copy.bin", buffer)) {
      state.SkipWithError("copy failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * g_input_bytes);
}
BENCHMARK(BM_CopySameBytes)->Unit(benchmark::kMillisecond);

// A table of `rows` stations (each twice, as overlapping lines give them)
// and a station file of `lines` points in another order.
void make_tables(int rows, int lines, tablejoin::Table& table, tablejoin::Table& stations) {
  table.clear();
  stations.clear();
  for (int i = 0; i < rows; ++i) {
    table.push_back({std::to_string(i / 2), "", "", "", "412", "2.35", "1250", "7.125", "2900",
                     "12.5", " 4200", "", " 0"});
  }
  for (int j = lines - 1; j >= 0; --j) {
    stations.push_back({std::to_string(j), std::to_string(1000 + j) + ".25", "2000.5", "101.75"});
  }
}

void BM_MatchCoordinates(benchmark::State& state) {
  tablejoin::Table table, stations;
  make_tables(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), table, stations);
  for (auto _ : state) {
    tablejoin::Table work = table;
    benchmark::DoNotOptimize(tablejoin::match_coordinates(work, stations));
  }
  state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
BENCHMARK(BM_MatchCoordinates)
    ->Args({5000, 7500})
    ->Args({10000, 15000})
    ->Args({20000, 30000})
    ->Unit(benchmark::kMillisecond);

// The same two tables copied, the yardstick of the matching.
void BM_CopyTables(benchmark::State& state) {
  tablejoin::Table table, stations;
  make_tables(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), table, stations);
  for (auto _ : state) {
    tablejoin::Table a = table;
    tablejoin::Table b = stations;
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
  state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
BENCHMARK(BM_CopyTables)->Args({20000, 30000})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::temp_directory_path() / "tablejoin-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  for (int f = 1; f <= kFiles; ++f) {
    const auto path = g_folder / ("LINE" + std::to_string(f) + ".CSV");
    const std::string bytes = results_file(f);
    if (!korvane::write_file_atomically(path, bytes)) return 1;
    g_inputs.push_back(path);
    g_input_bytes += static_cast<int64_t>(bytes.size());
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(g_folder);
  return 0;
}
