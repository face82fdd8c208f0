// "Load FBP from SU header" on the largest project, 72 shots by 96
// receivers (6912 pick cells), next to one full read of its pick grid into
// the project (Read_Buildgrid) measured in the same run: the fbp words read
// from the record, every cell set with the change handler quiet, the grid
// read once. A cell handler that read the whole grid for each cell cost some
// 6912 reads (about ten seconds); the load should stay within a few reads.
// The third figure adds the one redraw of the travel-time views that the
// frame runs after the load (Draw_Travel_Times on a 1280 x 800 page).
//
// The page runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise; its confirmation box is answered OK by the benchmark; the
// record goes to a temporary folder that is removed.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/kv16_line72.h"
#include "bench/kv16_redraw_reference.h"
#include "kv16/project/program_state.h"
#include "kv16/traveltime/pick_grid.h"
#include "kv16/traveltime/pick_grid_page.h"
#include "kv16/traveltime/travel_time_page.h"
#include "platform/dialogs.h"
#include "shared/fbp.h"
#include "shared/su_file.h"
#include "shared/su_stream.h"

namespace {

namespace fs = std::filesystem;
using kv16_bench::kReceivers;
using kv16_bench::kShots;
using kv16_bench::seconds_of;

// Answers OK to the load's confirmation; counts every other box, which the
// benchmark reports as a failure.
class OkDialogs final : public korvane::DialogHandler {
 public:
  int unexpected = 0;
  korvane::Answer message_box(const korvane::MessageRequest& request) override {
    if (request.text != "FBP values of the grid will be replaced by FBP from SU Header") {
      ++unexpected;
    }
    return korvane::Answer::kOk;
  }
  std::optional<QString> input_box(const korvane::InputRequest&) override { return refuse(); }
  std::optional<QStringList> open_file(const korvane::FileDialogOptions&) override {
    ++unexpected;
    return std::nullopt;
  }
  std::optional<QString> save_file(const korvane::FileDialogOptions&) override { return refuse(); }
  std::optional<uint32_t> colour_dialog(const korvane::ColourRequest&) override {
    ++unexpected;
    return std::nullopt;
  }
  std::optional<korvane::FontChoice> font_dialog(const korvane::FontRequest&) override {
    ++unexpected;
    return std::nullopt;
  }
  bool printer_dialog(const QString&) override {
    ++unexpected;
    return false;
  }
  std::optional<korvane::MarginsMm> page_setup_dialog(const korvane::PageSetupRequest&) override {
    ++unexpected;
    return std::nullopt;
  }

