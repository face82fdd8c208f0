#include "kv16/traveltime/receiver_geometry.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "kv16/traveltime/curve_colours.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

constexpr std::string_view kCellFormat = "##00.00";

double shot_value(const std::vector<OptionalNumber>& values, int shot) {
  const auto index = static_cast<std::size_t>(shot);
  return shot >= 0 && index < values.size() ? value_of(values[index]) : 0.0;
}

bool has_shot(const std::vector<OptionalNumber>& values, int shot) {
  return shot >= 0 && static_cast<std::size_t>(shot) < values.size();
}

}  // namespace

int Update_Receiver_Elevations(ProjectModel& model) {
  using receiver_row::kDistance;
  using receiver_row::kElevation;
  const ShotRange range = Shots_Inside_Line(model);
  int updated = 0;
  for (int shot = range.first; shot < range.last; ++shot) {
    const double p1 = shot_value(model.Shot_Position, shot);
    const double p2 = shot_value(model.Shot_Position, shot + 1);
    const double z1 = shot_value(model.Shot_Elevation, shot);
    const double z2 = shot_value(model.Shot_Elevation, shot + 1);
    if (!(p2 > p1)) continue;
    for (int r = 1; r <= model.Nb_Geophones; ++r) {
      if (!model.Receiver_Table.contains(kElevation, r)) continue;
      const double x = model.Receiver_Table(kDistance, r);
      if (!(x > p1 && x < p2)) continue;
      const double e = z1 + (x - p1) * (z2 - z1) / (p2 - p1);
      const double cut = std::floor(e * 100) / 100;
      if (!std::isfinite(cut)) continue;
      model.Receiver_Table(kElevation, r) = static_cast<float>(cut);
      ++updated;
    }
  }
  return updated;
}

std::vector<GridCellText> Elevation_Cell_Texts(const ProjectModel& model) {
  std::vector<GridCellText> cells;
  const int ns = std::max<int>(0, model.Nb_Shots);
  const int ng = std::max<int>(0, model.Nb_Geophones);
  for (int r = 1; r <= ng; ++r) {
    if (!model.Receiver_Table.contains(receiver_row::kElevation, r)) continue;
    cells.push_back({r, ns + 2,
                     korvane::format_pattern_single(
                         model.Receiver_Table(receiver_row::kElevation, r), kCellFormat)});
  }
  for (int s = 1; s <= ns; ++s) {
    if (!has_shot(model.Shot_Elevation, s)) continue;
    cells.push_back(
        {ng + 2, s, korvane::format_pattern(shot_value(model.Shot_Elevation, s), kCellFormat)});
  }
  return cells;
}

HorizontalDistances Horizontal_Distances(const ProjectModel& model) {
  using receiver_row::kDistance;
  using receiver_row::kElevation;
  HorizontalDistances out;
  const int ng = std::max<int>(0, model.Nb_Geophones);
  const int ns = std::max<int>(0, model.Nb_Shots);
  out.receiver_x.assign(static_cast<std::size_t>(ng) + 1, 0.0);
  out.shot_x.assign(static_cast<std::size_t>(ns) + 1, std::nullopt);
  if (ng == 0) return out;
  const ShotRange range = Shots_Inside_Line(model);
  const auto ground = [&](int r) { return static_cast<double>(model.Receiver_Table(kDistance, r)); };
  const auto z = [&](int r) { return static_cast<double>(model.Receiver_Table(kElevation, r)); };
  std::vector<double>& x = out.receiver_x;

  const double rise1 = z(1) - shot_value(model.Shot_Elevation, range.first);
  x[1] = std::sqrt(std::fabs(ground(1) * ground(1) - rise1 * rise1));
  for (int r = 2; r <= ng; ++r) {
    const auto index = static_cast<std::size_t>(r);
    const double d = ground(r) - x[index - 1];
    const double dz = z(r) - z(r - 1);
    double h = d * d - dz * dz;
    if (h < 0) {
      h = 1;
      out.bad_receivers.push_back(static_cast<int16_t>(r));
    }
    x[index] = x[index - 1] + std::sqrt(h);
  }
  // The shots between the first and last on the line keep their position
  // along the line; the end ones are placed from the receivers' slopes.
  for (int k = range.first + 1; k < range.last && k <= ns; ++k) {
    if (has_shot(model.Shot_Position, k)) {
      out.shot_x[static_cast<std::size_t>(k)] = shot_value(model.Shot_Position, k);
    }
  }
  if (range.first <= ns) out.shot_x[static_cast<std::size_t>(range.first)] = 0.0;
  if (range.last <= ns) {
    const double last_x = x[static_cast<std::size_t>(ng)];
    const double run = shot_value(model.Shot_Position, range.last) - last_x;
    const double rise = shot_value(model.Shot_Elevation, range.last) - z(ng);
    out.shot_x[static_cast<std::size_t>(range.last)] =
        last_x + std::sqrt(std::fabs(run * run - rise * rise));
  }
  return out;
}

std::string Bad_Receivers_Message(const std::vector<int16_t>& receivers) {
  if (receivers.empty()) return {};
  std::string text = "Check your Receiver location and elevation...\n";
  text += receivers.size() == 1 ? "Receiver" : "Receivers";
  for (std::size_t i = 0; i < receivers.size(); ++i) {
    text += i == 0 ? " " : ", ";
    text += std::to_string(receivers[i]);
  }
  return text;
}

}  // namespace kv16
