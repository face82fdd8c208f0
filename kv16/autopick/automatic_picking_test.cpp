#include "kv16/autopick/automatic_picking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "samples/sample_model.h"
#include "shared/fbp.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "shared/su_stream.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::test_support::TempFolder;

constexpr int kDt = 250;  // us
constexpr double kDtMs = kDt / 1000.0;

// A refraction record over one layer: each trace zero (but for the noise)
// before its arrival t = |x| / V and a causal wavelet sin(2 pi f tau)
// exp(-f tau) after it. Sample j (from 1) stands for j x dt, as the picker
// reads it. Noise is uniform in +-noise x the wavelet's peak.
struct SyntheticLine {
  double shot = -2.5;  // m, along the line
  double first_geophone = 0;
  double spacing = 5;
  int geophones = 24;
  double velocity = 1500;  // m/s
  double wavelet_hz = 20;
  double noise = 0.01;
  int ns = 1000;
};

double arrival_ms(const SyntheticLine& line, int place) {
  const double x = line.first_geophone + line.spacing * place - line.shot;
  return 1000.0 * std::fabs(x) / line.velocity;
}

std::vector<std::vector<float>> make_record(const SyntheticLine& line) {
  std::mt19937 random(20240611);
  std::vector<std::vector<float>> traces;
  const double peak = 0.79;  // of sin(2 pi f tau) exp(-f tau)
  for (int g = 0; g < line.geophones; ++g) {
    const double onset = arrival_ms(line, g);
    std::vector<float> trace(static_cast<size_t>(line.ns));
    for (int j = 1; j <= line.ns; ++j) {
      const double tau = (j * kDtMs - onset) / 1000.0;
      double value = 0;
      if (tau >= 0) {
        value = std::sin(2 * std::numbers::pi * line.wavelet_hz * tau) *
                std::exp(-line.wavelet_hz * tau);
      }
      const double u = static_cast<double>(random()) / 4294967296.0 * 2.0 - 1.0;
      trace[static_cast<size_t>(j - 1)] = static_cast<float>(value + line.noise * peak * u);
    }
    traces.push_back(std::move(trace));
  }
  return traces;
}

RecordView view_of(const std::vector<std::vector<float>>& traces, int ns) {
  RecordView view{.ns = ns, .dt_us = kDt, .traces = {}, .live = {}};
  for (const std::vector<float>& t : traces) view.traces.emplace_back(t);
  view.live.assign(traces.size(), true);
  return view;
}

// Slope of the least-squares line through (x, t): ms per metre.
double least_squares_slope(const std::vector<double>& x, const std::vector<double>& t) {
  double sx = 0, st = 0, sxx = 0, sxt = 0;
  const double n = static_cast<double>(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    sx += x[i];
    st += t[i];
    sxx += x[i] * x[i];
    sxt += x[i] * t[i];
  }
  return (n * sxt - sx * st) / (n * sxx - sx * sx);
}

// The press on the reference trace at its arrival: the sample row in which
// the arrival begins (the last row at or before it).
double press_time_ms(double arrival) {
  return std::floor(arrival / kDtMs) * kDtMs;
}

