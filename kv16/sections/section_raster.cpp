#include "kv16/sections/section_raster.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "kv16/project/grm_file.h"
#include "kv16/project/program_state.h"
#include "kv16/sections/export_names.h"
#include "kv16/traveltime/curve_colours.h"
#include "kv16/velocity/layer_model.h"
#include "shared/numbers.h"

namespace kv16 {
namespace {

using korvane::nearest;

int round_int(double x) {
  const double r = nearest(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return 0x7fffffff;
  return static_cast<int>(r);
}

int layer_count(const ProjectModel& model, int shot) {
  int n = 0;
  for (int k = 1; k <= 4 && shot_thickness(model, shot, k) > 0; ++k) n = k;
  return n;
}

double grm(const ProjectModel& model, int row, int receiver) {
  return value_of(model.GRM_Table(row, receiver));
}

struct Point {
  int c = 0;
  int r = 0;
};

// The velocity under the deepest boundary of receiver `c`: the deepest of
// V4 (under a third layer), V3 and V2 that the receiver has. A three-layer
// line has no V4 and its bedrock is the top of layer 3: a 0 written there
// would put "no value" over V3 at the same row.
double bedrock_velocity(const Array2D<float>& table, int c) {
  const double v4 = table(receiver_row::kV4, c);
  if (table(receiver_row::kE2, c) > 0 && v4 != 0) return v4;
  const double v3 = table(receiver_row::kV3, c);
  return v3 != 0 ? v3 : table(receiver_row::kV2, c);
}

int depth_row(double elevation_max, double z) {
  return round_int(4.0 * (elevation_max - z)) + 2;
}

// Pairs the values of each receiver column with those of the next one and
// puts their means midway; then fills every column but the last downward.
void join_and_fill_receivers(SectionGrid& grid) {
  const int nx = grid.nx();
  const int ny = grid.ny();
  for (int i = 1; i <= nx - 3; i += 2) {
    int p = 2;
    for (int t = 2; t <= ny - 1; ++t) {
      const double v = grid.at_depth(i, t);
      if (!(v > 0)) continue;
      for (int s = p; s <= ny - 1; ++s) {
        const double w = grid.at_depth(i + 2, s);
        if (w > 0) {
          if (const auto mean = korvane::to_int16((v + w) / 2)) {
            grid.set_depth(i + 1, round_int((t + s) / 2.0), *mean);
          }
          break;
        }
        p = s + 2;
      }
    }
  }
  for (int i = 1; i <= nx - 1; ++i) {
    double running = 0;
    for (int j = ny - 1; j >= 1; --j) {
      if (grid.at(i, j) == 0) grid.set(i, j, running);
      running = grid.at(i, j);
    }
  }
}

}  // namespace

SectionGrid::SectionGrid(int nx, int ny) : nx_(nx), ny_(ny) {
  if (nx > 0 && ny > 0) {
    cells_.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), 0.0);
  }
}

double SectionGrid::at(int i, int j) const {
  if (!contains(i, j) || cells_.empty()) return 0;
  return cells_[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(ny_) +
                static_cast<std::size_t>(j - 1)];
}

void SectionGrid::set(int i, int j, double value) {
  if (!contains(i, j) || cells_.empty()) return;
  cells_[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(ny_) +
         static_cast<std::size_t>(j - 1)] = value;
}

int Section_Rows(double elevation_max, double elevation_min) {
  const double rows = korvane::whole_part(elevation_max - elevation_min + 1) * 4;
  if (!(rows <= 32767.0 && rows >= -32768.0)) return 1;
  return static_cast<int>(rows);
}

int Section_Depth_Row(double elevation_max, double z) {
  return depth_row(elevation_max, z);
}

int Section_Column(double distance, int nx, double line_length) {
  const int c = round_int(distance * (nx / line_length)) + 1;
  return std::min(c, nx);
}

// --- Topography ----------------------------------------------------------

