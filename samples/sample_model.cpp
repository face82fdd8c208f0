#include "samples/sample_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <system_error>

#include "shared/atomic_file.h"
#include "shared/fbp.h"
#include "shared/numbers.h"
#include "shared/station_xyz.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "shared/su_stream.h"

namespace samples {

using korvane::ErrorCode;
using korvane::fail;
using korvane::Status;

LayeredModel two_layer_model() {
  return {.velocities = {500.0, 2000.0}, .thicknesses = {8.0}};
}

LayeredModel three_layer_model() {
  return {.velocities = {500.0, 1500.0, 3000.0}, .thicknesses = {5.0, 10.0}};
}

LayeredModel walk_line_model() {
  return {.velocities = {450.0, 1600.0, 3500.0}, .thicknesses = {4.0, 10.0}};
}

Status check_model(const LayeredModel& model) {
  if (model.velocities.size() < 2 || model.thicknesses.size() + 1 != model.velocities.size()) {
    return fail(ErrorCode::kInvalidArgument,
                "a model needs n velocities and n - 1 thicknesses, n >= 2");
  }
  for (double h : model.thicknesses) {
    if (!(h > 0.0)) return fail(ErrorCode::kInvalidArgument, "layer thickness must be > 0");
  }
  for (size_t i = 0; i < model.velocities.size(); ++i) {
    const bool increases =
        i == 0 ? model.velocities[i] > 0.0 : model.velocities[i] > model.velocities[i - 1];
    if (!increases) return fail(ErrorCode::kInvalidArgument, "velocities must increase downwards");
  }
  return {};
}

double direct_time_ms(const LayeredModel& model, double offset) {
  return 1000.0 * std::fabs(offset) / model.velocities.front();
}

double intercept_time_ms(const LayeredModel& model, int refractor) {
  const double v_refractor = model.velocities[static_cast<size_t>(refractor)];
  double seconds = 0.0;
  for (int i = 0; i < refractor; ++i) {
    const double v = model.velocities[static_cast<size_t>(i)];
    const double sin_i = v / v_refractor;
    seconds += 2.0 * model.thicknesses[static_cast<size_t>(i)] * std::sqrt(1.0 - sin_i * sin_i) / v;
  }
  return 1000.0 * seconds;
}

double critical_distance(const LayeredModel& model, int refractor) {
  const double v_refractor = model.velocities[static_cast<size_t>(refractor)];
  double x = 0.0;
  for (int i = 0; i < refractor; ++i) {
    const double sin_i = model.velocities[static_cast<size_t>(i)] / v_refractor;
    x += 2.0 * model.thicknesses[static_cast<size_t>(i)] * sin_i / std::sqrt(1.0 - sin_i * sin_i);
  }
  return x;
}

std::optional<double> head_wave_time_ms(const LayeredModel& model, int refractor, double offset) {
  const double x = std::fabs(offset);
  if (x < critical_distance(model, refractor)) return std::nullopt;
  return 1000.0 * x / model.velocities[static_cast<size_t>(refractor)] +
         intercept_time_ms(model, refractor);
}

double first_arrival_ms(const LayeredModel& model, double offset) {
  double first = direct_time_ms(model, offset);
  for (int n = 1; n < static_cast<int>(model.velocities.size()); ++n) {
    if (std::optional<double> t = head_wave_time_ms(model, n, offset)) first = std::min(first, *t);
  }
  return first;
}

LineGeometry sample_geometry() {
  LineGeometry geometry;
  geometry.shots = {0.0, 30.0, 60.0, 90.0, 120.0};
  for (int g = 0; g < 24; ++g) geometry.geophones.push_back(2.5 + 5.0 * g);
  return geometry;
}

LineGeometry walk_line_geometry() {
  LineGeometry geometry = sample_geometry();
  geometry.shots = {-40.0, 0.0, 30.0, 60.0, 90.0, 120.0, 160.0};
  geometry.slope = 0.016;
  geometry.elevation = 100.48;
  geometry.scalel = -100;
  geometry.map = {.easting = 1000.0, .northing = 2000.0, .east = 0.8, .north = 0.6};
  return geometry;
}

double elevation_at(const LineGeometry& geometry, double position) {
  return geometry.elevation + geometry.slope * position;
}

namespace {

double to_millimetre(double value) {
  return korvane::nearest(value * 1000.0) / 1000.0;
}

// An elevation as the trace headers hold it.
double header_elevation(const LineGeometry& geometry, double elevation) {
  const double factor =
      geometry.scalel < 0 ? -static_cast<double>(geometry.scalel) : 1.0 / geometry.scalel;
  return korvane::nearest(elevation * factor);
}

Status write_xyz(const std::filesystem::path& path, const LineGeometry& geometry,
                 const std::vector<double>& positions, int first_station = 1) {
  std::string text;
  for (size_t i = 0; i < positions.size(); ++i) {
    const MapPoint point = map_point(geometry, positions[i]);
    text += korvane::station_xyz_line(static_cast<double>(first_station) + static_cast<double>(i),
                                      point.x, point.y, point.z);
  }
  return korvane::write_file_atomically(path, text);
}

}  // namespace

MapPoint map_point(const LineGeometry& geometry, double position) {
  // The horizontal distance from position 0 under a ground of constant slope.
  const double horizontal = position * std::sqrt(1.0 - geometry.slope * geometry.slope);
  return {.x = to_millimetre(geometry.map.easting + geometry.map.east * horizontal),
          .y = to_millimetre(geometry.map.northing + geometry.map.north * horizontal),
          .z = to_millimetre(elevation_at(geometry, position))};
}

Status write_geophone_xyz(const std::filesystem::path& path, const LineGeometry& geometry) {
  return write_xyz(path, geometry, geometry.geophones);
}

Status write_shot_xyz(const std::filesystem::path& path, const LineGeometry& geometry) {
  return write_xyz(path, geometry, geometry.shots);
}

Status write_shot_station_xyz(const std::filesystem::path& path, const LineGeometry& geometry,
                              int first_station) {
  return write_xyz(path, geometry, geometry.shots, first_station);
}

namespace {

// xorshift64*: the same numbers on every platform and library, unlike the
// standard distributions.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed != 0 ? seed : 0x9E3779B97F4A7C15ull) {}
  // Uniform in [-1, 1).
  double next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    return static_cast<double>(r >> 11) / 4503599627370496.0 - 1.0;  // 2^52
  }

