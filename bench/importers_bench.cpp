// conversion's importers into one SU file (through a temporary file, flushed
// to the disk and renamed), each next to a plain copy of the same record
// bytes into one file with read()/write() in 1 MiB blocks, flushed the same
// way:
//  - ABEM: 99 records of 48 channels x 4000 16-bit samples; the importer
//    writes twice the bytes it reads (4-byte floats and 240-byte headers for
//    2-byte samples), so a ratio near 2 means it costs what its writing costs;
//  - the user-described layout: 200 records of 48 channels x 4000 32-bit
//    integers, about as many bytes written as read. Memory stays one record
//    whatever the number of records;
//  - an ASCII table of 24 rows x 100000 columns (100000 traces of 24
//    samples, about 20 MB of text), next to reading the same file in 1 MiB
//    blocks and counting its commas;
//  - a RAMAC profile of 500 MB (traces of 512 samples), next to a plain read
//    of the same file in 1 MiB blocks.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/plain_copy.h"
#include "conversion/importers/abem_file.h"
#include "conversion/importers/ascii_table_file.h"
#include "conversion/importers/dt1_file.h"
#include "conversion/importers/generic_file.h"
#include "conversion/importers/importer_common.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 99;
constexpr int kGenericRecords = 200;
constexpr int kChannels = 48;
constexpr int kNs = 4000;
constexpr size_t kGenericHeader = 2048;

constexpr int kTableTraces = 100000;
constexpr int kTableRows = 24;

constexpr int kRadarNs = 512;
constexpr int64_t kRadarTraces = int64_t{500} * 1000 * 1000 / (2 * kRadarNs);

fs::path g_folder;
fs::path g_rd3;
fs::path g_table;
std::vector<fs::path> g_records;
std::vector<fs::path> g_generic_records;

bool write_generic_record(const fs::path& path, int record) {
  std::vector<uint8_t> bytes(kGenericHeader + 4 * kChannels * kNs, ' ');
  for (size_t i = 0; i < kChannels * kNs; ++i)
    korvane::store_le_i32(bytes.data() + kGenericHeader + 4 * i,
                          static_cast<int32_t>((i * 37 + record) % 2000001 - 1000000));
  auto out = korvane::create_file(path);
  return out && korvane::write_all(out->fd(), bytes) && korvane::sync_file(out->fd()) &&
         out->close();
}

bool write_record(const fs::path& path, int record) {
  std::vector<uint8_t> bytes(conversion::kAbemHeaderBytes + 2 * kChannels * kNs, ' ');
  for (size_t i = 0; i < kChannels * kNs; ++i)
    korvane::store_le_i16(bytes.data() + conversion::kAbemHeaderBytes + 2 * i,
                          static_cast<int16_t>((i * 37 + record) % 20001 - 10000));
  auto out = korvane::create_file(path);
  return out && korvane::write_all(out->fd(), bytes) && korvane::sync_file(out->fd()) &&
         out->close();
}

void remove_untimed(benchmark::State& state, const fs::path& output) {
  state.PauseTiming();
  std::error_code ignored;
  fs::remove(output, ignored);
  state.ResumeTiming();
}

