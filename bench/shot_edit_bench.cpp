// Removing one shot, and stacking two, of a line of 72 records x 48 channels
// x 4000 samples (3456 traces, 55 MiB), next to a plain 1 MiB-block copy of
// the same file. Each pass starts from a fresh copy of the line, made with
// the timer paused. The stacking runs the suite's tools through /bin/sh.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/plain_copy.h"
#include "kv16/traveltime/shot_removal.h"
#include "kv16/traveltime/shot_stacking.h"
#include "shared/su_stream.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kShots = 72;
constexpr int kChannels = 48;
constexpr int kNs = 4000;
constexpr int64_t kFileBytes = int64_t{kShots} * kChannels * (240 + 4 * kNs);

fs::path g_line;  // the line as made
fs::path g_work;  // the copy each pass changes

bool make_file(const fs::path& path) {
  auto file = korvane::create_file(path);
  if (!file) return false;
  korvane::SuStreamWriter writer(file->fd());
  std::vector<float> samples(kNs);
  for (int s = 1; s <= kShots; ++s) {
    for (int g = 1; g <= kChannels; ++g) {
      korvane::TraceHeader header;
      if (!header.set(korvane::kWordTracl, (s - 1) * kChannels + g) ||
          !header.set(korvane::kWordTracf, g) || !header.set(korvane::kWordTrid, 1) ||
          !header.set(korvane::kWordNs, kNs) || !header.set(korvane::kWordDt, 250)) {
        return false;
      }
      for (int j = 0; j < kNs; ++j) samples[static_cast<size_t>(j)] = static_cast<float>(s + g + j);
      if (!writer.write(header, samples)) return false;
    }
  }
  return static_cast<bool>(writer.flush());
}

bool fresh_copy() {
  std::error_code error;
  return fs::copy_file(g_line, g_work, fs::copy_options::overwrite_existing, error);
}

int run_sh(const fs::path& script) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::string sh = "/bin/sh";
  std::string path = script.string();
  char* argv[] = {sh.data(), path.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void BM_PlainCopy(benchmark::State& state) {
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  const fs::path copy = g_work.parent_path() / "copy.su";
  for (auto _ : state) {
    if (!bench::plain_copy({g_line}, copy, buffer)) state.SkipWithError("copy failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

void BM_RemoveOneShot(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    if (!fresh_copy()) state.SkipWithError("copy failed");
    state.ResumeTiming();
    if (!kv16::Rewrite_SU(g_work.string(), 2, kChannels)) state.SkipWithError("removal failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_RemoveOneShot)->Unit(benchmark::kMillisecond);

void BM_StackTwoShots(benchmark::State& state) {
  const fs::path script = g_work.parent_path() / "stack.sh";
  for (auto _ : state) {
    state.PauseTiming();
    if (!fresh_copy()) state.SkipWithError("copy failed");
    state.ResumeTiming();
    auto run = kv16::stack_shots_run(g_work, {3, 4}, kShots, kChannels,
                                     {.program_folder = KORVANE_TOOL_DIR});
    if (!run || !run->script.script.write(script)) {
      state.SkipWithError("no script");
      return;
    }
    if (!kv16::finish_stack_run(*run, g_work, korvane::ScriptExit{.status = run_sh(script)})) {
      state.SkipWithError("stack failed");
    }
    kv16::remove_stack_work_files(*run);
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_StackTwoShots)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (fs::temp_directory_path() / "shot-edit-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_line = fs::path(folder) / "line.su";
  g_work = fs::path(folder) / "work.su";
  int rc = 1;
  if (make_file(g_line)) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rc = 0;
  } else {
    std::fputs("shot_edit_bench: cannot write the test file\n", stderr);
  }
  fs::remove_all(folder);
  return rc;
}