TEST(BreakfindTest, PicksASyntheticRecordWithinTwoSamplesAndGivesBackItsVelocity) {
  const struct {
    const char* name;
    SyntheticLine line;
    int reference;  // place in the record
    int killed;     // place of a killed trace, -1 for none
    int flat;       // place of a trace of zeros, -1 for none
  } rows[] = {
      {.name = "shot before geophone 1, forward pass only",
       .line = {},
       .reference = 0,
       .killed = -1,
       .flat = -1},
      {.name = "shot after the last geophone, backward pass only",
       .line = {.shot = 117.5},
       .reference = 23,
       .killed = -1,
       .flat = -1},
      {.name = "shot inside the spread, both passes from the reference",
       .line = {.shot = 57.5},
       .reference = 11,
       .killed = -1,
       .flat = -1},
      {.name = "a killed trace gets no pick and does not move the search",
       .line = {},
       .reference = 0,
       .killed = 9,
       .flat = -1},
      {.name = "a trace of zeros keeps its pick and disturbs no other trace",
       .line = {},
       .reference = 0,
       .killed = -1,
       .flat = 14},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::vector<float>> traces = make_record(row.line);
    if (row.flat >= 0) traces[static_cast<size_t>(row.flat)].assign(traces[0].size(), 0.0f);
    RecordView record = view_of(traces, row.line.ns);
    std::vector<int16_t> fbp(traces.size(), 0);
    if (row.killed >= 0) {
      record.live[static_cast<size_t>(row.killed)] = false;
      fbp[static_cast<size_t>(row.killed)] = 555;
    }
    if (row.flat >= 0) fbp[static_cast<size_t>(row.flat)] = 444;

    BreakfindParams params;
    params.earliest_ms = press_time_ms(arrival_ms(row.line, row.reference));
    params.min_amplitude = 0.02;  // the scroll bar at 20
    const korvane::Result<BreakfindRun> run = pick_record(record, fbp, row.reference, params);
    ASSERT_TRUE(run.has_value()) << run.error().detail;
    EXPECT_EQ(run->reference, row.reference);

    std::vector<double> x;
    std::vector<double> t;
    for (int g = 0; g < row.line.geophones; ++g) {
      SCOPED_TRACE("trace " + std::to_string(g + 1));
      const int16_t word = fbp[static_cast<size_t>(g)];
      if (g == row.killed) {
        EXPECT_EQ(word, 0);
        continue;
      }
      if (g == row.flat) {
        EXPECT_EQ(word, 444);
        continue;
      }
      const double pick = korvane::fbp_to_ms(word);
      const double onset = arrival_ms(row.line, g);
      EXPECT_GE(pick, onset - 2 * kDtMs);
      EXPECT_LE(pick, onset + 2 * kDtMs);
      x.push_back(std::fabs(row.line.first_geophone + row.line.spacing * g - row.line.shot));
      t.push_back(pick);
    }
    const double velocity = 1000.0 / least_squares_slope(x, t);
    EXPECT_NEAR(velocity, row.line.velocity, 0.02 * row.line.velocity);
  }
}

TEST(BreakfindTest, SearchFindsARunOfNonNegativeSamplesUnderTheSignOptions) {
  // H = 4 samples at F = 500 Hz, dt = 250 us. Samples 100-101 are a short
  // positive blip, 102-109 negative, 110 on a long positive run.
  std::vector<float> trace(300, 0.0f);
  for (int j = 1; j <= 99; ++j) trace[static_cast<size_t>(j - 1)] = -0.5f;
  trace[99] = 0.8f;
  trace[100] = 0.8f;
  for (int j = 102; j <= 109; ++j) trace[static_cast<size_t>(j - 1)] = -1.0f;
  for (int j = 110; j <= 300; ++j) trace[static_cast<size_t>(j - 1)] = 1.0f;

  const struct {
    const char* name;
    bool negate;
    bool absolute;
    double min_amplitude;
    int16_t expected;
  } rows[] = {
      {.name = "signed: the blip is too short, the long run is picked",
       .negate = false,
       .absolute = false,
       .min_amplitude = 0,
       .expected = 275},
      {.name = "absolute: no sample is negative, the first one reaching A",
       .negate = false,
       .absolute = true,
       .min_amplitude = 0.7,
       .expected = 250},
      {.name = "negated: the negative stretch becomes the run",
       .negate = true,
       .absolute = false,
       .min_amplitude = 0,
       .expected = 255},
      {.name = "A = 1 takes only a sample equal to the largest",
       .negate = false,
       .absolute = true,
       .min_amplitude = 1,
       .expected = 255},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<std::vector<float>> traces = {trace};
    const RecordView record = view_of(traces, 300);
    std::vector<int16_t> fbp = {0};
    const BreakfindParams params{.frequency_hz = 500,
                                 .earliest_ms = 99 * kDtMs,
                                 .window_ms = 40,
                                 .start_offset_ms = -2,
                                 .min_amplitude = row.min_amplitude,
                                 .shift_ms = 0,
                                 .negate = row.negate,
                                 .absolute = row.absolute};
    ASSERT_TRUE(pick_record(record, fbp, 0, params).has_value());
    EXPECT_EQ(fbp[0], row.expected);
  }
}

