// The coloured velocity section of the largest project, 72 shots by 96
// receivers, at "Highest quality" (480 columns, cubic curves between the
// shots over the receivers' ground line): building the raster, writing the
// velocity grid file, and drawing the section, each next to one redraw of the
// travel-time chart (Draw_Travel_Times) in the same run.
//
// The pictures are drawn offscreen; the grid file goes to a temporary folder
// removed at the end.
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
#include "kv16/sections/section_raster.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/section_chart.h"
#include "shared/atomic_file.h"

namespace {

struct Figures {
  double redraw = 0;
  double build = 0;
  double write = 0;
  double draw = 0;
};
Figures g_best;

using kv16_bench::keep_best;
using kv16_bench::seconds_of;

kv16::ProjectModel layered_line() {
  kv16::ProjectModel m = kv16_bench::largest_line();
  for (int s = 1; s <= kv16_bench::kShots; ++s) {
    m.Shot_Thickness(s, 1) = 4.0 + 0.02 * s;
    m.Shot_Thickness(s, 2) = 8.0;
    const int16_t v[] = {500, 1500, 3000};
    for (int k = 1; k <= 3; ++k) {
      m.Velocity_A(s, k) = v[k - 1];
      m.Velocity_B(s, k) = v[k - 1];
    }
  }
  return m;
}

const kv16::ShotSectionOptions kHighest{.elevation_max = 110,
                                        .elevation_min = 60,
                                        .display_quality = 4,
                                        .topography = true,
                                        .slope = true,
                                        .curves = true,
                                        .smoothing = 0.5};

kv16::SectionGrid build(const kv16::ProjectModel& model) {
  return *kv16::Shot_Grid(model, kHighest, [](const std::string&) { return false; }).grid;
}

korvane::SectionChartData chart_of(const kv16::SectionGrid& grid, double w) {
  korvane::SectionChartData chart;
  chart.nx = grid.nx();
  chart.ny = grid.ny();
  for (int i = 1; i <= grid.nx(); ++i) {
    for (int j = 1; j <= grid.ny(); ++j) chart.values.push_back(grid.at(i, j));
  }
  chart.dx = w;
  chart.y0 = kHighest.elevation_min;
  chart.levels = korvane::levels_with_colours(kv16::Default_Section_Levels());
  chart.header = kv16::Section_Method_Title(kv16::SectionKind::kShotPoint);
  chart.legend_title = "Velocity meters/s";
  return chart;
}

void BM_Redraw(benchmark::State& state) {
  kv16_bench::time_redraws(state, g_best.redraw);
}

void BM_Build(benchmark::State& state) {
  const kv16::ProjectModel model = layered_line();
  for (auto _ : state) {
    const double seconds = seconds_of([&] { benchmark::DoNotOptimize(build(model)); });
    state.SetIterationTime(seconds);
    keep_best(g_best.build, seconds);
  }
}

void BM_WriteGridFile(benchmark::State& state) {
  const kv16::ProjectModel model = layered_line();
  const kv16::SectionGrid grid = build(model);
  const auto folder = std::filesystem::temp_directory_path() / ("kv16-section-bench-" +
                                                                std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const double w = kv16::value_of(model.Line_Length) / 480;
  for (auto _ : state) {
    const double seconds = seconds_of([&] {
      (void)korvane::write_file_atomically(folder / "line72.dat",
                                           kv16::velocity_grid_text(grid, w, 60));
    });
    state.SetIterationTime(seconds);
    keep_best(g_best.write, seconds);
  }
  std::filesystem::remove_all(folder);
}

void BM_Draw(benchmark::State& state) {
  const kv16::ProjectModel model = layered_line();
  const korvane::SectionChartData chart =
      chart_of(build(model), kv16::value_of(model.Line_Length) / 480);
  for (auto _ : state) {
    const double seconds =
        seconds_of([&] { benchmark::DoNotOptimize(korvane::render_section_chart(chart, {1280, 800})); });
    state.SetIterationTime(seconds);
    keep_best(g_best.draw, seconds);
  }
}

void print_summary() {
  if (g_best.redraw == 0) return;
  std::printf("\n%-36s %12s %14s\n", "72 x 96 project, highest quality", "best ms", "x one redraw");
  const std::pair<const char*, double> rows[] = {
      {"redraw (Draw_Travel_Times)", g_best.redraw},
      {"build the section raster", g_best.build},
      {"write the velocity grid file", g_best.write},
      {"draw the section (1280 x 800)", g_best.draw},
  };
  for (const auto& [name, seconds] : rows) {
    if (seconds == 0) continue;
    std::printf("%-36s %12.3f %14.1f\n", name, seconds * 1e3, seconds / g_best.redraw);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  for (const auto& [name, bench] : {std::pair{"redraw", &BM_Redraw}, std::pair{"build", &BM_Build},
                                    std::pair{"write_grid_file", &BM_WriteGridFile},
                                    std::pair{"draw", &BM_Draw}}) {
    benchmark::RegisterBenchmark(name, bench)->UseManualTime()->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  print_summary();
  return 0;
}
