#include "kv16/sections/distance_corrections.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "shared/numbers.h"

namespace kv16 {

namespace {

using korvane::nearest;

double round_hundredth(double step) {
  return nearest(step * 100) / 100;
}

// The station number of a point; no value when it is not a whole number
// within 1 .. count.
std::optional<int> station_of(const korvane::StationXyzPoint& point, int count) {
  const auto number = korvane::whole_text_number(point.station);
  if (!number || *number != std::floor(*number) || *number < 1 || *number > count) {
    return std::nullopt;
  }
  return static_cast<int>(*number);
}

}  // namespace

XyzCells Geophone_Xyz_Cells(const std::vector<korvane::StationXyzPoint>& points,
                            double spacing, int nb_geophones, int nb_shots) {
  XyzCells out;
  double previous_x = 0, previous_y = 0, d = 0;
  const int count = std::min<int>(nb_geophones, static_cast<int>(points.size()));
  for (int n = 1; n <= count; ++n) {
    const auto& point = points[static_cast<std::size_t>(n - 1)];
    const double step = n == 1 ? spacing / 2
                               : std::hypot(point.x - previous_x, point.y - previous_y);
    d += round_hundredth(step);
    if (const auto station = station_of(point, nb_geophones)) {
      out.cells.push_back({*station, nb_shots + 2, korvane::number_text(point.z)});
      out.cells.push_back({*station, nb_shots + 1, korvane::number_text(d)});
    } else {
      ++out.stations_skipped;
    }
    previous_x = point.x;
    previous_y = point.y;
    ++out.points_read;
  }
  return out;
}

XyzCells Shot_Xyz_Cells(const std::vector<korvane::StationXyzPoint>& points, double offset,
                        int nb_geophones, int nb_shots) {
  XyzCells out;
  offset = std::fabs(offset);
  double previous_x = 0, previous_y = 0, d = 0;
  const int count = std::min<int>(nb_shots, static_cast<int>(points.size()));
  for (int n = 1; n <= count; ++n) {
    const auto& point = points[static_cast<std::size_t>(n - 1)];
    if (n == 1) {
      d = offset > 0 ? -offset : 0;
    } else if (n == 2 && offset > 0) {
      d = 0;
    } else {
      d += round_hundredth(std::hypot(point.x - previous_x, point.y - previous_y));
    }
    if (const auto station = station_of(point, nb_shots)) {
      out.cells.push_back({nb_geophones + 2, *station, korvane::number_text(point.z)});
      out.cells.push_back({nb_geophones + 1, *station, korvane::number_text(d)});
    } else {
      ++out.stations_skipped;
    }
    previous_x = point.x;
    previous_y = point.y;
    ++out.points_read;
  }
  return out;
}

RealDistances Real_Distances(const std::vector<double>& z, double s, double d1) {
  RealDistances out;
  const int n = static_cast<int>(z.size()) - 1;
  out.distance.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
  if (n < 1) return out;
  double d = d1;
  out.distance[1] = d;
  for (int j = 2; j <= n; ++j) {
    const double dz = element_or_zero(z, j - 1) - element_or_zero(z, j);
    const double square = s * s - dz * dz;
    if (square < 0 || !std::isfinite(square)) {
      out.too_steep = j;
      return out;
    }
    d += std::sqrt(square);
    out.distance[static_cast<std::size_t>(j)] = d;
  }
  return out;
}

double Cut_To_Hundredth(double value) {
  // The small allowance keeps a value such as 7.3, held as 7.29999..., at 7.3.
  return korvane::cut_down(value, 100, {.of_value = 0, .at_least = 1e-7});
}

ShotPlacement Place_Shot(double p, double line_length, double s, const std::vector<double>& d,
                         const std::vector<double>& z) {
  const int n = static_cast<int>(std::min(d.size(), z.size())) - 1;
  if (p < 0) return {.place = ShotPlace::kAskOffsetStart, .position = std::nullopt, .elevation = element_or_zero(z, 1)};
  if (p > line_length) return {.place = ShotPlace::kAskOffsetEnd, .position = std::nullopt, .elevation = element_or_zero(z, n)};
  if (p == 0) return {.place = ShotPlace::kAtStart, .position = std::nullopt, .elevation = element_or_zero(z, 1)};
  if (p == line_length) {
    return {.place = ShotPlace::kPlaced, .position = element_or_zero(d, n) + s / 2, .elevation = element_or_zero(z, n)};
  }
  double k = s != 0 ? nearest(p / s) : 1;
  k = std::clamp(k, 1.0, std::max(1.0, static_cast<double>(n - 1)));
  const int j = static_cast<int>(k);
  return {.place = ShotPlace::kPlaced,
          .position = Cut_To_Hundredth((element_or_zero(d, j) + element_or_zero(d, j + 1)) / 2),
          .elevation = Cut_To_Hundredth((element_or_zero(z, j) + element_or_zero(z, j + 1)) / 2)};
}

std::optional<double> Default_Shift(const ProjectModel& model, int end_shot) {
  const double last = value_of(model.End_Shot_1);
  if (last != 0) return -last;
  if (end_shot < 1 || end_shot > model.Nb_Shots ||
      static_cast<std::size_t>(end_shot) >= model.Shot_Position.size()) {
    return std::nullopt;
  }
  return -value_of(model.Shot_Position[static_cast<std::size_t>(end_shot)]);
}

std::vector<GridCellText> Shifted_Cells(const ProjectModel& model, double shift) {
  std::vector<GridCellText> cells;
  const int ns = std::max<int>(0, model.Nb_Shots);
  const int ng = std::max<int>(0, model.Nb_Geophones);
  for (int j = 1; j <= ng; ++j) {
    const double d = model.Receiver_Table(receiver_row::kDistance, j);
    cells.push_back({j, ns + 1, korvane::number_text_single(static_cast<float>(d + shift))});
  }
  for (int i = 1; i <= ns && static_cast<std::size_t>(i) < model.Shot_Position.size(); ++i) {
    cells.push_back({ng + 1, i,
                     korvane::number_text(value_of(model.Shot_Position[static_cast<std::size_t>(i)]) +
                                          shift)});
  }
  return cells;
}

}  // namespace kv16
