#include "kv16/record/record_mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kv16/record/record_geometry.h"

namespace kv16 {
namespace {

// Record 2 of a 24-channel line shown whole, dt = 500 us, 1000 samples.
constexpr RecordWindow kWhole2{
    .first_trace = 25, .last_trace = 48, .record = 2, .channels = 24, .dt_us = 500, .ns = 1000};
// The same record zoomed on its traces 30 to 40.
constexpr RecordWindow kZoomed2{
    .first_trace = 30, .last_trace = 40, .record = 2, .channels = 24, .dt_us = 500, .ns = 1000};

// x of the middle of trace k's band.
double mid(int trace) {
  return 2000.0 * trace + 1000.0;
}

TEST(RecordMouse, PressGoesToTheReceiverOfThePressedTraceInEveryWindow) {
  struct Row {
    const char* name;
    RecordWindow window;
    double x;
    MultiSpread multi;
    int64_t trace;
    PickCell cell;
  };
  const Row rows[] = {
      {.name = "whole record 1, trace 3",
       .window = {.first_trace = 1, .last_trace = 24, .record = 1, .channels = 24},
       .x = mid(3),
       .multi = {},
       .trace = 3,
       .cell = {.shot = 1, .receiver = 3}},
      {.name = "whole record 2, trace 24 + 3",
       .window = kWhole2,
       .x = mid(27),
       .multi = {},
       .trace = 27,
       .cell = {.shot = 2, .receiver = 3}},
      {.name = "zoomed 30..40 of record 2, trace 35",
       .window = kZoomed2,
       .x = mid(35),
       .multi = {},
       .trace = 35,
       .cell = {.shot = 2, .receiver = 11}},
      {.name = "left edge of a band belongs to that trace",
       .window = kZoomed2,
       .x = 2000.0 * 31,
       .multi = {},
       .trace = 31,
       .cell = {.shot = 2, .receiver = 7}},
      {.name = "last unit of a band still belongs to it",
       .window = kZoomed2,
       .x = 2000.0 * 32 - 0.5,
       .multi = {},
       .trace = 31,
       .cell = {.shot = 2, .receiver = 7}},
      {.name = "partial window 40..48 of record 2, trace 48",
       .window = {.first_trace = 40, .last_trace = 48, .record = 2, .channels = 24},
       .x = mid(48),
       .multi = {},
       .trace = 48,
       .cell = {.shot = 2, .receiver = 24}},
      {.name = "multi-spread: shot station and stations from the first geophone",
       .window = kZoomed2,
       .x = mid(35),
       .multi = {.on = true, .shot_station = 7, .first_station = 13},
       .trace = 35,
       .cell = {.shot = 7, .receiver = 23}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int64_t trace = trace_at_x(row.x);
    EXPECT_EQ(trace, row.trace);
    EXPECT_EQ(pick_cell(trace, row.window, row.multi), row.cell);
  }
}

TEST(RecordMouse, PressActionFollowsTheModesInOrder) {
  struct Row {
    const char* name;
    RecordModes modes;
    Button button;
    PressAction action;
  };
  const Row rows[] = {
      {.name = "plain left picks",
       .modes = {},
       .button = Button::kLeft,
       .action = PressAction::kPick},
      {.name = "plain middle picks",
       .modes = {},
       .button = Button::kOther,
       .action = PressAction::kPick},
      {.name = "plain right asks to kill",
       .modes = {},
       .button = Button::kRight,
       .action = PressAction::kKillQuestion},
      {.name = "automatic picking open, right gives its time",
       .modes = {.breakfind_open = true, .spectrum_select = true},
       .button = Button::kRight,
       .action = PressAction::kBreakfindTime},
      {.name = "automatic picking open, left picks",
       .modes = {.breakfind_open = true},
       .button = Button::kLeft,
       .action = PressAction::kPick},
      {.name = "spectrum before zoom and reversal",
       .modes = {.spectrum_select = true, .zoom_select = true, .reverse_traces = true},
       .button = Button::kRight,
       .action = PressAction::kRectangleStart},
      {.name = "zoom armed, any button",
       .modes = {.zoom_select = true},
       .button = Button::kLeft,
       .action = PressAction::kRectangleStart},
      {.name = "reversal ticked, right reverses",
       .modes = {.reverse_traces = true},
       .button = Button::kRight,
       .action = PressAction::kReversePolarity},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(press_action(row.modes, row.button), row.action);
  }
}

TEST(RecordMouse, RightDragRepicksOnlyInPlainPickingMode) {
  struct Row {
    const char* name;
    RecordModes modes;
    bool right_held;
    bool started;
    MoveAction action;
  };
  const Row rows[] = {
      {.name = "plain, right held",
       .modes = {},
       .right_held = true,
       .started = false,
       .action = MoveAction::kRepick},
      {.name = "plain, hovering",
       .modes = {},
       .right_held = false,
       .started = false,
       .action = MoveAction::kReadout},
      {.name = "spectrum rectangle with the right button draws it",
       .modes = {.spectrum_select = true},
       .right_held = true,
       .started = true,
       .action = MoveAction::kSpectrumBand},
      {.name = "spectrum armed, not started",
       .modes = {.spectrum_select = true},
       .right_held = true,
       .started = false,
       .action = MoveAction::kReadout},
      {.name = "zoom rectangle with the right button draws it",
       .modes = {.zoom_select = true},
       .right_held = true,
       .started = true,
       .action = MoveAction::kZoomBand},
      {.name = "polarity mode never re-picks",
       .modes = {.reverse_traces = true},
       .right_held = true,
       .started = false,
       .action = MoveAction::kReadout},
      {.name = "automatic-picking mode never re-picks",
       .modes = {.breakfind_open = true},
       .right_held = true,
       .started = false,
       .action = MoveAction::kReadout},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(move_action(row.modes, row.right_held, row.started), row.action);
  }
  EXPECT_EQ(release_action({.spectrum_select = true, .zoom_select = true}, true),
            ReleaseAction::kSpectrum);
  EXPECT_EQ(release_action({.zoom_select = true}, true), ReleaseAction::kZoom);
  EXPECT_EQ(release_action({.zoom_select = true}, false), ReleaseAction::kNothing);
}

TEST(RecordMouse, TimesAndTexts) {
  // dt = 500 us: sample Y is Y / 2 ms; the hand-pick shift is added to a
  // press only.
  EXPECT_DOUBLE_EQ(press_pick_time_ms(201, 500, 0), 100.5);
  EXPECT_DOUBLE_EQ(press_pick_time_ms(201, 500, 2), 102.5);
  EXPECT_DOUBLE_EQ(repick_time_ms(201, 500), 100.5);
  EXPECT_EQ(kill_question(5), "Kill trace  5");
  EXPECT_EQ(readout_text(mid(35), 201.7, kZoomed2), " 100.8 ms   Trace:  6");
  EXPECT_EQ(readout_text(mid(30), 0, kZoomed2), " 0 ms   Trace:  1");
  EXPECT_EQ(breakfind_time_text(201.7, 500), " 100.8");
}

TEST(RecordMouse, ReversalOfOneTraceOrOneChannelOfEveryShot) {
  struct Row {
    const char* name;
    const char* answer;
    int64_t trace_count;
    std::optional<std::vector<int64_t>> traces;
  };
  const Row rows[] = {
      {.name = "X cancels", .answer = "X", .trace_count = 72, .traces = std::nullopt},
      {.name = "x cancels", .answer = "x", .trace_count = 72, .traces = std::nullopt},
      {.name = "0: the channel in every shot",
       .answer = "0",
       .trace_count = 72,
       .traces = std::vector<int64_t>{11, 35, 59}},
      {.name = "0 on a short file: no trace beyond the last",
       .answer = "0",
       .trace_count = 48,
       .traces = std::vector<int64_t>{11, 35}},
      {.name = "' 0' is not exactly 0",
       .answer = " 0",
       .trace_count = 72,
       .traces = std::vector<int64_t>{35}},
      {.name = "empty answer: the pressed trace",
       .answer = "",
       .trace_count = 72,
       .traces = std::vector<int64_t>{35}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(reverse_traces(row.answer, 35, kZoomed2, 3, row.trace_count), row.traces);
  }
}

TEST(RecordMouse, SpectrumRectangleGivesFreqviewItsFiveArguments) {
  const RecordWindow window{
      .first_trace = 1, .last_trace = 96, .record = 1, .channels = 96, .dt_us = 250, .ns = 2000};
  struct Row {
    const char* name;
    DragRect rect;
    std::optional<std::string> note;
    std::optional<std::string> refusal;
    std::vector<std::string> arguments;
  };
  const Row rows[] = {
      {.name = "corners in any order",
       .rect = {.x1 = mid(9), .y1 = 800.4, .x2 = mid(4), .y2 = 100.6},
       .note = {},
       .refusal = {},
       .arguments = {"f=/d/line 1.su", "fpt=101", "lpt=800", "ftr=4", "ltr=9"}},
      {.name = "traces 3 to 90 cut to 75",
       .rect = {.x1 = mid(3), .y1 = 10, .x2 = mid(90), .y2 = 20},
       .note = "Maximum 75 traces",
       .refusal = {},
       .arguments = {"f=/d/line 1.su", "fpt=10", "lpt=20", "ftr=3", "ltr=77"}},
      {.name = "a span of 75 beyond the first passes",
       .rect = {.x1 = mid(3), .y1 = 10, .x2 = mid(78), .y2 = 20},
       .note = {},
       .refusal = {},
       .arguments = {"f=/d/line 1.su", "fpt=10", "lpt=20", "ftr=3", "ltr=78"}},
      {.name = "above sample 1 and below the last",
       .rect = {.x1 = mid(5), .y1 = -30, .x2 = mid(6), .y2 = 2500},
       .note = {},
       .refusal = {},
       .arguments = {"f=/d/line 1.su", "fpt=1", "lpt=2000", "ftr=5", "ltr=6"}},
      {.name = "dragged out of the picture stays in the window",
       .rect = {.x1 = -5000, .y1 = 5, .x2 = mid(200), .y2 = 9},
       .note = "Maximum 75 traces",
       .refusal = {},
       .arguments = {"f=/d/line 1.su", "fpt=5", "lpt=9", "ftr=1", "ltr=75"}},
      {.name = "same height",
       .rect = {.x1 = mid(5), .y1 = 300.2, .x2 = mid(8), .y2 = 299.8},
       .note = {},
       .refusal = "Same point, impossible",
       .arguments = {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SpectrumPlan plan = plan_spectrum(row.rect, window, "/d/line 1.su");
    EXPECT_EQ(plan.note, row.note);
    EXPECT_EQ(plan.refusal, row.refusal);
    EXPECT_EQ(plan.arguments, row.arguments);
  }
  const SpectrumPlan plan =
      plan_spectrum({.x1 = mid(4), .y1 = 100, .x2 = mid(9), .y2 = 800}, window, "a.su");
  EXPECT_EQ(plan.started_text, " First Trace=4 Last Trace=9 Start Time= 25ms End Time= 200ms");
  EXPECT_EQ(plan_spectrum({}, RecordWindow{}, "a.su").refusal, "Impossible");
  EXPECT_EQ(spectrum_missing_text("/opt/k/freqview"), "/opt/k/freqview is missing");
  EXPECT_EQ(spectrum_failed_text("/opt/k/freqview"), "Unable to shell application:/opt/k/freqview");
}

TEST(RecordMouse, ZoomShowsTheTracesWhoseCentreIsInside) {
  const RecordWindow window{
      .first_trace = 1, .last_trace = 24, .record = 1, .channels = 24, .dt_us = 250, .ns = 1000};
  struct Row {
    const char* name;
    DragRect rect;
    ZoomPlan plan;
  };
  const Row rows[] = {
      {.name = "a quarter into trace 5 to a quarter into trace 9",
       .rect = {.x1 = 10500, .y1 = 40, .x2 = 18500, .y2 = 300},
       .plan = {.refused = false,
                .first_trace = 5,
                .last_trace = 8,
                .first_sample = 40,
                .last_sample = 300}},
      {.name = "left edge on the centre of trace 5 starts at 6",
       .rect = {.x1 = 11000, .y1 = 40, .x2 = 18500, .y2 = 300},
       .plan = {.refused = false,
                .first_trace = 6,
                .last_trace = 8,
                .first_sample = 40,
                .last_sample = 300}},
      {.name = "dragged right to left, bottom to top, beyond the samples",
       .rect = {.x1 = 18500, .y1 = 1400, .x2 = 10500, .y2 = -20},
       .plan = {.refused = false,
                .first_trace = 5,
                .last_trace = 8,
                .first_sample = 1,
                .last_sample = 1000}},
      {.name = "one trace centre: refused",
       .rect = {.x1 = 10500, .y1 = 1, .x2 = 12500, .y2 = 9},
       .plan = {.refused = true}},
      {.name = "no trace centre: refused",
       .rect = {.x1 = 10100, .y1 = 1, .x2 = 10900, .y2 = 9},
       .plan = {.refused = true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ZoomPlan plan = plan_zoom(row.rect, window);
    EXPECT_EQ(plan.refused, row.plan.refused);
    if (row.plan.refused) continue;
    EXPECT_EQ(plan.first_trace, row.plan.first_trace);
    EXPECT_EQ(plan.last_trace, row.plan.last_trace);
    EXPECT_EQ(plan.first_sample, row.plan.first_sample);
    EXPECT_EQ(plan.last_sample, row.plan.last_sample);
  }
}

TEST(RecordMouse, TimeWindowGainAndRecordKeys) {
  EXPECT_EQ(time_window(400.4, 100.6, 1000),
            (SampleWindow{.first_sample = 101, .last_sample = 400}));
  EXPECT_EQ(time_window(-5, 1200, 1000), (SampleWindow{.first_sample = 1, .last_sample = 1000}));
  EXPECT_EQ(time_window(50, 50, 1000), (SampleWindow{.first_sample = 50, .last_sample = 50}));

  EXPECT_DOUBLE_EQ(stepped_gain(1, RecordKey::kGainDown), 0.8);  // 7.5 tenths -> 8
  EXPECT_DOUBLE_EQ(stepped_gain(0.04, RecordKey::kGainDown), 0.001);
  EXPECT_DOUBLE_EQ(stepped_gain(0.35, RecordKey::kGainUp), 0.7);
  EXPECT_DOUBLE_EQ(stepped_gain(0.3, RecordKey::kGainUp), 0.6);

  EXPECT_EQ(stepped_record(2, 3, RecordKey::kPreviousRecord), 1);
  EXPECT_EQ(stepped_record(1, 3, RecordKey::kPreviousRecord), 1);
  EXPECT_EQ(stepped_record(3, 3, RecordKey::kNextRecord), 3);
  EXPECT_EQ(stepped_record(2, 3, RecordKey::kNextRecord), 3);
}

}  // namespace
}  // namespace kv16
