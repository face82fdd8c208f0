#include "kv16/traveltime/chart_ops_player.h"

namespace kv16 {

void play_chart_ops(korvane::Canvas& canvas, const ChartOps& ops) {
  for (const ChartOp& op : ops) {
    const std::optional<korvane::Colour> colour = op.colour;
    switch (op.kind) {
      case ChartOpKind::kScale:
        canvas.scale_corners(op.x1, op.y1, op.x2, op.y2);
        break;
      case ChartOpKind::kClear:
        canvas.cls();
        break;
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
      case ChartOpKind::kCircle:
        canvas.circle(op.x1, op.y1, op.size, {.colour = colour});
        break;
      case ChartOpKind::kText:
        canvas.set_current(op.x1, op.y1);
        canvas.print(op.text);
        break;
    }
  }
}

}  // namespace kv16
