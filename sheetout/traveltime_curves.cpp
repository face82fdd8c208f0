#include "sheetout/traveltime_curves.h"

#include <cmath>

#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/profile.h"
#include "sheetout/geometry.h"

namespace sheetout {

namespace {

constexpr double kMarkHalfSide = 15;
constexpr double kVerticalVelocity = 10000;  // equal neighbouring picks, m/s

double pick(const kv16::ProjectModel& project, int shot, int receiver) {
  if (!project.Picks.contains(shot, receiver)) return 0;
  return project.Picks(shot, receiver);
}

double distance(const kv16::ProjectModel& project, int receiver) {
  if (!project.Receiver_Table.contains(10, receiver)) return 0;
  return project.Receiver_Table(10, receiver);
}

}  // namespace

CurveColours read_curve_colours() {
  CurveColours colours;
  korvane::Result<korvane::Profile> profile =
      korvane::Profile::load(korvane::settings_file(kv16::kSettingsFileName));
  if (profile) (void)kv16::read_velocity_classes(*profile, colours.classes);
  return colours;
}

void ChoixDeLaCouleur(const SheetoutState& state, int shot, std::uint32_t& colour) {
  if (state.Black_White) {
    colour = 0;
  } else if (shot >= 1 && shot <= 16) {
    colour = state.TT_Color[static_cast<std::size_t>(shot)];
  }
}

void Selection_Couleur(const SheetoutState& state, CurveColours& colours, double& velocity,
                       std::uint32_t& colour, const NoticeFn& notify) {
  if (state.Black_White) {
    colour = 0;
    return;
  }
  const kv16::VelocityClasses& c = colours.classes;
  velocity = std::fabs(velocity);
  const double v = velocity;
  const auto& limit = c.Velocity_Limits;
  if (v < limit[1]) colour = c.Class_Color[1];
  for (std::size_t k = 2; k <= 5; ++k)
    if (v >= limit[k - 1] && v < limit[k]) colour = c.Class_Color[k];
  if (v >= limit[5]) colour = c.Class_Color[6];
  if (c.Class_Color[1] + c.Class_Color[2] + c.Class_Color[3] == 0 &&
      !colours.missing_colours_said) {
    colours.missing_colours_said = true;
    if (notify)
      notify(Notice{.text = "Select velocity color in KORVANE ! first",
                    .icon = NoticeIcon::kCritical,
                    .titled = true});
  }
}

void PrintDromo2(SheetoutState& state, korvane::PageDocument& page, int16_t shot, double offset,
                 double line_length, CurveColours& colours, const NoticeFn& notify) {
  const kv16::ProjectModel& project = state.project;
  const int receivers = project.Nb_Geophones;
  const bool by_velocity = !state.Color_By_Shot;
  const double shot_position =
      project.Shot_Position.size() > static_cast<std::size_t>(shot) && shot >= 0
          ? kv16::value_of(project.Shot_Position[static_cast<std::size_t>(shot)])
          : 0;
  ChoixDeLaCouleur(state, shot, state.Curve_Color);
  double xs = 0;
  if (line_length != 0) xs = shot_position * kDistanceAxisUnits / line_length;

  korvane::PointStringBuilder points;
  auto add = [&](double x, double t) {
    double px = 0, py = 0;
    Convert_XT(state, page, x, t, px, py, notify);
    points.add(px, py);
    return korvane::PagePoint{px, py};
  };
  auto mark = [&](korvane::PagePoint at) { Trace_Carre(state, page, at.x, at.y, kMarkHalfSide); };
  auto classify = [&](double v) {
    Selection_Couleur(state, colours, v, state.Curve_Color, notify);
  };

  double sum = 0;
  bool keep_colour = false;
  double last_distance = 0;
  double last_dt = 0;
  double xg = 0, xn = 0;
  for (int g = 1; g <= receivers; ++g) {
    Position_Geophone(state, static_cast<int16_t>(g), xg);
    if (g < receivers) Position_Geophone(state, static_cast<int16_t>(g + 1), xn);
    const double p = pick(project, shot, g);
    const double t = (p - offset) * state.Y_Factor;
    if (p == 0 && offset != 0) continue;
    if (g != 1 && shot_position != 0 && sum == 0 && t > 0) {
      add(xg, t);
      sum += t;
      continue;
    }
    sum += t;
    if (t <= 0) continue;

    if (by_velocity && g > 1) {
      int k = 1;
      while (k <= 3 && !(g - k < 1 || pick(project, shot, g - k) > 0)) ++k;
      if (g - k >= 0) {
        last_distance = std::fabs(distance(project, g) - distance(project, g - k));
        last_dt = std::fabs(p - pick(project, shot, g - k));
      }
      const double v = last_dt > 0 ? 1000 * last_distance / last_dt : kVerticalVelocity;
      if (keep_colour) {
        keep_colour = false;
      } else {
        classify(v);
      }
    }

    if (g == 1 && shot_position == 0) {
      if (by_velocity && p != 0) classify(std::fabs(1000 * distance(project, 1) / p));
      add(0, 0);
      mark(add(xg, t));
      continue;
    }
    if (g == receivers && shot_position == line_length) {
      mark(add(xg, t));
      if (by_velocity && p != 0)
        classify(std::fabs(1000 * (line_length - distance(project, g)) / p));
      add(kDistanceAxisUnits, 0);
      continue;
    }
    bool crossing_test = true;
    if (g == 1) {
      points.clear();
      mark(add(xg, t));
      if (!(distance(project, 2) > shot_position)) continue;
    } else if (shot_position <= 0 || shot_position >= line_length) {
      crossing_test = false;
    }
    if (crossing_test && xg < xs && xs <= xn) {
      if (g != 1) mark(add(xg, t));
      if (by_velocity) {
        const double sum_picks = p + pick(project, shot, g - 1);
        if (sum_picks != 0) {
          keep_colour = true;
          classify(std::fabs(1000 * last_distance / sum_picks));
        }
      }
      const korvane::PagePoint bottom = add(xs, 0);
      double top_x = 0, top_y = 0;
      Convert_XT(state, page, xs, state.Plot_Height_mm, top_x, top_y, notify);
      page.line(bottom.x, bottom.y, top_x, top_y);
      page.set_font_size(8);
      page.set_text_angle(0);
      page.text_at(top_x, top_y, korvane::number_text(shot));
      continue;
    }
    if (g != 1) mark(add(xg, t));
  }
  page.set_pen_colour(state.Curve_Color);
  page.set_pen_width(5);
  (void)page.polyline(points.str());
}

}  // namespace sheetout
