// Reading and writing the project file of the largest project, 72 shots by 96
// receivers with a value in every item (about 90 KiB), next to a plain copy
// of the same file. Text* and Parse* are the formatting and the parsing
// alone; Write and Read add the file calls (a save writes a temporary file,
// flushes it to the disk and renames it, so it is bound by the flush, as is
// the plain copy through the same temporary-file path; CopyFile is the
// system's copy without a flush). The files live in the system's temporary
// folder and stay in the page cache.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "kv16/project/project_file.h"
#include "kv16/project/project_model.h"

namespace {

namespace fs = std::filesystem;

kv16::ProjectModel largest_project() {
  std::mt19937 random(72 * 96);
  const auto uniform = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  kv16::ProjectModel m;
  m.Nb_Shots = 72;
  m.Nb_Geophones = 96;
  kv16::Size_Project_Arrays(m);
  m.Line_Length = 475.0;
  for (int i = 1; i <= 72; ++i) {
    for (int j = 1; j <= 96; ++j) m.Picks(i, j) = static_cast<float>(uniform(1, 300));
  }
  for (int r = 1; r <= kv16::receiver_row::kLastSaved; ++r) {
    for (int j = 1; j <= 96; ++j) m.Receiver_Table(r, j) = static_cast<float>(uniform(0, 3000));
  }
  for (int i = 1; i <= 72; ++i) {
    const auto index = static_cast<std::size_t>(i);
    m.Shot_Elevation[index] = uniform(100, 200);
    m.Shot_Position[index] = uniform(-20, 480);
    m.Shot_Depth[index] = uniform(0, 2);
    for (int k = 1; k <= kv16::kLayers; ++k) {
      m.Velocity_A(i, k) = static_cast<int16_t>(uniform(300, 6000));
      m.Velocity_B(i, k) = static_cast<int16_t>(uniform(300, 6000));
    }
    for (int k = 1; k <= kv16::kRefractors; ++k) {
      m.Intercept_A(i, k) = uniform(0, 100);
      m.Intercept_B(i, k) = uniform(0, 100);
      m.Critical_Distance_A(i, k) = uniform(0, 200);
      m.Critical_Distance_B(i, k) = uniform(0, 200);
      m.Shot_Thickness(i, k) = uniform(0, 40);
    }
  }
  m.SU_File = "/data/survey/LINE1.su";
  m.Total_Time = 180.5;
  m.End_Shot_1 = 1;
  return m;
}

struct BenchFiles {
  fs::path folder;
  fs::path project;
  fs::path copy;
  kv16::ProjectModel model;
  std::string text;
};

BenchFiles& files() {
  static BenchFiles f = [] {
    BenchFiles made;
    std::string templ = (fs::temp_directory_path() / "kv16-project-bench-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) std::abort();
    made.folder = templ;
    made.project = made.folder / "LINE1.KV5";
    made.copy = made.folder / "COPY.KV5";
    made.model = largest_project();
    made.text = kv16::project_file_text(made.model);
    if (!kv16::Write_Project_File(made.model, made.project)) std::abort();
    return made;
  }();
  return f;
}

void set_bytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(files().text.size()));
}

void BM_ProjectText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(kv16::project_file_text(files().model));
  set_bytes(state);
}
BENCHMARK(BM_ProjectText);

void BM_ParseProjectText(benchmark::State& state) {
  kv16::ProjectModel model;
  for (auto _ : state) {
    auto report = kv16::read_project_text(files().text, model);
    if (!report) state.SkipWithError(report.error().detail.c_str());
    benchmark::DoNotOptimize(model.Picks(72, 96));
  }
  set_bytes(state);
}
BENCHMARK(BM_ParseProjectText);

void BM_WriteProjectFile(benchmark::State& state) {
  for (auto _ : state) {
    auto written = kv16::Write_Project_File(files().model, files().project);
    if (!written) state.SkipWithError(written.error().detail.c_str());
  }
  set_bytes(state);
}
BENCHMARK(BM_WriteProjectFile)->Unit(benchmark::kMicrosecond);

void BM_ReadProjectFile(benchmark::State& state) {
  kv16::ProjectModel model;
  for (auto _ : state) {
    auto report = kv16::Read_Project_File(model, files().project);
    if (!report) state.SkipWithError(report.error().detail.c_str());
    benchmark::DoNotOptimize(model.Picks(72, 96));
  }
  set_bytes(state);
}
BENCHMARK(BM_ReadProjectFile)->Unit(benchmark::kMicrosecond);

// The same bytes read and saved through the temporary file, flush and rename.
void BM_PlainCopySafe(benchmark::State& state) {
  for (auto _ : state) {
    auto bytes = kv16::read_text_file(files().project);
    if (!bytes) state.SkipWithError(bytes.error().detail.c_str());
    auto written = kv16::replace_file_text(files().copy, *bytes);
    if (!written) state.SkipWithError(written.error().detail.c_str());
  }
  set_bytes(state);
}
BENCHMARK(BM_PlainCopySafe)->Unit(benchmark::kMicrosecond);

// The system's copy of the file, without a flush.
void BM_CopyFile(benchmark::State& state) {
  for (auto _ : state) {
    std::error_code ec;
    fs::copy_file(files().project, files().copy, fs::copy_options::overwrite_existing, ec);
    if (ec) state.SkipWithError(ec.message().c_str());
  }
  set_bytes(state);
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(files().folder, ec);
  return 0;
}
