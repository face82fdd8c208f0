#include "recordtools/picker/edit_tools.h"

#include <algorithm>
#include <cmath>

namespace picker {

namespace {

// The last sample of the trace's own (it may hold more samples than the film
// shows); -1 for a trace outside the film.
int64_t last_own_sample(const Film& film, int trace) {
  if (trace < 1 || trace > film.trace_count()) return -1;
  return static_cast<int64_t>(film.traces[static_cast<size_t>(trace - 1)].display.size()) - 1;
}

}  // namespace

UndoCopy take_undo_copy(const Film& film) {
  UndoCopy copy;
  for (const auto& trace : film.traces) {
    copy.display.push_back(trace.display);
    copy.masked.push_back(trace.masked);
  }
  copy.unchanged = film.unchanged;
  return copy;
}

void restore_undo_copy(Film& film, const UndoCopy& copy) {
  const size_t count = std::min(film.traces.size(), copy.display.size());
  for (size_t t = 0; t < count; ++t) {
    film.traces[t].display = copy.display[t];
    film.traces[t].masked = copy.masked[t];
  }
}

void kill_traces(Film& film, const std::vector<bool>& marks) {
  for (int k = 1; k <= film.trace_count() && k <= static_cast<int>(marks.size()); ++k) {
    if (marks[static_cast<size_t>(k - 1)]) mask_samples(film, k, 0, last_own_sample(film, k));
  }
}

void invert_traces(Film& film, const std::vector<bool>& marks) {
  for (int k = 1; k <= film.trace_count() && k <= static_cast<int>(marks.size()); ++k) {
    if (marks[static_cast<size_t>(k - 1)]) invert_trace(film, k);
  }
}

void mute_window(Film& film, const ViewState& view, const MuteWindow& window, bool keep) {
  const int64_t s1 = sample_at_row(film, view, window.y1);
  const int64_t s2 = sample_at_row(film, view, window.y2);
  if (!keep) {
    if (window.y2 < window.y1) return;
    mask_samples(film, window.trace, s1, s2);
    return;
  }
  mask_samples(film, window.trace, 0, s1);
  mask_samples(film, window.trace, s2, last_own_sample(film, window.trace));
}

void add_polygon_point(MutePolygon& polygon, const ViewState& view, int x, int y) {
  if (!polygon.open && !polygon.points.empty()) {
    polygon.points.clear();
    polygon.crossings.clear();
    polygon.closed = false;
    polygon.shown = false;
  }
  const int width = std::max(1, view.column_width);
  polygon.points.push_back({(x / width) * width + width / 2, y});
  polygon.open = true;
}

bool close_polygon(MutePolygon& polygon, int column_width, int columns) {
  if (!polygon.open || polygon.points.size() < 3) return false;
  polygon.points.push_back(polygon.points.front());
  polygon.crossings = polygon_crossings(polygon.points, column_width, columns);
  polygon.open = false;
  polygon.closed = true;
  polygon.shown = true;
  return true;
}

Crossings polygon_crossings(const std::vector<PixelPoint>& p, int column_width, int columns) {
  Crossings crossings(static_cast<size_t>(std::max(0, columns)));
  const int width = std::max(1, column_width);
  const size_t n = p.size() >= 1 ? p.size() - 1 : 0;  // vertices; p[n] == p[0]
  if (n < 3) return crossings;
  auto insert = [&](int column, int y) {
    if (column < 0 || column >= columns) return;
    auto& list = crossings[static_cast<size_t>(column)];
    list.insert(std::upper_bound(list.begin(), list.end(), y), y);
  };
  for (size_t i = 1; i <= n; ++i) {
    const PixelPoint& a = p[i - 1];
    const PixelPoint& b = p[i];
    if (a.x == b.x) continue;
    for (int c = std::min(a.x, b.x) / width; c <= std::max(a.x, b.x) / width; ++c) {
      const int xc = c * width + width / 2;
      if (xc < std::min(a.x, b.x) || xc > std::max(a.x, b.x)) continue;
      const double y = static_cast<double>(xc - a.x) * (b.y - a.y) / (b.x - a.x) + a.y;
      insert(c, static_cast<int>(std::lround(y)));
    }
  }
  // Vertex test: a vertex that the boundary passes through was counted by
  // both of its edges. Vertices are p[0 .. n-1]; neighbours wrap around.
  auto at = [&](size_t i) -> const PixelPoint& { return p[i % n]; };
  for (size_t j = 0; j < n; ++j) {
    const PixelPoint& v = at(j);
    if (at(j + n - 1).x == v.x) continue;  // inside a vertical run, handled at its start
    size_t k = j;
    size_t guard = 0;
    while (at(k + 1).x == v.x && guard++ < n) ++k;
    const int before = at(j + n - 1).x;
    const int after = at(k + 1).x;
    const bool through = (before < v.x && v.x < after) || (before > v.x && v.x > after);
    if (!through) continue;
    const int column = v.x / width;
    if (column < 0 || column >= columns) continue;
    auto& list = crossings[static_cast<size_t>(column)];
    const int remove_y = at(k).y;
    if (auto it = std::find(list.begin(), list.end(), remove_y); it != list.end()) list.erase(it);
  }
  return crossings;
}

void mute_polygon(Film& film, const ViewState& view, const Crossings& crossings, bool keep) {
  static const std::vector<int> kNone;
  for (int t = 1; t <= film.trace_count(); ++t) {
    const int column = t - view.first_trace;
    const bool on_screen =
        column >= 0 && column < view.range && column < static_cast<int>(crossings.size());
    const std::vector<int>& list = on_screen ? crossings[static_cast<size_t>(column)] : kNone;
    if (!keep) {
      for (size_t i = 0; i + 1 < list.size(); i += 2) {
        mask_samples(film, t, sample_at_row(film, view, list[i]),
                     sample_at_row(film, view, list[i + 1]));
      }
      continue;
    }
    std::vector<int64_t> bounds;
    bounds.push_back(0);
    for (int y : list) bounds.push_back(sample_at_row(film, view, y));
    bounds.push_back(last_own_sample(film, t));
    for (size_t i = 0; i + 1 < bounds.size(); i += 2)
      mask_samples(film, t, bounds[i], bounds[i + 1]);
  }
}

}  // namespace picker
