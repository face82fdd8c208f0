// The grid export of the largest project, 72 shots by 96 receivers: its
// velocity grid file at the highest display quality (480 columns of
// 475 / 480 m, rows of 0.25 m, a 500 m/s layer over 2000 m/s, the bedrock's
// lowest 13 rows blanked, the air above the rising ground and a 60 x 40 patch
// of cells below 10 m/s left out) read back and gridded by each method and written as
// an ASCII grid, next to one redraw of the travel-time chart of the same
// project measured in the same run. The neighbours come from a k-d tree and
// the triangles from a walk, so a method should cost a few redraws at most,
// not points x nodes (some 50 000 x 62 000).
//
// The chart runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise; the files go to a temporary folder that is removed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QTableWidget>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/kv16_line72.h"
#include "bench/kv16_redraw_reference.h"
#include "kv16/project/program_state.h"
#include "kv16/sections/grid_export.h"
#include "kv16/traveltime/travel_time_page.h"
#include "shared/atomic_file.h"
#include "shared/numbers.h"

namespace {

namespace fs = std::filesystem;

struct Figures {
  double redraw = 0;
  double read = 0;
  double inverse_distance = 0;
  double nearest = 0;
  double triangulation = 0;
  double write = 0;
};
Figures g_best;
std::size_t g_points = 0;
std::size_t g_nodes = 0;

using kv16_bench::keep_best;
using kv16_bench::seconds_of;

// The velocity grid file as the chart step writes it for the line.
std::string line72_velocity_file() {
  constexpr int kColumns = 480;
  const double line_length = (kv16_bench::kReceivers - 1) * kv16_bench::kSpacing;
  const double w = line_length / kColumns;
  const double bottom = 70;
  // Depth of the refractor under the line: intercept 20 ms, 500 over 2000 m/s.
  const double depth = 0.02 * 500 * 2000 / (2 * std::sqrt(2000.0 * 2000 - 500.0 * 500));
  std::string text;
  for (int i = 1; i <= kColumns; ++i) {
    const double x = (i - 1) * w;
    const double ground = 100 + 0.02 * (x / kv16_bench::kSpacing + 1);
    const int rows = static_cast<int>((ground - bottom) / 0.25) + 1;
    for (int j = 14; j <= rows; ++j) {
      if (i > 200 && i <= 260 && j > 40 && j <= 80) continue;
      const double z = bottom + (j - 1) * 0.25;
      const double v = z > ground - depth ? 500 : 2000;
      text += korvane::PrintLine().number(x).next_zone().number(z).next_zone().number(v).str();
    }
  }
  return text;
}

struct Scratch {
  Scratch() {
    folder = fs::temp_directory_path() / ("kv16_grid_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    data = folder / "line72.dat";
    (void)korvane::write_file_atomically(data, line72_velocity_file());
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  fs::path folder;
  fs::path data;
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

void BM_Redraw(benchmark::State& state) {
  kv16_bench::time_redraws(state, g_best.redraw, {.draw_before_timing = true});
}

void BM_Read(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t points = 0;
    const double seconds = seconds_of([&] {
      korvane::Result<kv16::VelocityGridData> read = kv16::Read_Velocity_Grid_File(scratch().data);
      points = read ? read->points.size() : 0;
    });
    g_points = points;
    state.SetIterationTime(seconds);
    keep_best(g_best.read, seconds);
  }
}

void BM_Grid(benchmark::State& state, kv16::GridMethod method, double* best) {
  const korvane::Result<kv16::VelocityGridData> read =
      kv16::Read_Velocity_Grid_File(scratch().data);
  if (!read) {
    state.SkipWithError("no velocity grid file");
    return;
  }
  for (auto _ : state) {
    std::size_t nodes = 0;
    const double seconds = seconds_of([&] {
      korvane::Result<kv16::NodeGrid> grid = kv16::grid_velocities(read->points, method);
      nodes = grid ? grid->z.size() : 0;
      benchmark::DoNotOptimize(nodes);
    });
    g_nodes = nodes;
    state.SetIterationTime(seconds);
    keep_best(*best, seconds);
  }
}

void BM_Write(benchmark::State& state) {
  const korvane::Result<kv16::VelocityGridData> read =
      kv16::Read_Velocity_Grid_File(scratch().data);
  const korvane::Result<kv16::NodeGrid> grid =
      kv16::grid_velocities(read->points, kv16::GridMethod::kTriangulation);
  for (auto _ : state) {
    const double seconds =
        seconds_of([&] { (void)kv16::Write_Dsaa_Grid(scratch().folder / "line72.grd", *grid); });
    state.SetIterationTime(seconds);
    keep_best(g_best.write, seconds);
  }
}

void print_summary() {
  if (g_best.redraw == 0) return;
  std::printf("\n72 x 96 project: %zu points on %zu nodes\n", g_points, g_nodes);
  std::printf("%-38s %12s %14s\n", "", "best ms", "x one redraw");
  const std::pair<const char*, double> rows[] = {
      {"redraw (Draw_Travel_Times)", g_best.redraw},
      {"read the velocity grid file", g_best.read},
      {"grid, inverse distance", g_best.inverse_distance},
      {"grid, nearest neighbour", g_best.nearest},
      {"grid, triangulation", g_best.triangulation},
      {"write the ASCII grid", g_best.write},
  };
  for (const auto& [name, seconds] : rows) {
    if (seconds == 0) continue;
    std::printf("%-38s %12.3f %14.2f\n", name, seconds * 1e3, seconds / g_best.redraw);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const auto ms = [](benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond);
  };
  ms(benchmark::RegisterBenchmark("redraw", BM_Redraw));
  ms(benchmark::RegisterBenchmark("read_velocity_file", BM_Read));
  ms(benchmark::RegisterBenchmark("grid_inverse_distance", BM_Grid,
                                  kv16::GridMethod::kInverseDistance, &g_best.inverse_distance));
  ms(benchmark::RegisterBenchmark("grid_nearest_neighbour", BM_Grid,
                                  kv16::GridMethod::kNearestNeighbour, &g_best.nearest));
  ms(benchmark::RegisterBenchmark("grid_triangulation", BM_Grid, kv16::GridMethod::kTriangulation,
                                  &g_best.triangulation));
  ms(benchmark::RegisterBenchmark("write_ascii_grid", BM_Write));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  print_summary();
  return 0;
}
