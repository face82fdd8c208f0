#include "sheetout/geometry.h"

#include <cmath>

#include "shared/numbers.h"

namespace sheetout {

namespace {

using kv16::value_of;

void say(const NoticeFn& notify, std::string text, NoticeIcon icon) {
  if (notify) notify(Notice{.text = std::move(text), .icon = icon, .titled = true});
}

double shot_value(const std::vector<kv16::OptionalNumber>& values, int shot) {
  return shot >= 0 && static_cast<std::size_t>(shot) < values.size()
             ? value_of(values[static_cast<std::size_t>(shot)])
             : 0.0;
}

bool usable(double value) {
  return std::isfinite(value) && value != 0;
}

}  // namespace

void Recherche_Tirs_Ligne(const kv16::ProjectModel& project, int16_t& first, int16_t& last) {
  first = 1;
  last = project.Nb_Shots;
  for (int i = 1; i <= project.Nb_Shots; ++i) {
    if (shot_value(project.Shot_Position, i) == 0) first = static_cast<int16_t>(i);
  }
  const double length = value_of(project.Line_Length);
  for (int i = 1; i <= project.Nb_Shots; ++i) {
    if (shot_value(project.Shot_Position, i) > length) {
      last = static_cast<int16_t>(i - 1);
      break;
    }
  }
}

void Distances_Horizontales(SheetoutState& state, const NoticeFn& notify) {
  kv16::ProjectModel& p = state.project;
  Recherche_Tirs_Ligne(p, state.First_Line_Shot, state.Last_Line_Shot);
  state.Shot_Horizontal_Position.assign(static_cast<std::size_t>(std::max<int>(p.Nb_Shots, 0)) + 1,
                                        0.0);
  const int receivers = p.Nb_Geophones;
  if (receivers < 1 || p.Receiver_Table.upper2() < receivers ||
      p.Receiver_Table.upper1() < kHorizontalDistanceRow)
    return;
  auto along = [&](int j) { return static_cast<double>(p.Receiver_Table(10, j)); };
  auto elevation = [&](int j) { return static_cast<double>(p.Receiver_Table(7, j)); };
  auto horizontal = [&](int j) -> float& { return p.Receiver_Table(kHorizontalDistanceRow, j); };
  auto step = [](double a, double b) { return std::sqrt(std::fabs(a * a - b * b)); };

  const int first = state.First_Line_Shot;
  const int last = state.Last_Line_Shot;
  horizontal(1) =
      static_cast<float>(step(along(1), elevation(1) - shot_value(p.Shot_Elevation, first)));
  int j = first + 1;
  bool warned = false;
  for (int i = 2; i <= receivers; ++i) {
    const double dx = along(i) - along(i - 1);
    const double dz = elevation(i) - elevation(i - 1);
    double s = dx * dx - dz * dz;
    if (s < 0) {
      s = 1;
      if (!warned)
        say(notify, "Check your Receiver location and elevation...", NoticeIcon::kExclamation);
      warned = true;
    }
    horizontal(i) = static_cast<float>(horizontal(i - 1) + std::sqrt(s));
    if (j >= 1 && j <= p.Nb_Shots &&
        (i == receivers || shot_value(p.Shot_Position, j) < along(i + 1))) {
      state.Shot_Horizontal_Position[static_cast<std::size_t>(j)] =
          horizontal(i) + step(shot_value(p.Shot_Position, j) - along(i),
                               shot_value(p.Shot_Elevation, j) - elevation(i));
      ++j;
    }
  }
  if (first >= 0 && first <= p.Nb_Shots)
    state.Shot_Horizontal_Position[static_cast<std::size_t>(first)] = 0;
  if (last >= 1 && last <= p.Nb_Shots) {
    state.Shot_Horizontal_Position[static_cast<std::size_t>(last)] =
        horizontal(receivers) + step(shot_value(p.Shot_Position, last) - along(receivers),
                                     shot_value(p.Shot_Elevation, last) - elevation(receivers));
  }
}

void Position_Geophone(const SheetoutState& state, int16_t receiver, double& position) {
  const kv16::ProjectModel& p = state.project;
  const double length = value_of(p.Line_Length);
  if (!usable(length) || !p.Receiver_Table.contains(kHorizontalDistanceRow, receiver) ||
      receiver < 1)
    return;
  double distance = p.Receiver_Table(kHorizontalDistanceRow, receiver);
  if (distance == 0) distance = p.Receiver_Table(10, receiver);
  position = distance * kDistanceAxisUnits / length;
}

void Convert_XT(SheetoutState& state, const korvane::PageDocument& page, double x, double t,
                double& page_x, double& page_y, const NoticeFn& notify) {
  if (state.Plot_Width_Twips == 0) {
    say(notify, "Plot width value missing", NoticeIcon::kCritical);
    state.Plot_Width_Twips = 100;
  }
  if (state.Plot_Height_Twips == 0) {
    say(notify, "Plot height value missing", NoticeIcon::kCritical);
    state.Plot_Height_Twips = 100;
  }
  const double px = page.margins().left + x * state.Plot_Width_Twips / kDistanceAxisUnits;
  if (std::isfinite(px)) page_x = px;
  if (!usable(state.Plot_Height_mm)) return;
  const double py = page.margins().top + state.Plot_Height_Twips -
                    t * state.Plot_Height_Twips / state.Plot_Height_mm;
  if (std::isfinite(py)) page_y = py;
}

std::optional<std::string> Calcul_Ratio(SheetoutState& state, std::string_view text5,
                                        double& ratio) {
  const double height_field = korvane::field_number(text5);
  const double length = value_of(state.project.Line_Length);
  if (!usable(length) || !usable(height_field) || !usable(state.Plot_Height_Twips) ||
      !usable(state.Y_Factor))
    return std::nullopt;
  const double value =
      (state.Plot_Width_Twips / length) / (state.Plot_Height_Twips / height_field * state.Y_Factor);
  if (!std::isfinite(value)) return std::nullopt;
  ratio = value;
  state.XY_Ratio = value;
  return korvane::plain_text(value);
}

void Trace_Arc(SheetoutState& state, korvane::PageDocument& page, std::string_view angle_text,
               double cx, double cy, double radius, std::uint32_t& colour) {
  state.Circle_Angle = std::fabs(korvane::field_number(angle_text));
  if (state.Circle_Angle == 0) state.Circle_Angle = 1;
  if (state.Black_White) colour = 0;
  const std::optional<int16_t> whole = korvane::to_int16(state.Circle_Angle);
  if (!whole) return;
  const int limit = *whole;
  korvane::PointStringBuilder points;
  for (int a = -limit; a <= limit; a += 2) {
    const double theta = a * 3.1416 / 180;
    points.add(cx + state.XY_Ratio * radius * std::sin(theta), cy + radius * std::cos(theta));
  }
  state.Label_Text = points.str();
  page.set_pen_width(5);
  page.set_brush_style(korvane::PageBrush::kTransparent);
  page.set_brush_colour(0);
  page.set_pen_colour(colour);
  (void)page.polyline(state.Label_Text);
}

void Trace_Carre(SheetoutState& state, korvane::PageDocument& page, double x, double y, double d) {
  if (state.Black_White) state.Curve_Color = 0;
  page.set_pen_colour(state.Curve_Color);
  page.set_brush_colour(state.Curve_Color);
  page.set_brush_style(korvane::PageBrush::kSolid);
  korvane::PointStringBuilder points;
  points.add(x - d, y - d).add(x - d, y + d).add(x + d, y + d).add(x + d, y - d);
  state.Label_Text = points.str();
  (void)page.polygon(state.Label_Text);
}

}  // namespace sheetout