TEST(BreakfindTest, PickWordIsTheSampleTimeWithTheShift) {
  std::vector<float> trace(1000, 0.0f);
  for (int j = 400; j <= 1000; ++j) trace[static_cast<size_t>(j - 1)] = 1.0f;
  const struct {
    const char* name;
    double shift_ms;
    int16_t expected;
  } rows[] = {
      {.name = "sample 400 at 250 us is 100.0 ms", .shift_ms = 0, .expected = 1000},
      {.name = "a shift of -0.5 ms", .shift_ms = -0.5, .expected = 995},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<std::vector<float>> traces = {trace};
    std::vector<int16_t> fbp = {0};
    BreakfindParams params;
    params.earliest_ms = 97.5;
    params.shift_ms = row.shift_ms;
    ASSERT_TRUE(pick_record(view_of(traces, 1000), fbp, 0, params).has_value());
    EXPECT_EQ(fbp[0], row.expected);
  }
}

TEST(BreakfindTest, ParametersAsTheBoxesGiveThem) {
  EXPECT_EQ(half_period_samples(20, 250).value(), 100);
  EXPECT_EQ(half_period_samples(0, 250).value(), 40);  // 0 Hz counts as 50
  EXPECT_EQ(half_period_samples(0.4, 250).value(), 40);
  EXPECT_FALSE(half_period_samples(20, 0).has_value());
  EXPECT_EQ(ms_to_samples(-2, 250), -8);
  EXPECT_EQ(ms_to_samples(20, 250), 80);

  const struct {
    const char* name;
    double drag_x1;
    int64_t expected;
  } rows[] = {
      {.name = "no press yet", .drag_x1 = 0, .expected = 25},
      {.name = "left of trace 1", .drag_x1 = 1999, .expected = 25},
      {.name = "inside the record", .drag_x1 = 2000 * 30 + 1500, .expected = 30},
      {.name = "on the record's last trace", .drag_x1 = 2000 * 48 + 1999, .expected = 48},
      {.name = "on a trace of the previous record", .drag_x1 = 2000 * 3, .expected = 25},
      {.name = "beyond the record", .drag_x1 = 2000 * 70, .expected = 48},
      {.name = "not a number", .drag_x1 = std::nan(""), .expected = 25},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(reference_trace_from_press(row.drag_x1, 25, 48), row.expected);
  }
}