TopoSurface trace_surface_topo(const ProjectModel& model, double elevation_max, SectionGrid& grid) {
  const int nx = grid.nx();
  const double length = value_of(model.Line_Length);
  TopoSurface surface;
  surface.velocity.assign(static_cast<std::size_t>(std::max(nx, 0)) + 1, 0.0);
  surface.depth_row.assign(surface.velocity.size(), 0.0);
  const auto store = [&](int c) { return c >= 0 && c <= nx; };
  const ShotRange range = Shots_Inside_Line(model);
  InterpretationState state;
  for (int s = range.first; s <= range.last; ++s) {
    const int c = Section_Column(shot_value(model.Shot_Position, s), nx, length);
    Shot_Layer_Velocities(model, s, state);
    if (!store(c)) continue;
    surface.velocity[static_cast<std::size_t>(c)] = state.V1;
    surface.depth_row[static_cast<std::size_t>(c)] =
        nearest((elevation_max - shot_value(model.Shot_Elevation, s)) * 4 + 1);
  }
  for (int g = 1; g <= model.Nb_Geophones; ++g) {
    const double d = model.Receiver_Table(receiver_row::kDistance, g);
    const double z = model.Receiver_Table(receiver_row::kElevation, g);
    const int c = std::min(round_int((nx / length) * d) + 1, nx);
    if (!store(c)) continue;
    surface.depth_row[static_cast<std::size_t>(c)] = (elevation_max - z) * 4 + 1;
  }
  const auto v = [&](int c) { return nearest(surface.velocity[static_cast<std::size_t>(c)]); };
  int i = 1;
  while (i <= nx && v(i) < 1) ++i;
  for (int k = i + 1; k <= nx; ++k) {
    if (v(k) < 1) continue;
    const double vi = v(i);
    const double vk = v(k);
    for (int m = i + 1; m <= k - 1; ++m) {
      surface.velocity[static_cast<std::size_t>(m)] =
          nearest(vi + (vk - vi) / (k - i) * (m - i + 1));
    }
    i = k;
  }
  const auto d = [&](int c) { return surface.depth_row[static_cast<std::size_t>(c)]; };
  i = 1;
  while (i <= nx && !(d(i) > 0)) ++i;
  for (int k = i + 1; k <= nx; ++k) {
    if (!(d(k) > 0)) continue;
    const double di = d(i);
    const double dk = d(k);
    for (int m = i + 1; m <= k - 1; ++m) {
      surface.depth_row[static_cast<std::size_t>(m)] = nearest(di + (dk - di) / (k - i) * (m - i));
    }
    i = k;
  }
  for (int c = 1; c <= nx; ++c) {
    grid.set_depth(c, round_int(d(c)), nearest(surface.velocity[static_cast<std::size_t>(c)]));
  }
  return surface;
}

double Calcul_Facteur_Pente(const ProjectModel& model, int shot, int first, int last) {
  if (first >= last) return 1;
  int a = shot - 1;
  int b = shot + 1;
  if (shot <= first) {
    a = shot;
  } else if (shot >= last) {
    b = shot;
  }
  const double dx =
      std::fabs(shot_value(model.Shot_Position, b) - shot_value(model.Shot_Position, a));
  const double dz = shot_value(model.Shot_Elevation, b) - shot_value(model.Shot_Elevation, a);
  if (dx == 0) return 1;
  const double factor = std::fabs(std::sqrt(dx * dx + dz * dz) / dx);
  return factor == 0 ? 1 : factor;
}

// --- Shot-point section --------------------------------------------------

