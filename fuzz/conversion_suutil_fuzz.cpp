// The SU and SEG-Y utilities' readers of a line's files, one picked by the
// first input byte, their small counts by the second: the SEG-Y first trace,
// the test record, the channel reversal (its look and the mirroring in
// place), the join, the extraction, the stack input with its channel headers
// and one long trace, the combination of two files. The rest of the input is
// the file (cut in two at "|SU|" where a reader takes two). Each gives a
// value or an error, writes only where it says, and never loses a file.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "conversion/suutil/segy_to_su.h"
#include "conversion/suutil/su_combine.h"
#include "conversion/suutil/su_repairs.h"
#include "fuzz/fuzz_support.h"
#include "shared/atomic_file.h"
#include "shared/su_header_words.h"

namespace fs = std::filesystem;

namespace {

using korvane::fuzz::expect;

enum Reader : uint8_t {
  kSegyFirstTrace,
  kDisplayRecord,
  kReversalFile,
  kReverseChannels,
  kMerge,
  kExtract,
  kStackInput,
  kLongTrace,
  kCombine,
  kReaders
};

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const auto reader = static_cast<Reader>(data[0] % kReaders);
  const uint8_t pick = data[0] / kReaders;
  const uint8_t counts = data[1];
  const std::string_view input = korvane::fuzz::as_text(data + 2, size - 2);
  const auto [first_part, second_part] = korvane::fuzz::split_once(input, "|SU|");
  const fs::path file = korvane::fuzz::write_scratch_file("SHOT1.SU", input);
  const fs::path output = korvane::fuzz::scratch_folder() / "OUT.SU";
  std::error_code ignored;
  fs::remove(output, ignored);

  switch (reader) {
    case kSegyFirstTrace: {
      const auto first = conversion::read_segy_first_trace(file);
      expect(first.has_value() == (input.size() >= 3718), "read exactly past the first header");
      if (first) {
        expect(first->file_bytes == input.size(), "the file's length");
        expect(first->trace_count == conversion::segy_trace_count(first->file_bytes, first->ns),
               "the trace count of the file's length");
      }
      break;
    }
    case kDisplayRecord: {
      const int64_t count = counts % 9;
      const auto record = conversion::read_display_record(file, count);
      if (record) {
        expect(static_cast<int64_t>(record->traces.size()) <= count, "at most the traces asked");
        for (const auto& trace : record->traces)
          expect(static_cast<int>(trace.size()) == record->ns, "every trace of ns samples");
        expect(record->traces.size() * (240 + 4 * static_cast<uint64_t>(record->ns)) <=
                   input.size(),
               "only whole traces");
      }
      break;
    }
    case kReversalFile: {
      const auto look = conversion::read_reversal_file(file);
      if (look) {
        expect(look->ns > 0 && look->trace_count >= 0 && look->channels >= 0 && look->records >= 0,
               "counts are never negative");
        if (look->channels == 0) expect(look->records == 0, "no records without channels");
      }
      break;
    }
    case kReverseChannels: {
      const conversion::ReversalRange range{.channels = counts % 8,
                                            .first_channel = counts / 8 % 4,
                                            .last_channel = counts / 32,
                                            .first_record = pick % 4,
                                            .last_record = pick / 4 % 4};
      const korvane::Status status = conversion::reverse_channels(file, range);
      const std::string after = contents(file);
      expect(after.size() == input.size(), "the file keeps its length");
      if (!status) expect(after == input, "a refused reversal leaves the file as it was");
      break;
    }
    case kMerge: {
      const fs::path a = korvane::fuzz::write_scratch_file("A.SU", first_part);
      const fs::path b = korvane::fuzz::write_scratch_file("B.SU", second_part);
      const std::vector<fs::path> inputs{a, b, a};
      const korvane::Status status = conversion::merge_su_files(inputs, output);
      expect(status.has_value(), "readable files are joined");
      const std::string joined = std::string(first_part) + std::string(second_part) +
                                 std::string(first_part);
      expect(contents(output) == joined, "the files byte for byte, in order");
      const std::vector<fs::path> onto_input{a, b};
      expect(!conversion::merge_su_files(onto_input, b), "an input is never the output");
      expect(contents(b) == second_part, "the input stays as it was");
      break;
    }
    case kExtract: {
      const int64_t first = counts % 16;
      const int64_t last = counts / 16;
      const auto written = conversion::extract_traces(file, output, first, last);
      if (written) {
        expect(fs::file_size(output) == *written, "the bytes written are the output");
        expect(*written <= input.size(), "no more than the file holds");
        expect(input.find(contents(output)) != std::string_view::npos,
               "the traces as they stand");
      } else {
        expect(!fs::exists(output), "a failed extraction leaves no output");
      }
      expect(!conversion::extract_traces(file, file, 1, 1), "the input is never the output");
      expect(contents(file) == input, "the input stays as it was");
      break;
    }
    case kStackInput: {
      const auto stack = conversion::read_stack_input(file);
      if (stack) expect(stack->ns > 0 && stack->channels >= 0, "a readable input");
      const int32_t channels = counts % 6;
      const auto headers = conversion::channel_headers(file, channels);
      if (headers) expect(headers->size() == static_cast<size_t>(channels), "one a channel");
      break;
    }
    case kLongTrace: {
      korvane::TraceHeader header;
      const int64_t records = counts % 5 + 1;
      const int64_t kept = counts / 5 % 40 + 1;
      auto out = korvane::OutputFile::create(output);
      expect(out.has_value(), "the scratch output opens");
      const korvane::Status status =
          conversion::append_long_trace(file, header, 1, 1, records, kept, 250, *out);
      if (status) {
        expect(out->commit().has_value(), "the long trace is written");
        expect(fs::file_size(output) == 240 + 4 * static_cast<uintmax_t>(records * kept),
               "one header and R x K samples");
      }
      break;
    }
    case kCombine: {
      const fs::path a = korvane::fuzz::write_scratch_file("A.SU", first_part);
      const fs::path b = korvane::fuzz::write_scratch_file(
          "B.SU", pick & 1 ? first_part : second_part);
      const korvane::Status status =
          conversion::combine_su_files(a, b, output, 1.5f, 0.5f, pick & 2);
      if (status) {
        expect(fs::file_size(output) == first_part.size(), "the output has file 1's length");
      } else {
        expect(!fs::exists(output), "a refused combination leaves no output");
      }
      expect(!conversion::combine_su_files(a, b, a, 1, 1, false), "file 1 is never the output");
      expect(contents(a) == first_part, "file 1 stays as it was");
      break;
    }
    case kReaders: break;
  }
  return 0;
}
