// The importers' readers of record files by path, run as a conversion runs
// them (run_import, two records of the same file): the reader is picked by
// the first input byte, the channels and samples by the next four (16-bit
// each, any value, as a user may type them), the rest is the record file.
// OYO, ABEM and Ambrogeo records take their counts from their own headers as
// their windows propose them, uncapped, and every format sets the least
// bytes a record of its counts holds, as its window does, so that a file
// claiming more than it holds is refused before any room is made for it: the
// room a reader is given is never more than four bytes a byte of its file
// (a Dolang record: of each of its channel files). A conversion writes every
// trace or fails, and a failed one leaves no output behind. Also the Bison
// header read by blocks, the table check, and the start and length of a
// file.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "conversion/importers/abem_file.h"
#include "conversion/importers/ambrogeo_file.h"
#include "conversion/importers/ascii_column_file.h"
#include "conversion/importers/ascii_table_file.h"
#include "conversion/importers/bison5000_file.h"
#include "conversion/importers/dolang_file.h"
#include "conversion/importers/dt1_file.h"
#include "conversion/importers/es1225_file.h"
#include "conversion/importers/generic_file.h"
#include "conversion/importers/importer_common.h"
#include "conversion/importers/oyo_file.h"
#include "conversion/importers/pasi_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "shared/numbers.h"

namespace fs = std::filesystem;

namespace {

using korvane::fuzz::expect;

// Numbered as the decoders' target numbers its readers, so that both share
// their seeds (ABEM takes the place of the item reader there, the radar
// reader that of the RAMAC header).
enum Reader : uint8_t {
  kAmbrogeo,
  kAbem,
  kBison,
  kOyo,
  kEs1225,
  kGeneric,
  kPasi,
  kAsciiTable,
  kAsciiColumn,
  kDolang,
  kDt1,
  kRadar,
  kReaders
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  korvane::fuzz::InputFields fields(data, size);
  const uint8_t first = fields.byte();
  const auto reader_kind = static_cast<Reader>(first % kReaders);
  const uint8_t pick = first / kReaders;
  const int32_t channels = fields.int16();
  const int32_t ns = fields.int16();
  const std::string_view rest = fields.rest();
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(rest.data()), rest.size());
  const fs::path record = korvane::fuzz::write_scratch_file("R1.DAT", bytes);
  const fs::path output = korvane::fuzz::scratch_folder() / "R1.SU";
  std::error_code ignored;
  fs::remove(output, ignored);

  const auto length = conversion::length_of_file(record);
  expect(length && *length == bytes.size(), "the length of the file");
  const auto start = conversion::read_file_start(record, 64);
  expect(start && start->size() == std::min<size_t>(bytes.size(), 64), "the start of the file");