SectionBuild Shot_Grid(const ProjectModel& model, const ShotSectionOptions& options,
                       const SectionQuestion& ask, double* smoothing_used) {
  SectionBuild build;
  double f = options.smoothing;
  if (options.curves && f == 0) f = 0.1;
  if (smoothing_used) *smoothing_used = f;
  const double length = value_of(model.Line_Length);
  if (length == 0) {
    build.message = kNoLineLengthMessage;
    return build;
  }
  const ShotRange range = Shots_Inside_Line(model);
  const int first = range.first;
  const int last = range.last;

  double sum =
      shot_thickness(model, 2, 1) + shot_thickness(model, 2, 2) + shot_thickness(model, 3, 2);
  if (options.curves) sum += shot_thickness(model, 4, 2);
  if (sum == 0 && ask("You must first compute depth below all shot, Quit ?")) return build;
  if (last - first == 1) {
    build.message = " This Graph is not possible with only two shots";
    return build;
  }
  const int nl = layer_count(model, first);
  for (int s = first + 1; s <= last; ++s) {
    if (layer_count(model, s) != nl &&
        ask("All shots must have then same layer number !, you can enter very thin "
            "...virtual... layer. Exit now ?")) {
      return build;
    }
  }

  const double emax = options.elevation_max;
  const int ny = Section_Rows(emax, options.elevation_min);
  const int nx = options.display_quality * 120;
  SectionGrid grid(nx, ny);

  int first_boundary = 1;
  std::optional<TopoSurface> topo;
  if (options.topography) {
    topo = trace_surface_topo(model, emax, grid);
    first_boundary = 2;
  }

  // points[s - first][b]: b = 1 the ground, b = k + 1 the base of layer k.
  std::vector<std::array<Point, 6>> points(static_cast<std::size_t>(last - first + 1));
  const auto point = [&](int s, int b) -> Point& {
    return points[static_cast<std::size_t>(s - first)][static_cast<std::size_t>(b)];
  };
  InterpretationState state;
  for (int s = first; s <= last; ++s) {
    const int c = Section_Column(shot_value(model.Shot_Position, s), nx, length);
    Shot_Layer_Velocities(model, s, state);
    const int r0 = round_int(2 + (emax - shot_value(model.Shot_Elevation, s)) * 4);
    grid.set_depth(c, r0, state.V1);
    point(s, 1) = {c, r0};
    const double factor = options.slope ? Calcul_Facteur_Pente(model, s, first, last) : 1.0;
    double depth = 0;
    for (int k = 1; k <= 4; ++k) {
      const double t = shot_thickness(model, s, k) * factor;
      if (!(t > 0)) continue;
      depth += t;
      const int r = round_int(r0 + 4 * depth);
      point(s, k + 1) = {c, r};
      grid.set_depth(c, r, Layer_Velocity(state, k + 1));
      if (k <= 3 && Layer_Velocity(state, k + 2) == 0) break;
    }
  }

  const auto clamp = [&](int x, int r) {
    if (!topo || x < 0 || x >= static_cast<int>(topo->depth_row.size())) return r;
    const double surface = topo->depth_row[static_cast<std::size_t>(x)];
    return r < surface ? round_int(surface) : r;
  };
  double va = 0;
  double vb = 0;
  double g = 0;
  int last_column = 0;
  std::array<std::pair<double, double>, 6> tangent{};
  for (int s = first; s <= last - 1; ++s) {
    for (int b = first_boundary; b <= nl + 1; ++b) {
      const Point p0 = point(s, b);
      const Point p1 = point(s + 1, b);
      if (grid.contains(p0.c, grid.ny() - p0.r)) va = grid.at_depth(p0.c, p0.r);
      if (grid.contains(p1.c, grid.ny() - p1.r)) vb = grid.at_depth(p1.c, p1.r);
      const int span = p1.c - p0.c;
      // Two shots in one column join with a constant velocity.
      g = span == 0 ? 0 : (vb - va) / span;
      if (!options.curves) {
        for (int x = p0.c; x <= p1.c - 1; ++x) {
          const int j = x - p0.c + 1;
          const int r = clamp(x, round_int(p0.r + j * static_cast<double>(p1.r - p0.r) / span));
          grid.set_depth(x, r, nearest(va + g * j));
        }
        continue;
      }
      auto& [dx0, dy0] = tangent[static_cast<std::size_t>(b)];
      if (s == first) {
        dx0 = f * (p1.c - p0.c);
        dy0 = f * (p1.r - p0.r);
      }
      double dx1 = f * (p1.c - p0.c);
      double dy1 = f * (p1.r - p0.r);
      if (s < last - 1) {
        const Point p2 = point(s + 2, b);
        dx1 = f * (p2.c - p0.c);
        dy1 = f * (p2.r - p0.r);
      }
      const double ax = 2.0 * p0.c - 2.0 * p1.c + dx0 + dx1;
      const double bx = 3.0 * p1.c - 3.0 * p0.c - 2 * dx0 - dx1;
      const double ay = 2.0 * p0.r - 2.0 * p1.r + dy0 + dy1;
      const double by = 3.0 * p1.r - 3.0 * p0.r - 2 * dy0 - dy1;
      int n = 0;
      for (int sample = 0; sample < 333; ++sample) {
        const double t = 0.002 + 0.003 * sample;
        const int x = round_int(((ax * t + bx) * t + dx0) * t + p0.c);
        if (x == last_column) continue;
        last_column = x;
        ++n;
        const int r = clamp(x, round_int(((ay * t + by) * t + dy0) * t + p0.r));
        grid.set_depth(x, r, nearest(va + g * n));
      }
      dx0 = dx1;
      dy0 = dy1;
    }
  }

  const int top = options.curves ? ny - 2 : ny - 1;
  for (int x = 1; x <= nx; ++x) {
    double carried = 0;
    for (int j = top; j >= 1; --j) {
      if (grid.at(x, j) == 0) grid.set(x, j, carried);
      carried = grid.at(x, j);
    }
  }
  build.grid = std::move(grid);
  return build;
}

