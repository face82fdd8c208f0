// picker's film reader: a film is read whole or refused, never past its bytes,
// and a film that was read has 1 to 120 traces, each with its own samples on
// screen.

#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "recordtools/picker/film.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace picker;
  const auto path = korvane::fuzz::write_scratch_file("film.sg2", {data, size});
  const FilmRatio ratio = size % 2 == 0 ? FilmRatio::kEachTrace : FilmRatio::kAllFilm;
  korvane::Result<FilmRead> read = read_film(path, kDefaultSampleInterval, ratio);
  if (!read) {
    (void)film_failure(read.error());
    return 0;
  }
  Film& film = read->film;
  korvane::fuzz::expect(film.trace_count() >= 1 && film.trace_count() <= kMaxTraces,
                        "a film has 1 to 120 traces");
  korvane::fuzz::expect(film.ns >= 1 && film.ns <= kMaxSamples, "a film has 1 to 8000 samples");
  for (const FilmTrace& trace : film.traces) {
    korvane::fuzz::expect(trace.display.size() == trace.samples && trace.samples <= kMaxSamples,
                          "display copies hold the trace's own samples");
    korvane::fuzz::expect(trace.raw.size() == seg2::data_bytes(trace.format, trace.samples),
                          "a trace keeps the bytes of its own samples");
  }
  // The edits and the write-back work on what the reader kept.
  mask_samples(film, 1, 0, film.ns);
  invert_trace(film, film.trace_count());
  for (const FilmTrace& trace : film.traces) {
    korvane::fuzz::expect(written_block(trace).size() == trace.raw.size(),
                          "the write-back keeps every block's size");
  }
  return 0;
}
