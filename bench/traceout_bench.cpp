// traceout's section page on a line of 480 traces of 2000 samples: laid out
// in "Wiggle  + Area" and in "Amplitude color", and the colour page replayed
// to a PDF through the print preview's renderer. Reported next to a plain
// block read of the same traces, with the page's primitives and bytes and
// the process's peak memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QGuiApplication>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/canvas_target.h"
#include "platform/print_preview.h"
#include "shared/page_document.h"
#include "shared/su_file.h"
#include "traceout/section_page.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTraces = 480;
constexpr int kSamples = 2000;
constexpr int kDt = 250;  // µs: 500 ms a trace

fs::path g_folder;
std::string g_su;

// The traces written little-endian; a damped sine per trace with a moving
// first break.
void write_line(const fs::path& path) {
  std::vector<unsigned char> trace(240 + 4 * kSamples);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  for (int t = 1; t <= kTraces; ++t) {
    std::fill(trace.begin(), trace.end(), 0);
    const auto put16 = [&](int offset, int value) {
      trace[static_cast<std::size_t>(offset)] = static_cast<unsigned char>(value & 0xFF);
      trace[static_cast<std::size_t>(offset + 1)] = static_cast<unsigned char>((value >> 8) & 0xFF);
    };
    put16(28, 1);
    put16(114, kSamples);
    put16(116, kDt);
    put16(222, 100 + t);
    for (int s = 0; s < kSamples; ++s) {
      const float v = static_cast<float>(std::exp(-s / 800.0) * std::sin(s * 0.08 + t * 0.1));
      korvane::store_le_f32(trace.data() + 240 + 4 * s, v);
    }
    std::fwrite(trace.data(), 1, trace.size(), out);
  }
  std::fclose(out);
}

traceout::DocumentInput input(int display) {
  traceout::DocumentInput in;
  in.Text1 = "Bench line";
  in.Text2 = "1";
  in.Text3 = std::to_string(kTraces);
  in.Text4 = "160";
  in.Text5 = "200";
  in.Text6 = "500";
  in.Text7 = "100";
  in.Text8 = "25";
  in.Text9 = "40";
  in.Text10 = "20";
  in.Text12 = "1";
  in.Check1 = true;
  in.combo1 = display;
  return in;
}

bool lay_out(korvane::PageDocument& doc, traceout::TraceoutState& state, int display) {
  doc.set_top_margin(2268);
  state.SU_File = g_su;
  state.Display_Type = display == 3 ? "color" : "normal";
  return traceout::DoDocument(doc, state, input(display)).laid_out;
}

double peak_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ReadTraces(benchmark::State& state) {
  auto file = korvane::SuFile::open(g_su, korvane::FileAccess::kReadOnly);
  for (auto _ : state) {
    double sum = 0;
    (void)file->read_traces(1, kTraces, [&](const korvane::TraceView& t) {
      sum += t.samples[0];
      return korvane::Visit::kContinue;
    });
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTraces);
}

void BM_Layout(benchmark::State& state, int display) {
  std::size_t primitives = 0, bytes = 0;
  for (auto _ : state) {
    korvane::PageDocument doc;
    traceout::TraceoutState values;
    if (!lay_out(doc, values, display)) {
      state.SkipWithError("the section was not laid out");
      return;
    }
    primitives = doc.pages()[0].primitive_count();
    bytes = doc.pages()[0].bytes();
  }
  state.counters["primitives"] = static_cast<double>(primitives);
  state.counters["page_MiB"] = static_cast<double>(bytes) / (1 << 20);
  state.counters["peak_MiB"] = peak_mib();
  state.SetItemsProcessed(state.iterations() * kTraces);
}

void BM_ColourPdf(benchmark::State& state) {
  korvane::PageDocument doc;
  traceout::TraceoutState values;
  if (!lay_out(doc, values, 3)) {
    state.SkipWithError("the section was not laid out");
    return;
  }
  const std::string path = (g_folder / "section.pdf").string();
  for (auto _ : state) {
    auto page = korvane::PageTarget::open_pdf(path, {.dpi = 600});
    if (!page || !korvane::render_page(doc, 0, **page) || !(*page)->finish()) {
      state.SkipWithError("cannot write the PDF");
      break;
    }
  }
  state.counters["pdf_MiB"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
  state.counters["peak_MiB"] = peak_mib();
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string folder = (fs::temp_directory_path() / "traceout-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  g_su = (g_folder / "line.su").string();
  ::setenv("KORVANE_WINDIR", folder.c_str(), 1);
  write_line(g_su);
  {
    QGuiApplication app(argc, argv);
    benchmark::RegisterBenchmark("read_traces_480x2000", BM_ReadTraces)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("section_480x2000/wiggle_area", BM_Layout, 0)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("section_480x2000/colour", BM_Layout, 3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("section_480x2000/colour_pdf", BM_ColourPdf)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  fs::remove_all(folder);
  return 0;
}
