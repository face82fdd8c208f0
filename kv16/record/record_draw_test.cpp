#include "kv16/record/record_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kv16/record/record_geometry.h"
#include "kv16/record/record_test_files.h"
#include "platform/canvas_target.h"
#include "shared/test_support.h"

namespace kv16 {
namespace {

using korvane::Primitive;
using korvane::PrimitiveKind;

constexpr int kNs = 100;
constexpr int kDt = 500;

// Trace 1: a positive half sine over samples 1..50, then 0; picked at 10 ms.
// Trace 2: killed, same samples. Trace 3: live without a pick.
std::filesystem::path three_traces(const korvane::test_support::TempFolder& folder) {
  const auto path = record_test::write_su(
      folder / "three.su",
      {.traces = 3, .ns = kNs, .dt_us = kDt,
       .sample = [](int, int i) {
         return i < 50 ? static_cast<float>(std::sin(std::numbers::pi * (i + 0.5) / 50)) : 0.0F;
       },
       .fbp = [](int k) { return static_cast<int16_t>(k == 3 ? 0 : 100); }});
  // trid 2 on trace 2.
  std::string bytes = korvane::test_support::read_file(path);
  korvane::store_le_i16(reinterpret_cast<uint8_t*>(bytes.data()) + (240 + 4 * kNs) + 28, 2);
  korvane::test_support::write_file(path, bytes);
  return path;
}

RecordDrawRequest request_for(const std::filesystem::path& path) {
  return {.su_file = path, .first_trace = 1, .last_trace = 3, .first_sample = 1,
          .last_sample = kNs, .sample_step = 1, .dt_us = kDt,
          .mode = DisplayMode::kVariableArea, .gain = 1, .polarity = 1};
}

std::vector<const Primitive*> of_kind(const korvane::Canvas& canvas, PrimitiveKind kind) {
  std::vector<const Primitive*> found;
  for (const Primitive& p : canvas.recorded()) {
    if (p.kind == kind) found.push_back(&p);
  }
  return found;
}

TEST(RecordDrawer, WigglesLobesColoursAndPickMarks) {
  korvane::test_support::TempFolder folder;
  const auto path = three_traces(folder);
  korvane::ImageTarget image(QSize(300, 100));
  korvane::Canvas canvas(image);
  RecordDrawer drawer;
  ASSERT_TRUE(drawer.draw_traces(canvas, request_for(path)).has_value());

  EXPECT_EQ(canvas.scale_left(), 2000);
  EXPECT_EQ(canvas.scale_width(), 6000);
  const auto wiggles = of_kind(canvas, PrimitiveKind::kPolyline);
  ASSERT_EQ(wiggles.size(), 3u);
  EXPECT_EQ(wiggles[0]->colour, korvane::kBlack) << "picked live trace";
  EXPECT_EQ(wiggles[1]->colour, korvane::rgb(128, 128, 128)) << "killed trace";
  EXPECT_EQ(wiggles[2]->colour, korvane::rgb(128, 128, 255)) << "unpicked live trace";
  EXPECT_EQ(wiggles[0]->points.size(), static_cast<std::size_t>(kNs));

  const auto lobes = of_kind(canvas, PrimitiveKind::kPolygon);
  ASSERT_EQ(lobes.size(), 3u);
  EXPECT_EQ(lobes[0]->fill_colour, korvane::rgb(128, 128, 128));
  EXPECT_EQ(lobes[2]->fill_colour, korvane::rgb(128, 128, 255));

  // Pick marks: red, across the axis, at 10 ms = sample 20; none on trace 3.
  const auto lines = of_kind(canvas, PrimitiveKind::kLine);
  ASSERT_EQ(lines.size(), 2u);
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    const Primitive& mark = *lines[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(mark.colour, korvane::kRed);
    EXPECT_EQ(mark.points[0], QPointF(trace_axis_x(k) - 750, 20));
    EXPECT_EQ(mark.points[1], QPointF(trace_axis_x(k) + 750, 20));
  }

  // Pixels: the positive half sine fills right of trace 1's axis only.
  const QImage& picture = image.image();
  const int row = 25;  // the lobe's widest row
  const double px_per_unit = 300.0 / 6000.0;
  const int axis_px = static_cast<int>((trace_axis_x(1) - 2000) * px_per_unit);
  EXPECT_EQ(QColor(picture.pixel(axis_px + 25, row)), QColor(128, 128, 128));
  EXPECT_EQ(QColor(picture.pixel(axis_px - 25, row)), QColor(Qt::white));
  EXPECT_EQ(QColor(picture.pixel(axis_px + 25, 80)), QColor(Qt::white)) << "no lobe below";
}

TEST(RecordDrawer, ClipKeepsEveryDrawingInsideItsBand) {
  korvane::test_support::TempFolder folder;
  const auto path = three_traces(folder);
  korvane::ImageTarget image(QSize(300, 100));
  korvane::Canvas canvas(image);
  RecordDrawer drawer;
  RecordDrawRequest request = request_for(path);
  request.gain = 10;
  request.clip = true;
  ASSERT_TRUE(drawer.draw_traces(canvas, request).has_value());
  int k = 0;
  for (const Primitive* wiggle : of_kind(canvas, PrimitiveKind::kPolyline)) {
    ++k;
    for (const QPointF& p : wiggle->points) {
      ASSERT_LE(std::abs(p.x() - trace_axis_x(k)), kTraceWidthHalf) << "trace " << k;
    }
  }
}

TEST(RecordDrawer, PolarityReversedFillsTheOtherHalfWaves) {
  korvane::test_support::TempFolder folder;
  const auto path = three_traces(folder);
  korvane::ImageTarget image(QSize(300, 100));
  korvane::Canvas canvas(image);
  RecordDrawer drawer;
  RecordDrawRequest request = request_for(path);
  request.polarity = -1;
  request.equalise = true;
  ASSERT_TRUE(drawer.draw_traces(canvas, request).has_value());
  // The reversed half sine is negative, then 0: no positive lobe anywhere.
  EXPECT_TRUE(of_kind(canvas, PrimitiveKind::kPolygon).empty());
}

TEST(RecordDrawer, WindowBeyondTheFileIsRefused) {
  korvane::test_support::TempFolder folder;
  const auto path = three_traces(folder);
  korvane::ImageTarget image(QSize(300, 100));
  korvane::Canvas canvas(image);
  RecordDrawer drawer;
  RecordDrawRequest request = request_for(path);
  request.last_trace = 4;
  EXPECT_FALSE(drawer.draw_traces(canvas, request).has_value());
}

TEST(RecordTimeScale, LabelsAtTheirTimes) {
  korvane::ImageTarget image(QSize(60, 400));
  korvane::Canvas canvas(image);
  RecordDrawer::draw_time_scale(canvas, 1, 4000, 250);
  std::vector<std::string> texts;
  for (const Primitive& p : canvas.recorded()) {
    if (p.kind == PrimitiveKind::kText) texts.push_back(p.text);
  }
  ASSERT_EQ(texts.size(), 10u);
  EXPECT_EQ(texts.front(), "100ms");
  EXPECT_EQ(texts.back(), "1000ms");
}

}  // namespace
}  // namespace kv16
