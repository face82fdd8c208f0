#include "kv16/sections/grid_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <utility>

#include "shared/atomic_file.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"

namespace kv16 {

namespace {

using korvane::ErrorCode;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kIdwNeighbours = 12;

bool is_blank_char(char c) {
  return c == ' ' || c == '\t';
}

// --- Reading ----------------------------------------------------------------

std::optional<VelocityPoint> parse_line(std::string_view line) {
  std::array<double, 3> values{};
  std::size_t pos = 0;
  for (double& value : values) {
    while (pos < line.size() && is_blank_char(line[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && !is_blank_char(line[pos])) ++pos;
    if (start == pos) return std::nullopt;
    const std::optional<double> number =
        korvane::whole_text_number(line.substr(start, pos - start));
    if (!number || !(std::abs(*number) <= kMaxFileNumber)) return std::nullopt;
    value = *number;
  }
  return VelocityPoint{values[0], values[1], values[2]};
}

// --- Lattice ----------------------------------------------------------------

struct Axis {
  double min = 0;
  double step = 1;
  int count = 0;
};

// The lattice of one coordinate: the smallest gap between distinct values
// (values closer than a billionth of the range count as one), evened out so
// that a whole number of steps spans the range.
korvane::Result<Axis> lattice_axis(std::vector<double> values, const char* what,
                                   std::size_t max_nodes) {
  std::sort(values.begin(), values.end());
  const double lo = values.front();
  const double range = values.back() - lo;
  const double tolerance = 1e-9 * std::max(1.0, std::abs(range));
  double smallest = 0;
  for (std::size_t k = 1; k < values.size(); ++k) {
    const double gap = values[k] - values[k - 1];
    if (gap > tolerance && (smallest == 0 || gap < smallest)) smallest = gap;
  }
  if (smallest == 0) {
    return korvane::fail(ErrorCode::kBadFormat,
                         std::string("the velocities do not span two ") + what);
  }
  const double steps = korvane::nearest(range / smallest);
  if (!(steps + 1 <= static_cast<double>(max_nodes))) {
    return korvane::fail(ErrorCode::kOutOfRange, "too many grid nodes");
  }
  return Axis{lo, range / steps, static_cast<int>(steps) + 1};
}

int lattice_index(double value, const Axis& axis) {
  const double k = korvane::nearest((value - axis.min) / axis.step);
  return static_cast<int>(std::clamp(k, 0.0, static_cast<double>(axis.count - 1)));
}

// A node that holds a point: lattice indices, position and velocity.
struct DataNode {
  int i = 0;
  int j = 0;
  double x = 0;
  double y = 0;
  double v = 0;
};

// --- k-d tree of the data nodes -------------------------------------------

class KdTree {
 public:
  explicit KdTree(const std::vector<DataNode>& nodes) : nodes_(nodes), order_(nodes.size()) {
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    build(0, order_.size(), 0);
  }

  // Up to `k` nearest nodes to (x, y) as (squared distance, node index),
  // nearest first; equal distances in node order.
  void nearest(double x, double y, std::size_t k,
               std::vector<std::pair<double, std::size_t>>& out) const {
    out.clear();
    search(0, order_.size(), 0, x, y, k, out);
  }

 private:
  void build(std::size_t lo, std::size_t hi, int depth) {
    if (hi - lo <= 1) return;
    const std::size_t mid = lo + (hi - lo) / 2;
    const bool by_x = depth % 2 == 0;
    std::nth_element(order_.begin() + static_cast<std::ptrdiff_t>(lo),
                     order_.begin() + static_cast<std::ptrdiff_t>(mid),
                     order_.begin() + static_cast<std::ptrdiff_t>(hi),
                     [&](std::size_t a, std::size_t b) {
                       return by_x ? nodes_[a].x < nodes_[b].x : nodes_[a].y < nodes_[b].y;
                     });
    build(lo, mid, depth + 1);
    build(mid + 1, hi, depth + 1);
  }

  static void offer(std::vector<std::pair<double, std::size_t>>& out, std::size_t k,
                    std::pair<double, std::size_t> candidate) {
    if (out.size() == k && !(candidate < out.back())) return;
    out.insert(std::upper_bound(out.begin(), out.end(), candidate), candidate);
    if (out.size() > k) out.pop_back();
  }

  void search(std::size_t lo, std::size_t hi, int depth, double x, double y, std::size_t k,
              std::vector<std::pair<double, std::size_t>>& out) const {
    if (lo >= hi) return;
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::size_t index = order_[mid];
    const DataNode& node = nodes_[index];
    const double dx = node.x - x;
    const double dy = node.y - y;
    offer(out, k, {dx * dx + dy * dy, index});
    const double delta = depth % 2 == 0 ? x - node.x : y - node.y;
    const bool left_first = delta < 0;
    if (left_first) {
      search(lo, mid, depth + 1, x, y, k, out);
    } else {
      search(mid + 1, hi, depth + 1, x, y, k, out);
    }
    // The far side can still hold a node as near as the k-th (ties count).
    if (out.size() < k || delta * delta <= out.back().first) {
      if (left_first) {
        search(mid + 1, hi, depth + 1, x, y, k, out);
      } else {
        search(lo, mid, depth + 1, x, y, k, out);
      }
    }
  }

  const std::vector<DataNode>& nodes_;
  std::vector<std::size_t> order_;
};

// Per lattice column the highest row that holds a point: the ground. A
// column without a point takes the ground between its nearest neighbours
// that have one (rounded down); none beyond the outermost ones (-1: the
// whole column is air).
std::vector<int> ground_rows(const NodeGrid& grid, const std::vector<DataNode>& nodes) {
  std::vector<int> top(static_cast<std::size_t>(grid.nx), -1);
  for (const DataNode& node : nodes) {
    int& t = top[static_cast<std::size_t>(node.i)];
    t = std::max(t, node.j);
  }
  int left = -1;
  for (int i = 0; i < grid.nx; ++i) {
    if (top[static_cast<std::size_t>(i)] >= 0) {
      left = i;
      continue;
    }
    int right = i + 1;
    while (right < grid.nx && top[static_cast<std::size_t>(right)] < 0) ++right;
    if (left < 0 || right >= grid.nx) continue;
    const double a = top[static_cast<std::size_t>(left)];
    const double b = top[static_cast<std::size_t>(right)];
    for (int k = i; k < right; ++k) {
      top[static_cast<std::size_t>(k)] =
          static_cast<int>(std::floor(a + (b - a) * (k - left) / (right - left)));
    }
    i = right - 1;
  }
  return top;
}

void blank_above_ground(NodeGrid& grid, const std::vector<int>& ground) {
  for (int j = 0; j < grid.ny; ++j) {
    for (int i = 0; i < grid.nx; ++i) {
      if (j > ground[static_cast<std::size_t>(i)]) {
        grid.z[static_cast<std::size_t>(j) * static_cast<std::size_t>(grid.nx) +
               static_cast<std::size_t>(i)] = kNaN;
      }
    }
  }
}

void fill_by_neighbours(NodeGrid& grid, const std::vector<DataNode>& nodes, GridMethod method,
                        const std::vector<int>& ground) {
  const KdTree tree(nodes);
  const std::size_t k = method == GridMethod::kNearestNeighbour ? 1 : kIdwNeighbours;
  std::vector<std::pair<double, std::size_t>> found;
  for (int j = 0; j < grid.ny; ++j) {
    for (int i = 0; i < grid.nx; ++i) {
      double& z = grid.z[static_cast<std::size_t>(j) * static_cast<std::size_t>(grid.nx) +
                         static_cast<std::size_t>(i)];
      if (!std::isnan(z) || j > ground[static_cast<std::size_t>(i)]) continue;
      tree.nearest(grid.x_min + i * grid.x_step, grid.y_min + j * grid.y_step, k, found);
      if (method == GridMethod::kNearestNeighbour) {
        z = nodes[found.front().second].v;
        continue;
      }
      double weights = 0;
      double sum = 0;
      for (const auto& [distance2, index] : found) {
        const double w = 1.0 / distance2;
        weights += w;
        sum += w * nodes[index].v;
      }
      z = sum / weights;
    }
  }
}

// --- Delaunay triangulation in lattice steps ------------------------------

using i64 = std::int64_t;
__extension__ using i128 = __int128;

struct IPoint {
  i64 x = 0;
  i64 y = 0;
};

i64 orient(const IPoint& a, const IPoint& b, const IPoint& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// > 0 when d lies strictly inside the circle through a, b, c (counter-clockwise).
bool in_circle(const IPoint& a, const IPoint& b, const IPoint& c, const IPoint& d) {
  const i128 adx = a.x - d.x, ady = a.y - d.y;
  const i128 bdx = b.x - d.x, bdy = b.y - d.y;
  const i128 cdx = c.x - d.x, cdy = c.y - d.y;
  const i128 alift = adx * adx + ady * ady;
  const i128 blift = bdx * bdx + bdy * bdy;
  const i128 clift = cdx * cdx + cdy * cdy;
  const i128 det = adx * (bdy * clift - blift * cdy) - ady * (bdx * clift - blift * cdx) +
                   alift * (bdx * cdy - bdy * cdx);
  return det > 0;
}

// Position on a Hilbert curve of order `order`: inserting points in this order
// keeps each walk and each cavity short.
std::uint64_t hilbert_index(std::uint32_t order, std::uint32_t x, std::uint32_t y) {
  std::uint64_t d = 0;
  for (std::uint32_t s = order / 2; s > 0; s /= 2) {
    const std::uint32_t rx = (x & s) > 0 ? 1 : 0;
    const std::uint32_t ry = (y & s) > 0 ? 1 : 0;
    d += static_cast<std::uint64_t>(s) * s * ((3 * rx) ^ ry);
    if (ry == 0) {
      if (rx == 1) {
        x = s - 1 - x;
        y = s - 1 - y;
      }
      std::swap(x, y);
    }
  }
  return d;
}

class Delaunay {
 public:
  struct Triangle {
    std::array<int, 3> v{};   // counter-clockwise
    std::array<int, 3> nb{};  // neighbour across the edge opposite v[k], -1 none
    bool alive = true;
  };

  // Points 0..n-1 are the data; three far vertices close the start.
  explicit Delaunay(std::vector<IPoint> points, i64 extent) : p_(std::move(points)) {
    n_ = static_cast<int>(p_.size());
    const i64 s = 64 * (extent + 16);
    p_.push_back({-s, -s});
    p_.push_back({3 * s, -s});
    p_.push_back({-s, 3 * s});
    tris_.push_back({{n_, n_ + 1, n_ + 2}, {-1, -1, -1}, true});
  }

  void insert_all(const std::vector<int>& order) {
    for (int index : order) insert(index);
  }

  // Calls `f(a, b, c)` for every triangle of data points only.
  template <typename F>
  void for_each_data_triangle(F&& f) const {
    for (const Triangle& t : tris_) {
      if (!t.alive || t.v[0] >= n_ || t.v[1] >= n_ || t.v[2] >= n_) continue;
      f(p_[static_cast<std::size_t>(t.v[0])], p_[static_cast<std::size_t>(t.v[1])],
        p_[static_cast<std::size_t>(t.v[2])], t.v);
    }
  }

 private:
  const IPoint& pt(int k) const { return p_[static_cast<std::size_t>(k)]; }
  Triangle& tri(int k) { return tris_[static_cast<std::size_t>(k)]; }

  // A triangle holding p (on its edges included), walking from the last one.
  int locate(const IPoint& p) {
    int t = last_;
    for (std::size_t guard = 0; guard < 4 * tris_.size() + 16; ++guard) {
      const Triangle& tr = tri(t);
      int next = -1;
      for (int step = 0; step < 3; ++step) {
        const int k = (step + rotate_) % 3;
        if (orient(pt(tr.v[(k + 1) % 3]), pt(tr.v[(k + 2) % 3]), p) < 0) {
          next = tr.nb[k];
          break;
        }
      }
      rotate_ = (rotate_ + 1) % 3;
      if (next < 0) return t;
      t = next;
    }
    // Not reached for a valid triangulation; a plain scan is the safe answer.
    for (std::size_t k = 0; k < tris_.size(); ++k) {
      const Triangle& tr = tris_[k];
      if (tr.alive && orient(pt(tr.v[0]), pt(tr.v[1]), p) >= 0 &&
          orient(pt(tr.v[1]), pt(tr.v[2]), p) >= 0 && orient(pt(tr.v[2]), pt(tr.v[0]), p) >= 0) {
        return static_cast<int>(k);
      }
    }
    return last_;
  }

  int new_triangle(const Triangle& t) {
    if (!free_.empty()) {
      const int k = free_.back();
      free_.pop_back();
      tri(k) = t;
      return k;
    }
    tris_.push_back(t);
    return static_cast<int>(tris_.size()) - 1;
  }

  void insert(int index) {
    const IPoint& p = pt(index);
    const int start = locate(p);
    // The cavity: every triangle whose circle holds p, connected to `start`.
    cavity_.clear();
    cavity_.push_back(start);
    tri(start).alive = false;
    boundary_.clear();
    for (std::size_t c = 0; c < cavity_.size(); ++c) {
      const int t = cavity_[c];
      for (int k = 0; k < 3; ++k) {
        const int nb = tri(t).nb[k];
        if (nb >= 0 && !tri(nb).alive) continue;  // already in the cavity
        if (nb >= 0) {
          const Triangle& n = tri(nb);
          if (in_circle(pt(n.v[0]), pt(n.v[1]), pt(n.v[2]), p)) {
            tri(nb).alive = false;
            cavity_.push_back(nb);
            continue;
          }
        }
        boundary_.push_back({tri(t).v[(k + 1) % 3], tri(t).v[(k + 2) % 3], nb});
      }
    }
    // New triangles (p, a, b) on each boundary edge, linked to each other
    // through the vertex they share.
    for (int t : cavity_) free_.push_back(t);
    edge_from_.clear();
    made_.clear();
    for (const Edge& e : boundary_) {
      const int t = new_triangle({{index, e.a, e.b}, {e.outside, -1, -1}, true});
      made_.push_back(t);
      if (e.outside >= 0) {
        Triangle& o = tri(e.outside);
        for (int k = 0; k < 3; ++k) {
          if (o.v[k] != e.a && o.v[k] != e.b) o.nb[k] = t;
        }
      }
    }
    // Triangle (p, a, b): its edge p-a (opposite b, nb[2]) is shared with the
    // new triangle (p, x, a); its edge b-p (opposite a, nb[1]) with (p, b, y).
    for (int t : made_) edge_from_.emplace_back(tri(t).v[1], t);
    std::sort(edge_from_.begin(), edge_from_.end());
    for (int t : made_) {
      Triangle& tr = tri(t);
      const auto it =
          std::lower_bound(edge_from_.begin(), edge_from_.end(), std::pair<int, int>{tr.v[2], -1});
      if (it != edge_from_.end() && it->first == tr.v[2]) {
        tr.nb[1] = it->second;
        tri(it->second).nb[2] = t;
      }
    }
    last_ = made_.empty() ? last_ : made_.front();
  }

  struct Edge {
    int a = 0;
    int b = 0;
    int outside = -1;
  };

  std::vector<IPoint> p_;
  int n_ = 0;
  std::vector<Triangle> tris_;
  std::vector<int> free_;
  std::vector<int> cavity_;
  std::vector<Edge> boundary_;
  std::vector<int> made_;
  std::vector<std::pair<int, int>> edge_from_;
  int last_ = 0;
  int rotate_ = 0;
};

void fill_by_triangulation(NodeGrid& grid, const std::vector<DataNode>& nodes) {
  std::vector<IPoint> points;
  points.reserve(nodes.size());
  for (const DataNode& n : nodes) points.push_back({n.i, n.j});
  std::uint32_t order = 1;
  while (order < static_cast<std::uint32_t>(std::max(grid.nx, grid.ny))) order *= 2;
  std::vector<std::pair<std::uint64_t, int>> keyed;
  keyed.reserve(nodes.size());
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    keyed.emplace_back(hilbert_index(order, static_cast<std::uint32_t>(nodes[k].i),
                                     static_cast<std::uint32_t>(nodes[k].j)),
                       static_cast<int>(k));
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<int> insertion;
  insertion.reserve(keyed.size());
  for (const auto& [key, index] : keyed) insertion.push_back(index);

  Delaunay mesh(std::move(points), std::max(grid.nx, grid.ny));
  mesh.insert_all(insertion);

  // Values found by triangulation go into a second grid, so that a node
  // on a shared edge is not taken as data by the next triangle.
  std::vector<double> filled = grid.z;
  mesh.for_each_data_triangle(
      [&](const IPoint& a, const IPoint& b, const IPoint& c, const std::array<int, 3>& v) {
        const i64 area = orient(a, b, c);
        if (area <= 0) return;
        const i64 x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
        const i64 y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
        const double va = nodes[static_cast<std::size_t>(v[0])].v;
        const double vb = nodes[static_cast<std::size_t>(v[1])].v;
        const double vc = nodes[static_cast<std::size_t>(v[2])].v;
        for (i64 y = y0; y <= y1; ++y) {
          for (i64 x = x0; x <= x1; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.nx) +
                                   static_cast<std::size_t>(x);
            if (!std::isnan(grid.z[at])) continue;
            const IPoint q{x, y};
            const i64 wa = orient(b, c, q), wb = orient(c, a, q), wc = orient(a, b, q);
            if (wa < 0 || wb < 0 || wc < 0) continue;
            filled[at] = (static_cast<double>(wa) * va + static_cast<double>(wb) * vb +
                          static_cast<double>(wc) * vc) /
                         static_cast<double>(area);
          }
        }
      });
  grid.z = std::move(filled);
}

void append_number(std::string& out, double value) {
  out += std::isnan(value) ? std::string("1.70141e38") : korvane::plain_text(value);
}

}  // namespace

VelocityGridData parse_velocity_grid_text(std::string_view text) {
  VelocityGridData data;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    const std::string_view line = text.substr(pos, end - pos);
    if (const std::optional<VelocityPoint> point = parse_line(line)) {
      data.points.push_back(*point);
    } else {
      ++data.skipped_lines;
    }
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    pos = end + 1;
  }
  return data;
}

korvane::Result<VelocityGridData> Read_Velocity_Grid_File(const std::filesystem::path& path) {
  korvane::Result<std::string> bytes = korvane::read_whole_file(path);
  if (!bytes) return korvane::Failure{bytes.error()};
  return parse_velocity_grid_text(*bytes);
}

GridMethod grid_method_for(int16_t number) {
  switch (number) {
    case 6:
      return GridMethod::kNearestNeighbour;
    case 9:
      return GridMethod::kTriangulation;
    default:
      return GridMethod::kInverseDistance;
  }
}

std::string grid_method_title(GridMethod method) {
  switch (method) {
    case GridMethod::kNearestNeighbour:
      return "Nearest Neighbor";
    case GridMethod::kTriangulation:
      return "Triangulation with Linear Interpolation";
    case GridMethod::kInverseDistance:
      break;
  }
  return "Inverse Distance";
}

std::string prompt_method_name(int16_t number) {
  static constexpr std::array<const char*, 9> kNames = {"Inverse Distance",
                                                        "Kriging",
                                                        "Minimum Curvature",
                                                        "Modified Shepard's Method",
                                                        "Natural Neighbor",
                                                        "Nearest Neighbor",
                                                        "Polynomial Regression",
                                                        "Radial Basis Functions",
                                                        "Triangulation with Linear Interpolation"};
  if (number < 1 || number > 9) return {};
  return kNames[static_cast<std::size_t>(number - 1)];
}

korvane::Result<NodeGrid> grid_velocities(std::span<const VelocityPoint> points, GridMethod method,
                                          std::size_t max_nodes) {
  if (points.empty()) return korvane::fail(ErrorCode::kBadFormat, "no velocity");
  std::vector<double> xs, ys;
  xs.reserve(points.size());
  ys.reserve(points.size());
  for (const VelocityPoint& p : points) {
    xs.push_back(p.x);
    ys.push_back(p.z);
  }
  korvane::Result<Axis> ax = lattice_axis(std::move(xs), "columns", max_nodes);
  if (!ax) return korvane::Failure{ax.error()};
  korvane::Result<Axis> ay = lattice_axis(std::move(ys), "rows", max_nodes);
  if (!ay) return korvane::Failure{ay.error()};
  if (static_cast<double>(ax->count) * static_cast<double>(ay->count) >
      static_cast<double>(max_nodes)) {
    return korvane::fail(ErrorCode::kOutOfRange, "too many grid nodes");
  }

  NodeGrid grid;
  grid.nx = ax->count;
  grid.ny = ay->count;
  grid.x_min = ax->min;
  grid.x_step = ax->step;
  grid.y_min = ay->min;
  grid.y_step = ay->step;
  const std::size_t size = static_cast<std::size_t>(grid.nx) * static_cast<std::size_t>(grid.ny);
  std::vector<double> sum(size, 0.0);
  std::vector<std::uint32_t> count(size, 0);
  // The first point of each node, so that the nodes keep the file's order.
  std::vector<std::size_t> first(size, points.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    const std::size_t at = static_cast<std::size_t>(lattice_index(points[k].z, *ay)) *
                               static_cast<std::size_t>(grid.nx) +
                           static_cast<std::size_t>(lattice_index(points[k].x, *ax));
    sum[at] += points[k].v;
    ++count[at];
    first[at] = std::min(first[at], k);
  }
  grid.z.assign(size, kNaN);
  std::vector<std::pair<std::size_t, std::size_t>> held;  // (first point, node)
  for (std::size_t at = 0; at < size; ++at) {
    if (count[at] == 0) continue;
    grid.z[at] = sum[at] / count[at];
    held.emplace_back(first[at], at);
  }
  std::sort(held.begin(), held.end());
  std::vector<DataNode> nodes;
  nodes.reserve(held.size());
  for (const auto& [point, at] : held) {
    const int i = static_cast<int>(at % static_cast<std::size_t>(grid.nx));
    const int j = static_cast<int>(at / static_cast<std::size_t>(grid.nx));
    nodes.push_back({i, j, grid.x_min + i * grid.x_step, grid.y_min + j * grid.y_step, grid.z[at]});
  }
  if (nodes.size() == size) return grid;  // no empty node
  const std::vector<int> ground = ground_rows(grid, nodes);
  if (method == GridMethod::kTriangulation) {
    fill_by_triangulation(grid, nodes);
    blank_above_ground(grid, ground);
  } else {
    fill_by_neighbours(grid, nodes, method, ground);
  }
  return grid;
}

std::string dsaa_text(const NodeGrid& grid) {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  for (double z : grid.z) {
    if (std::isnan(z)) continue;
    lo = std::min(lo, z);
    hi = std::max(hi, z);
  }
  if (lo > hi) lo = hi = 0;
  std::string out = "DSAA\r\n";
  out += std::to_string(grid.nx) + " " + std::to_string(grid.ny) + "\r\n";
  const auto pair_line = [&out](double a, double b) {
    append_number(out, a);
    out += ' ';
    append_number(out, b);
    out += "\r\n";
  };
  pair_line(grid.x_min, grid.x_max());
  pair_line(grid.y_min, grid.y_max());
  pair_line(lo, hi);
  out.reserve(out.size() + grid.z.size() * 12);
  for (int j = 0; j < grid.ny; ++j) {
    for (int i = 0; i < grid.nx; ++i) {
      append_number(out, grid.at(i, j));
      out += (i % 10 == 9 || i == grid.nx - 1) ? "\r\n" : " ";
    }
    out += "\r\n";
  }
  return out;
}

korvane::Status Write_Dsaa_Grid(const std::filesystem::path& path, const NodeGrid& grid) {
  return korvane::write_file_atomically(path, dsaa_text(grid));
}

std::filesystem::path Velocity_Data_File_Name(std::string_view project_file) {
  if (project_file.empty()) return {};
  return korvane::side_file_name(std::filesystem::path(std::string(project_file)), "dat");
}

bool Velocity_Data_File_Name_Valid(const std::filesystem::path& data_file) {
  return data_file.native().size() >= 10;
}

std::filesystem::path Grid_File_Name(const std::filesystem::path& data_file) {
  return korvane::side_file_name(data_file, "grd");
}

std::optional<int16_t> Gridding_Method_From_Reply(const std::optional<std::string>& reply) {
  if (!reply) return std::nullopt;
  const std::optional<double> number = korvane::whole_text_number(*reply);
  if (!number) return std::nullopt;
  const int16_t method = korvane::to_int16(*number).value_or(0);
  return method == 0 ? int16_t{2} : method;
}

}  // namespace kv16
