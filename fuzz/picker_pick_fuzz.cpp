// picker's pick files: the picks of a text, or a stop at the first line that
// is not a number; never more picks than the traces asked for.

#include <array>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "recordtools/picker/pick_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace picker;
  const std::string_view text = korvane::fuzz::as_text(data, size);
  // The trace count comes from the input's length, so every count is met.
  const int traces = static_cast<int>(size % (kPickSlots + 1));
  std::array<float, kPickSlots + 1> picks{};
  picks[kPickSlots] = -1;  // guard past the slots asked for
  (void)read_pick_text(text, traces, 1.5f, std::span(picks).first(kPickSlots));
  korvane::fuzz::expect(picks[kPickSlots] == -1, "the reader writes only its slots");
  for (int i = traces; i < kPickSlots; ++i) {
    korvane::fuzz::expect(picks[i] == 0, "slots past the traces stay without pick");
  }

  const auto path = korvane::fuzz::write_scratch_file("film.fbp", text);
  std::array<float, kPickSlots> from_file{};
  (void)read_pick_file(path, traces, 1.5f, from_file);
  return 0;
}
