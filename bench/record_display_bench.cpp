// The record display of kv16 stepping through a 72-shot line of 48 traces of
// 4000 samples (dt 250 us) into a 1600 x 1000 picture: each step opens the
// file, reads the record's traces and draws them, in each display mode.
// Reported next to one plain read of the same traces and next to drawing the
// same decimated points as plain polylines on the same image.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointF>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kv16/record/record_draw.h"
#include "kv16/record/record_geometry.h"
#include "kv16/record/record_load.h"
#include "platform/canvas.h"
#include "platform/canvas_target.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "shared/su_stream.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShots = 72;
constexpr int kChannels = 48;
constexpr int kNs = 4000;
constexpr int kDt = 250;
constexpr QSize kPicture(1600, 1000);

fs::path g_file;

// A synthetic line: a decaying wavelet arriving later with the offset.
bool write_line(const fs::path& path) {
  korvane::Result<korvane::FileHandle> file = korvane::create_file(path);
  if (!file) return false;
  korvane::SuStreamWriter writer(file->fd());
  std::vector<float> samples(kNs);
  for (int shot = 1; shot <= kShots; ++shot) {
    for (int ch = 1; ch <= kChannels; ++ch) {
      korvane::TraceHeader header;
      if (!header.set(korvane::kWordFldr, shot) || !header.set(korvane::kWordTracf, ch) ||
          !header.set(korvane::kWordTrid, 1) || !header.set(korvane::kWordNs, kNs) ||
          !header.set(korvane::kWordDt, kDt) || !header.set(korvane::kWordFbp, 100 + 20 * ch)) {
        return false;
      }
      const int arrival = 40 + 8 * ch;
      for (int i = 0; i < kNs; ++i) {
        const double t = i - arrival;
        const double v = t < 0 ? 0.001 * std::sin(i * 0.7) : std::exp(-t / 300) * std::sin(t * 0.15);
        samples[static_cast<std::size_t>(i)] = static_cast<float>(v);
      }
      if (!writer.write(header, samples)) return false;
    }
  }
  return static_cast<bool>(writer.flush()) && static_cast<bool>(file->close());
}

void BM_PlainRead(benchmark::State& state) {
  for (auto _ : state) {
    double sum = 0;
    for (int shot = 1; shot <= kShots; ++shot) {
      auto file = korvane::SuFile::open(g_file, korvane::FileAccess::kReadOnly);
      const kv16::TraceWindow window = kv16::record_window(shot, kChannels);
      (void)file->read_traces(window.first, kChannels, [&](const korvane::TraceView& trace) {
        sum += trace.samples[kNs / 2];
        return korvane::Visit::kContinue;
      });
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kShots);
}

void BM_StepAllShots(benchmark::State& state) {
  const auto mode = static_cast<kv16::DisplayMode>(state.range(0));
  korvane::ImageTarget image(kPicture);
  korvane::Canvas canvas(image, {.scale_mode = korvane::ScaleMode::kPixels,
                                 .back_colour = korvane::kWhite,
                                 .recording = false});
  kv16::RecordDrawer drawer;
  for (auto _ : state) {
    const auto geometry = kv16::read_record_geometry(g_file);
    if (!geometry) state.SkipWithError("cannot read the line");
    for (int shot = 1; shot <= geometry->nb_records; ++shot) {
      const kv16::TraceWindow window = kv16::record_window(shot, geometry->channels);
      kv16::RecordDrawRequest request{.su_file = g_file,
                                      .first_trace = window.first,
                                      .last_trace = window.last,
                                      .first_sample = 1,
                                      .last_sample = geometry->ns,
                                      .sample_step = kv16::sample_step(1, kNs, kPicture.height()),
                                      .dt_us = geometry->dt_us,
                                      .mode = mode};
      if (!drawer.draw_traces(canvas, request)) state.SkipWithError("draw failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kShots);
}

// The same decimated points of every record as plain polylines on the same
// image, without reading the file: the floor for drawing this many points.
void BM_PlainPolylines(benchmark::State& state) {
  QImage image(kPicture, QImage::Format_RGB32);
  const int step = kv16::sample_step(1, kNs, kPicture.height());
  std::vector<std::vector<QPointF>> lines(kChannels);
  const double px_per_trace = static_cast<double>(kPicture.width()) / kChannels;
  auto file = korvane::SuFile::open(g_file, korvane::FileAccess::kReadOnly);
  (void)file->read_traces(1, kChannels, [&](const korvane::TraceView& trace) {
    auto& line = lines[static_cast<std::size_t>(trace.number - 1)];
    const double axis = (static_cast<double>(trace.number) - 0.5) * px_per_trace;
    for (int i = 0; i < kNs; i += step) {
      line.emplace_back(axis + trace.samples[static_cast<std::size_t>(i)] * px_per_trace / 2,
                        static_cast<double>(i) * kPicture.height() / kNs);
    }
    return korvane::Visit::kContinue;
  });
  for (auto _ : state) {
    for (int shot = 1; shot <= kShots; ++shot) {
      image.fill(Qt::white);
      QPainter painter(&image);
      for (const auto& line : lines) painter.drawPolyline(line.data(), static_cast<int>(line.size()));
    }
  }
  state.SetItemsProcessed(state.iterations() * kShots);
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string folder = (fs::temp_directory_path() / "record-display-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_file = fs::path(folder) / "LINE72.su";
  int rc = 0;
  {
    QGuiApplication app(argc, argv);
    if (!write_line(g_file)) {
      std::fputs("record_display_bench: cannot write the line\n", stderr);
      rc = 1;
    } else {
      benchmark::RegisterBenchmark("plain_read_72_records", BM_PlainRead)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("plain_polylines_72_records", BM_PlainPolylines)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("step_72_records/variable_area", BM_StepAllShots)
          ->Arg(static_cast<int>(kv16::DisplayMode::kVariableArea))
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("step_72_records/wiggle", BM_StepAllShots)
          ->Arg(static_cast<int>(kv16::DisplayMode::kWiggleOnly))
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("step_72_records/color", BM_StepAllShots)
          ->Arg(static_cast<int>(kv16::DisplayMode::kColor))
          ->Unit(benchmark::kMillisecond);
      benchmark::Initialize(&argc, argv);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
    }
  }
  fs::remove_all(folder);
  return rc;
}
