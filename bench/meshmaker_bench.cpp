// meshmaker's reading of a 200,000-line station XYZ file: the core read
// (lines, fields, values, distances and spacing check) and the window's
// table fill, next to reading the same bytes and cutting them into lines, and
// next to filling a QTableWidget with the same cells (the grid the window
// does not use, for the decision in meshmaker/DESIGN.md). A 1,000,000-line file
// goes through the same read once, for its time and peak memory, and then
// through the window's load (Display_XYZ), for its time and peak memory. The charts
// of 200,000 points next to as many bare points, "3D.dat" next to writing
// its bytes, and the interpolation and the station file save of 200,000
// stations next to the plain read.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QTableView>
#include <QTableWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "meshmaker/chart_data.h"
#include "meshmaker/point_editing.h"
#include "meshmaker/point_table.h"
#include "meshmaker/point_table_model.h"
#include "meshmaker/xyz_window.h"
#include "platform/canvas.h"
#include "platform/canvas_target.h"
#include "platform/chart.h"
#include "platform/grid.h"
#include "shared/atomic_file.h"
#include "shared/file_read.h"
#include "shared/text_encoding.h"
#include "shared/text_util.h"

namespace {

namespace fs = std::filesystem;

fs::path g_folder;

std::string station_file(int lines) {
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * 40);
  for (int i = 0; i < lines; ++i) {
    text += std::to_string(1 + i) + ',' + std::to_string(500000 + 5 * i) + ".25," +
            std::to_string(4800000 + (i % 7)) + ".5," + std::to_string(100 + i % 13) + ".75\r\n";
  }
  return text;
}

fs::path file_of(int lines) {
  const fs::path path = g_folder / ("points" + std::to_string(lines) + ".txt");
  if (!fs::exists(path)) {
    if (!korvane::write_file_atomically(path, station_file(lines))) std::abort();
  }
  return path;
}

meshmaker::PointTable read(const fs::path& path) {
  korvane::Result<std::string> bytes = korvane::read_whole_file(path, meshmaker::kPointFileLimit);
  if (!bytes) std::abort();
  const std::string text = korvane::decode_text(*bytes);
  return meshmaker::read_points(text, {}, 10, 10);
}

