// traceout's SU file choice: ns, dt and the whole traces of the file into
// the state with the fields' texts, or a refusal that changes nothing; and
// the folder and plot title made from the path.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "shared/numbers.h"
#include "traceout/su_choice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  const std::string_view file = korvane::fuzz::as_text(data, size);
  const auto path = korvane::fuzz::write_scratch_file("line 1.su", file).string();
  const korvane::fuzz::SuLayout layout = korvane::fuzz::su_layout(file);

  traceout::TraceoutState state;
  state.Nb_Samples = -1;
  state.Sample_Interval = -1;
  state.Trace_Count = -1;
  const auto fields = traceout::Lecture_Entete_SU(state, path);
  if (!fields) {
    expect(!layout.readable || layout.whole_traces < 1, "a file of a whole trace is read");
    expect(state.Nb_Samples == -1 && state.Sample_Interval == -1 && state.Trace_Count == -1,
           "a refused file changes nothing");
    return 0;
  }
  const int16_t dt = korvane::fuzz::le16(file, 116);
  expect(layout.readable && state.Nb_Samples == layout.ns && state.Sample_Interval == dt &&
             state.Trace_Count == layout.whole_traces && state.Trace_Count >= 1,
         "ns, dt and the whole traces of the file");
  expect(fields->Text3 == korvane::plain_text(state.Trace_Count) &&
             fields->Text6 == korvane::plain_text(dt / 1000.0 * layout.ns),
         "the last trace and the total time");

  const std::string folder = traceout::Extraction_Dossier(path);
  expect(!folder.empty() && folder.back() == '/' && path.starts_with(folder),
         "the folder is the path's, up to its last slash");
  expect(traceout::plot_title(path, "01-02-2024") == "line 1.su Date: 01-02-2024",
         "the title is the file's name and the date");
  return 0;
}