 private:
  uint64_t state_;
};

void add_wavelet(std::vector<double>& trace, double onset_ms, double amplitude, double dt_ms,
                 double hz) {
  const auto first = static_cast<size_t>(std::max(0.0, std::ceil(onset_ms / dt_ms)));
  for (size_t i = first; i < trace.size(); ++i) {
    const double tau = (static_cast<double>(i) * dt_ms - onset_ms) / 1000.0;  // s
    if (tau < 0.0) continue;
    const double envelope = std::exp(-tau * hz);
    if (envelope < 1e-6) break;
    trace[i] += amplitude * std::sin(2.0 * std::numbers::pi * hz * tau) * envelope;
  }
}

}  // namespace

std::vector<float> synthetic_trace(const LayeredModel& model, double offset,
                                   const LineGeometry& geometry, const TraceSynthesis& synthesis,
                                   int64_t trace_number) {
  const double dt_ms = geometry.dt_us / 1000.0;
  std::vector<double> trace(static_cast<size_t>(geometry.ns), 0.0);
  const double strength = 1000.0 / std::sqrt(std::max(std::fabs(offset), 1.0));

  std::vector<double> arrivals = {direct_time_ms(model, offset)};
  for (int n = 1; n < static_cast<int>(model.velocities.size()); ++n) {
    if (std::optional<double> t = head_wave_time_ms(model, n, offset)) arrivals.push_back(*t);
  }
  const double first = first_arrival_ms(model, offset);
  bool first_done = false;
  for (double t : arrivals) {
    const bool is_first = !first_done && t == first;
    first_done = first_done || is_first;
    add_wavelet(trace, t, is_first ? strength : strength * synthesis.later_arrival_gain, dt_ms,
                synthesis.wavelet_hz);
  }

  Noise noise(synthesis.seed ^ (static_cast<uint64_t>(trace_number) * 0x9E3779B97F4A7C15ull));
  std::vector<float> samples(trace.size());
  for (size_t i = 0; i < trace.size(); ++i) {
    samples[i] = static_cast<float>(trace[i] + synthesis.noise * noise.next());
  }
  return samples;
}

