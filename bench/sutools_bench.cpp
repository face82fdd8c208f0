// The streaming tools of sutools/ run as processes on an SU file of 72
// records x 48 channels (3456 traces of 4000 samples, 56 MB), next to their
// baseline: sutools_bench_copy, a process of a tool's weight (built as the
// tools are, with their front end and libraries) that copies its standard
// input to its standard output in 1 MiB blocks and does nothing else. Each
// run reads the file on its standard input and writes to /dev/null, so a
// tool's share of the baseline is its own cost over passing the bytes on from
// the page cache, which holds the file after the first pass: 100 % is the
// limit, and a tool below it does work of its own.
//
// suresamp resamples 0.25 ms to 1 ms; suxcor correlates with a pilot of 80 ms
// (320 samples); segywrite writes the file as standard SEG-Y (IBM floats,
// big-endian; IEEE floats as a second case) into the bench folder, and
// segyread reads those SEG-Y files back (their bytes are those of the SU file
// plus the 3600-byte reel header; MB/s count the SU file's bytes).
//
// KORVANE_BENCH_LARGE=1 adds the same runs on a file of about 1 GB
// (1380 records). Each run also reports the peak resident memory of the
// child (ru_maxrss), which must not grow with the file.
//
// The IBM float conversions of segyread and segywrite are also timed alone,
// in samples per second, on a block of one trace of the file (4000 samples,
// big-endian as in a standard SEG-Y file).
//
// After the benchmarks, a summary gives each tool's MB/s, from the median
// time of its runs, and the median time of the baseline over the tool's
// (100 % = as fast as the copy), both measured in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shared/su_file.h"
#include "shared/su_stream.h"
#include "sutools/segy_format.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kChannels = 48;
constexpr int kNs = 4000;
constexpr int kSmallRecords = 72;
constexpr int kLargeRecords = 1380;

std::string g_folder;  // the bench folder, removed at the end

struct TestFile {
  fs::path path;
  int64_t bytes = 0;
};
std::map<int, TestFile> g_files;  // by records

bool make_file(const fs::path& path, int records) {
  korvane::Result<korvane::FileHandle> file = korvane::create_file(path);
  if (!file) return false;
  korvane::SuStreamWriter writer(file->fd());
  std::vector<float> samples(kNs);
  korvane::TraceHeader header;
  for (int r = 1; r <= records; ++r) {
    for (int c = 1; c <= kChannels; ++c) {
      const int tracl = (r - 1) * kChannels + c;
      for (const auto& [word, value] : {std::pair{korvane::kWordTracl, tracl},
                                        {korvane::kWordFldr, r},
                                        {korvane::kWordTracf, c},
                                        {korvane::kWordOffset, c * 5},
                                        {korvane::kWordNs, kNs},
                                        {korvane::kWordDt, 250}}) {
        if (!header.set(word, value)) return false;
      }
      for (int i = 0; i < kNs; ++i)
        samples[static_cast<size_t>(i)] = static_cast<float>((tracl + i) % 97);
      if (!writer.write(header, samples)) return false;
    }
  }
  return static_cast<bool>(writer.flush()) && static_cast<bool>(file->close());
}

// The pilot of suxcor: a linear sweep of 80 ms from 10 to 100 Hz at 0.25 ms.
bool make_pilot(const fs::path& path) {
  constexpr int kPilotNs = 320;
  constexpr double kDt = 250e-6;
  constexpr double kLength = kPilotNs * kDt;
  korvane::Result<korvane::FileHandle> file = korvane::create_file(path);
  if (!file) return false;
  korvane::SuStreamWriter writer(file->fd());
  korvane::TraceHeader header;
  if (!header.set(korvane::kWordNs, kPilotNs) || !header.set(korvane::kWordDt, 250)) return false;
  std::vector<float> samples(kPilotNs);
  for (int i = 0; i < kPilotNs; ++i) {
    const double t = i * kDt;
    const double phase = 2 * 3.14159265358979 * (10 * t + 0.5 * (90 / kLength) * t * t);
    samples[static_cast<size_t>(i)] = static_cast<float>(std::sin(phase));
  }
  return writer.write(header, samples) && writer.flush() && file->close();
}

// A file of the bench folder for the file of `records` records: "@x" in a
// case's words stands for it.
std::string bench_path(int records, std::string_view name) {
  return g_folder + "/" + std::to_string(records) + "-" + std::string(name);
}

std::vector<std::string> expand_words(const std::vector<std::string>& words, int records) {
  std::vector<std::string> out;
  for (const std::string& word : words) {
    const size_t at = word.find('@');
    out.push_back(at == std::string::npos
                      ? word
                      : word.substr(0, at) +
                            bench_path(records, std::string_view(word).substr(at + 1)));
  }
  return out;
}

