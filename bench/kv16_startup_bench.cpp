// kv16's start-up on the largest project, 72 shots by 96 receivers: the main
// window made and started with the project on its command line (`kv16
// LINE72.KV5`: no splash), until the travel-time chart and the first record
// are drawn and the window has painted; then one redraw of the chart (Draw_Travel_Times: the
// scales, the 72 curves and the pick grid refilled) and one resize of the
// window on the travel-time tab (the layout and its redraws, which should cost
// one redraw, not one for each picture resized). All next to one plain
// read of the project file's bytes and to Read_Project_File (the read and
// the parse, which the start-up includes).
//
// The window runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise. The project, the settings folder and the work folder are a
// temporary folder of this run, so no settings file of the user is read or
// written. Any box the program would show is refused and fails the run (a
// box would otherwise wait for a user).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/kv16_line72.h"
#include "kv16/project/program_state.h"
#include "kv16/project/project_file.h"
#include "kv16/project/project_model.h"
#include "kv16/shell/main_window.h"
#include "platform/canvas_widget.h"
#include "platform/dialogs.h"
#include "shared/fbp.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "shared/su_stream.h"

namespace {

namespace fs = std::filesystem;

using kv16_bench::kReceivers;
using kv16_bench::kShots;

fs::path g_folder;
fs::path g_project;

// Counts the boxes the program shows and refuses each one.
class RefusingDialogs final : public korvane::DialogHandler {
 public:
  int shown = 0;
  korvane::Answer message_box(const korvane::MessageRequest& request) override {
    ++shown;
    return korvane::refusal_answer(request.buttons);
  }
  std::optional<QString> input_box(const korvane::InputRequest&) override { return refuse(); }
  std::optional<QStringList> open_file(const korvane::FileDialogOptions&) override {
    ++shown;
    return std::nullopt;
  }
  std::optional<QString> save_file(const korvane::FileDialogOptions&) override { return refuse(); }
  std::optional<uint32_t> colour_dialog(const korvane::ColourRequest&) override {
    ++shown;
    return std::nullopt;
  }
  std::optional<korvane::FontChoice> font_dialog(const korvane::FontRequest&) override {
    ++shown;
    return std::nullopt;
  }
  bool printer_dialog(const QString&) override {
    ++shown;
    return false;
  }
  std::optional<korvane::MarginsMm> page_setup_dialog(const korvane::PageSetupRequest&) override {
    ++shown;
    return std::nullopt;
  }

 private:
  std::optional<QString> refuse() {
    ++shown;
    return std::nullopt;
  }
};
RefusingDialogs g_dialogs;

// The largest line, its record beside the project.
kv16::ProjectModel largest_line() {
  kv16::ProjectModel m = kv16_bench::largest_line();
  m.SU_File = (g_folder / "LINE72.su").string();
  return m;
}

// The line's record beside the project, as a project on disk has it: one
// record of kReceivers traces a shot, 500 samples of 250 us, the picks in
// the fbp words. Without it the start-up would ask where the record is.
bool write_line_record(const kv16::ProjectModel& m) {
  constexpr int kNs = 500;
  auto file = korvane::create_file(m.SU_File);
  if (!file) return false;
  korvane::SuStreamWriter writer(file->fd());
  std::vector<float> samples(kNs);
  int64_t k = 0;
  for (int i = 1; i <= kShots; ++i) {
    for (int j = 1; j <= kReceivers; ++j) {
      ++k;
      korvane::TraceHeader header;
      const double pick = m.Picks(i, j);
      const std::pair<int, double> words[] = {
          {korvane::kWordTracl, static_cast<double>(k)},
          {korvane::kWordFldr, i},
          {korvane::kWordTracf, j},
          {korvane::kWordEp, i},
          {korvane::kWordTrid, 1},
          {korvane::kWordNs, kNs},
          {korvane::kWordDt, 250},
          {korvane::kWordFbp, korvane::fbp_from_ms(pick).value_or(0)}};
      for (const auto& [word, value] : words) {
        if (!header.set(word, value)) return false;
      }
      const int onset = static_cast<int>(pick / 0.25);
      for (int s = 0; s < kNs; ++s) {
        samples[static_cast<size_t>(s)] =
            s < onset ? 0.0f : static_cast<float>(std::sin(0.3 * (s - onset)));
      }
      if (!writer.write(header, samples)) return false;
    }
  }
  return writer.flush().has_value() && file->close().has_value();
}

void reset_program_state() {
  kv16::project_model() = {};
  kv16::settings() = {};
  kv16::display_state() = {};
}

kv16::StartOptions command_line() {
  kv16::StartOptions options;
  options.args = {g_project.string()};
  options.current_folder = g_folder;
  options.decimal_separator = ".";
  return options;
}

bool chart_drawn(kv16::MainWindow& window) {
  auto* chart = window.findChild<korvane::CanvasWidget*>("Dromo");
  return chart != nullptr && !chart->canvas().recorded().empty();
}

struct Figures {
  double plain_read = 0;
  double read_project = 0;
  double start_up = 0;
  double redraw = 0;
  double resize = 0;
};
Figures g_best;

void keep_best(double& best, double seconds) {
  if (best == 0 || seconds < best) best = seconds;
}

// The project file's bytes, read in one call as a plain read does.
void BM_PlainRead(benchmark::State& state) {
  const auto size = static_cast<size_t>(fs::file_size(g_project));
  std::vector<char> buffer(size);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(g_project.c_str(), O_RDONLY);
    const ssize_t n = fd < 0 ? -1 : ::read(fd, buffer.data(), buffer.size());
    if (fd >= 0) ::close(fd);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (n != static_cast<ssize_t>(size)) {
      state.SkipWithError("cannot read the project file");
      return;
    }
    state.SetIterationTime(seconds);
    keep_best(g_best.plain_read, seconds);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

void BM_ReadProjectFile(benchmark::State& state) {
  kv16::ProjectModel model;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto report = kv16::Read_Project_File(model, g_project);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!report) {
      state.SkipWithError(report.error().detail.c_str());
      return;
    }
    state.SetIterationTime(seconds);
    keep_best(g_best.read_project, seconds);
  }
}

