// kv16's renumbering of an SU file's trace headers in place: the file opened
// for header writes or refused, and every whole trace given the numbers of
// its position in the named words only; a refused run writes nothing.
// Input: the kind (a byte, four kinds), the channels a record (a signed
// byte), the first record (four bytes), then the SU file.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "kv16/suheader/renumber.h"
#include "shared/su_header_words.h"

namespace {

void put_le32(std::string& bytes, size_t at, int64_t value) {
  korvane::store_le_i32(reinterpret_cast<uint8_t*>(bytes.data() + at), static_cast<int32_t>(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  using suheader::Renumbering;
  korvane::fuzz::InputFields fields(data, size);
  suheader::RenumberRequest request;
  request.kind = static_cast<Renumbering>(fields.byte() % 4);
  request.channels = fields.int8();
  request.first_record = fields.int32();
  const std::string file(fields.rest());
  const auto path = korvane::fuzz::write_scratch_file("LINE.su", file);
  const korvane::fuzz::SuLayout layout = korvane::fuzz::su_layout(file);

  auto opened = suheader::open_for_header_writes(path);
  const int16_t dt = layout.readable ? korvane::fuzz::le16(file, 116) : 0;
  expect(opened.has_value() == (layout.readable && dt > 0 && layout.whole_traces >= 1),
         "a file of whole traces and a sample interval opens for header writes");
  if (!opened) return 0;
  expect(
      suheader::partial_trace_warning(*opened).empty() == (file.size() % layout.trace_bytes == 0),
      "a partial trace is warned of");

  const auto done = suheader::renumber(*opened, request);
  const std::string after = korvane::fuzz::file_text(path);
  if (!done) {
    expect(after == file, "a refused renumbering writes nothing");
    return 0;
  }
  expect(*done == layout.whole_traces, "every whole trace is renumbered");
  std::string expected = file;
  for (int64_t k = 1; k <= layout.whole_traces; ++k) {
    const size_t at = layout.offset(k);
    const suheader::RecordNumbers numbers =
        suheader::record_numbers(k, request.channels, request.first_record);
    switch (request.kind) {
      case Renumbering::kTraces:
        for (size_t offset : {0, 4, 12}) put_le32(expected, at + offset, k);
        break;
      case Renumbering::kChannels:
        for (size_t offset : {0, 4, 12}) put_le32(expected, at + offset, numbers.tracf);
        break;
      case Renumbering::kFieldRecords:
        put_le32(expected, at + 8, request.channels < 1 ? request.first_record : numbers.fldr);
        break;
      case Renumbering::kRecordsAndChannels:
        put_le32(expected, at, k);
        put_le32(expected, at + 12, numbers.tracf);
        put_le32(expected, at + 8, numbers.fldr);
        break;
    }
  }
  expect(after == expected, "only the named words change, to the trace's numbers");
  return 0;
}
