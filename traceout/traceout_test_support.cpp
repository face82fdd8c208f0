#include "traceout/traceout_test_support.h"

#include <cmath>

#include "sutools/su_test_files.h"

namespace traceout::testing {

void write_section(const std::filesystem::path& path, int traces, int ns, int dt,
                   const std::function<TestWords(int)>& words,
                   const std::function<float(int, int)>& sample) {
  std::vector<sutools::testing::TestTrace> section;
  for (int t = 1; t <= traces; ++t) {
    const TestWords w = words ? words(t) : TestWords{};
    auto trace = sutools::testing::make_trace(ns, dt,
                                              {{"tracl", w.tracl ? w.tracl : t},
                                               {"trid", w.trid},
                                               {"tstat", w.tstat},
                                               {"fbp", w.fbp},
                                               {"nhs", w.nhs},
                                               {"cdp", w.cdp}});
    for (int s = 1; s <= ns; ++s) {
      trace.samples[static_cast<std::size_t>(s - 1)] = sample ? sample(t, s) : 0.0f;
    }
    section.push_back(std::move(trace));
  }
  sutools::testing::write_su(path, section);
}

}  // namespace traceout::testing