// --- GRM section ---------------------------------------------------------

SectionBuild GRM_Grille(const ProjectModel& model, double elevation_max, double elevation_min) {
  SectionBuild build;
  ProjectModel work = model;
  if (work.GRM_Table.upper2() != work.Nb_Geophones) {
    work.GRM_Table = Array2D<OptionalNumber>(kGrmRows, std::max<int>(work.Nb_Geophones, 0));
  }
  const auto read = Read_GRM_File(work, GRM_File_Name(model.Project_File));
  if (read && read.value() == GrmReadOutcome::kMissing) {
    build.message = "You must first run and record GRM !";
    build.back_to_travel_time = true;
    return build;
  }
  if (!read) {
    build.message = "The GRM file " + GRM_File_Name(model.Project_File).string() +
                    " cannot be read: " + read.error().detail;
    build.back_to_travel_time = true;
    return build;
  }
  return GRM_Grille_From(work, elevation_max, elevation_min);
}

SectionBuild GRM_Grille_From(const ProjectModel& grm_results, double elevation_max,
                             double elevation_min) {
  SectionBuild build;
  if (value_of(grm_results.Line_Length) == 0) {
    build.message = kNoLineLengthMessage;
    return build;
  }
  ProjectModel work = grm_results;
  const int n = work.Nb_Geophones;
  const double xy = work.GRM_XY;
  const int from = round_int(xy / 2 + 2);
  const int to = round_int((n - 1) - xy / 2);
  std::string gaps;
  for (int k = 1; k <= 9; ++k) {
    std::string row;
    for (int j = from; j <= to; ++j) {
      if (grm(work, k, j) != 0) continue;
      const double left = grm(work, k, j - 1);
      const double right = grm(work, k, j + 1);
      if (left == 0 || right == 0) row += (row.empty() ? " " : ", ") + std::to_string(j);
      work.GRM_Table(k, j) = (left + right) / 2;
    }
    if (!row.empty()) gaps += "\r\nrow " + std::to_string(k) + ", receivers" + row;
  }
  if (!gaps.empty()) {
    build.message =
        "Two consecutives empty values not admitted !, you must correct and re-run this module" +
        gaps;
  }

  const int ny = Section_Rows(elevation_max, elevation_min);
  const int nx = 2 * n;
  SectionGrid grid(nx, ny);
  for (int c = 1; c <= n; ++c) {
    const int i = 2 * c - 1;
    const double z = work.Receiver_Table(receiver_row::kElevation, c);
    const double e1 = grm(work, grm_row::kE1, c);
    const double e2 = grm(work, grm_row::kE2, c);
    grid.set_depth(i, depth_row(elevation_max, z), grm(work, grm_row::kV1, c));
    grid.set_depth(i, depth_row(elevation_max, z - e1), grm(work, grm_row::kV2, c));
    grid.set_depth(i, depth_row(elevation_max, z - e1 - e2), grm(work, grm_row::kV3, c));
  }
  join_and_fill_receivers(grid);

  // The ends of the line where the GRM gave no time-depth: the leading
  // receivers blank the start, the trailing ones the end, at most 10 each.
  int leading = 0;
  while (leading < 10 && leading < n && grm(work, grm_row::kTg, leading + 1) == 0) ++leading;
  int trailing = 0;
  while (trailing < 10 && trailing < n && grm(work, grm_row::kTg, n - trailing) == 0) ++trailing;
  const auto blank = [&](int column) {
    for (int j = 1; j <= ny - 1; ++j) grid.set(column, j, 0);
  };
  for (int k = 1; k <= leading; ++k) {
    blank(k);
    blank(k + 1);
  }
  for (int k = 1; k <= trailing; ++k) {
    blank(nx - k);
    blank(nx - 1);
  }
  build.grid = std::move(grid);
  return build;
}

// --- ABC section ---------------------------------------------------------

