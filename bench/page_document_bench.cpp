// A page of 1,000,000 short lines (a coloured section's worth of bars):
// recording it in a page document, and replaying it to a bitmap and to a PDF
// through the print preview's renderer. Reported next to the same lines
// drawn straight with QPainter on the same bitmap, and with the display
// list's bytes per primitive.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/canvas_target.h"
#include "platform/print_preview.h"
#include "shared/page_document.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 1'000'000;
constexpr double kImageDpi = 96;  // an A4 page of 794 x 1123 pixels

fs::path g_folder;

// Line i: a 40-twip bar on a 1000 x 1000 grid over the page.
void line_ends(int i, double& x1, double& y1, double& x2, double& y2) {
  x1 = 1000 + (i % 1000) * 10.0;
  y1 = 1000 + (i / 1000) * 14.5;
  x2 = x1 + 40;
  y2 = y1;
}

void build(korvane::PageDocument& doc) {
  doc.start_doc();
  doc.set_pen_width(0);
  for (int i = 0; i < kLines; ++i) {
    double x1, y1, x2, y2;
    line_ends(i, x1, y1, x2, y2);
    doc.set_pen_colour(static_cast<korvane::PageColour>((i / 1000) % 16) * 0x101010);
    doc.line(x1, y1, x2, y2);
  }
  doc.end_doc();
}

void BM_Build(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    korvane::PageDocument doc;
    build(doc);
    bytes = doc.pages()[0].bytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes_per_primitive"] = static_cast<double>(bytes) / kLines;
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_ReplayImage(benchmark::State& state) {
  korvane::PageDocument doc;
  build(doc);
  for (auto _ : state) {
    QImage image = korvane::page_image(doc, 0, kImageDpi);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_ReplayPdf(benchmark::State& state) {
  korvane::PageDocument doc;
  build(doc);
  const std::string path = (g_folder / "page.pdf").string();
  for (auto _ : state) {
    auto page = korvane::PageTarget::open_pdf(path, {.dpi = 600});
    if (!page || !korvane::render_page(doc, 0, **page) || !(*page)->finish()) {
      state.SkipWithError("cannot write the PDF");
      break;
    }
  }
  state.counters["pdf_bytes"] = static_cast<double>(fs::file_size(path));
  state.SetItemsProcessed(state.iterations() * kLines);
}

// The baseline: the same lines straight onto a bitmap of the same size.
void BM_PlainQPainter(benchmark::State& state) {
  const double scale = kImageDpi / 1440;
  for (auto _ : state) {
    QImage image(qCeil(11906 * scale), qCeil(16838 * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < kLines; ++i) {
      double x1, y1, x2, y2;
      line_ends(i, x1, y1, x2, y2);
      const int grey = ((i / 1000) % 16) * 16;
      painter.setPen(QPen(QColor(grey, grey, grey), 1.0));
      painter.drawLine(QPointF(x1 * scale, y1 * scale), QPointF(x2 * scale, y2 * scale));
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string folder = (fs::temp_directory_path() / "page-document-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  {
    QGuiApplication app(argc, argv);
    benchmark::RegisterBenchmark("build_1M_lines", BM_Build)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plain_qpainter_1M_lines", BM_PlainQPainter)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("replay_1M_lines/image", BM_ReplayImage)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("replay_1M_lines/pdf", BM_ReplayPdf)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  fs::remove_all(folder);
  return 0;
}
