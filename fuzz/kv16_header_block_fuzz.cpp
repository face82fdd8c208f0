// kv16's header editor on an SU file: the geometry, the block of up to 120
// traces' words, the paging rules of its trace boxes, and one edited word
// written back (only the word's bytes change; nothing when refused).
// Input: the first and last trace of the block (two bytes each), the edited
// trace (two bytes), the word (a byte, 0 to 91), its value (four bytes, in
// quarters), then the SU file.

#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "kv16/suheader/header_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  korvane::fuzz::InputFields fields(data, size);
  const int64_t first = fields.int16();
  const int64_t last = fields.int16();
  const int64_t trace = fields.int16();
  const int word = fields.byte() % 92;
  const double value = fields.int32() / 4.0;
  const std::string file(fields.rest());
  const auto path = korvane::fuzz::write_scratch_file("LINE.su", file);
  const korvane::fuzz::SuLayout layout = korvane::fuzz::su_layout(file);

  const auto geometry = suheader::Recherche_Nb_Trace(path);
  expect(geometry.has_value() == layout.readable, "a readable SU file gives its geometry");
  if (!geometry) return 0;
  expect(geometry->ns == layout.ns && geometry->trace_count == layout.whole_traces &&
             geometry->dt == korvane::fuzz::le16(file, 116),
         "trace 1's ns and dt, the whole traces");

  const int64_t count = layout.whole_traces;
  if (count >= suheader::kBlockTraces && first >= 1 && first <= count) {
    for (const suheader::BlockBounds bounds :
         {suheader::first_trace_rule(first, count), suheader::previous_block(first, count),
          suheader::next_block(first, count)}) {
      expect(bounds.first >= 1 && bounds.last <= count &&
                 bounds.last - bounds.first == suheader::kBlockTraces - 1,
             "a block of a long file is 120 of its traces");
    }
  }

  const auto block = suheader::lecture_data(path, first, last);
  expect(block.has_value(), "a readable file gives its block");
  expect(block->traces.size() == static_cast<size_t>(suheader::kBlockTraces) &&
             block->first == std::max<int64_t>(first, 1) && block->ns == layout.ns,
         "a block of 120 entries from the first trace asked, at least 1");
  const int64_t block_last = std::min({last, count, block->first + suheader::kBlockTraces - 1});
  for (int64_t k = block->first; k < block->first + suheader::kBlockTraces; ++k) {
    const auto tracl = block->value(k, 1);
    expect(tracl.has_value() == (k <= block_last), "the traces asked that the file holds are read");
    if (!tracl) continue;
    int32_t stored = 0;
    std::memcpy(&stored, file.data() + layout.offset(k), 4);
    expect(*tracl == stored && !block->value(k, 0) && !block->value(k, 91),
           "a word holds its trace's value");
  }

  const suheader::CellWrite written = suheader::Enregistre_dans_Header(*block, trace, word, value);
  const std::string after = korvane::fuzz::file_text(path);
  if (!written.status) {
    expect(after == file, "a refused write leaves the file as it was");
    return 0;
  }
  const korvane::HeaderWord* w = korvane::header_word(word);
  expect(w != nullptr && trace >= 1 && trace <= count && layout.trace_bytes > 0,
         "a word of a trace of the file is written");
  const auto bytes = korvane::encode_word(*w, value);
  expect(bytes.has_value(), "a written value fits its word");
  std::string expected = file;
  std::memcpy(expected.data() + layout.offset(trace) + w->offset, bytes->data(),
              static_cast<size_t>(w->bytes));
  expect(after == expected, "only the word's bytes change");
  expect(written.stored.has_value(), "the stored value comes back");
  return 0;
}
