#include "kv16/traveltime/chart_ops_player.h"

#include <map>
#include <type_traits>

#include "kv16/traveltime/curve_colours.h"
#include "platform/canvas_types.h"

namespace kv16 {

// The core's colours (chart_ops.h, curve_colours.h) are the canvas's
// 0x00BBGGRR values: they reach the canvas as they are, and are checked here
// against the canvas's own colour helpers.
static_assert(std::is_same_v<ChartColour, korvane::Colour>);
static_assert(kChartWhite == korvane::kWhite && kChartBlack == korvane::kBlack);
static_assert(kChartLightGrey == korvane::rgb(192, 192, 192));
static_assert(kChartStripAnchor == korvane::rgb(115, 173, 214));
static_assert(kChartLightCyan == korvane::rgb(0, 255, 255));
static_assert(kChartYellow == korvane::rgb(255, 255, 0));
static_assert(kCurveBlue == korvane::kBlue && kCurveRed == korvane::kRed);
static_assert(kCurveGreen == korvane::rgb(0, 128, 0));
static_assert(kCurveMagenta == korvane::rgb(255, 0, 255));
static_assert(kCurveBrown == korvane::rgb(128, 64, 0));

namespace {

korvane::DrawStyle draw_style_of(ChartLineStyle style) {
  switch (style) {
    case ChartLineStyle::kDot:
      return korvane::DrawStyle::kDot;
    case ChartLineStyle::kDashDotDot:
      return korvane::DrawStyle::kDashDotDot;
    case ChartLineStyle::kSolid:
      break;
  }
  return korvane::DrawStyle::kSolid;
}

// Sets the canvas up for one step and puts its settings back when the step
// is drawn, so that a step never changes how the next one draws.
class StepSettings {
 public:
  StepSettings(korvane::Canvas& canvas, const ChartOp& op)
      : canvas_(canvas),
        persistent_(canvas.auto_redraw()),
        mode_(canvas.draw_mode()),
        style_(canvas.draw_style()),
        width_(canvas.draw_width()) {
    switch (op.layer) {
      case ChartLayer::kPersistent:
        break;
      case ChartLayer::kTransient:
        canvas.set_auto_redraw(false);
        break;
      case ChartLayer::kXor:
        canvas.set_draw_mode(korvane::DrawMode::kXorPen);
        break;
      case ChartLayer::kMask:
        canvas.set_draw_mode(korvane::DrawMode::kMaskPen);
        break;
      case ChartLayer::kTransientMask:
        canvas.set_auto_redraw(false);
        canvas.set_draw_mode(korvane::DrawMode::kMaskPen);
        break;
    }
    canvas.set_draw_style(draw_style_of(op.style));
    if (op.width > 0) canvas.set_draw_width(op.width);
  }
  ~StepSettings() {
    canvas_.set_auto_redraw(persistent_);
    canvas_.set_draw_mode(mode_);
    canvas_.set_draw_style(style_);
    canvas_.set_draw_width(width_);
  }
  StepSettings(const StepSettings&) = delete;
  StepSettings& operator=(const StepSettings&) = delete;

 private:
  korvane::Canvas& canvas_;
  bool persistent_;
  korvane::DrawMode mode_;
  korvane::DrawStyle style_;
  double width_;
};

}  // namespace

void play_chart_ops(korvane::Canvas& canvas, const ChartOps& ops) {
  // Labels of one row (one y) never overlap: a label that would start
  // before the end of the previous one of its row, plus half a blank, is
  // left out. Widths are those of the canvas's font at its present size.
  std::map<double, double> row_ends;
  for (const ChartOp& op : ops) {
    const std::optional<korvane::Colour> colour = op.colour;  // same values, see above
    const StepSettings settings(canvas, op);
    switch (op.kind) {
      case ChartOpKind::kScale:
        canvas.scale_corners(op.x1, op.y1, op.x2, op.y2);
        row_ends.clear();
        break;
      case ChartOpKind::kClear:
        canvas.cls();
        row_ends.clear();
        break;
      case ChartOpKind::kClearTransient: {
        const bool persistent = canvas.auto_redraw();
        canvas.set_auto_redraw(false);
        canvas.cls();
        canvas.set_auto_redraw(persistent);
        break;
      }
      case ChartOpKind::kFontSize:
        canvas.set_font_size(op.size);
        break;
      case ChartOpKind::kMoveTo:
        canvas.set_current(op.x1, op.y1);
        break;
      case ChartOpKind::kPoint:
        canvas.pset(op.x1, op.y1, colour);
        break;
      case ChartOpKind::kLine:
        canvas.line(op.x1, op.y1, op.x2, op.y2, colour);
        break;
      case ChartOpKind::kLineTo:
        canvas.line_to(op.x1, op.y1, colour);
        break;
      case ChartOpKind::kBox:
        canvas.line(op.x1, op.y1, op.x2, op.y2, colour, korvane::LineBox::kBox);
        break;
      case ChartOpKind::kFilledBox:
        canvas.line(op.x1, op.y1, op.x2, op.y2, colour, korvane::LineBox::kFilledBox);
        break;
      case ChartOpKind::kCircle: {
        if (!op.fill) {
          canvas.circle(op.x1, op.y1, op.size, {.colour = colour});
          break;
        }
        const korvane::FillStyle style = canvas.fill_style();
        const korvane::Colour fill_colour = canvas.fill_colour();
        canvas.set_fill_style(korvane::FillStyle::kSolid);
        canvas.set_fill_colour(*op.fill);
        canvas.circle(op.x1, op.y1, op.size, {.colour = colour});
        canvas.set_fill_style(style);
        canvas.set_fill_colour(fill_colour);
        break;
      }
      case ChartOpKind::kText: {
        const double width = canvas.text_width(op.text);
        const double gap = canvas.text_width(" ") / 2;
        const auto previous = row_ends.find(op.y1);
        if (previous != row_ends.end() && width > 0 && op.x1 < previous->second + gap) break;
        canvas.set_current(op.x1, op.y1);
        canvas.print(op.text);
        row_ends[op.y1] = op.x1 + width;
        break;
      }
    }
  }
}

}  // namespace kv16