SectionBuild ABC_Grille(const ProjectModel& model, double elevation_max, double elevation_min,
                        bool smoothing, const SectionQuestion& ask) {
  SectionBuild build;
  Array2D<float> table = model.Receiver_Table;
  const int n = model.Nb_Geophones;
  double delays = 0;
  for (int j = 1; j <= 4; ++j) delays += table(receiver_row::kDelayTime, j);
  if (delays == 0) {
    build.message = "First, you must  compute depth below receivers with ABC method";
    build.back_to_travel_time = true;
    return build;
  }
  if (value_of(model.Line_Length) == 0) {
    build.message = kNoLineLengthMessage;
    return build;
  }
  bool asked = false;
  for (int r = 1; r <= 6; ++r) {
    for (int j = 2; j <= n - 1; ++j) {
      if (table(r, j) != 0) continue;
      if (!asked && (table(receiver_row::kV3, j - 1) == 0 || table(receiver_row::kV3, j) == 0)) {
        asked = true;
        if (ask("With two layers, ABC is not possible, add a third level, Quit ?")) return build;
      }
      table(r, j) = (table(r, j - 1) + table(r, j + 1)) / 2.0f;
    }
  }
  for (int j = 1; j <= n; ++j) {
    if (table(receiver_row::kBedrockDepth, j) < table(receiver_row::kE1, j)) {
      table(receiver_row::kBedrockDepth, j) = table(receiver_row::kE1, j) + 0.5f;
    }
  }

  const int ny = Section_Rows(elevation_max, elevation_min);
  const int nx = 2 * n;
  SectionGrid grid(nx, ny);
  const auto b = [&](int k) {
    return static_cast<double>(table(receiver_row::kElevation, k)) -
           static_cast<double>(table(receiver_row::kBedrockDepth, k));
  };
  for (int c = 1; c <= n; ++c) {
    const int i = 2 * c - 1;
    const double z = table(receiver_row::kElevation, c);
    const double e1 = table(receiver_row::kE1, c);
    const double e2 = table(receiver_row::kE2, c);
    grid.set_depth(i, depth_row(elevation_max, z), table(receiver_row::kV1, c));
    grid.set_depth(i, depth_row(elevation_max, z - e1), table(receiver_row::kV2, c));
    if (e2 > 0) grid.set_depth(i, depth_row(elevation_max, z - e2), table(receiver_row::kV3, c));
    double zb = b(c);
    if (smoothing && n > 1) {
      if (c == 1) {
        zb = (2 * b(1) + b(2)) / 3;
      } else if (c == n) {
        zb = (2 * b(n) + b(n - 1)) / 3;
      } else {
        zb = (2 * b(c) + b(c - 1) + b(c + 1)) / 4;
      }
    }
    grid.set_depth(i, depth_row(elevation_max, zb), bedrock_velocity(table, c));
  }
  join_and_fill_receivers(grid);
  build.grid = std::move(grid);
  return build;
}

// --- The chart step's work -----------------------------------------------

double Section_Cell_Width(SectionKind kind, double line_length, int display_quality,
                          const std::vector<double>& receiver_distances) {
  if (kind == SectionKind::kShotPoint) return line_length / (120.0 * display_quality);
  const std::size_t n = receiver_distances.size();
  if (n < 2) return 0;
  double sum = 0;
  for (std::size_t k = 1; k < n; ++k) sum += receiver_distances[k] - receiver_distances[k - 1];
  return sum / static_cast<double>(n - 1) / 2;
}

double Section_Origin(SectionKind kind, const std::vector<double>& receiver_distances) {
  if (kind == SectionKind::kShotPoint || receiver_distances.empty()) return 0;
  return receiver_distances.front();
}

std::string Section_Method_Title(SectionKind kind) {
  switch (kind) {
    case SectionKind::kAbc:
      return "ABC method depth computation     ";
    case SectionKind::kGrm:
      return "GRM method depth computation     ";
    case SectionKind::kShotPoint:
      break;
  }
  return "Shot point depth computation     ";
}

void Limit_Bedrock_Colour(SectionGrid& grid, double thickness) {
  if (!(thickness > 0)) return;
  for (int i = 1; i <= grid.nx(); ++i) {
    const double bottom = grid.at(i, 1);
    int j = 1;
    while (j <= grid.ny() && grid.at(i, j) == bottom) ++j;
    if (j > 4 * thickness) {
      const int top = round_int(j - 4 * thickness);
      for (int k = 1; k <= top; ++k) grid.set(i, k, 0);
    }
  }
}

