#pragma once
// A film made in memory for the tests of the display model and the tools:
// `traces` traces of `ns` display samples, all 100 and unmasked.

#include "recordtools/picker/film.h"

namespace picker::testing {

inline Film flat_film(int traces, uint32_t ns, int16_t value = 100) {
  Film film;
  film.ns = ns;
  film.path = "/tmp/none.dat";
  for (int k = 0; k < traces; ++k) {
    FilmTrace trace;
    trace.samples = ns;
    trace.display.assign(ns, value);
    trace.masked.assign(ns, 0);
    film.traces.push_back(std::move(trace));
  }
  return film;
}

}  // namespace picker::testing
