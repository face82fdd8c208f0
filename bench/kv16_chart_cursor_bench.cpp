// The travel-time chart under the mouse on the largest project, 72 shots by
// 96 receivers: 1000 mouse moves drawing the rubber line of a two-point
// velocity, then 1000 with the velocity ruler, each next to one redraw of
// the chart (Draw_Travel_Times: the scales, the 72 curves and the pick grid
// refilled) in the same run. A move redraws only its line, never the curves,
// so a thousand moves should stay near one redraw.
//
// The page runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise; it writes no file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QTableWidget>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/kv16_line72.h"
#include "bench/kv16_redraw_reference.h"
#include "kv16/project/program_state.h"
#include "kv16/traveltime/chart_clients.h"
#include "kv16/traveltime/travel_time_page.h"

namespace {

constexpr int kMoves = 1000;

struct RulerVelocities : kv16::ChartClients {
  std::optional<int16_t> two_point_shot() override { return 1; }
  std::string ruler_velocity_left() override { return "500"; }
  std::string ruler_velocity_right() override { return "2000"; }
};

struct Figures {
  double redraw = 0;
  double rubber = 0;
  double ruler = 0;
};
Figures g_best;

using kv16_bench::keep_best;

// The page with the line drawn on it, as the main window shows it.
struct ChartPage {
  ChartPage() {
    kv16::project_model() = kv16_bench::largest_line();
    kv16::project_model().Project_File = "LINE72.KV5";
    kv16::display_state() = {};
    page.resize(1280, 800);
    page.set_chart_clients(&clients);
    page.show();
    page.draw_travel_times(&grid);
    QApplication::processEvents();
  }
  kv16::TravelTimePage page;
  QTableWidget grid;
  RulerVelocities clients;
};

double time_moves(kv16::TravelTimePage& page) {
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < kMoves; ++k) {
    page.Dromo_MouseMove(10 + 70.0 * k / kMoves, 20 + 60.0 * k / kMoves);
  }
  QApplication::processEvents();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Redraw(benchmark::State& state) {
  ChartPage chart;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    chart.page.draw_travel_times(&chart.grid);
    QApplication::processEvents();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    keep_best(g_best.redraw, seconds);
  }
}

void BM_RubberLineMoves(benchmark::State& state) {
  ChartPage chart;
  kv16::DisplayState& display = kv16::display_state();
  for (auto _ : state) {
    display.Mode_Affichage = "Vitesse2";
    display.Mouse_Down_X = 5;
    display.Mouse_Down_Y = 5;
    display.Line_X1 = 25;
    display.Line_Y1 = 5;
    const double seconds = time_moves(chart.page);
    state.SetIterationTime(seconds);
    keep_best(g_best.rubber, seconds);
  }
}

void BM_RulerMoves(benchmark::State& state) {
  ChartPage chart;
  kv16::display_state().Velocity_Ruler_On = 1;
  for (auto _ : state) {
    const double seconds = time_moves(chart.page);
    state.SetIterationTime(seconds);
    keep_best(g_best.ruler, seconds);
  }
}

void print_summary() {
  if (g_best.redraw == 0) return;
  std::printf("\n%-34s %12s %14s\n", "72 x 96 project", "best ms", "x one redraw");
  const std::pair<const char*, double> rows[] = {
      {"redraw (Draw_Travel_Times)", g_best.redraw},
      {"1000 moves, rubber line", g_best.rubber},
      {"1000 moves, velocity ruler", g_best.ruler},
  };
  for (const auto& [name, seconds] : rows) {
    if (seconds == 0) continue;
    std::printf("%-34s %12.3f %14.1f\n", name, seconds * 1e3, seconds / g_best.redraw);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::RegisterBenchmark("redraw", BM_Redraw)->UseManualTime()->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("rubber_line_1000_moves", BM_RubberLineMoves)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ruler_1000_moves", BM_RulerMoves)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  print_summary();
  return 0;
}
