#pragma once
// What the kv16 benchmarks of the largest project share: best-of timing and
// the reference they are measured against, one redraw of the travel-time
// chart (Draw_Travel_Times) of the 72 x 96 line on a 1280 x 800 page.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>

#include <chrono>

#include "bench/kv16_line72.h"
#include "kv16/project/program_state.h"
#include "kv16/traveltime/travel_time_page.h"

namespace kv16_bench {

// Keeps the smallest time in `best`, seconds; 0 means none yet.
inline void keep_best(double& best, double seconds) {
  if (best == 0 || seconds < best) best = seconds;
}

// Wall-clock seconds that `work` takes.
template <typename Work>
double seconds_of(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct RedrawOptions {
  // Draw the chart once before timing, so the first iteration does not pay
  // for the page's first layout.
  bool draw_before_timing = false;
};

// Times each redraw of the travel-time chart of the largest line, as the
// program-wide project (replaced), into `state` and the best into `best`.
inline void time_redraws(benchmark::State& state, double& best, RedrawOptions options = {}) {
  kv16::project_model() = largest_line();
  kv16::project_model().Project_File = "LINE72.KV5";
  kv16::display_state() = {};
  kv16::TravelTimePage page;
  QTableWidget grid;
  page.resize(1280, 800);
  page.show();
  const auto redraw = [&] {
    page.draw_travel_times(&grid);
    QApplication::processEvents();
  };
  if (options.draw_before_timing) redraw();
  for (auto _ : state) {
    const double seconds = seconds_of(redraw);
    state.SetIterationTime(seconds);
    keep_best(best, seconds);
  }
}

}  // namespace kv16_bench