Status write_line(const std::filesystem::path& path, const LayeredModel& model,
                  const LineGeometry& geometry, const TraceSynthesis& synthesis) {
  if (Status ok = check_model(model); !ok) return ok;
  if (geometry.ns < 1 || geometry.ns > 32767) return fail(ErrorCode::kInvalidArgument, "ns");
  if (geometry.scalel != 1 && geometry.scalel != -100) {
    return fail(ErrorCode::kInvalidArgument, "scalel must be 1 or -100");
  }

  std::filesystem::path temporary = path;
  temporary += ".tmp";
  korvane::Result<korvane::FileHandle> file = korvane::create_file(temporary);
  if (!file) return korvane::Failure{file.error()};

  const auto written = [&]() -> Status {
    korvane::SuStreamWriter writer(file->fd());
    int64_t k = 0;
    for (size_t s = 0; s < geometry.shots.size(); ++s) {
      for (size_t g = 0; g < geometry.geophones.size(); ++g) {
        ++k;
        const double sx = geometry.shots[s];
        const double gx = geometry.geophones[g];
        korvane::TraceHeader header;
        const struct {
          int word;
          double value;
        } words[] = {
            {korvane::kWordTracl, static_cast<double>(k)},
            {korvane::kWordFldr, static_cast<double>(s + 1)},
            {korvane::kWordTracf, static_cast<double>(g + 1)},
            {korvane::kWordEp, static_cast<double>(s + 1)},
            {korvane::kWordTrid, 1.0},
            {korvane::kWordGelev, header_elevation(geometry, elevation_at(geometry, gx))},
            {korvane::kWordSelev, header_elevation(geometry, elevation_at(geometry, sx))},
            {korvane::kWordScalel, static_cast<double>(geometry.scalel)},
            {korvane::kWordScalco, -10.0},
            {korvane::kWordSx, 10.0 * sx},
            {korvane::kWordGx, 10.0 * gx},
            {korvane::kWordNs, static_cast<double>(geometry.ns)},
            {korvane::kWordDt, static_cast<double>(geometry.dt_us)},
            // The line comes picked, as the sample project's picks are.
            {korvane::kWordFbp,
             static_cast<double>(
                 korvane::fbp_from_ms(first_arrival_ms(model, gx - sx)).value_or(0))},
        };
        for (const auto& w : words) {
          if (Status ok = header.set(w.word, w.value); !ok) return ok;
        }
        const std::vector<float> samples = synthetic_trace(model, gx - sx, geometry, synthesis, k);
        if (Status ok = writer.write(header, samples); !ok) return ok;
      }
    }
    return writer.flush();
  }();
  Status synced = written ? korvane::sync_file(file->fd()) : written;
  Status closed = file->close();
  std::error_code ec;
  if (!synced || !closed) {
    std::filesystem::remove(temporary, ec);
    return !synced ? synced : closed;
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    const std::string reason = ec.message();
    std::filesystem::remove(temporary, ec);
    return fail(ErrorCode::kWriteFailed, path.string() + ": " + reason);
  }
  return {};
}

}  // namespace samples