struct ChildRun {
  bool ok = false;
  double seconds = 0;
};

// Runs argv with stdin from `input` and stdout to /dev/null.
ChildRun run_child(const std::vector<std::string>& words, const fs::path& input) {
  std::vector<std::string> copy = words;
  std::vector<char*> argv;
  for (std::string& w : copy) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return run;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// VmHWM of a process, in KiB; 0 when it cannot be read.
long high_water_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

// Peak resident memory of one run of argv, in KiB; 0 when it cannot be told.
// The child's ru_maxrss would include the memory of this program, which the
// child shares until its exec, so the child is traced instead and its own
// high-water mark read when it is about to exit.
long peak_rss_kib(const std::vector<std::string>& words, const fs::path& input) {
  std::vector<std::string> copy = words;
  std::vector<char*> argv;
  for (std::string& w : copy) argv.push_back(w.data());
  argv.push_back(nullptr);
  const int in = ::open(input.c_str(), O_RDONLY);
  const int out = ::open("/dev/null", O_WRONLY);
  if (in < 0 || out < 0) return 0;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in);
  ::close(out);
  if (pid < 0) return 0;
  long peak = 0;
  int status = 0;
  while (::waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
    int signal = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      peak = high_water_kib(pid);
    } else if (WSTOPSIG(status) == SIGTRAP && peak == 0) {
      ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    } else {
      signal = WSTOPSIG(status);
    }
    ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(signal)));
  }
  return peak;
}

struct Case {
  const char* name;
  std::vector<std::string> argv;  // tool name first; empty for the baseline
};

constexpr const char* kBaseline = "baseline_copy";

const std::vector<Case>& cases() {
  static const std::vector<Case> list = {
      {kBaseline, {}},
      {"suwind_key", {"suwind", "key=tracf", "min=3", "max=20"}},
      {"suwind_time", {"suwind", "tmin=0", "tmax=0.5"}},
      {"sushw", {"sushw", "key=tracf", "a=1", "b=1", "j=48"}},
      {"sustack", {"sustack", "key=fldr"}},
      {"suswapfiles", {"suswapfiles"}},
      {"susort", {"susort", "tracf", "fldr"}},
      {"suresamp", {"suresamp", "dt=0.001"}},
      {"suxcor", {"suxcor", "sufile=@pilot.su"}},
      {"segywrite", {"segywrite", "tape=@written.sgy", "hfile=@header", "bfile=@binary"}},
      {"segywrite_ieee",
       {"segywrite", "tape=@written.sgy", "conv=0", "hfile=@header", "bfile=@binary"}},
      {"segyread", {"segyread", "tape=@ibm.sgy", "hfile=@header", "bfile=@binary"}},
      {"segyread_ieee", {"segyread", "tape=@ieee.sgy", "conv=0", "hfile=@header", "bfile=@binary"}},
  };
  return list;
}

struct Summary {
  std::vector<double> seconds;  // of every run
  long peak_rss_kib = 0;

  double median() const {
    if (seconds.empty()) return 0;
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  }
};
std::map<std::pair<int, std::string>, Summary> g_summary;  // (records, case)