std::string velocity_grid_text(const SectionGrid& grid, double cell_width, double elevation_min,
                               double origin) {
  std::string text;
  for (int i = 1; i <= grid.nx(); ++i) {
    for (int j = 1; j <= grid.ny(); ++j) {
      const double v = grid.at(i, j);
      if (!(v >= 10)) continue;
      korvane::PrintLine line;
      line.number(origin + (i - 1) * cell_width)
          .next_zone()
          .number(elevation_min + (j - 1) * 0.25)
          .next_zone()
          .number(v);
      text += line.str();
    }
  }
  return text;
}

std::vector<double> Default_Section_Levels() {
  return {400,  600,  800,  1000, 1200, 1400, 1600, 1800, 2000, 2200,
          2400, 2800, 3200, 3600, 4000, 4200, 4400, 4600, 4800, 5000};
}

std::vector<double> Remove_Levels(const std::vector<double>& levels, double maximum_velocity) {
  const int m = korvane::to_int16_or(maximum_velocity, 0);
  std::vector<double> kept;
  for (double level : levels) {
    const bool removed = level >= m && level <= 5600 && std::fmod(level - m, 200.0) == 0;
    if (!removed) kept.push_back(level);
  }
  return kept;
}

// --- Labels --------------------------------------------------------------

std::vector<SectionLabel> Section_Labels(const ProjectModel& model, int nx, double elevation_min,
                                         const LabelOptions& options,
                                         const std::vector<std::array<std::string, 4>>& remarks) {
  const double s = options.scale == 0 ? 1 : options.scale;
  const double length = value_of(model.Line_Length);
  const auto scaled = [&](double x) { return round_int(x * s); };
  std::vector<SectionLabel> labels;
  if (options.shots) {
    const ShotRange range = Shots_Inside_Line(model);
    for (int shot = range.first; shot <= range.last; ++shot) {
      SectionLabel label;
      label.distance = shot_value(model.Shot_Position, shot);
      label.column = std::min(round_int(label.distance / length * nx), nx);
      label.row = round_int(4 * (shot_value(model.Shot_Elevation, shot) - elevation_min) - 1.5);
      label.text = "S" + korvane::number_text(shot);
      label.leader = true;
      label.text_size = scaled(30);
      label.offset_y = scaled(-40);
      if (label.column < 1) {
        label.offset_x = scaled(15);
        label.column = 1;
      }
      if (label.column >= nx - 2) {
        label.offset_x = scaled(-15);
        label.column = nx - 1;
      }
      labels.push_back(label);
    }
  }
  if (options.geophones) {
    for (int g = 1; g <= model.Nb_Geophones; ++g) {
      SectionLabel label;
      label.text = "v";
      label.distance = model.Receiver_Table(receiver_row::kDistance, g);
      label.column = round_int(label.distance / length * nx);
      label.row =
          round_int(4 * (model.Receiver_Table(receiver_row::kElevation, g) - elevation_min) - 0.5);
      label.text_size = scaled(20);
      label.offset_y = scaled(-9);
      labels.push_back(label);
    }
  }
  for (const auto& cells : remarks) {
    SectionLabel label;
    const double x = korvane::leading_number(cells[0]);
    const double y = korvane::leading_number(cells[1]);
    const double shift = korvane::leading_number(cells[2]);
    label.text = cells[3];
    label.distance = x;
    label.column = round_int(x / length * nx);
    label.row = round_int(4 * ((y + shift) - elevation_min));
    label.text_size = scaled(40);
    label.offset_y = -20;
    labels.push_back(label);
  }
  return labels;
}

// --- Pictures ------------------------------------------------------------

std::string picture_file_name(std::string_view project_file, int source, PictureFormat format) {
  if (format == PictureFormat::kSvg) {
    const char* suffix = source == 1 ? "_abc.svg" : source == 2 ? "_grm.svg" : "._p.svg";
    return export_file_name(project_file, suffix);
  }
  if (source == 1) return export_file_name(project_file, "_abc.jpg");
  if (source == 2) return export_file_name(project_file, "_grm.jpg");
  return {};
}

std::string picture_recorded_message(std::string_view path, std::uintmax_t bytes) {
  return std::string(path) + " " + korvane::number_text(static_cast<double>(bytes / 1000)) +
         " KB has been recorded";
}

}  // namespace kv16
