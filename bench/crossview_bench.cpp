// crossview on a 10,000-station table: loading the results CSV into the
// profile table, and drawing the whole page (four layers a log, velocity and
// station labels, topography, elevation lines, legend, correlation lines and
// 500 reference points looked up for every station). Reported next to
// split_csv_text of the same bytes and to 40,000 bare rectangles recorded on
// the same page document.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "crossview/profile_page.h"
#include "crossview/profile_table.h"
#include "crossview/reference_points.h"
#include "crossview/scales.h"
#include "shared/atomic_file.h"
#include "shared/csv_text.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStations = 10000;
constexpr int kPoints = 500;

fs::path g_folder;

std::string table_text() {
  std::string text = ",X,Y,Z,V1,E1,V2,E2,V3,E3,V4,E4,V5\r\n";
  for (int i = 1; i <= kStations; ++i) {
    const double z = 100 + (i % 37) * 0.5;
    text += std::to_string(i) + "," + std::to_string(i * 5) + ",0," + std::to_string(z) +
            ",400,2.5,1200,4.25,2400,6, 3600,, 0\r\n";
  }
  return text;
}

class Answers final : public crossview::LoadPrompts {
 public:
  std::optional<std::string> ask(const std::string&, const std::string& proposed) override {
    return proposed;
  }
  void critical(const std::string&) override {}
};

fs::path table_path() {
  return g_folder / "line.csv";
}

crossview::CrossviewState loaded_state() {
  crossview::CrossviewState state;
  Answers answers;
  (void)crossview::Lecture_CSV(state, table_path().string(), answers);
  state.boxes.Text14 = "5000";
  state.boxes.Text18 = (g_folder / "pr.csv").string();
  crossview::affiche_Velocity(state.boxes);
  crossview::Calcul_Echelle(state);
  return state;
}

void BM_LoadTable(benchmark::State& s) {
  for (auto _ : s) {
    crossview::CrossviewState state;
    Answers answers;
    benchmark::DoNotOptimize(crossview::Lecture_CSV(state, table_path().string(), answers));
  }
}
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMillisecond);

void BM_SplitCsvText(benchmark::State& s) {
  const std::string text = table_text();
  for (auto _ : s) benchmark::DoNotOptimize(korvane::split_csv_text(text));
}
BENCHMARK(BM_SplitCsvText)->Unit(benchmark::kMillisecond);

void BM_DrawProfile(benchmark::State& s) {
  const crossview::CrossviewState state = loaded_state();
  korvane::PageDocument doc;
  doc.set_margins(state.margins);
  for (auto _ : s) {
    crossview::ReferencePointLookup lookup(state.boxes.Text16, state.boxes.Text18, {});
    benchmark::DoNotOptimize(crossview::Trace_Profil(state, doc, &lookup));
  }
  s.counters["primitives"] = static_cast<double>(doc.pages()[0].primitive_count());
}
BENCHMARK(BM_DrawProfile)->Unit(benchmark::kMillisecond);

void BM_BareRectangles(benchmark::State& s) {
  korvane::PageDocument doc;
  for (auto _ : s) {
    doc.start_doc();
    for (int i = 0; i < 4 * kStations; ++i) {
      const double x = 1134 + (i % 100) * 100.0;
      doc.set_brush_colour(static_cast<korvane::PageColour>(i % 16));
      doc.rectangle(x, 1134 + i / 100, x + 180, 1300 + i / 100);
    }
    doc.end_doc();
  }
}
BENCHMARK(BM_BareRectangles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/crossview-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  g_folder = pattern;
  std::string points;
  for (int i = 1; i <= kPoints; ++i) {
    points += std::to_string(i) + "," + std::to_string(i * 100) + ",3,0\r\n";
  }
  if (!korvane::write_file_atomically(table_path(), table_text()) ||
      !korvane::write_file_atomically(g_folder / "pr.csv", points)) {
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(g_folder, ignored);
  return 0;
}