void BM_PlainLines(benchmark::State& state) {
  const fs::path path = file_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    korvane::Result<std::string> bytes = korvane::read_whole_file(path, meshmaker::kPointFileLimit);
    std::string_view text = *bytes;
    int64_t lines = 0;
    while (!text.empty()) {
      benchmark::DoNotOptimize(korvane::next_line(text));
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CoreRead(benchmark::State& state) {
  const fs::path path = file_of(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    meshmaker::PointTable table = read(path);
    benchmark::DoNotOptimize(table.rows.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The read and the fill of the window's grid (a view over the table).
void BM_ModelFill(benchmark::State& state) {
  const meshmaker::PointTable table = read(file_of(static_cast<int>(state.range(0))));
  QTableView view;
  meshmaker::PointTableModel model;
  view.setModel(&model);
  view.resize(640, 300);
  for (auto _ : state) {
    model.set_table(table);
    view.grab();  // the visible cells drawn once
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same cells as items of a QTableWidget, through platform/grid.
void BM_TableWidgetFill(benchmark::State& state) {
  const meshmaker::PointTable table = read(file_of(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    QTableWidget grid;
    korvane::grid_set_size(grid, table.line_count() + 1, meshmaker::kPointColumnCount);
    grid.setUpdatesEnabled(false);
    for (int32_t i = 0; i < table.line_count(); ++i) {
      for (int c = 0; c < meshmaker::kPointColumnCount; ++c) {
        korvane::grid_set_text(
            grid, i + 1, c,
            QString::fromStdString(table.shown_text(i, static_cast<meshmaker::PointColumn>(c))));
      }
    }
    grid.setUpdatesEnabled(true);
    benchmark::DoNotOptimize(grid.rowCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

std::vector<QPointF> points_of(const std::vector<meshmaker::SeriesPoint>& series) {
  std::vector<QPointF> points;
  points.reserve(series.size());
  for (const auto& [a, b] : series) points.emplace_back(a, b);
  return points;
}

// The map, the elevation chart and the 3D view of 200,000 points on a
// 1000 x 700 picture.
void BM_DrawCharts(benchmark::State& state) {
  const meshmaker::PointTable table = read(file_of(200'000));
  korvane::XyChartModel map;
  map.series.points = points_of(meshmaker::map_series(table));
  korvane::XyChartModel elevation;
  elevation.series.points = points_of(meshmaker::elevation_series(table));
  korvane::Chart3dModel view;
  view.angles = {.x = 60, .z = -30};
  for (const meshmaker::PointRow& row : table.rows) {
    const auto xyz = meshmaker::row_xyz(row);
    view.points.push_back({xyz[0], xyz[1], xyz[2]});
  }
  korvane::ImageTarget target(QSize(1000, 700));
  korvane::Canvas canvas(target, {.scale_mode = korvane::ScaleMode::kPixels, .recording = false});
  const QRectF area(0, 0, 1000, 700);
  for (auto _ : state) {
    korvane::draw_xy_chart(canvas, map, area);
    korvane::draw_xy_chart(canvas, elevation, area);
    korvane::draw_3d_chart(canvas, view, area);
  }
  state.SetItemsProcessed(state.iterations() * 3 * 200'000);
}

// The same number of bare points, three times, on the same target.
void BM_BarePoints(benchmark::State& state) {
  korvane::ImageTarget target(QSize(1000, 700));
  korvane::Canvas canvas(target, {.scale_mode = korvane::ScaleMode::kPixels, .recording = false});
  for (auto _ : state) {
    for (int i = 0; i < 3 * 200'000; ++i) canvas.pset(i % 1000, (i / 1000) % 700, korvane::kRed);
  }
  state.SetItemsProcessed(state.iterations() * 3 * 200'000);
}

// "3D.dat" of 200,000 points, next to writing the same bytes.
void BM_ThreeDFile(benchmark::State& state) {
  const meshmaker::PointTable table = read(file_of(200'000));
  const fs::path path = g_folder / "3D.dat";
  for (auto _ : state) {
    if (!korvane::write_file_atomically(path, meshmaker::three_d_file_text(table))) std::abort();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}

void BM_WriteSameBytes(benchmark::State& state) {
  const std::string bytes = meshmaker::three_d_file_text(read(file_of(200'000)));
  const fs::path path = g_folder / "copy.dat";
  for (auto _ : state) {
    if (!korvane::write_file_atomically(path, bytes)) std::abort();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

// Interpolating a 200,000-station file with every other station missing, and
// saving the table as a station XYZ file.
void BM_Interpolate(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 200'000; i += 2)
    text += std::to_string(1 + i) + "," + std::to_string(1000 + i) + ".5,2000.25,10\r\n";
  for (auto _ : state) {
    korvane::Result<std::string> filled = meshmaker::interpolate_stations(text);
    benchmark::DoNotOptimize(filled->data());
  }
  state.SetItemsProcessed(state.iterations() * 200'000);
}

void BM_SaveStationFile(benchmark::State& state) {
  const meshmaker::PointTable table = read(file_of(200'000));
  const fs::path path = g_folder / "saved.txt";
  for (auto _ : state) {
    if (!korvane::write_file_atomically(path, meshmaker::station_xyz_text(table).text))
      std::abort();
  }
  state.SetItemsProcessed(state.iterations() * 200'000);
}

// Peak resident memory since the last reset_peak(), MiB (VmHWM of Linux;
// the process's peak when the kernel does not reset it).
double peak_mib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Starts a new peak: writing 5 to clear_refs resets VmHWM to the current size.
void reset_peak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_MillionLines(benchmark::State& state) {
  const fs::path path = file_of(1'000'000);
  reset_peak();
  for (auto _ : state) {
    meshmaker::PointTable table = read(path);
    benchmark::DoNotOptimize(table.rows.data());
  }
  state.counters["peak_MiB"] = peak_mib();
}

// The same file through the window: Display_XYZ reads it into the table,
// sets the grid's model, the map, the elevation chart and the 3D view (with
// its "3D.dat"), and keeps the text for the editor.
void BM_WindowLoadMillionLines(benchmark::State& state) {
  const fs::path path = file_of(1'000'000);
  ::setenv("KORVANE_BIN_DIR", g_folder.c_str(), 1);  // where "3D.dat" goes
  reset_peak();
  for (auto _ : state) {
    meshmaker::XyzWindow window;
    window.Display_XYZ(QString::fromStdString(path.string()));
    benchmark::DoNotOptimize(window.Nb_Lines());
  }
  state.counters["peak_MiB"] = peak_mib();
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string folder = (fs::temp_directory_path() / "meshmaker-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  {
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("plain_read_and_lines", BM_PlainLines)
        ->Arg(200'000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("core_read", BM_CoreRead)
        ->Arg(200'000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("window_model_fill", BM_ModelFill)
        ->Arg(200'000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("table_widget_fill", BM_TableWidgetFill)
        ->Arg(200'000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("draw_map_elevation_3d", BM_DrawCharts)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare_points_same_count", BM_BarePoints)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("three_d_file", BM_ThreeDFile)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("write_same_bytes", BM_WriteSameBytes)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("interpolate_200k_stations", BM_Interpolate)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("save_station_file_200k", BM_SaveStationFile)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("core_read_1M_lines", BM_MillionLines)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("window_load_1M_lines", BM_WindowLoadMillionLines)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  fs::remove_all(folder);
  return 0;
}
