#include "sheetout/depth_section.h"

#include <algorithm>
#include <limits>
#include <string>

#include "kv16/project/grm_file.h"
#include "shared/numbers.h"
#include "sheetout/geometry.h"
#include "sheetout/labels.h"
#include "sheetout/traveltime_plot.h"

namespace sheetout {

namespace {

using korvane::kTwipsPerMillimetre;
using korvane::number_text;

double number_at(const std::vector<kv16::OptionalNumber>& values, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= values.size()) return 0;
  return kv16::value_of(values[static_cast<std::size_t>(i)]);
}
double number_at(const std::vector<double>& values, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= values.size()) return 0;
  return values[static_cast<std::size_t>(i)];
}

double receiver_value(const kv16::ProjectModel& p, int row, int g) {
  return p.Receiver_Table.contains(row, g) ? p.Receiver_Table(row, g) : 0;
}

void say(const NoticeFn& notify, std::string text) {
  if (notify)
    notify(Notice{.text = std::move(text), .icon = NoticeIcon::kCritical, .titled = true});
}

void small_text(korvane::PageDocument& page, double x, double y, const std::string& text) {
  page.set_font_size(8);
  page.set_text_angle(0);
  page.text_at(x, y, text);
}

std::string velocity_text(double v) {
  return number_text(korvane::nearest(v));
}

// The section's extent: its ground (the receivers and the line shots) at
// the top, the deepest arc it draws (the layers under the line shots, and the
// ABC or GRM depths under the receivers of those types) at the bottom. None
// without a receiver or a line shot.
std::optional<SectionExtent> section_extent(const SheetoutState& state) {
  const kv16::ProjectModel& p = state.project;
  std::optional<SectionExtent> extent;
  const auto ground = [&](double e) {
    if (!extent) extent = SectionExtent{e, e};
    extent->highest = std::max(extent->highest, e);
    extent->lowest = std::min(extent->lowest, e);
  };
  const auto arc_bottom = [&](double e) {
    if (extent) extent->lowest = std::min(extent->lowest, e);
  };
  for (int g = 1; g <= p.Nb_Geophones; ++g) ground(receiver_value(p, 7, g));
  for (int s = state.First_Line_Shot; s >= 1 && s <= state.Last_Line_Shot; ++s)
    ground(number_at(p.Shot_Elevation, s));
  for (int s = state.First_Line_Shot; s >= 1 && s <= state.Last_Line_Shot; ++s) {
    double depth = 0;
    for (int layer = 1; layer <= 4; ++layer)
      depth += std::max(kv16::shot_thickness(p, s, layer), 0.0);
    arc_bottom(number_at(p.Shot_Elevation, s) - depth);
  }
  const int choice = state.Plot_Choice;
  for (int g = 1; g <= p.Nb_Geophones; ++g) {
    const double e = receiver_value(p, 7, g);
    if (choice == 5 || choice == 7)
      for (int row : {2, 11, 12}) arc_bottom(e - std::max(receiver_value(p, row, g), 0.0));
    if ((choice == 6 || choice == 7) && p.GRM_Table.contains(9, g))
      arc_bottom(e - std::max(kv16::value_of(p.GRM_Table(9, g)), 0.0));
  }
  return extent;
}

void elevation_scale(SheetoutState& state, korvane::PageDocument& page) {
  const double left = page.margins().left;
  const double top = page.margins().top;
  const double width = state.Plot_Width_Twips;
  const double height = state.Plot_Height_Twips;
  const double steps = state.Plot_Height_mm / 10;
  if (steps == 0) return;
  const std::optional<int16_t> last = korvane::to_int16(steps - 1);
  if (!last) return;
  const std::string unit = state.Length_Unit == "meters" ? "m" : "f";
  for (int i = 1; i <= *last; ++i) {
    double e = state.Max_Elevation - 10.0 * i;
    if (e - korvane::nearest(e) > 0) e = korvane::nearest(10 * e) / 10;
    const double y = top + (i * height / steps) * state.Y_Factor;
    const bool inside = y > top && y < top + height;
    const std::string text = number_text(e);
    if (text.ends_with('0') && inside) {
      page.set_font_size(10);
      page.set_text_angle(0);
      page.text_at(left + width + 200, y - 100, text + unit);
    }
    if (inside) {
      page.set_pen_colour(kGridGrey);
      page.set_pen_width(5);
      page.line(left, y, left + width, y);
    }
  }
}

