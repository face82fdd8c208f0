#pragma once
// Helpers of traceout's core tests: a page read back as a list of drawings,
// and small SU sections written by the tests.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shared/page_document.h"
#include "shared/page_recording.h"

namespace traceout::testing {

// One drawing of a page with the state it was drawn in.
using Drawn = korvane::test_support::Drawing;

// Every drawing of page `index` in drawing order.
inline std::vector<Drawn> drawings(const korvane::PageDocument& doc, std::size_t index = 0) {
  return korvane::test_support::drawings_of(doc, index);
}
using korvane::test_support::of_kind;
// The texts of the page, in order.
using korvane::test_support::texts;

// Header words of a test trace (0 where not given).
struct TestWords {
  int trid = 1;
  int tstat = 0;
  int fbp = 0;
  int nhs = 0;
  int cdp = 0;
  int tracl = 0;
};

// A section of traces of `ns` samples at `dt` µs; trace t (from 1) gets the
// words words(t) and sample s (from 1) the value sample(t, s).
void write_section(const std::filesystem::path& path, int traces, int ns, int dt,
                   const std::function<TestWords(int)>& words,
                   const std::function<float(int, int)>& sample);

}  // namespace traceout::testing
