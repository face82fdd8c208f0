// sheetout's page of a project, as the program lays it out: the travel-time
// curves of every shot (coloured by shot or by the velocity classes of
// Korvan32.INI in the settings folder) or the depth section, from the
// project's picks and geometry, with its results rows; laid out on one page
// or refused with the previous page left.
// Input: the plot type (a byte, -1 to 7), a byte of options (bit 0: print
// the results; bit 1: receiver numbers; bit 2: labels horizontal; bit 3:
// print the velocities; bit 4: colour by shot; bit 5: a plot wider than the
// paper), the project file, "|INI|",
// Korvan32.INI, "|CSV|", the results CSV.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/input_fields.h"
#include "kv16/project/settings_file.h"
#include "sheetout/page_layout.h"
#include "sheetout/plot_drawers.h"
#include "sheetout/project_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using korvane::fuzz::expect;
  using namespace sheetout;
  korvane::fuzz::InputFields fields(data, size);
  const int plot_index = fields.byte() % 9 - 1;
  const uint8_t options = fields.byte();
  const auto project_part = korvane::fuzz::split_once(fields.rest(), "|INI|");
  const auto ini_part = korvane::fuzz::split_once(project_part.tail, "|CSV|");

  const auto folder = korvane::fuzz::fresh_folder("plot");
  setenv("KORVANE_WINDIR", folder.c_str(), 1);
  const std::string path = (folder / "LINE1.KV5").string();
  korvane::fuzz::write_file(path, project_part.head);
  korvane::fuzz::write_file(folder / std::string(kv16::kSettingsFileName), ini_part.head);
  korvane::fuzz::write_file(folder / "LINE1.csv", ini_part.tail);

  SheetoutState state;
  state.language.Lang_English = true;
  state.Color_By_Shot = (options & 16) != 0;
  const auto opened = open_project(state, path, {}, ProjectSource::kCommandLine);
  if (!opened) return 0;

  LayoutInput input{.Text1 = opened->Text1,
                    .Text4 = (options & 32) ? "400" : "240",
                    .Text5 = "100",
                    .Text6 = " 100ms",
                    .Text7 = "100",
                    .Text8 = "20",
                    .Text9 = "45",
                    .Text10 = opened->Text10.value_or("1"),
                    .Text13 = "West",
                    .Text14 = "East",
                    .Text15 = opened->Text15,
                    .Text16 = opened->Text16,
                    .Text17 = "20",
                    .plot_index = plot_index,
                    .print_result = (options & 1) != 0,
                    .label_horizontal = (options & 4) != 0,
                    .print_velocities = (options & 8) != 0,
                    .receiver_numbers = (options & 2) != 0,
                    .project_date = "12/26/26 10:00 AM",
                    .grid = state.results,
                    .text_width = {}};
  korvane::PageDocument page;
  page.set_paper_size(16838, 11906);
  page.start_doc();
  page.text("the previous page");
  page.end_doc();
  std::vector<Notice> notices;
  const LayoutOutput output = display_preview(state, page, input, standard_plot_drawers(),
                                              [&](const Notice& n) { notices.push_back(n); });
  expect(!page.is_open(), "no page is left open");
  expect(page.page_count() == 1, "the layout is one page");
  if (!output.laid_out) {
    expect(page.pages()[0].primitive_count() == 1, "a refused layout leaves the previous page");
    expect(!notices.empty(), "a refused layout says why");
  }
  for (const Notice& notice : notices) expect(!notice.text.empty(), "a notice says something");
  return 0;
}
