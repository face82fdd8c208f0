// traceout's section page of an SU file: laid out on a new page, or refused
// with the document's previous page left as it was; the fields it changes
// and its messages as the header gives them. The file's velocity model
// beside it and the amplitude colours of the settings folder are read too.
// Input: a byte of check boxes (fold, topo, velocity, Egal, inverse, picks,
// clip, reverse), a byte of CDP numbering (bit 0), the display type (bits 1
// to 3) and the display list index (bits 4 to 7, modulo 7, less 1), the fields Text2
// to Text10, Text12 and Text15 (words cut at NUL bytes and line feeds, a
// missing one as the window shows it first), "|SU|", the SU file, and
// optionally "|VEL|", the velocity model, "|INI|", the colour settings.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "traceout/display_types.h"
#include "traceout/section_page.h"

namespace {

constexpr const char* kDisplayTypes[] = {"",      "normal", "wiggle", "area",
                                         "color", "grey",   "x",      "Color"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  korvane::fuzz::InputFields fields(data, size);
  const uint8_t checks = fields.byte();
  const uint8_t display = fields.byte();
  const auto su_part = korvane::fuzz::split_once(fields.rest(), "|SU|");
  const auto vel_part = korvane::fuzz::split_once(su_part.tail, "|VEL|");
  const auto ini_part = korvane::fuzz::split_once(vel_part.tail, "|INI|");

  const auto folder = korvane::fuzz::fresh_folder("section");
  setenv("KORVANE_WINDIR", folder.c_str(), 1);
  korvane::fuzz::write_file(folder / "line1.su", vel_part.head);
  if (!vel_part.tail.empty()) korvane::fuzz::write_file(folder / "line1.vel", ini_part.head);
  if (!ini_part.tail.empty()) {
    korvane::fuzz::write_file(folder / std::string(traceout::kColourFileName), ini_part.tail);
  }

  traceout::DocumentInput input;
  input.fold = checks & 1;
  input.topo = checks & 2;
  input.velocity = checks & 4;
  input.Egal = checks & 8;
  input.Inverse_trace = checks & 16;
  input.Check1 = checks & 32;
  input.Check2 = checks & 64;
  input.Check3 = checks & 128;
  input.CDP = display & 1;
  input.combo1 = (display >> 4) % 7 - 1;
  std::vector<std::string> words = korvane::fuzz::command_words(su_part.head);
  const std::vector<std::string> first_values = {"1",  "12", "150", "100", "100", "20",
                                                 "25", "40", "5",   "1",   "0"};
  for (size_t k = words.size(); k < first_values.size(); ++k) words.push_back(first_values[k]);
  std::string* const texts[] = {&input.Text2,  &input.Text3,  &input.Text4, &input.Text5,
                                &input.Text6,  &input.Text7,  &input.Text8, &input.Text9,
                                &input.Text10, &input.Text12, &input.Text15};
  for (size_t k = 0; k < std::size(texts); ++k) *texts[k] = words[k];
  input.Text1 = "Line 1";
  input.Text13 = "West";
  input.Text14 = "East";
  input.file_date = "01-02-2024 10:00";

  traceout::TraceoutState state;
  state.SU_File = (folder / "line1.su").string();
  state.SU_Folder = folder.string() + "/";
  state.Display_Type = kDisplayTypes[(display >> 1) & 7];
  korvane::PageDocument doc;
  doc.set_top_margin(2268);
  doc.start_doc();
  doc.text("the previous page");
  doc.end_doc();

  std::vector<traceout::Notice> notices;
  traceout::DocumentHooks hooks;
  hooks.notice = [&](const traceout::Notice& notice) { notices.push_back(notice); };
  hooks.locate_velocity_file = [](const std::string&) { return std::nullopt; };
  const traceout::DocumentOutcome outcome = traceout::DoDocument(doc, state, input, hooks);
  for (const traceout::Notice& notice : notices)
    expect(!notice.text.empty(), "a message says something");
  expect(!doc.is_open(), "no page is left open");
  if (!outcome.laid_out) {
    expect(doc.page_count() == 1 && doc.pages()[0].primitive_count() == 1,
           "a refused layout leaves the previous page");
    return 0;
  }
  expect(doc.page_count() == 1, "the section is one page");
  expect(state.First_Trace >= 1 && state.First_Trace <= state.Last_Trace &&
             state.Last_Trace <= state.Trace_Count,
         "the section's traces lie in the file");
  expect(!outcome.Text2 || *outcome.Text2 == "1", "a first trace below 1 is raised to 1");
  expect(outcome.combo1.has_value() == (input.combo1 < 0),
         "no display type selected gives the first");
  return 0;
}
