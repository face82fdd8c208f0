// kv16's in-place header edits over an SU file of 100 000 traces of 250
// samples (124 MB): the record-and-channel renumbering (three positioned
// 4-byte writes a trace) and a word change (one 2-byte write a trace, or a
// read and a write when multiplying) and the whole-header transfer into a
// second file of the same size (a 240-byte read and write a trace), and the
// spreadsheet exchange of words 1 to 80 of every trace (the CSV export, its
// read-back and the write-back of one edited word a trace), next to one
// SuFile::read_traces pass over the same file in the same run. The file stays in the page cache after the first
// pass: this measures the code's cost over the kernel's, not the disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kv16/suheader/header_exchange.h"
#include "kv16/suheader/header_transfer.h"
#include "kv16/suheader/renumber.h"
#include "kv16/suheader/word_change.h"
#include "shared/su_file.h"
#include "shared/su_stream.h"

namespace {

constexpr int kTraces = 100000;
constexpr int kNs = 250;
constexpr int64_t kFileBytes = int64_t{kTraces} * (240 + 4 * kNs);

std::filesystem::path g_file;
std::filesystem::path g_output;

bool make_file(const std::filesystem::path& path) {
  korvane::Result<korvane::FileHandle> file = korvane::create_file(path);
  if (!file) return false;
  korvane::SuStreamWriter writer(file->fd());
  std::vector<float> samples(kNs, 1.0f);
  for (int k = 1; k <= kTraces; ++k) {
    korvane::TraceHeader header;
    if (!header.set(korvane::kWordTracl, k) || !header.set(korvane::kWordNs, kNs) ||
        !header.set(korvane::kWordDt, 250)) {
      return false;
    }
    if (!writer.write(header, samples)) return false;
  }
  return static_cast<bool>(writer.flush());
}

void BM_ReadTraces(benchmark::State& state) {
  for (auto _ : state) {
    auto file = korvane::SuFile::open(g_file, korvane::FileAccess::kReadOnly);
    if (!file) {
      state.SkipWithError("open failed");
      return;
    }
    int64_t sum = 0;
    const korvane::Status read =
        file->read_traces(1, file->trace_count(), [&](const korvane::TraceView& t) {
          sum += t.header.tracl();
          return korvane::Visit::kContinue;
        });
    if (!read) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_ReadTraces)->Unit(benchmark::kMillisecond);

void BM_RenumberRecordsAndChannels(benchmark::State& state) {
  for (auto _ : state) {
    auto file = suheader::open_for_header_writes(g_file);
    if (!file) {
      state.SkipWithError("open failed");
      return;
    }
    auto written = suheader::renumber(
        *file, {suheader::Renumbering::kRecordsAndChannels, 48, 1});
    if (!written) state.SkipWithError("renumbering failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_RenumberRecordsAndChannels)->Unit(benchmark::kMillisecond);

void word_change(benchmark::State& state, suheader::WordChangeMode mode) {
  for (auto _ : state) {
    auto file = suheader::open_for_header_writes(g_file);
    if (!file) {
      state.SkipWithError("open failed");
      return;
    }
    suheader::WordChangeRequest request;
    request.word = 31;
    request.mode = mode;
    request.first = 1;
    request.last = kTraces;
    request.value = 5;
    request.factor = 1;
    auto report = suheader::change_word(*file, request);
    if (!report || report->written != kTraces) state.SkipWithError("word change failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_WordChangeConstant(benchmark::State& state) {
  word_change(state, suheader::WordChangeMode::kConstant);
}
BENCHMARK(BM_WordChangeConstant)->Unit(benchmark::kMillisecond);

void BM_WordChangeMultiply(benchmark::State& state) {
  word_change(state, suheader::WordChangeMode::kMultiply);
}
BENCHMARK(BM_WordChangeMultiply)->Unit(benchmark::kMillisecond);

void BM_CopyAllHeader(benchmark::State& state) {
  for (auto _ : state) {
    auto input = korvane::SuFile::open(g_file, korvane::FileAccess::kReadOnly);
    auto output = suheader::open_for_header_writes(g_output);
    if (!input || !output) {
      state.SkipWithError("open failed");
      return;
    }
    auto copied = suheader::Copy_All_Header(*input, *output);
    if (!copied) state.SkipWithError("copy failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_CopyAllHeader)->Unit(benchmark::kMillisecond);

void BM_SpreadsheetExchange(benchmark::State& state) {
  suheader::WordFlags words{};
  std::fill_n(words.begin(), 80, true);
  for (auto _ : state) {
    auto file = suheader::open_for_header_writes(g_file);
    if (!file) {
      state.SkipWithError("open failed");
      return;
    }
    const suheader::TraceRange range{1, kTraces};
    auto text = suheader::exchange_text(*file, range, words);
    if (!text) {
      state.SkipWithError("export failed");
      return;
    }
    auto values = suheader::read_exchange_text(*text, range, words);
    if (!values) {
      state.SkipWithError("read-back failed");
      return;
    }
    // The user's edit: word 31 of every trace.
    for (suheader::ExchangeValue& v : *values) {
      if (v.word == 31) v.value = v.value == 7 ? 8 : 7;
    }
    auto written = suheader::write_exchange_values(*file, *values);
    if (!written || *written != kTraces) state.SkipWithError("write-back failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_SpreadsheetExchange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::temp_directory_path() / "suheader-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_file = std::filesystem::path(folder) / "bench.su";
  g_output = std::filesystem::path(folder) / "output.su";
  int rc = 1;
  if (make_file(g_file) && make_file(g_output)) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rc = 0;
  } else {
    std::fputs("suheader_bench: cannot write the test file\n", stderr);
  }
  std::filesystem::remove_all(folder);
  return rc;
}