TEST(BreakfindTest, SmoothingMendsOnlyIsolatedEarlyPicksBetweenLivePicks) {
  const struct {
    const char* name;
    std::vector<int16_t> fbp;
    std::vector<bool> live;
    std::vector<int16_t> expected;
  } rows[] = {
      {.name = "an early pick between two later ones",
       .fbp = {120, 80, 130},
       .live = {true, true, true},
       .expected = {120, 125, 130}},
      {.name = "a killed trace between two picks gets no invented pick",
       .fbp = {120, 0, 130},
       .live = {true, false, true},
       .expected = {120, 0, 130}},
      {.name = "an unpicked live trace gets no invented pick",
       .fbp = {120, 0, 130},
       .live = {true, true, true},
       .expected = {120, 0, 130}},
      {.name = "rising picks are left alone",
       .fbp = {120, 125, 130},
       .live = {true, true, true},
       .expected = {120, 125, 130}},
      {.name = "a killed neighbour does not count",
       .fbp = {120, 80, 130},
       .live = {false, true, true},
       .expected = {120, 80, 130}},
      {.name = "a negative word is no pick",
       .fbp = {-1, -5, 130},
       .live = {true, true, true},
       .expected = {-1, -5, 130}},
      {.name = "a replaced pick takes part in the next comparison",
       .fbp = {200, 100, 150, 160},
       .live = {true, true, true, true},
       .expected = {200, 175, 168, 160}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<int16_t> fbp = row.fbp;
    smooth_early_picks(fbp, row.live);
    EXPECT_EQ(fbp, row.expected);
  }
}

TEST(BreakfindTest, RejectsRecordsWhoseSizesDoNotAgree) {
  const std::vector<std::vector<float>> traces = {std::vector<float>(10, 1.0f),
                                                  std::vector<float>(9, 1.0f)};
  RecordView record = view_of(traces, 10);
  std::vector<int16_t> fbp = {7, 7};
  EXPECT_FALSE(pick_record(record, fbp, 0, {}).has_value());
  EXPECT_EQ(fbp, (std::vector<int16_t>{7, 7}));
  const std::vector<std::vector<float>> one = {std::vector<float>(10, 1.0f)};
  EXPECT_FALSE(pick_record(view_of(one, 10), fbp, 0, {}).has_value());
  record = view_of(one, 10);
  record.dt_us = 0;
  std::vector<int16_t> single = {7};
  EXPECT_FALSE(pick_record(record, single, 0, {}).has_value());
}

// An SU file of one record in the suite's layout, every trace trid 1 unless
// killed, with the given pick words.
void write_su(const std::filesystem::path& path, const std::vector<std::vector<float>>& traces,
              const std::vector<int16_t>& fbp, const std::vector<bool>& killed) {
  korvane::Result<korvane::FileHandle> file = korvane::create_file(path);
  ASSERT_TRUE(file.has_value());
  korvane::SuStreamWriter writer(file->fd());
  for (size_t k = 0; k < traces.size(); ++k) {
    korvane::TraceHeader header;
    ASSERT_TRUE(header.set(korvane::kWordTracl, static_cast<double>(k + 1)).has_value());
    ASSERT_TRUE(header.set(korvane::kWordTrid, killed[k] ? 2 : 1).has_value());
    ASSERT_TRUE(header.set(korvane::kWordNs, static_cast<double>(traces[k].size())).has_value());
    ASSERT_TRUE(header.set(korvane::kWordDt, kDt).has_value());
    ASSERT_TRUE(header.set(korvane::kWordFbp, fbp[k]).has_value());
    ASSERT_TRUE(writer.write(header, traces[k]).has_value());
  }
  ASSERT_TRUE(writer.flush().has_value());
}

std::vector<int16_t> read_fbp(const std::filesystem::path& path) {
  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  std::vector<int16_t> words;
  if (!file) return words;
  for (int64_t k = 1; k <= file->trace_count(); ++k) {
    words.push_back(static_cast<int16_t>(file->read_word(k, korvane::kWordFbp).value_or(-999)));
  }
  return words;
}

TEST(BreakfindTest, FileRunWritesOnlyTheWordsOfTheDisplayedRecord) {
  // Two records of 24 traces; the second is picked, with a press far to the
  // right of the picture, which the run clamps to the record's last trace.
  const TempFolder folder("breakfind");
  const SyntheticLine line{.shot = 117.5};
  std::vector<std::vector<float>> traces = make_record(line);
  const std::vector<std::vector<float>> second = make_record(line);
  traces.insert(traces.end(), second.begin(), second.end());
  std::vector<int16_t> fbp(48, 321);
  std::vector<bool> killed(48, false);
  killed[30] = true;
  write_su(folder / "two.su", traces, fbp, killed);

  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(folder / "two.su", korvane::FileAccess::kReadWrite);
  ASSERT_TRUE(file.has_value());
  BreakfindParams params;
  params.earliest_ms = press_time_ms(arrival_ms(line, 23));
  params.min_amplitude = 0.02;
  RecordBuffer buffer;
  const korvane::Result<std::vector<int16_t>> words =
      pick_record_in_file(*file, 25, 48, 2000.0 * 200, params, buffer);
  ASSERT_TRUE(words.has_value()) << words.error().detail;

  const std::vector<int16_t> on_disk = read_fbp(folder / "two.su");
  ASSERT_EQ(on_disk.size(), 48u);
  for (int k = 1; k <= 24; ++k) EXPECT_EQ(on_disk[static_cast<size_t>(k - 1)], 321) << k;
  EXPECT_EQ(on_disk[30], 0);
  for (int k = 25; k <= 48; ++k) {
    SCOPED_TRACE("trace " + std::to_string(k));
    EXPECT_EQ(on_disk[static_cast<size_t>(k - 1)], (*words)[static_cast<size_t>(k - 25)]);
    if (k == 31) continue;
    EXPECT_NEAR(korvane::fbp_to_ms(on_disk[static_cast<size_t>(k - 1)]), arrival_ms(line, k - 25),
                2 * kDtMs);
  }

  ASSERT_TRUE(reset_record_picks(*file, 25, 48).has_value());
  const std::vector<int16_t> reset = read_fbp(folder / "two.su");
  for (int k = 1; k <= 48; ++k) EXPECT_EQ(reset[static_cast<size_t>(k - 1)], k <= 24 ? 321 : 0);
  EXPECT_FALSE(reset_record_picks(*file, 25, 49).has_value());
}

TEST(BreakfindTest, PicksTheSampleLineWithinTwoSamplesOfItsFirstBreaks) {
  // The sample generator writes the motion at time i x dt into sample i + 1
  // (SU's convention, first sample at time 0), which the record display and
  // the picker read as time (i + 1) x dt: the suite sees each onset one
  // sample later than the model's time, and the picks are compared with the
  // onset as the suite reads it.
  const std::filesystem::path source = std::filesystem::path(KORVANE_SAMPLE_LINE_DIR) / "LINE1.su";
  ASSERT_TRUE(std::filesystem::exists(source));
  const TempFolder folder("breakfind-line");
  const std::filesystem::path copy = folder / "LINE1.su";
  std::filesystem::copy_file(source, copy);

  const samples::LayeredModel model = samples::two_layer_model();
  const samples::LineGeometry geometry = samples::sample_geometry();
  const double dt_ms = geometry.dt_us / 1000.0;
  const int nb_geophones = static_cast<int>(geometry.geophones.size());
  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(copy, korvane::FileAccess::kReadWrite);
  ASSERT_TRUE(file.has_value());
  RecordBuffer buffer;
  for (size_t s = 0; s < geometry.shots.size(); ++s) {
    SCOPED_TRACE("shot " + std::to_string(s + 1));
    const double shot = geometry.shots[s];
    // The reference: the geophone nearest the shot, pressed at its onset.
    int nearest = 0;
    for (int g = 0; g < nb_geophones; ++g) {
      if (std::fabs(geometry.geophones[static_cast<size_t>(g)] - shot) <
          std::fabs(geometry.geophones[static_cast<size_t>(nearest)] - shot)) {
        nearest = g;
      }
    }
    auto onset_ms = [&](int g) {
      return samples::first_arrival_ms(model, geometry.geophones[static_cast<size_t>(g)] - shot) +
             dt_ms;
    };
    const int64_t first = static_cast<int64_t>(s) * nb_geophones + 1;
    const int64_t last = first + nb_geophones - 1;
    BreakfindParams params;
    params.earliest_ms = press_time_ms(onset_ms(nearest));
    params.min_amplitude = 0.02;
    const double press = 2000.0 * static_cast<double>(first + nearest) + 1000;
    const korvane::Result<std::vector<int16_t>> words =
        pick_record_in_file(*file, first, last, press, params, buffer);
    ASSERT_TRUE(words.has_value()) << words.error().detail;
    for (int g = 0; g < nb_geophones; ++g) {
      SCOPED_TRACE("geophone " + std::to_string(g + 1));
      EXPECT_NEAR(korvane::fbp_to_ms((*words)[static_cast<size_t>(g)]), onset_ms(g), 2 * dt_ms);
    }
  }
}

}  // namespace
}  // namespace kv16