void BM_AbemImport(benchmark::State& state) {
  const fs::path output = g_folder / "line.su";
  const conversion::ImportJob job{.records = g_records,
                                  .channels = kChannels,
                                  .ns = kNs,
                                  .dt = 250,
                                  .output = output,
                                  .style = {.duse = 0}};
  for (auto _ : state) {
    remove_untimed(state, output);
    if (!conversion::run_import(job, conversion::abem_record_reader(kChannels, kNs)).ok()) {
      state.SkipWithError("import failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * kRecords * kChannels * (240 + 4 * kNs));
}
BENCHMARK(BM_AbemImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

void BM_AbemPlainCopy(benchmark::State& state) {
  const fs::path output = g_folder / "copy.bin";
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (auto _ : state) {
    remove_untimed(state, output);
    if (!bench::plain_copy(g_records, output, buffer)) {
      state.SkipWithError("copy failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * kRecords *
                          (conversion::kAbemHeaderBytes + 2 * kChannels * kNs));
}
BENCHMARK(BM_AbemPlainCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

void BM_GenericImport(benchmark::State& state) {
  const fs::path output = g_folder / "generic.su";
  const conversion::GenericLayout layout{.header_size = kGenericHeader,
                                         .channels = kChannels,
                                         .ns = kNs,
                                         .type = conversion::GenericSamples::kInt32};
  const conversion::ImportJob job{.records = g_generic_records,
                                  .channels = kChannels,
                                  .ns = kNs,
                                  .dt = 250,
                                  .output = output,
                                  .style = {}};
  for (auto _ : state) {
    remove_untimed(state, output);
    if (!conversion::run_import(job, conversion::generic_record_reader(layout)).ok()) {
      state.SkipWithError("import failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * kGenericRecords * kChannels * (240 + 4 * kNs));
}
BENCHMARK(BM_GenericImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_GenericPlainCopy(benchmark::State& state) {
  const fs::path output = g_folder / "generic-copy.bin";
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (auto _ : state) {
    remove_untimed(state, output);
    if (!bench::plain_copy(g_generic_records, output, buffer)) {
      state.SkipWithError("copy failed");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * kGenericRecords *
                          (kGenericHeader + 4 * kChannels * kNs));
}
BENCHMARK(BM_GenericPlainCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

bool write_table(const fs::path& path) {
  std::string text;
  text.reserve(static_cast<size_t>(kTableRows) * kTableTraces * 9);
  for (int i = 0; i < kTableRows; ++i)
    for (int k = 0; k < kTableTraces; ++k) {
      text += std::to_string((i * 37 + k * 101) % 200001 - 100000);
      text += k + 1 < kTableTraces ? "," : "\r\n";
    }
  auto out = korvane::create_file(path);
  return out &&
         korvane::write_all(
             out->fd(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())) &&
         korvane::sync_file(out->fd()) && out->close();
}

void BM_AsciiTableImport(benchmark::State& state) {
  const fs::path output = g_folder / "table.su";
  const conversion::ImportJob job{.records = {g_table},
                                  .channels = kTableTraces,
                                  .ns = kTableRows,
                                  .dt = 250,
                                  .output = output,
                                  .style = {.one_record = true}};
  for (auto _ : state) {
    remove_untimed(state, output);
    const auto outcome = conversion::run_import(
        job, conversion::ascii_table_reader(false, kTableTraces, kTableRows));
    if (!outcome.ok()) {
      state.SkipWithError(conversion::import_error_report(*outcome.failure).c_str());
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(g_table)));
}
BENCHMARK(BM_AsciiTableImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_AsciiTableCommaCount(benchmark::State& state) {
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (auto _ : state) {
    auto in = korvane::open_existing_file(g_table, korvane::FileAccess::kReadOnly);
    int64_t commas = 0;
    for (;;) {
      auto n = in ? korvane::read_some(in->fd(), buffer) : korvane::Result<size_t>(size_t{0});
      if (!n || *n == 0) break;
      commas += std::count(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(*n), ',');
    }
    benchmark::DoNotOptimize(commas);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(g_table)));
}
BENCHMARK(BM_AsciiTableCommaCount)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

bool write_rd3(const fs::path& path) {
  auto out = korvane::create_file(path);
  if (!out) return false;
  std::vector<uint8_t> block(korvane::kBlockBytes);
  const uint64_t total = static_cast<uint64_t>(kRadarTraces) * 2 * kRadarNs;
  for (uint64_t done = 0; done < total;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), total - done));
    for (size_t i = 0; i + 1 < n; i += 2)
      korvane::store_le_i16(block.data() + i, static_cast<int16_t>((done + i) % 30011));
    if (!korvane::write_all(out->fd(), std::span(block.data(), n))) return false;
    done += n;
  }
  return korvane::sync_file(out->fd()) && out->close();
}

void BM_RamacImport(benchmark::State& state) {
  const fs::path output = g_folder / "ramac.su";
  const conversion::ImportJob job{.records = {g_rd3},
                                  .channels = 1,
                                  .ns = kRadarNs,
                                  .dt = 250,
                                  .output = output,
                                  .style = {.one_record = true, .duse = 0, .nhs = 95, .nvs = 0},
                                  .repeat = kRadarTraces};
  for (auto _ : state) {
    remove_untimed(state, output);
    const auto outcome =
        conversion::run_import(job, conversion::radar_trace_reader(0, kRadarTraces, kRadarNs, 0));
    if (!outcome.ok()) {
      state.SkipWithError(conversion::import_error_report(*outcome.failure).c_str());
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * kRadarTraces * 2 * kRadarNs);
}
BENCHMARK(BM_RamacImport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_RamacPlainRead(benchmark::State& state) {
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (auto _ : state) {
    auto in = korvane::open_existing_file(g_rd3, korvane::FileAccess::kReadOnly);
    uint64_t bytes = 0;
    for (;;) {
      auto n = in ? korvane::read_some(in->fd(), buffer) : korvane::Result<size_t>(size_t{0});
      if (!n || *n == 0) break;
      bytes += *n;
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * kRadarTraces * 2 * kRadarNs);
}
BENCHMARK(BM_RamacPlainRead)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (fs::temp_directory_path() / "importers-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  g_folder = folder;
  int status = 1;
  bool written = true;
  for (int r = 1; r <= kRecords && written; ++r) {
    g_records.push_back(g_folder / ("R" + std::to_string(r) + ".ABM"));
    written = write_record(g_records.back(), r);
  }
  for (int r = 1; r <= kGenericRecords && written; ++r) {
    g_generic_records.push_back(g_folder / ("G" + std::to_string(r) + ".dat"));
    written = write_generic_record(g_generic_records.back(), r);
  }
  g_table = g_folder / "table.TXT";
  written = written && write_table(g_table);
  g_rd3 = g_folder / "profile.rd3";
  written = written && write_rd3(g_rd3);
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  if (written && bench::plain_copy(g_records, g_folder / "warm-up.bin", buffer)) {
    fs::remove(g_folder / "warm-up.bin");
    setenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING", "true", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    status = 0;
  }
  std::error_code ignored;
  fs::remove_all(g_folder, ignored);
  return status;
}