  conversion::ImportJob job;
  job.records = {record, record};
  job.channels = channels;
  job.ns = ns;
  job.dt = 250;
  job.output = output;
  conversion::RecordReader reader;
  switch (reader_kind) {
    case kAbem: {
      const auto start = conversion::read_file_start(record, conversion::kAbemHeaderBytes);
      const conversion::AbemHeader header =
          conversion::read_abem_header(start.value_or(std::string()), bytes.size(), 0);
      if (header.channels < 1 || !header.ns || *header.ns < 1 ||
          *header.ns > conversion::kMaxImportSamples) {
        return 0;
      }
      job.channels = header.channels;
      job.ns = *header.ns;
      job.record_bytes = conversion::abem_record_bytes(job.channels, job.ns);
      reader = conversion::abem_record_reader(job.channels, job.ns);
      break;
    }
    case kAmbrogeo: {
      const auto start = conversion::read_file_start(record, 4096);
      const conversion::AmbrogeoHeader header =
          conversion::read_ambrogeo_header(start.value_or(std::string()));
      job.channels = korvane::to_int16_or(korvane::leading_number(header.channels), 0);
      job.ns = korvane::to_int16_or(korvane::leading_number(header.samples), 0);
      job = conversion::ambrogeo_job(job);
      reader = conversion::ambrogeo_record_reader(job.channels, job.ns);
      break;
    }
    case kBison: {
      const auto header = conversion::read_bison_header(record);
      expect(header.has_value(), "a readable file has a Bison header");
      expect(header->size <= bytes.size() + 1, "the header lies within the file");
      if (channels < 1) return 0;  // the window refuses no channels
      job.record_bytes = conversion::bison_record_bytes(header->size, channels, ns);
      reader = conversion::bison_record_reader(header->size, channels, ns);
      break;
    }
    case kOyo: {
      const auto start = conversion::read_file_start(record, conversion::kOyoHeaderBytes);
      const conversion::OyoParameters parameters =
          conversion::read_oyo_parameters(start.value_or(std::string()));
      const double header_channels = korvane::leading_number(parameters.channels);
      const double header_ns = korvane::leading_number(parameters.samples);
      if (!(header_channels >= 1 && header_channels <= 9999 && header_ns >= 1 &&
            header_ns <= conversion::kMaxImportSamples)) {
        return 0;
      }
      job.channels = static_cast<int32_t>(header_channels);
      job.ns = static_cast<int32_t>(header_ns);
      const auto type = pick & 1 ? conversion::OyoSamples::kShort : conversion::OyoSamples::kLong;
      job.record_bytes = conversion::oyo_record_bytes(type, job.channels, job.ns);
      reader = conversion::oyo_record_reader(type, job.channels, job.ns);
      break;
    }
    case kEs1225: {
      const auto type = static_cast<conversion::Es1225Samples>(pick % 3);
      job.record_bytes = conversion::es1225_record_bytes(type, channels, ns);
      reader = conversion::es1225_record_reader(type, channels, ns);
      break;
    }
    case kGeneric: {
      conversion::GenericLayout layout{.header_size = static_cast<double>(pick % 8) * 8,
                                       .trace_header_size = 4,
                                       .channels = channels,
                                       .ns = ns,
                                       .type = static_cast<conversion::GenericSamples>(pick % 3)};
      // The window refuses a layout with traces before the file's start.
      const auto least = conversion::generic_record_bytes(layout);
      if (!least) return 0;
      job.record_bytes = *least;
      reader = conversion::generic_record_reader(layout);
      break;
    }
    case kPasi:
      job.record_bytes = conversion::pasi_record_bytes(channels, ns);
      reader = conversion::pasi_record_reader();
      break;
    case kAsciiTable:
      if (conversion::check_ascii_table(record, channels, ns)) return 0;
      reader = conversion::ascii_table_reader(pick & 1, channels, ns);
      break;
    case kAsciiColumn:
      job.channels = 1;
      job.record_bytes = conversion::ascii_column_bytes(ns);
      reader = conversion::ascii_column_reader();
      break;
    case kDolang:
      // The window lists at most 99 channel files.
      if (channels < 1 || 2 * channels > conversion::kMaxRecords) return 0;
      job.record_bytes = conversion::dolang_channel_bytes(ns);
      reader = conversion::dolang_record_reader(
          std::vector<fs::path>(static_cast<size_t>(2 * channels), record), channels, ns, {});
      break;
    case kDt1:
    case kRadar: {
      // A radar line: one file read one trace a record, as many traces as
      // typed (a header's count).
      const int64_t traces = channels;
      const int32_t removed = pick % 3;
      const uint64_t trace_header = reader_kind == kDt1 ? conversion::kDt1TraceHeaderBytes
                                                        : static_cast<uint64_t>(pick % 5) * 16;
      job.records = {record};
      job.repeat = traces;
      job.channels = 1;
      if (traces < 1 || ns < 1 || removed >= ns) return 0;
      job.ns = ns - removed;  // the samples after time zero, as the windows ask
      job = conversion::radar_line_job(job, trace_header, traces, ns);
      reader = reader_kind == kDt1
                   ? conversion::dt1_trace_reader(traces, ns, removed)
                   : conversion::radar_trace_reader(trace_header, traces, ns, removed);
      break;
    }
    case kReaders: return 0;
  }
  // Room for a record's samples comes only after its file was found long
  // enough for them.
  const uint64_t files_per_record = reader_kind == kDolang ? static_cast<uint64_t>(channels) : 1;
  const conversion::RecordReader watched = [&](const fs::path& path, int r,
                                               conversion::RecordSamples& out) {
    expect(4 * static_cast<uint64_t>(out.samples.size()) <=
               4 * files_per_record * static_cast<uint64_t>(bytes.size()),
           "no more room than four bytes a byte of the record's files");
    return reader(path, r, out);
  };
  const conversion::ImportOutcome outcome = conversion::run_import(job, watched);
  const int64_t records = job.repeat != 0 ? job.repeat : static_cast<int64_t>(job.records.size());
  if (outcome.ok()) {
    expect(outcome.traces == records * job.channels, "every trace is written");
    expect(fs::file_size(output) ==
               static_cast<uintmax_t>(outcome.traces) *
                   (240 + 4 * static_cast<uintmax_t>(job.ns)),
           "the output holds every trace");
  } else {
    expect(!fs::exists(output), "a failed conversion leaves no output");
  }
  return 0;
}
