#include "sheetout/page_layout.h"

#include <algorithm>
#include <cstddef>

#include "shared/numbers.h"
#include "sheetout/labels.h"

namespace sheetout {

namespace {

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
  state.Y_Factor = leading_number(input.Text10);
  if (state.Y_Factor == 0) state.Y_Factor = 1;

  // The arrays hold the receivers read; a larger count would index past them.
  const int read = std::max(project.Picks.upper2(), 0);
  if (std::optional<int16_t> receivers = korvane::to_int16(leading_number(input.Text15))) {
    project.Nb_Geophones = *receivers;
    if (*receivers > read) {
      project.Nb_Geophones = static_cast<int16_t>(read);
      output.Text15 = korvane::plain_text(read);
    }
  }
  project.Line_Length = leading_number(input.Text16);
  state.Plot_Width_mm = leading_number(input.Text4);
  state.Plot_Height_mm = leading_number(input.Text5);
  set_twips(state.Plot_Width_Twips, state.Plot_Width_mm);
  set_twips(state.Plot_Height_Twips, state.Plot_Height_mm);
  state.Time_To_Draw = leading_number(input.Text6);
  state.Time_Line_Step = leading_number(input.Text7);
}

void print_results(const SheetoutState& state, korvane::PageDocument& page,
                   const LayoutInput& input, double left, double top) {
  const double x = left - kResultsIndent;
  const double bottom_of_plot = top + state.Plot_Height_Twips;
  page.set_text_angle(1);
  page.set_font_size(10);
  page.text_at(x, bottom_of_plot + kResultsHeadingDrop, "Calculs d'\xC3\xA9paisseur");
  for (std::size_t i = 1; i < input.grid.size(); ++i) {
    if (cell_value(input.grid[i], kColumnV1) < 5) break;
    const double y = bottom_of_plot + kResultsRowPitch * (static_cast<double>(i) + 2);
    // Rows that would start below the paper have nowhere to go.
    if (y >= page.page_height()) break;
    page.text_at(x, y, result_row_line(input.grid[i], static_cast<int>(i)));
  }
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
  const double left_mm = leading_number(input.Text8);
  double upper_mm = leading_number(input.Text9);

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
  state.Label_Text = frame_point_string(left, top, width, height);
  if (state.Plot_Type < 4) (void)page.polygon(state.Label_Text);

  state.Method_Title = method_title(state, state.Plot_Type);
  page.set_font_name(input.font_name);
  page.set_header_size(8);
  page.set_text_angle(0);
  page.set_header_colour(kHeaderGrey);
  page.set_header_text(state.Method_Title + "  " + state.project.Project_File + "|KORVANE 11| " +
                       input.project_date);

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
  if (state.Plot_Type >= 0 && state.Plot_Type <= 3) {
    state.Black_White = state.Plot_Type == 0 || state.Plot_Type == 2;
    int16_t type = state.Plot_Type;
    if (drawers.Print_Dromo) drawers.Print_Dromo(state, page, type, input, output, notify);
  } else if (state.Plot_Type >= 4) {
    if (drawers.Print_Profile)
      drawers.Print_Profile(state, page, state.Plot_Type, input, output, notify);
  }

  if (input.print_result) print_results(state, page, input, left, top);
  page.end_doc();
  state.Label_Text.clear();
  output.laid_out = true;
  return output;
}

}  // namespace sheetout
