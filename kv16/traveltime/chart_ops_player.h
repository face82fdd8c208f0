#pragma once
// Plays the chart's drawing steps (chart_ops.h) onto a canvas, in order.

#include "kv16/traveltime/chart_ops.h"
#include "platform/canvas.h"

namespace kv16 {

void play_chart_ops(korvane::Canvas& canvas, const ChartOps& ops);

}  // namespace kv16
