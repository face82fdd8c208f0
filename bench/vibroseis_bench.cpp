// The vibroseis correlation of 100 records x 24 channels x 4000 samples at
// 1 ms (a 2000-sample sweep on channel 1, 1000 lags kept), run as the window
// runs it: the record scan, then per record one script of the four tool
// pipelines (cut the record, the pilot, the geophones; correlate and window),
// judged and appended to the output. Next to it: one suxcor run over the
// same 2400 traces with the same pilot, and a plain 1 MiB-block read of the
// input. The files stay in the page cache: this measures the work, not the
// disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/hub/hub_helpers.h"
#include "conversion/suutil/vibroseis.h"
#include "shared/su_file.h"
#include "sutools/pipeline.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 100;
constexpr int kChannels = 24;
constexpr int kNs = 4000;
constexpr int kSweep = 2000;
constexpr int16_t kDt = 1000;

fs::path g_folder;
fs::path g_input;
int64_t g_input_bytes = 0;

void put_trace(std::vector<uint8_t>& bytes, int32_t fldr, int32_t tracf, int delay) {
  const size_t at = bytes.size();
  bytes.resize(at + 240 + 4 * static_cast<size_t>(kNs), 0);
  uint8_t* trace = bytes.data() + at;
  const int16_t ns = kNs;
  std::memcpy(trace + 8, &fldr, 4);
  std::memcpy(trace + 12, &tracf, 4);
  std::memcpy(trace + 114, &ns, 2);
  std::memcpy(trace + 116, &kDt, 2);
  for (int i = 0; i < kSweep && i + delay < kNs; ++i) {
    const double t = i * 0.001;
    const float s = static_cast<float>(std::sin(2 * M_PI * (10 * t + 22.5 * t * t)));
    std::memcpy(trace + 240 + 4 * (i + delay), &s, 4);
  }
}

bool make_input() {
  std::vector<uint8_t> bytes;
  auto out = korvane::create_file(g_input);
  if (!out) return false;
  for (int r = 1; r <= kRecords; ++r) {
    bytes.clear();
    for (int c = 1; c <= kChannels; ++c) put_trace(bytes, r, c, c == 1 ? 0 : 10 * c);
    if (!korvane::write_all(out->fd(), bytes)) return false;
  }
  g_input_bytes = static_cast<int64_t>(bytes.size()) * kRecords;
  return true;
}

bool run_sh(const fs::path& script) {
  std::string sh = "/bin/sh";
  std::string path = script.string();
  char* argv[] = {sh.data(), path.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Writes, runs and judges one script.
bool run_pipelines(const std::vector<sutools::ToolPipeline>& pipelines,
                   const std::vector<sutools::ExpectedOutput>& expected) {
  auto script = sutools::tool_script(pipelines, {.program_folder = KORVANE_TOOL_DIR});
  if (!script) return false;
  const fs::path path = g_folder / "run.sh";
  if (!script->script.write(path)) return false;
  const bool ran = run_sh(path);
  return ran &&
         sutools::check_tool_run(*script, korvane::ScriptExit{.status = 0}, expected).has_value();
}

void BM_CorrelateRecords(benchmark::State& state) {
  const conversion::CorrelationPlan plan = {.channels = kChannels,
                                            .sample_interval = kDt,
                                            .first_record = 1,
                                            .last_record = kRecords,
                                            .sweep_samples = kSweep,
                                            .correlated_samples = 1000};
  const conversion::CorrelationFiles files = conversion::correlation_files(g_folder);
  const fs::path output = g_folder / "correlated.su";
  for (auto _ : state) {
    const auto records = conversion::scan_records(g_input, kChannels);
    if (!records) {
      state.SkipWithError("scan failed");
      return;
    }
    fs::remove(output);
    for (const conversion::RecordTraces& record : *records) {
      if (!run_pipelines(conversion::record_pipelines(g_input, files, record, plan),
                         conversion::record_expectation(record)) ||
          !conversion::Concat_Files(output, files.correlated, output)) {
        state.SkipWithError("a record failed");
        return;
      }
    }
  }
  state.SetBytesProcessed(state.iterations() * g_input_bytes);
}
BENCHMARK(BM_CorrelateRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneSuxcorRun(benchmark::State& state) {
  const fs::path pilot = g_folder / "pilot.su";
  if (!run_pipelines({{.inputs = {g_input},
                       .tools = {{"suwind", {"count=1", "itmax=" + std::to_string(kSweep)}}},
                       .output = pilot}},
                     {})) {
    state.SkipWithError("no pilot");
    return;
  }
  for (auto _ : state) {
    if (!run_pipelines({{.inputs = {g_input},
                         .tools = {{"suxcor", {"sufile=" + pilot.string()}}},
                         .output = g_folder / "xcor.su"}},
                       {})) {
      state.SkipWithError("suxcor failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * g_input_bytes);
}
BENCHMARK(BM_OneSuxcorRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainRead(benchmark::State& state) {
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (auto _ : state) {
    auto in = korvane::open_existing_file(g_input, korvane::FileAccess::kReadOnly);
    if (!in) {
      state.SkipWithError("cannot open");
      return;
    }
    for (;;) {
      auto n = korvane::read_some(in->fd(), buffer);
      if (!n || *n == 0) break;
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * g_input_bytes);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (fs::temp_directory_path() / "vibroseis-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  g_input = g_folder / "uncorrelated.su";
  int rc = 0;
  if (!make_input()) {
    std::fputs("vibroseis_bench: cannot write the input\n", stderr);
    rc = 1;
  } else {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  std::error_code ignored;
  fs::remove_all(g_folder, ignored);
  return rc;
}
