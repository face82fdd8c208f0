// Whole-file passes over an SU file of 72 records x 48 channels (3456 traces of
// 4000 samples, 55 MiB): the trace walker of SuFile and the stream reader,
// next to a plain sequential read() of the same bytes in 1 MiB blocks. The
// "touch" variants add up the bits of every 4-byte word they are handed (an
// integer sum the compiler vectorises), so they touch the same data at the
// same cost; the plain read without touch is the bare cost of the copies.
// The file stays in the page cache after the first pass: this measures the
// code's overhead over the copy from the kernel, not the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/su_file.h"
#include "shared/su_stream.h"

namespace {

constexpr int kTraces = 72 * 48;
constexpr int kNs = 4000;
constexpr int64_t kFileBytes = int64_t{kTraces} * (240 + 4 * kNs);

std::filesystem::path g_file;

// Sum of the bits of every value, in eight independent lanes so that the
// touch costs little next to the copies whatever the optimisation level.
uint32_t word_sum(std::span<const float> values) {
  uint32_t lanes[8] = {};
  size_t i = 0;
  for (; i + 8 <= values.size(); i += 8) {
    for (size_t j = 0; j < 8; ++j) lanes[j] += std::bit_cast<uint32_t>(values[i + j]);
  }
  for (; i < values.size(); ++i) lanes[0] += std::bit_cast<uint32_t>(values[i]);
  uint32_t sum = 0;
  for (const uint32_t lane : lanes) sum += lane;
  return sum;
}

uint32_t header_sum(const korvane::TraceHeader& header) {
  uint32_t sum = 0;
  for (size_t at = 0; at < korvane::kTraceHeaderBytes; at += 4) {
    sum += static_cast<uint32_t>(korvane::load_le_i32(header.bytes().data() + at));
  }
  return sum;
}

bool make_file(const std::filesystem::path& path) {
  korvane::Result<korvane::FileHandle> file = korvane::create_file(path);
  if (!file) return false;
  korvane::SuStreamWriter writer(file->fd());
  std::vector<float> samples(kNs);
  for (int k = 1; k <= kTraces; ++k) {
    korvane::TraceHeader header;
    if (!header.set(korvane::kWordTracl, k) || !header.set(korvane::kWordNs, kNs) ||
        !header.set(korvane::kWordDt, 250)) {
      return false;
    }
    for (int i = 0; i < kNs; ++i)
      samples[static_cast<size_t>(i)] = static_cast<float>((k + i) % 97);
    if (!writer.write(header, samples)) return false;
  }
  return static_cast<bool>(writer.flush());
}

void plain_read(benchmark::State& state, bool touch) {
  std::vector<float> buffer(korvane::kBlockBytes / sizeof(float));
  for (auto _ : state) {
    const int fd = ::open(g_file.c_str(), O_RDONLY);
    uint32_t sum = 0;
    while (true) {
      const ssize_t n = ::read(fd, buffer.data(), korvane::kBlockBytes);
      if (n <= 0) break;
      if (touch) sum += word_sum(std::span(buffer).first(static_cast<size_t>(n) / sizeof(float)));
    }
    ::close(fd);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_PlainRead(benchmark::State& state) {
  plain_read(state, false);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_PlainReadTouch(benchmark::State& state) {
  plain_read(state, true);
}
BENCHMARK(BM_PlainReadTouch)->Unit(benchmark::kMillisecond);

// `touch`: every header and sample word; otherwise only the header's ns and
// the last sample, which shows the walker's own cost next to BM_PlainRead.
void su_file_read_traces(benchmark::State& state, bool touch) {
  for (auto _ : state) {
    korvane::Result<korvane::SuFile> file =
        korvane::SuFile::open(g_file, korvane::FileAccess::kReadOnly);
    if (!file) {
      state.SkipWithError("open failed");
      return;
    }
    uint32_t sum = 0;
    const korvane::Status read =
        file->read_traces(1, file->trace_count(), [&](const korvane::TraceView& t) {
          if (touch) {
            sum += header_sum(t.header) + word_sum(t.samples);
          } else {
            sum += static_cast<uint32_t>(t.header.ns()) + std::bit_cast<uint32_t>(t.samples.back());
          }
          return korvane::Visit::kContinue;
        });
    if (!read) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_SuFileReadTraces(benchmark::State& state) {
  su_file_read_traces(state, true);
}
BENCHMARK(BM_SuFileReadTraces)->Unit(benchmark::kMillisecond);

void BM_SuFileReadTracesNoTouch(benchmark::State& state) {
  su_file_read_traces(state, false);
}
BENCHMARK(BM_SuFileReadTracesNoTouch)->Unit(benchmark::kMillisecond);

void BM_SuStreamReader(benchmark::State& state) {
  for (auto _ : state) {
    const int fd = ::open(g_file.c_str(), O_RDONLY);
    korvane::SuStreamReader reader(fd);
    uint32_t sum = 0;
    while (true) {
      korvane::Result<std::optional<korvane::TraceView>> t = reader.next();
      if (!t) {
        state.SkipWithError("read failed");
        break;
      }
      if (!*t) break;
      sum += header_sum((*t)->header) + word_sum((*t)->samples);
    }
    ::close(fd);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_SuStreamReader)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::temp_directory_path() / "su-read-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_file = std::filesystem::path(folder) / "bench.su";
  int rc = 1;
  if (make_file(g_file)) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rc = 0;
  } else {
    std::fputs("su_read_bench: cannot write the test file\n", stderr);
  }
  std::filesystem::remove_all(folder);
  return rc;
}
