#include "sheetout/traveltime_plot.h"

#include <algorithm>
#include <string>

#include "shared/numbers.h"
#include "sheetout/geometry.h"
#include "sheetout/labels.h"

namespace sheetout {

namespace {

using korvane::number_text;

constexpr double kTick = 100;
constexpr double kLineWidth = 5;

void grey_line(korvane::PageDocument& page, double x1, double y1, double x2, double y2,
               korvane::PageColour colour) {
  page.set_pen_colour(colour);
  page.set_pen_width(kLineWidth);
  page.line(x1, y1, x2, y2);
}

double largest_pick(const kv16::ProjectModel& project, int shot) {
  double largest = 0;
  for (int g = 1; g <= project.Nb_Geophones; ++g)
    if (project.Picks.contains(shot, g))
      largest = std::max(largest, static_cast<double>(project.Picks(shot, g)));
  return largest;
}

// The first shot, then the last one: an end shot whose largest pick does
// not fit the frame at the factor in force halves it (never the 0 that the
// layout reads as 1), with its message; the last shot is tested at the factor
// the first one left.
void fit_end_shots(SheetoutState& state, LayoutOutput& output, const NoticeFn& notify) {
  const int shots = state.project.Nb_Shots;
  for (int s = 1; s <= shots; s += std::max(shots - 1, 1)) {
    if (largest_pick(state.project, s) * state.Y_Factor <= state.Plot_Height_mm) continue;
    state.Y_Factor /= 2;
    output.Text10 = korvane::plain_text(state.Y_Factor);
    if (notify)
      notify(Notice{.text = "The first arrival times of shot " + number_text(s) +
                            " are greater than " +
                            number_text(korvane::nearest(state.Plot_Height_mm)) + " ms" + "\n\r" +
                            " and will be printed outside of Travel Time Frame. " + "\n\r" +
                            "The Y scale factor divided by two",
                    .icon = NoticeIcon::kCritical,
                    .titled = true});
  }
}

}  // namespace

void Print_temps(SheetoutState& state, korvane::PageDocument& page) {
  const double left = page.margins().left;
  const double top = page.margins().top;
  const double width = state.Plot_Width_Twips;
  const double height = state.Plot_Height_Twips;
  const double bottom = top + height;
  const std::optional<int16_t> steps = korvane::to_int16(state.Plot_Height_mm / 10);
  if (!steps || state.Plot_Height_mm == 0 || state.Y_Factor == 0) return;
  for (int i = 1; i <= *steps - 1; ++i) {
    // Line i stands i x 10 mm above the bottom: i x 10 ms at factor 1.
    const double y = bottom - i * 10 * height / state.Plot_Height_mm;
    grey_line(page, left, y, left + width, y, kGridGrey);
    grey_line(page, left + width, y, left + width - kTick, y, 0);
    grey_line(page, left, y, left + kTick, y, 0);
    page.set_font_size(10);
    page.set_text_angle(0);
    page.text_at(left + width + 40, y - 100,
                 number_text(korvane::nearest(i * 10 / state.Y_Factor)) + " ms");
  }
}

void Trace_Echelle_X(SheetoutState& state, korvane::PageDocument& page) {
  std::string title;
  Texte_Label(state, 3, title);
  page.set_font_size(10);
  page.set_text_angle(0);
  page.text_at(page.margins().left + state.Plot_Width_Twips * 0.5 - 500,
               page.margins().top + state.Plot_Height_Twips + 600, title);
}

void Print_geophone(SheetoutState& state, korvane::PageDocument& page, bool receiver_numbers,
                    const NoticeFn& notify) {
  const kv16::ProjectModel& project = state.project;
  const int receivers = project.Nb_Geophones;
  double position = 0;
  for (int g = 1; g <= receivers; ++g) {
    Position_Geophone(state, static_cast<int16_t>(g), position);
    double x = 0, y = 0;
    Convert_XT(state, page, position, 0, x, y, notify);
    grey_line(page, x, y, x, y - state.Plot_Height_Twips, kGridGrey);
    grey_line(page, x, y, x, y - kTick, 0);
    if (receivers <= 24 || g % 6 == 0) {
      page.set_font_size(8);
      page.set_text_angle(900);
      const double along =
          project.Receiver_Table.contains(10, g) ? project.Receiver_Table(10, g) : 0;
      page.text_at(x - 100, y + 500,
                   receiver_numbers ? number_text(g)
                                    : korvane::number_text_single(static_cast<float>(along)));
    }
  }
  page.set_text_angle(0);
  if (!receiver_numbers) Trace_Echelle_X(state, page);
}

void Plot_delay(SheetoutState& state, korvane::PageDocument& page, const NoticeFn& notify) {
  const kv16::ProjectModel& project = state.project;
  page.set_brush_style(korvane::PageBrush::kTransparent);
  page.set_brush_colour(0);
  page.set_pen_colour(0);
  page.set_pen_width(kLineWidth);
  double position = 0;
  for (int g = 1; g <= project.Nb_Geophones; ++g) {
    if (!project.Receiver_Table.contains(1, g)) continue;
    const float delay = project.Receiver_Table(1, g);
    if (delay == 0) continue;
    Position_Geophone(state, static_cast<int16_t>(g), position);
    double x = 0, y = 0;
    Convert_XT(state, page, position, delay * state.Y_Factor, x, y, notify);
    korvane::PointStringBuilder square;
    square.add(x - 15, y - 15).add(x - 15, y + 15).add(x + 15, y + 15).add(x + 15, y - 15);
    (void)page.polygon(square.str());
    page.set_font_size(8);
    page.set_text_angle(0);
    page.text_at(x, y - 100, korvane::number_text_single(delay).substr(0, 4));
  }
}

void Print_Dromo(SheetoutState& state, korvane::PageDocument& page, int16_t& plot_type,
                 const LayoutInput& input, LayoutOutput& output, const NoticeFn& notify,
                 CurveColours& colours) {
  // The factor is settled before anything is drawn, so that the time labels,
  // the delays and every curve share it.
  fit_end_shots(state, output, notify);

  std::string title;
  Texte_Label(state, 2, title);
  page.set_font_size(10);
  page.set_text_angle(900);
  page.text_at(page.margins().left - 300, page.margins().top + state.Plot_Height_Twips / 2, title);
  page.set_text_angle(0);
  Print_temps(state, page);
  Print_geophone(state, page, input.receiver_numbers, notify);
  if (plot_type == 2 || plot_type == 3) Plot_delay(state, page, notify);

  const double line_length = kv16::value_of(state.project.Line_Length);
  for (int s = 1; s <= state.project.Nb_Shots; ++s)
    PrintDromo2(state, page, static_cast<int16_t>(s), 0, line_length, colours, notify);
}

}  // namespace sheetout