// GRM_Table row 9 from the project's GRM file, read afresh for each layout.
void load_grm_depths(SheetoutState& state, const NoticeFn& notify) {
  kv16::ProjectModel& p = state.project;
  p.GRM_Table =
      kv16::Array2D<kv16::OptionalNumber>(kv16::kGrmRows, std::max<int>(p.Nb_Geophones, 0));
  const std::string name = kv16::GRM_File_Name(p.Project_File).string();
  korvane::Result<kv16::GrmReadOutcome> read = kv16::Read_GRM_File(p, name);
  if (!read) {
    say(notify, name + " cannot be read (" + read.error().detail + "): no GRM depths drawn");
  } else if (*read == kv16::GrmReadOutcome::kMissing) {
    say(notify, name + " not found: no GRM depths drawn");
  }
}

void receiver_arcs(SheetoutState& state, korvane::PageDocument& page, const LayoutInput& input,
                   bool grm) {
  const kv16::ProjectModel& p = state.project;
  for (int g = 1; g <= p.Nb_Geophones; ++g) {
    const std::optional<korvane::PagePoint> at = Convert_Z(
        state, page, receiver_value(p, 13, g), state.Max_Elevation - receiver_value(p, 7, g));
    if (!at) return;
    std::vector<double> depths;
    if (grm) {
      if (p.GRM_Table.contains(9, g)) depths.push_back(kv16::value_of(p.GRM_Table(9, g)));
    } else {
      depths = {receiver_value(p, 2, g), receiver_value(p, 11, g), receiver_value(p, 12, g)};
    }
    for (double depth : depths) {
      const double r = depth * kTwipsPerMillimetre * state.Y_Factor;
      std::uint32_t colour = kMethodNavy;
      if (r > 0) Trace_Arc(state, page, input.Text17, at->x, at->y, r, colour);
    }
  }
}

double frame_depth(const SheetoutState& state) {
  return state.Y_Factor > 0 ? state.Plot_Height_Twips / (kTwipsPerMillimetre * state.Y_Factor)
                            : std::numeric_limits<double>::infinity();
}

}  // namespace

ElevationCheck elevation_check(const SectionExtent& section, double max_elevation,
                               double frame_depth) {
  if (max_elevation < section.lowest) return ElevationCheck::kAboveTheFrame;
  if (section.highest > max_elevation || section.lowest < max_elevation - frame_depth)
    return ElevationCheck::kOutOfTheFrame;
  return ElevationCheck::kFits;
}

std::optional<korvane::PagePoint> Convert_Z(const SheetoutState& state,
                                            const korvane::PageDocument& page, double x,
                                            double depth) {
  const double length = kv16::value_of(state.project.Line_Length);
  if (length == 0) return std::nullopt;
  return korvane::PagePoint{page.margins().left + x * state.Plot_Width_Twips / length,
                            page.margins().top + depth * kTwipsPerMillimetre * state.Y_Factor};
}

void Trace_Tir(const SheetoutState& state, korvane::PageDocument& page, double x, double y) {
  const korvane::PageColour colour = state.Black_White ? 0 : kShotRed;
  page.set_pen_colour(colour);
  page.set_brush_colour(colour);
  page.set_brush_style(korvane::PageBrush::kSolid);
  const std::vector<korvane::PagePoint> flash = {{x, y},           {x - 40, y - 70},
                                                 {x - 10, y - 60}, {x + 20, y - 110},
                                                 {x + 10, y - 50}, {x + 30, y - 70}};
  page.polygon(flash);
}

std::optional<double> VitesseMoyenne(const SheetoutState& state, int shot, int layer) {
  const kv16::ProjectModel& p = state.project;
  if (!p.Velocity_A.contains(shot, layer) || !p.Velocity_B.contains(shot, layer)) return {};
  const double va = p.Velocity_A(shot, layer);
  const double vb = p.Velocity_B(shot, layer);
  if (vb >= 1 && va > 0) return (va + vb) / 2;
  if (vb >= 1 && va == 0) return vb;
  if (vb == 0 && va > 0) return va;
  return {};
}

void Trace_des_Cercles(SheetoutState& state, korvane::PageDocument& page, const LayoutInput& input,
                       int shot, double x, double y) {
  const double scale = kTwipsPerMillimetre * state.Y_Factor;
  double z = 0, r = 0, r_prev = 0;
  for (int layer = 1; layer <= 4; ++layer) {
    const double e = kv16::shot_thickness(state.project, shot, layer);
    z += e;
    r = z * scale;
    if (r > 0 && e > 0) {
      std::uint32_t colour = kShotRed;
      Trace_Arc(state, page, input.Text17, x, y, r, colour);
      const std::optional<double> v = VitesseMoyenne(state, shot, layer);
      if (input.print_velocities && layer > 1 && v)
        small_text(page, x - 200, y + r_prev, velocity_text(*v));
    }
    r_prev = r;
  }
  const double r_last = r;
  double z2 = 0;
  for (int layer = 1; layer <= 5; ++layer) {
    const double e = kv16::shot_thickness(state.project, shot, layer);
    z2 += e;
    if ((layer == 5 || e == 0) && layer > 1 && r_last > 0) {
      if (const std::optional<double> v = VitesseMoyenne(state, shot, layer))
        small_text(page, x - 200, y + z2 * scale + 100, velocity_text(*v));
    }
  }
  if (const std::optional<double> v = VitesseMoyenne(state, shot, 1))
    small_text(page, x - 200, y - 300, velocity_text(*v));
}