void BM_Tool(benchmark::State& state, size_t which, int records) {
  const Case& c = cases()[which];
  const TestFile& file = g_files.at(records);
  std::vector<std::string> argv = c.argv.empty() ? std::vector<std::string>{KORVANE_BASELINE_COPY}
                                                 : expand_words(c.argv, records);
  if (!c.argv.empty()) argv[0] = std::string(KORVANE_TOOL_DIR) + "/" + argv[0];
  Summary& summary = g_summary[{records, c.name}];
  for (auto _ : state) {
    const ChildRun run = run_child(argv, file.path);
    if (!run.ok) {
      state.SkipWithError("the tool failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    summary.seconds.push_back(run.seconds);
  }
  if (summary.peak_rss_kib == 0) summary.peak_rss_kib = peak_rss_kib(argv, file.path);
  state.SetBytesProcessed(state.iterations() * file.bytes);
  state.counters["peak_rss_MiB"] = static_cast<double>(summary.peak_rss_kib) / 1024.0;
}

// The IBM conversions alone: one trace of samples, big-endian, converted over
// and over in place of segyread's and segywrite's.
std::vector<float> bench_samples() {
  std::vector<float> samples(kNs);
  for (int i = 0; i < kNs; ++i) {
    samples[static_cast<size_t>(i)] = static_cast<float>((i * 7) % 97) - 48.5f;
  }
  return samples;
}

double g_ibm_to_float_rate = 0;  // samples per second
double g_float_to_ibm_rate = 0;

void BM_IbmToFloat(benchmark::State& state) {
  const std::vector<float> samples = bench_samples();
  std::vector<uint8_t> ibm(4 * samples.size());
  (void)sutools::floats_to_ibm(samples, sutools::ByteOrder::kBigEndian, ibm);
  std::vector<float> out(samples.size());
  for (auto _ : state) {
    sutools::ibm_to_floats(ibm, sutools::ByteOrder::kBigEndian, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(samples.size()));
}

void BM_FloatToIbm(benchmark::State& state) {
  const std::vector<float> samples = bench_samples();
  std::vector<uint8_t> ibm(4 * samples.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(sutools::floats_to_ibm(samples, sutools::ByteOrder::kBigEndian, ibm));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(samples.size()));
}

// Collects the conversion rates for the summary.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      const auto items = run.counters.find("items_per_second");
      if (items == run.counters.end()) continue;
      if (run.run_name.function_name == "ibm_to_float") g_ibm_to_float_rate = items->second;
      if (run.run_name.function_name == "float_to_ibm") g_float_to_ibm_rate = items->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void print_summary() {
  std::printf("\n%-8s %-14s %10s %12s %14s %14s\n", "file", "run", "MB/s", "% of copy", "median ms",
              "peak RSS MiB");
  for (const auto& [records, file] : g_files) {
    const Summary& plain = g_summary[{records, kBaseline}];
    for (const Case& c : cases()) {
      const Summary& s = g_summary[{records, c.name}];
      if (s.median() == 0 || plain.median() == 0) continue;
      const double mbps = static_cast<double>(file.bytes) / 1e6 / s.median();
      std::printf("%-8s %-14s %10.0f %11.0f%% %14.1f %14.1f\n",
                  records == kSmallRecords ? "56 MB" : "1 GB", c.name, mbps,
                  100.0 * plain.median() / s.median(), 1e3 * s.median(),
                  static_cast<double>(s.peak_rss_kib) / 1024.0);
    }
  }
  std::printf("\nIBM to IEEE (segyread) %8.0f Msamples/s\n", g_ibm_to_float_rate / 1e6);
  std::printf("IEEE to IBM (segywrite) %7.0f Msamples/s\n", g_float_to_ibm_rate / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (fs::temp_directory_path() / "sutools-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  std::vector<int> sizes = {kSmallRecords};
  const char* large = std::getenv("KORVANE_BENCH_LARGE");
  if (large != nullptr && std::strcmp(large, "1") == 0) sizes.push_back(kLargeRecords);

  int rc = 0;
  for (const int records : sizes) {
    const fs::path path = fs::path(folder) / ("line" + std::to_string(records) + ".su");
    if (!make_file(path, records)) {
      std::fputs("sutools_bench: cannot write the test file\n", stderr);
      rc = 1;
      break;
    }
    // The inputs of suxcor and segyread: the pilot, and the file as SEG-Y.
    const std::string tool_dir = KORVANE_TOOL_DIR;
    const bool inputs_made = make_pilot(bench_path(records, "pilot.su")) &&
                             run_child(expand_words({tool_dir + "/segywrite", "tape=@ibm.sgy",
                                                     "hfile=@header", "bfile=@binary"},
                                                    records),
                                       path)
                                 .ok &&
                             run_child(expand_words({tool_dir + "/segywrite", "tape=@ieee.sgy",
                                                     "conv=0", "hfile=@header", "bfile=@binary"},
                                                    records),
                                       path)
                                 .ok;
    if (!inputs_made) {
      std::fputs("sutools_bench: cannot write the pilot or the SEG-Y files\n", stderr);
      rc = 1;
      break;
    }
    // The inputs reach the disk before any timing: segywrite's own sync
    // would otherwise wait for their write-back too.
    ::sync();
    g_files[records] = TestFile{path, static_cast<int64_t>(fs::file_size(path))};
    for (size_t which = 0; which < cases().size(); ++which) {
      const std::string name =
          std::string(cases()[which].name) + "/" + (records == kSmallRecords ? "56MB" : "1GB");
      benchmark::RegisterBenchmark(name.c_str(), BM_Tool, which, records)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->MinTime(records == kSmallRecords ? 0.5 : 2.0);
    }
  }
  if (rc == 0) {
    benchmark::RegisterBenchmark("ibm_to_float", BM_IbmToFloat)->Repetitions(5);
    benchmark::RegisterBenchmark("float_to_ibm", BM_FloatToIbm)->Repetitions(5);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    print_summary();
  }
  fs::remove_all(folder);
  return rc;
}