// Window made, started on the command line's project, chart drawn and
// painted. Taking the window down is not counted.
void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    reset_program_state();
    const int boxes = g_dialogs.shown;
    const auto start = std::chrono::steady_clock::now();
    auto window = std::make_unique<kv16::MainWindow>();
    window->Form_Load(command_line());
    QApplication::processEvents();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (g_dialogs.shown != boxes || !window->session().loaded || !chart_drawn(*window)) {
      state.SkipWithError("the project did not open without a box, or the chart is not drawn");
      return;
    }
    state.SetIterationTime(seconds);
    keep_best(g_best.start_up, seconds);
    window->hide();
  }
}

// One Draw_Travel_Times on the opened project, and the paint it asks for.
void BM_Redraw(benchmark::State& state) {
  reset_program_state();
  kv16::MainWindow window;
  window.Form_Load(command_line());
  QApplication::processEvents();
  if (!window.session().loaded) {
    state.SkipWithError("the project did not open");
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    window.redraw_travel_time_views();
    QApplication::processEvents();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    keep_best(g_best.redraw, seconds);
  }
  window.hide();
}

// One resize of the window on the "Travel Time" tab, and the paint it asks
// for; the sizes alternate so that every iteration changes the size.
void BM_Resize(benchmark::State& state) {
  reset_program_state();
  kv16::MainWindow window;
  window.Form_Load(command_line());
  window.resize(1280, 900);
  QApplication::processEvents();
  if (!window.session().loaded) {
    state.SkipWithError("the project did not open");
    return;
  }
  bool larger = false;
  for (auto _ : state) {
    larger = !larger;
    const auto start = std::chrono::steady_clock::now();
    window.resize(larger ? 1300 : 1280, larger ? 920 : 900);
    QApplication::processEvents();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    keep_best(g_best.resize, seconds);
  }
  window.hide();
}

void print_summary() {
  if (g_best.plain_read == 0) return;
  std::printf("\n%-34s %12s %14s\n", "72 x 96 project", "best ms", "x plain read");
  const std::pair<const char*, double> rows[] = {
      {"plain read of the project file", g_best.plain_read},
      {"Read_Project_File", g_best.read_project},
      {"start-up to the first drawn chart", g_best.start_up},
      {"redraw (Draw_Travel_Times)", g_best.redraw},
      {"resize (layout and redraws)", g_best.resize},
  };
  for (const auto& [name, seconds] : rows) {
    if (seconds == 0) continue;
    std::printf("%-34s %12.3f %14.0f\n", name, seconds * 1e3, seconds / g_best.plain_read);
  }
  if (g_best.redraw > 0 && g_best.resize > 0) {
    std::printf("one resize costs %.1f redraws\n", g_best.resize / g_best.redraw);
  }
  std::printf("project file: %lld bytes\n", static_cast<long long>(fs::file_size(g_project)));
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string folder = (fs::temp_directory_path() / "kv16-startup-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  g_project = g_folder / "LINE72.KV5";
  // Settings and work files of this run stay in its folder.
  ::setenv("KORVANE_WINDIR", folder.c_str(), 1);
  ::setenv("XDG_DATA_HOME", folder.c_str(), 1);

  int rc = 0;
  {
    QApplication app(argc, argv);
    korvane::DialogHandler* previous = korvane::set_dialog_handler(&g_dialogs);
    const kv16::ProjectModel line = largest_line();
    if (!kv16::Write_Project_File(line, g_project) || !write_line_record(line)) {
      std::fputs("kv16_startup_bench: cannot write the project file or its record\n", stderr);
      rc = 1;
    } else {
      benchmark::RegisterBenchmark("plain_read", BM_PlainRead)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark("Read_Project_File", BM_ReadProjectFile)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark("start_up", BM_StartUp)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("redraw", BM_Redraw)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("resize", BM_Resize)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
      benchmark::Initialize(&argc, argv);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      print_summary();
      if (g_dialogs.shown > 0) {
        std::fprintf(stderr, "kv16_startup_bench: the program showed %d boxes\n", g_dialogs.shown);
        rc = 1;
      }
    }
    korvane::set_dialog_handler(previous);
  }
  std::error_code ec;
  fs::remove_all(g_folder, ec);
  return rc;
}