void Print_ABC(SheetoutState& state, korvane::PageDocument& page, const LayoutInput& input) {
  receiver_arcs(state, page, input, false);
}

void Print_GRM(SheetoutState& state, korvane::PageDocument& page, const LayoutInput& input) {
  receiver_arcs(state, page, input, true);
}

void Print_Profile(SheetoutState& state, korvane::PageDocument& page, int16_t& /*plot_type*/,
                   const LayoutInput& input, LayoutOutput& output, const NoticeFn& notify) {
  const kv16::ProjectModel& p = state.project;
  const double left = page.margins().left;
  const double top = page.margins().top;
  Distances_Horizontales(state, notify);
  Print_geophone(state, page, input.receiver_numbers, notify);

  std::string title;
  Texte_Label(state, 4, title);
  page.set_font_size(10);
  page.set_text_angle(900);
  page.text_at(left - 500, top + state.Plot_Height_Twips / 2, title);
  page.set_text_angle(0);

  const int first = state.First_Line_Shot;
  const int last = state.Last_Line_Shot;
  const int choice = state.Plot_Choice;
  if (choice == 6 || choice == 7) load_grm_depths(state, notify);
  state.Max_Elevation = korvane::field_number(input.Text7);
  if (const std::optional<SectionExtent> extent = section_extent(state)) {
    state.Min_Elevation = extent->lowest;
    switch (elevation_check(*extent, state.Max_Elevation, frame_depth(state))) {
      case ElevationCheck::kFits:
        break;
      case ElevationCheck::kAboveTheFrame:
        say(notify, "Maximale elevation < Minimale elevation !!!");
        return;
      case ElevationCheck::kOutOfTheFrame:
        say(notify, "The maximale Elevation desired is too low to print all the profile !!!");
        break;
    }
  }

  elevation_scale(state, page);
  double ratio = state.XY_Ratio;
  if (std::optional<std::string> text = Calcul_Ratio(state, input.Text5, ratio))
    output.Text19 = *text;

  auto shot_point = [&](int s) {
    return Convert_Z(state, page, number_at(state.Shot_Horizontal_Position, s),
                     state.Max_Elevation - number_at(p.Shot_Elevation, s));
  };
  korvane::PointStringBuilder ground;
  if (auto start = shot_point(first)) ground.add(start->x, start->y);
  for (int g = 1; g <= p.Nb_Geophones; ++g) {
    if (auto at = Convert_Z(state, page, receiver_value(p, 13, g),
                            state.Max_Elevation - receiver_value(p, 7, g))) {
      ground.add(at->x, at->y);
      Trace_Carre(state, page, at->x, at->y, 20);
    }
  }
  if (auto end = shot_point(last)) ground.add(end->x, end->y);
  page.set_pen_colour(state.Black_White ? 0 : kGroundGreen);
  page.set_pen_width(5);
  (void)page.polyline(ground.str());

  for (int s = first; s >= 1 && s <= last; ++s)
    if (auto at = shot_point(s)) Trace_Tir(state, page, at->x, at->y);
  for (int s = first; s >= 1 && s <= last; ++s)
    if (auto at = shot_point(s)) Trace_des_Cercles(state, page, input, s, at->x, at->y);
  std::string word;
  Texte_Label(state, 6, word);
  for (int s = first; s >= 1 && s <= last; ++s) {
    if (auto at = Convert_Z(state, page, number_at(state.Shot_Horizontal_Position, s), 0)) {
      page.set_font_size(11);
      page.set_font_bold(true);
      page.set_text_angle(input.label_horizontal ? 0 : 900);
      page.text_at(at->x - 200, top, word + number_text(s));
      page.set_font_bold(false);
      page.set_text_angle(0);
    }
  }

  if (choice == 5 || choice == 7) Print_ABC(state, page, input);
  if (choice == 6 || choice == 7) Print_GRM(state, page, input);
}

}  // namespace sheetout
