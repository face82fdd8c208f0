#pragma once
// The page of one plot type: the plot-size checks, the raised upper margin,
// the frame, the header line, the title, the orientation words, the plot
// itself (through the plot drawers) and the results table, laid out as one
// new document on a page document.
//
// Lengths on the page are twips from the paper's top-left corner (56.7 a
// millimetre); the window's boxes hold millimetres.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/csv_text.h"
#include "shared/page_document.h"
#include "sheetout/sheetout_state.h"

namespace sheetout {

// The plot types of the list "Print  type", by index.
inline const std::vector<std::string> kPlotTypes = {"Travel time B&W",
                                                    "Travel time color",
                                                    "Travel time B&W with delay",
                                                    "Travel time color with delay",
                                                    "Seismic profil IT ",
                                                    "Seismic profil IT + ABC",
                                                    "Seismic profil IT + GRM",
                                                    "Seismic profil IT + ABC + GRM"};

// What the layout reads from the window: the boxes' texts as they stand.
struct LayoutInput {
  std::string Text1;                // plot title
  std::string Text4;                // plot width, mm
  std::string Text5;                // plot height, mm
  std::string Text6;                // total time to draw (" 100ms")
  std::string Text7;                // time line step ("Maxi. elevation")
  std::string Text8;                // left margin, mm
  std::string Text9;                // upper margin, mm
  std::string Text10;               // Y plot factor
  std::string Text13;               // left orientation word
  std::string Text14;               // right orientation word
  std::string Text15;               // receivers
  std::string Text16;               // line length
  std::string Text17;               // circle angle, degrees
  int plot_index = -1;              // combo1's index, -1 when nothing is selected
  bool print_result = false;        // "Print results"
  bool label_horizontal = false;    // "Plot label horizontal" (vertical)
  bool print_velocities = false;    // "Print velocities" (Check1)
  bool receiver_numbers = false;    // "Print receiver number" (Option1), else distances
  std::string font_name = "Arial";  // ListePolices
  // The last change of the project file, as the window writes it in the
  // system's short date-time form.
  std::string project_date;
  // The results grid: row 0 the headings, one station a row from row 1.
  std::vector<korvane::CsvRow> grid;
  // Width in twips of a text in a font, as the page's renders measure it.
  // Empty: texts are not measured and the header's path is never shortened.
  std::function<double(const korvane::PageFont& font, std::string_view text)> text_width;
};

// What the layout hands back for the window's boxes.
struct LayoutOutput {
  // True when a new document was laid out; false when a missing project or
  // a size check left the previous page in place.
  bool laid_out = false;
  std::optional<std::string> Text9;   // "45" when the upper margin was raised
  std::optional<std::string> Text10;  // a new Y factor the plot asks for
  std::optional<std::string> Text15;  // the receivers the project has, when more were asked
  std::optional<std::string> Text19;  // the X/Y ratio the depth section computed
  // The plot's drawings on the page, [plot_first, plot_end) in drawing order
  // (scales, titles, curves or section, and the frame): the picture file
  // takes their extent.
  std::size_t plot_first = 0;
  std::size_t plot_end = 0;
  // Results rows that the page had no room for.
  int results_left_out = 0;
};

// A plot drawer: draws the plot of `plot_type` on the open document. The
// document's pen, brush, font (16 points), angle and margins are the
// layout's, and `state` holds this layout's values.
using PlotDrawer =
    std::function<void(SheetoutState& state, korvane::PageDocument& page, int16_t& plot_type,
                       const LayoutInput& input, LayoutOutput& output, const NoticeFn& notify)>;

// The drawers of the two plot families; an empty one draws no plot.
struct PlotDrawers {
  PlotDrawer Print_Dromo;    // types 0 to 3, travel times
  PlotDrawer Print_Profile;  // types 4 to 7, depth sections
};

// The header's left part and the title prefix of a depth section:
// "IT ", "ABC ", "GRM ", "ABC + GRM " followed by label 5; empty for the
// travel-time types.
std::string method_title(const SheetoutState& state, int plot_type);

// The point string of the plot frame (L, T), (L + W, T), (L + W, T + H),
// (L, T + H), each number in the signed form.
std::string frame_point_string(double left, double top, double width, double height);

// The printed line of results row `row` (from 1): "Tir " + the row number
// in the signed form, then "   X=" + X and the other columns up to the last
// velocity above 0 ("   V4" and the V4 text without "=", "   V3=", "   V2=",
// or "   V1=" for a one-layer row).
std::string result_row_line(const korvane::CsvRow& cells, int row);

// display_preview: lays the page out on `page` (messages to `notify`, in
// order, all carrying the program's title): the upper margin below 25 mm is
// raised to 45 mm (" The upper margin is enlarged to 45 mm"), a plot too
// high or too wide for the paper is refused (" Your plot height is too
// large, correct size page or profile height", " Your plot width is too
// large, correct size page or profile width") and leaves the previous page;
// no project leaves it without a message. The boxes are read with
// field_number ("1 2" is 1). The travel-time frame is drawn after the plot.
// The header's path is cut in the middle when the left part would reach
// "KORVANE 11" (with input.text_width). Results rows whose line would run
// into the bottom margin are left out: the last line that fits says "Rows
// 13 to 24 of 24 not printed: no room left on the page", and the notice
// "The results table does not fit the page: rows 13 to 24 of 24 not
// printed" (exclamation) comes once.
LayoutOutput display_preview(SheetoutState& state, korvane::PageDocument& page,
                             const LayoutInput& input, const PlotDrawers& drawers,
                             const NoticeFn& notify);

}  // namespace sheetout
