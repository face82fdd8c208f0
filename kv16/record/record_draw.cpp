#include "kv16/record/record_draw.h"

#include <algorithm>
#include <string>

#include "kv16/record/record_geometry.h"
#include "shared/fbp.h"
#include "shared/su_file.h"

namespace kv16 {

namespace {

void to_points(std::span<const UserPoint> from, std::vector<QPointF>& to) {
  to.clear();
  to.reserve(from.size());
  for (const UserPoint& p : from) to.emplace_back(p.x, p.y);
}

}  // namespace

void RecordDrawer::draw_shapes(korvane::Canvas& canvas, const TraceColours& colours) {
  // Every lobe of a trace starts and ends on the trace's axis, so the lobes
  // of one colour go to the canvas as one polygon: the joins run along the
  // axis and enclose no area (odd-even filling), and without an outline they
  // leave no mark. One polygon a trace instead of one a lobe keeps a record
  // of many small lobes fast.
  const korvane::DrawStyle saved_style = canvas.draw_style();
  canvas.set_fill_style(korvane::FillStyle::kSolid);
  canvas.set_draw_style(korvane::DrawStyle::kInvisible);
  auto fill = [&](const LobeSet& lobes, RgbColour colour) {
    if (lobes.size() == 0) return;
    canvas.set_fore_colour(colour);
    canvas.set_fill_colour(colour);
    to_points(std::span<const UserPoint>(lobes.points).first(lobes.ends.back()), points_);
    canvas.polygon(points_);
  };
  fill(shapes_.positive, colours.fill);
  fill(shapes_.negative, colours.negative_fill);
  canvas.set_draw_style(saved_style);
  if (!shapes_.wiggle.empty()) {
    canvas.set_fore_colour(colours.pen);
    to_points(shapes_.wiggle, points_);
    canvas.polyline(points_);
  }
}

korvane::Status RecordDrawer::draw_traces(korvane::Canvas& canvas,
                                          const RecordDrawRequest& request) {
  const int count = request.last_trace - request.first_trace + 1;
  if (count <= 0 || request.first_trace < 1) {
    return korvane::fail(korvane::ErrorCode::kOutOfRange, "empty trace window");
  }
  korvane::Result<korvane::SuFile> file =
      korvane::SuFile::open(request.su_file, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};

  const korvane::FillStyle saved_style = canvas.fill_style();
  const korvane::Colour saved_fill = canvas.fill_colour();
  const korvane::DrawMode saved_mode = canvas.draw_mode();
  const korvane::Colour saved_fore = canvas.fore_colour();
  if (!request.overdraw) {
    canvas.cls();
    canvas.scale_corners(trace_band_left(request.first_trace), request.first_sample,
                         trace_band_left(request.last_trace + 1), request.last_sample);
  }
  canvas.set_draw_mode(korvane::DrawMode::kCopyPen);

  AmplitudeScaler scaler(request.equalise, request.sample_step);
  TraceDrawOptions options{.mode = request.mode,
                           .first_sample = request.first_sample,
                           .last_sample = request.last_sample,
                           .step = request.sample_step,
                           .factor = 0,
                           .clip = request.clip,
                           .axis_x = 0};
  const korvane::Status read = file->read_traces(
      request.first_trace, count, [&](const korvane::TraceView& trace) {
        const auto k = static_cast<int>(trace.number);
        const auto column = static_cast<std::size_t>(k - request.first_trace);
        const double size =
            column < request.size_factors.size() ? request.size_factors[column] : 1.0;
        const double scale = scaler.scale_for(trace.samples);
        options.factor = request.gain * scale * request.polarity * size;
        options.axis_x = trace_axis_x(k);
        build_trace_shapes(trace.samples, options, shapes_);
        const int16_t fbp = trace.header.fbp();
        draw_shapes(canvas, trace_colours(request.mode, trace.header.trid(), fbp));
        if (fbp > 0) {
          const int ps = pick_sample(fbp / 10.0, request.dt_us);
          canvas.line(options.axis_x - kPickMarkHalf, ps, options.axis_x + kPickMarkHalf, ps,
                      korvane::kRed);
        }
        return korvane::Visit::kContinue;
      });
  if (request.shot_mark_x) {
    canvas.line(*request.shot_mark_x, request.first_sample, *request.shot_mark_x,
                request.last_sample, korvane::kRed);
  }
  canvas.set_fill_style(saved_style);
  canvas.set_fill_colour(saved_fill);
  canvas.set_draw_mode(saved_mode);
  canvas.set_fore_colour(saved_fore);
  return read;
}

void RecordDrawer::draw_pick_curves(korvane::Canvas& canvas,
                                    const std::vector<ShotPickCurve>& curves) {
  for (const ShotPickCurve& curve : curves) {
    for (const PickMark& mark : curve.marks) {
      if (mark.joined) canvas.line_to(mark.x, mark.sample, curve.colour);
      canvas.circle(mark.x, mark.sample, kPickCircleRadius, {.colour = curve.colour});
      canvas.set_current(mark.x, mark.sample);
      if (mark.to_shot_time_zero) {
        canvas.line(mark.x, mark.sample, mark.x + kTraceWidthHalf, 0, curve.colour);
      }
    }
  }
}

void RecordDrawer::draw_time_scale(korvane::Canvas& scale, int first_sample, int last_sample,
                                   int dt_us) {
  scale.cls();
  if (last_sample <= 0 || last_sample <= first_sample) return;
  scale.scale_corners(0, first_sample, 10, last_sample);
  if (dt_us <= 0) return;
  scale.set_font_size(7);
  for (const TimeLabel& label : time_scale_labels(first_sample, last_sample, dt_us)) {
    scale.line(1, label.sample, 3, label.sample, korvane::kBlack);
    // The text is centred on its tick, kept inside the picture at both ends.
    const double height = scale.text_height(label.text);
    const double top = std::clamp(label.sample - height / 2, static_cast<double>(first_sample),
                                  std::max<double>(first_sample, last_sample - height));
    scale.set_current(3, top);
    scale.print(label.text, korvane::PrintEnd::kKeepPosition);
  }
}

}  // namespace kv16
