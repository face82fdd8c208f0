#include "sheetout/page_layout.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "shared/numbers.h"
#include "sheetout/labels.h"

namespace sheetout {

namespace {

using korvane::field_number;
using korvane::kTwipsPerMillimetre;
using korvane::leading_number;
using korvane::number_text;

constexpr korvane::PageColour kBlack = 0;
constexpr korvane::PageColour kWhite = 0xFFFFFF;
constexpr korvane::PageColour kHeaderGrey = 0x808080;

// Smallest upper margin accepted and the one a smaller margin becomes, mm.
constexpr double kSmallestUpperMargin = 25;
constexpr double kRaisedUpperMargin = 45;
// Room needed below and right of the plot, mm.
constexpr double kRoomBelow = 25;
constexpr double kRoomRight = 10;

constexpr double kOrientationDrop = 350;  // below the title, twips
constexpr double kOrientationRightInset = 300;
constexpr double kResultsIndent = 500;  // left of the plot, twips
constexpr double kResultsHeadingDrop = 1000;
constexpr double kResultsRowPitch = 500;
// Height of a 10-point results line with its spacing, twips.
constexpr double kResultsLineHeight = 240;
// Room between the header's left part and its centred part, twips.
constexpr double kHeaderGap = 300;

// Grid columns of the results table.
constexpr std::size_t kColumnV1 = 4;
constexpr std::size_t kColumnV2 = 6;
constexpr std::size_t kColumnV3 = 8;
constexpr std::size_t kColumnV4 = 10;
const char* const kColumnNames[] = {"", "X", "Y", "Z", "V1", "E1", "V2", "E2", "V3", "E3", "V4"};

// A size check that the numbers meet exactly is passed: millimetres read back
// from twips carry a rounding error far below a hundredth of a millimetre.
bool exceeds(double needed, double available) {
  return needed > available + 1e-6;
}

std::string cell(const korvane::CsvRow& cells, std::size_t column) {
  return column < cells.size() ? cells[column] : std::string();
}

double cell_value(const korvane::CsvRow& cells, std::size_t column) {
  return leading_number(cell(cells, column));
}

void say(const NoticeFn& notify, std::string text, NoticeIcon icon) {
  if (notify) notify(Notice{.text = std::move(text), .icon = icon, .titled = true});
}

// Plot sizes in twips, whole; a size beyond 32 bits keeps the previous one.
void set_twips(double& twips, double millimetres) {
  if (std::optional<int32_t> whole = korvane::to_int32(millimetres * kTwipsPerMillimetre))
    twips = *whole;
}

void read_boxes(SheetoutState& state, const LayoutInput& input, LayoutOutput& output) {
  kv16::ProjectModel& project = state.project;
  state.Y_Factor = field_number(input.Text10);
  if (state.Y_Factor == 0) state.Y_Factor = 1;

  // The arrays hold the receivers read; a larger count would index past them.
  const int read = std::max(project.Picks.upper2(), 0);
  if (std::optional<int16_t> receivers = korvane::to_int16(field_number(input.Text15))) {
    project.Nb_Geophones = *receivers;
    if (*receivers > read) {
      project.Nb_Geophones = static_cast<int16_t>(read);
      output.Text15 = korvane::plain_text(read);
    }
  }
  project.Line_Length = field_number(input.Text16);
  state.Plot_Width_mm = field_number(input.Text4);
  state.Plot_Height_mm = field_number(input.Text5);
  set_twips(state.Plot_Width_Twips, state.Plot_Width_mm);
  set_twips(state.Plot_Height_Twips, state.Plot_Height_mm);
  state.Time_To_Draw = field_number(input.Text6);
  state.Time_Line_Step = field_number(input.Text7);
}

std::size_t open_page_primitives(const korvane::PageDocument& page) {
  return page.pages().empty() ? 0 : page.pages().back().primitive_count();
}

// The rows of the results table: those before the first row whose V1 is
// below 5 (an empty cell counts as 0).
std::size_t result_rows(const std::vector<korvane::CsvRow>& grid) {
  std::size_t rows = 0;
  for (std::size_t i = 1; i < grid.size(); ++i) {
    if (cell_value(grid[i], kColumnV1) < 5) break;
    rows = i;
  }
  return rows;
}

// "rows 13 to 24 of 24 not printed", or "row 24 of 24 not printed".
std::string left_out_text(std::size_t first, std::size_t rows) {
  const std::string of = " of " + std::to_string(rows) + " not printed";
  if (first == rows) return "row " + std::to_string(rows) + of;
  return "rows " + std::to_string(first) + " to " + std::to_string(rows) + of;
}

// `text` cut in the middle with "…" to the longest form that `fits` takes
// (whole characters of UTF-8 kept on both sides); "…" alone when none does.
std::string elide_middle(const std::string& text,
                         const std::function<bool(const std::string&)>& fits) {
  std::vector<std::size_t> starts;  // byte offset of each character
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  const std::size_t count = starts.size();
  const auto offset = [&](std::size_t character) {
    return character < count ? starts[character] : text.size();
  };
  for (std::size_t kept = count; kept-- > 0;) {
    const std::size_t head = (kept + 1) / 2;
    const std::size_t tail = kept - head;
    std::string candidate =
        text.substr(0, offset(head)) + "\xE2\x80\xA6" + text.substr(offset(count - tail));
    if (fits(candidate)) return candidate;
  }
  return "\xE2\x80\xA6";
}

// Prints the results table; gives the number of rows left out. Row i (from
// 1) stands 500 x (i + 2) twips below the plot; a row whose line would run
// into the bottom margin is not printed, and the last line that fits then
// says how many rows were left out.
int print_results(const SheetoutState& state, korvane::PageDocument& page, const LayoutInput& input,
                  double left, double top) {
  const double x = left - kResultsIndent;
  const double bottom_of_plot = top + state.Plot_Height_Twips;
  const double last_line_bottom = page.page_height() - page.margins().bottom;
  page.set_text_angle(1);
  page.set_font_size(10);
  page.text_at(x, bottom_of_plot + kResultsHeadingDrop, "Calculs d'\xC3\xA9paisseur");
  const std::size_t rows = result_rows(input.grid);
  const auto row_y = [&](std::size_t i) {
    return bottom_of_plot + kResultsRowPitch * (static_cast<double>(i) + 2);
  };
  std::size_t fitting = 0;
  while (fitting < rows && row_y(fitting + 1) + kResultsLineHeight <= last_line_bottom) ++fitting;
  // When some rows do not fit, the last line that does says so.
  const std::size_t printed = fitting == rows ? rows : (fitting > 0 ? fitting - 1 : 0);
  for (std::size_t i = 1; i <= printed; ++i)
    page.text_at(x, row_y(i), result_row_line(input.grid[i], static_cast<int>(i)));
  if (printed < rows && fitting > 0) {
    std::string line = left_out_text(printed + 1, rows) + ": no room left on the page";
    line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    page.text_at(x, row_y(fitting), line);
  }
  return static_cast<int>(rows - printed);
}

// The header "method  path|KORVANE 11| date". With text widths to go by, the
// path is cut in the middle ("…") so that the left part ends at least
// kHeaderGap before the centred part begins.
std::string header_text(const korvane::PageDocument& page, const LayoutInput& input,
                        const std::string& method, const std::string& path) {
  const std::string centre = "KORVANE 11";
  const std::string right = " " + input.project_date;
  std::string shown = path;
  if (input.text_width) {
    const korvane::PageFont font{.name = input.font_name, .size_points = page.header_size()};
    const korvane::PageMargins& m = page.margins();
    const double centre_left =
        m.left + (page.page_width() - m.left - m.right - input.text_width(font, centre)) / 2;
    const double room = centre_left - kHeaderGap - m.left;
    const auto fits = [&](const std::string& candidate) {
      return input.text_width(font, method + "  " + candidate) <= room;
    };
    if (!fits(path)) shown = elide_middle(path, fits);
  }
  return method + "  " + shown + "|" + centre + "|" + right;
}

}  // namespace

std::string method_title(const SheetoutState& state, int plot_type) {
  std::string label5;
  Texte_Label(state, 5, label5);
  switch (plot_type) {
    case 4:
      return "IT " + label5;
    case 5:
      return "ABC " + label5;
    case 6:
      return "GRM " + label5;
    case 7:
      return "ABC + GRM " + label5;
    default:
      return {};
  }
}

std::string frame_point_string(double left, double top, double width, double height) {
  korvane::PointStringBuilder points;
  points.add(left, top)
      .add(left + width, top)
      .add(left + width, top + height)
      .add(left, top + height);
  return points.str();
}

std::string result_row_line(const korvane::CsvRow& cells, int row) {
  std::size_t last = kColumnV1;
  bool v4 = false;
  if (cell_value(cells, kColumnV4) > 0) {
    last = kColumnV4;
    v4 = true;
  } else if (cell_value(cells, kColumnV3) > 0) {
    last = kColumnV3;
  } else if (cell_value(cells, kColumnV2) > 0) {
    last = kColumnV2;
  }
  std::string line = "Tir " + number_text(row);
  for (std::size_t column = 1; column <= last; ++column) {
    line += "   ";
    line += kColumnNames[column];
    if (!(v4 && column == kColumnV4)) line += '=';
    line += cell(cells, column);
  }
  return line;
}

LayoutOutput display_preview(SheetoutState& state, korvane::PageDocument& page,
                             const LayoutInput& input, const PlotDrawers& drawers,
                             const NoticeFn& notify) {
  LayoutOutput output;
  page.set_pen_colour(kBlack);
  page.set_brush_style(korvane::PageBrush::kSolid);
  page.set_brush_colour(kWhite);
  state.Plot_Type = static_cast<int16_t>(std::clamp(input.plot_index, -1, 7));
  if (state.project.Project_File.empty()) return output;

  read_boxes(state, input, output);
  const double page_width_mm = page.page_width() / kTwipsPerMillimetre;
  const double page_height_mm = page.page_height() / kTwipsPerMillimetre;
  const double left_mm = field_number(input.Text8);
  double upper_mm = field_number(input.Text9);

  page.set_left_margin(kTwipsPerMillimetre * left_mm);
  page.set_top_margin(kTwipsPerMillimetre * upper_mm);
  state.Left_Margin_Twips = page.margins().left;
  if (page.margins().top < kSmallestUpperMargin * kTwipsPerMillimetre) {
    say(notify, " The upper margin is enlarged to 45 mm", NoticeIcon::kInformation);
    page.set_top_margin(kRaisedUpperMargin * kTwipsPerMillimetre);
    output.Text9 = "45";
    upper_mm = kRaisedUpperMargin;
  }
  if (exceeds(state.Plot_Height_mm + kRoomBelow + upper_mm, page_height_mm)) {
    say(notify, " Your plot height is too large, correct size page or profile height",
        NoticeIcon::kCritical);
    return output;
  }
  if (exceeds(state.Plot_Width_mm + kRoomRight + left_mm, page_width_mm)) {
    say(notify, " Your plot width is too large, correct size page or profile width",
        NoticeIcon::kCritical);
    return output;
  }

  page.start_doc();
  const double left = page.margins().left;
  const double top = page.margins().top;
  const double width = state.Plot_Width_Twips;
  const double height = state.Plot_Height_Twips;
  page.set_brush_style(korvane::PageBrush::kTransparent);
  // The frame is drawn after the plot, with the pen in force here, so that no
  // grid line or curve breaks its edges (its point list is kept here: the
  // plot's marks use Label_Text for theirs).
  const std::string frame = frame_point_string(left, top, width, height);
  state.Label_Text = frame;
  const double frame_pen_width = page.pen_width();

  state.Method_Title = method_title(state, state.Plot_Type);
  page.set_font_name(input.font_name);
  page.set_header_size(8);
  page.set_text_angle(0);
  page.set_header_colour(kHeaderGrey);
  page.set_header_text(header_text(page, input, state.Method_Title, state.project.Project_File));

  page.set_font_size(16);
  page.text_at(left, top / 3, input.Text1);
  state.Orient_Left = input.Text13;
  state.Orient_Right = input.Text14;
  if (!state.Orient_Left.empty() || !state.Orient_Right.empty()) {
    const double y = top / 3 + kOrientationDrop;
    if (!state.Orient_Left.empty()) page.text_at(state.Left_Margin_Twips, y, state.Orient_Left);
    if (!state.Orient_Right.empty())
      page.text_at(width + state.Left_Margin_Twips - kOrientationRightInset, y, state.Orient_Right);
  }

  page.set_brush_style(korvane::PageBrush::kSolid);
  page.set_brush_colour(kBlack);
  page.set_pen_colour(kBlack);
  output.plot_first = open_page_primitives(page);
  if (state.Plot_Type >= 0 && state.Plot_Type <= 3) {
    state.Black_White = state.Plot_Type == 0 || state.Plot_Type == 2;
    int16_t type = state.Plot_Type;
    if (drawers.Print_Dromo) drawers.Print_Dromo(state, page, type, input, output, notify);
  } else if (state.Plot_Type >= 4) {
    if (drawers.Print_Profile)
      drawers.Print_Profile(state, page, state.Plot_Type, input, output, notify);
  }
  if (state.Plot_Type < 4) {
    page.set_pen_colour(kBlack);
    page.set_pen_width(frame_pen_width);
    page.set_brush_style(korvane::PageBrush::kTransparent);
    (void)page.polygon(frame);
  }
  output.plot_end = open_page_primitives(page);

  if (input.print_result) {
    output.results_left_out = print_results(state, page, input, left, top);
    if (output.results_left_out > 0) {
      const std::size_t rows = result_rows(input.grid);
      say(notify,
          "The results table does not fit the page: " +
              left_out_text(rows - static_cast<std::size_t>(output.results_left_out) + 1, rows),
          NoticeIcon::kExclamation);
    }
  }
  page.end_doc();
  state.Label_Text.clear();
  output.laid_out = true;
  return output;
}

}  // namespace sheetout