 private:
  std::optional<QString> refuse() {
    ++unexpected;
    return std::nullopt;
  }
};

OkDialogs g_dialogs;
fs::path g_folder;

// Seconds of every timed pass, by figure.
std::vector<double> g_read;
std::vector<double> g_load;
std::vector<double> g_load_redraw;

// The record of the line: one record of kReceivers traces a shot, 100
// samples, the picks in the fbp words.
bool write_record(const kv16::ProjectModel& model) {
  constexpr int kNs = 100;
  auto file = korvane::create_file(model.SU_File);
  if (!file) return false;
  korvane::SuStreamWriter writer(file->fd());
  const std::vector<float> samples(kNs, 0.0f);
  for (int i = 1; i <= kShots; ++i) {
    for (int j = 1; j <= kReceivers; ++j) {
      korvane::TraceHeader header;
      if (!header.set(korvane::kWordNs, kNs) || !header.set(korvane::kWordDt, 250) ||
          !header.set(korvane::kWordFbp,
                      korvane::fbp_from_ms(model.Picks(i, j) + 0.1).value_or(0))) {
        return false;
      }
      if (!writer.write(header, samples)) return false;
    }
  }
  return static_cast<bool>(writer.flush());
}

void fresh_project() {
  kv16::project_model() = kv16_bench::largest_line();
  kv16::project_model().Project_File = (g_folder / "LINE72.KV5").string();
  kv16::project_model().SU_File = (g_folder / "LINE72.su").string();
  kv16::display_state() = {};
}

void BM_GridRead(benchmark::State& state) {
  fresh_project();
  kv16::PickGridPage page;
  page.fill(kv16::project_model());
  // The cells as the load leaves them, so that the read parses every pick
  // cell, as the load's own read does.
  page.Command20_Click();
  for (auto _ : state) {
    const double seconds =
        seconds_of([&] { kv16::Read_Buildgrid(*page.grid(), kv16::project_model()); });
    state.SetIterationTime(seconds);
    g_read.push_back(seconds);
  }
}

// `with_redraw`: the frame's redraw of the travel-time views after the load.
void BM_LoadFbp(benchmark::State& state, bool with_redraw) {
  fresh_project();
  kv16::TravelTimePage chart;
  chart.resize(1280, 800);
  chart.show();
  kv16::PickGridPage page;
  if (with_redraw) {
    kv16::PickGridFrameHooks hooks;
    hooks.redraw = [&] {
      chart.draw_travel_times(page.grid());
      QApplication::processEvents();
    };
    page.set_frame_hooks(std::move(hooks));
  }
  std::vector<double>& times = with_redraw ? g_load_redraw : g_load;
  for (auto _ : state) {
    // Untimed: the grid filled from the line again, so every load changes
    // every pick cell.
    fresh_project();
    page.fill(kv16::project_model());
    const double seconds = seconds_of([&] { page.Command20_Click(); });
    state.SetIterationTime(seconds);
    times.push_back(seconds);
  }
  // The loaded picks are the record's, 0.1 ms above the line's.
  const float expected = kv16_bench::largest_line().Picks(kShots, kReceivers) + 0.1f;
  if (std::fabs(kv16::project_model().Picks(kShots, kReceivers) - expected) > 0.051f) {
    state.SkipWithError("the picks did not follow the grid");
  }
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void print_summary() {
  const double read = median(g_read);
  if (read == 0) return;
  std::printf("\n72 x 96 pick grid (%d cells), medians of every pass\n", kShots * kReceivers);
  std::printf("%-44s %12s %16s\n", "", "median ms", "x one grid read");
  const std::pair<const char*, double> rows[] = {
      {"one full grid read (Read_Buildgrid)", read},
      {"Load FBP from SU header", median(g_load)},
      {"Load FBP and the frame's one redraw", median(g_load_redraw)},
  };
  for (const auto& [name, seconds] : rows) {
    if (seconds == 0) continue;
    std::printf("%-44s %12.3f %16.2f\n", name, seconds * 1e3, seconds / read);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string folder = (fs::temp_directory_path() / "kv16-pick-grid-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  ::setenv("KORVANE_WINDIR", folder.c_str(), 1);
  int rc = 0;
  {
    QApplication app(argc, argv);
    korvane::DialogHandler* previous = korvane::set_dialog_handler(&g_dialogs);
    fresh_project();
    if (!write_record(kv16::project_model())) {
      std::fputs("kv16_pick_grid_bench: cannot write the record\n", stderr);
      rc = 1;
    } else {
      const auto ms = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
      };
      ms(benchmark::RegisterBenchmark("grid_read", BM_GridRead));
      ms(benchmark::RegisterBenchmark("load_fbp", BM_LoadFbp, false));
      ms(benchmark::RegisterBenchmark("load_fbp_and_redraw", BM_LoadFbp, true));
      benchmark::Initialize(&argc, argv);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      print_summary();
      if (g_dialogs.unexpected > 0) {
        std::fprintf(stderr, "kv16_pick_grid_bench: %d unexpected boxes\n", g_dialogs.unexpected);
        rc = 1;
      }
    }
    korvane::set_dialog_handler(previous);
  }
  std::error_code ec;
  fs::remove_all(g_folder, ec);
  return rc;
}
