#include "kv16/velocity/quick_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "shared/numbers.h"

namespace kv16 {

namespace {

constexpr std::array<const char*, 7> kHeadings = {"",         "V Left", "IT Left", "V Right",
                                                  "IT Right", "Thick",  "Depth"};

// One decimal, halves to even, as plain text.
std::string round1_text(double z) {
  return korvane::plain_text(korvane::nearest(z * 10.0) / 10.0);
}

// The number of a cell that holds one; none for an empty cell.
std::optional<double> cell_number(const QuickTable& table, int row, int column) {
  const std::string text = table.cell(row, column);
  if (text.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
  return korvane::leading_number(text);
}

// One side's run of receivers j0 .. j1 cut at the limits of `limits`.
struct Run {
  int j0 = 1;
  int j1 = 0;
  int side = 1;  // the limit set
  int next_to_shot = 1;
  bool reversed = false;  // segment k goes to row n - k + 1
  bool left_columns = true;
  bool right_columns = false;
};

}  // namespace

QuickTable::QuickTable(int layers) : cells_(static_cast<std::size_t>(std::max(layers, 0) + 1)) {
  for (std::size_t c = 0; c < kHeadings.size(); ++c) cells_[0][c] = kHeadings[c];
}

std::string QuickTable::cell(int row, int column) const {
  if (row < 0 || row > layers() || column < 0 || column > 6) return {};
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void QuickTable::set(int row, int column, std::string text) {
  if (row < 0 || row > layers() || column < 0 || column > 6) return;
  cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(text);
}

QuickSegmentRun Quick_Segment_Velocities(const ProjectModel& model, int16_t shot, int layers,
                                         const QuickMarkers& markers, QuickTable& table,
                                         SegmentFitView& view) {
  QuickSegmentRun out;
  const int n = std::min(layers, kLayers);
  const int ng = model.Nb_Geophones;
  if (n < 1 || ng < 1) return out;
  const double line_length = value_of(model.Line_Length);
  const double u = line_length / 96.0;
  const std::size_t index = static_cast<std::size_t>(shot);
  const double position =
      shot >= 0 && index < model.Shot_Position.size() ? value_of(model.Shot_Position[index]) : 0;
  const double p = korvane::nearest(position);

  std::vector<Run> runs;
  if (p == 0 || p == korvane::nearest(line_length)) {
    const bool at_start = p == 0;
    runs.push_back({.j0 = 1,
                    .j1 = ng,
                    .side = 1,
                    .next_to_shot = at_start ? 1 : n,
                    .reversed = !at_start,
                    .left_columns = true,
                    .right_columns = true});
  } else {
    // The last receiver before the shot; every receiver when none lies
    // beyond it (a shot off the line's far end).
    int s = ng;
    for (int j = 1; j <= ng; ++j) {
      if (Receiver_Distance(model, j) > position) {
        s = j - 1;
        break;
      }
    }
    runs.push_back({.j0 = 1, .j1 = s, .side = 1, .next_to_shot = n, .reversed = true});
    runs.push_back({.j0 = s + 1,
                    .j1 = ng,
                    .side = 2,
                    .next_to_shot = 1,
                    .reversed = false,
                    .left_columns = false,
                    .right_columns = true});
  }

  int last = 0;
  bool first_fit = true;
  for (const Run& run : runs) {
    if (run.j0 > run.j1) continue;  // no receiver on this side
    int first = run.j0;
    for (int k = 1; k <= n; ++k) {
      if (k == n) {
        last = run.j1;
      } else {
        const double limit =
            markers[static_cast<std::size_t>(run.side)][static_cast<std::size_t>(k)];
        // A limit past the side's last receiver ends the segment there; the
        // deeper layers then have no receiver and are refused.
        last = run.j1;
        for (int j = run.j0; j <= run.j1; ++j) {
          if (Receiver_Distance(model, j) > limit * u) {
            last = j - 1;
            break;
          }
        }
      }
      const std::string target = k == run.next_to_shot && first != last ? "V1A" : " ";
      const SegmentFitResult fit =
          Fit_Segment_Velocity(model, shot, static_cast<int16_t>(std::clamp(first, -32768, 32767)),
                               static_cast<int16_t>(std::clamp(last, -32768, 32767)), target, view);
      if (fit.message) out.messages.push_back(*fit.message);
      if (first_fit) out.scales_first = fit.scales_first;
      first_fit = false;
      out.ops.insert(out.ops.end(), fit.ops.begin(), fit.ops.end());
      view.dromo_state = 1;

      const std::string velocity = fit.velocity ? korvane::plain_text(*fit.velocity) : "";
      const std::string intercept = fit.message ? "" : korvane::plain_text(fit.intercept_time);
      const int row = run.reversed ? n - k + 1 : k;
      if (run.left_columns) {
        table.set(row, quick_column::kVLeft, velocity);
        table.set(row, quick_column::kITLeft, intercept);
      }
      if (run.right_columns) {
        table.set(row, quick_column::kVRight, velocity);
        table.set(row, quick_column::kITRight, intercept);
      }
      last = fit.last;
      first = fit.last + 1;
    }
  }
  return out;
}

int16_t Quick_Shot_Of(std::string_view combo1_text) {
  return korvane::to_int16_or(korvane::leading_number(combo1_text), 0);
}

LayerVelocitySource Quick_Layer_Source(const QuickTable& table) {
  LayerVelocitySource source;
  source.count = table.layers();
  source.check_layer_2 = true;
  source.v1_a = korvane::leading_number(table.cell(1, quick_column::kVLeft));
  source.v1_b = korvane::leading_number(table.cell(1, quick_column::kVRight));
  for (int k = 2; k <= kLayers; ++k) {
    source.a[static_cast<std::size_t>(k)] =
        korvane::leading_number(table.cell(k, quick_column::kVLeft));
    source.b[static_cast<std::size_t>(k)] =
        korvane::leading_number(table.cell(k, quick_column::kVRight));
  }
  return source;
}

QuickDepths Quick_Layer_Depths(QuickTable& table, std::string_view shot_depth_text) {
  QuickDepths out;
  out.velocities = Get_Layer_Velocities(Quick_Layer_Source(table));
  const LayerValues& v = out.velocities.V;
  const CriticalAngles& angle = out.velocities.Critical_Angles;

  // Refractor k lies under layer k: the mean of the sides' intercept times
  // in row k + 1.
  for (int k = 1; k <= kRefractors; ++k) {
    const std::optional<double> left = cell_number(table, k + 1, quick_column::kITLeft);
    const std::optional<double> right = cell_number(table, k + 1, quick_column::kITRight);
    if (left && right) {
      out.IT[static_cast<std::size_t>(k)] = (*left + *right) / 2000.0;
    } else if (left || right) {
      out.IT[static_cast<std::size_t>(k)] = (left ? *left : *right) / 1000.0;
    }
  }
  out.Explosion_Depth = 0.5 * korvane::leading_number(shot_depth_text);

  const int n = table.layers();
  if (n < 1) return out;
  table.set(1, quick_column::kDepth, "0");
  if (n < 2) return out;
  const int last = std::min(n, kLayers);
  for (int r = 1; r < last; ++r) {
    table.set(r, quick_column::kThick, "");
    table.set(r + 1, quick_column::kDepth, "");
  }

  // Thickness of layer j from the intercept time of the refractor below
  // it, less what the layers above add to that time; layer 1's time terms
  // leave out the shot depth.
  std::array<std::optional<double>, kLayers + 1> below_shot{};
  double depth = 0;
  for (int j = 1; j < last; ++j) {
    const auto J = static_cast<std::size_t>(j);
    std::optional<double> time = out.IT[J];
    for (int i = 1; i < j && time; ++i) {
      const auto I = static_cast<std::size_t>(i);
      std::optional<double>& term = out.Layer_Time_Terms[I][J + 1];
      term.reset();
      if (below_shot[I] && v[I] && angle[I][J + 1]) {
        term = std::cos(*angle[I][J + 1]) * 2.0 * *below_shot[I] / *v[I];
      }
      if (!term)
        time.reset();
      else
        *time -= *term;
    }
    if (!time || !v[J] || !angle[J][J + 1]) break;
    const double z = *time * *v[J] / (2.0 * std::cos(*angle[J][J + 1]));
    if (!std::isfinite(z)) break;
    below_shot[J] = z;
    out.Z[J] = j == 1 ? out.Explosion_Depth + z : z;
    depth += *out.Z[J];
    table.set(j, quick_column::kThick, round1_text(*out.Z[J]));
    table.set(j + 1, quick_column::kDepth, round1_text(depth));
  }
  return out;
}

}  // namespace kv16
