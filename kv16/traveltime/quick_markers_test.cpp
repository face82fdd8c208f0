#include "kv16/traveltime/quick_markers.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kv16 {
namespace {

// Three shots on a 96 m line (chart x = distance): at the start, at 10 m
// and at the end.
ProjectModel three_shots() {
  ProjectModel model;
  model.Nb_Shots = 3;
  model.Nb_Geophones = 4;
  model.Line_Length = 96;
  Size_Project_Arrays(model);
  model.Shot_Position[1] = 0.0;
  model.Shot_Position[2] = 10.0;
  model.Shot_Position[3] = 96.0;
  return model;
}

QuickInputs at(double x, double shot, double layers) {
  return {.x = x, .shot = shot, .layer_count = layers};
}

std::array<double, 4> row(const DisplayState& display, int r) {
  const auto& m = display.Quick_Markers[static_cast<std::size_t>(r)];
  return {m[1], m[2], m[3], m[4]};
}

// The x of every vertical line among the steps, in order.
std::vector<double> lines(const ChartOps& ops, ChartColour colour) {
  std::vector<double> xs;
  for (const ChartOp& op : ops) {
    if (op.kind == ChartOpKind::kLine && op.colour == colour && op.x1 == op.x2) xs.push_back(op.x1);
  }
  return xs;
}

class QuickMarkersTest : public testing::Test {
 protected:
  ProjectModel model_ = three_shots();
  DisplayState display_;
};

TEST_F(QuickMarkersTest, PickUpMoveAndDropALimitRightOfAShotInsideTheLine) {
  display_.Quick_Markers[1] = {0, 2, 4, 0, 0};
  display_.Quick_Markers[2] = {0, 20, 40, 0, 0};
  const QuickOutcome press = Quick_Press(model_, display_, at(40.3, 2, 3));
  EXPECT_EQ(display_.Current_Shot, 2);
  EXPECT_EQ(display_.Quick_Drag, 2);
  EXPECT_EQ(display_.Quick_Marker, 2);
  ASSERT_EQ(press.ops.size(), 1u);
  EXPECT_EQ(press.ops[0].colour, kQuickPickedColour);
  EXPECT_EQ(press.ops[0].x1, 40);
  EXPECT_EQ(press.ops[0].y1, 0);
  EXPECT_EQ(press.ops[0].y2, 100);

  // Left of the shot the right set's limit is not shown; right of it it is,
  // as a masked line on the transient layer.
  EXPECT_TRUE(Quick_Move(model_, display_, 5).ops.empty());
  const QuickOutcome move = Quick_Move(model_, display_, 30);
  ASSERT_EQ(move.ops.size(), 2u);
  EXPECT_EQ(move.ops[0].kind, ChartOpKind::kClearTransient);
  EXPECT_EQ(move.ops[1].layer, ChartLayer::kTransientMask);
  EXPECT_EQ(move.ops[1].colour, kQuickLimitColour);
  EXPECT_EQ(move.ops[1].y1, 1);
  EXPECT_EQ(move.cursor, QuickCursor::kSizeAll);

  const QuickOutcome release = Quick_Release(model_, display_, at(30.4, 2, 3));
  EXPECT_EQ(row(display_, 2), (std::array<double, 4>{20, 30, 0, 0}));
  EXPECT_EQ(row(display_, 1), (std::array<double, 4>{2, 4, 0, 0}));
  EXPECT_TRUE(release.redraw_frame);
  EXPECT_EQ(release.curve_shot, 2);
  EXPECT_EQ(lines(release.ops, kQuickLimitColour), (std::vector<double>{2, 20, 4, 30}));
  EXPECT_EQ(release.side, QuickSide::kBoth);
  EXPECT_TRUE(release.recompute);
  EXPECT_TRUE(release.show_window);
  EXPECT_EQ(display_.Quick_Drag, 0);
  EXPECT_EQ(display_.Quick_Marker, 2);
  EXPECT_EQ(display_.Dromo_Shot, 2);
}

TEST_F(QuickMarkersTest, OnePassOfExchangesPerRelease) {
  // Right set: limit 1 dragged past limit 2.
  display_.Quick_Markers[2] = {0, 20, 40, 0, 0};
  Quick_Press(model_, display_, at(20, 2, 3));
  Quick_Release(model_, display_, at(50, 2, 3));
  EXPECT_EQ(row(display_, 2), (std::array<double, 4>{40, 50, 0, 0}));

  // Shot at the end: limit 3 of 10, 20, 30 dragged to 5 moves one place,
  // and once more when it is picked up and dropped in place.
  display_.Quick_Markers[1] = {0, 10, 20, 30, 0};
  Quick_Press(model_, display_, at(30, 3, 4));
  EXPECT_EQ(display_.Quick_Drag, 1);
  EXPECT_EQ(display_.Quick_Marker, 3);
  const QuickOutcome first = Quick_Release(model_, display_, at(5, 3, 4));
  EXPECT_EQ(row(display_, 1), (std::array<double, 4>{10, 5, 20, 0}));
  EXPECT_EQ(first.side, QuickSide::kLeft);
  EXPECT_EQ(lines(first.ops, kQuickLimitColour), (std::vector<double>{10, 5, 20}));
  Quick_Press(model_, display_, at(5.2, 3, 4));
  EXPECT_EQ(display_.Quick_Marker, 2);
  Quick_Release(model_, display_, at(5, 3, 4));
  EXPECT_EQ(row(display_, 1), (std::array<double, 4>{5, 10, 20, 0}));
}

TEST_F(QuickMarkersTest, APressOnNoLimitMovesTheLastPickedOneOnItsSide) {
  display_.Quick_Markers[1] = {0, 2, 4, 0, 0};
  display_.Quick_Markers[2] = {0, 20, 40, 0, 0};
  Quick_Press(model_, display_, at(40, 2, 3));
  Quick_Release(model_, display_, at(45, 2, 3));
  // Right of the shot at 10, where no limit lies.
  Quick_Press(model_, display_, at(60, 2, 3));
  EXPECT_EQ(display_.Quick_Drag, 2);
  EXPECT_EQ(display_.Quick_Marker, 2);
  Quick_Release(model_, display_, at(70, 2, 3));
  EXPECT_EQ(row(display_, 2), (std::array<double, 4>{20, 70, 0, 0}));
  // Left of it: the left set.
  Quick_Press(model_, display_, at(8, 2, 3));
  EXPECT_EQ(display_.Quick_Drag, 1);
}

TEST_F(QuickMarkersTest, ShotAtTheStartDrawsTheFirstSetOnlyAndFewLayersExchangeNothing) {
  display_.Quick_Markers[1] = {0, 30, 60, 0, 0};
  display_.Quick_Markers[2] = {0, 70, 80, 0, 0};
  Quick_Press(model_, display_, at(30, 1, 2));
  const QuickOutcome release = Quick_Release(model_, display_, at(90, 1, 2));
  // Two layers: one limit, no exchange even though it passed limit 2.
  EXPECT_EQ(row(display_, 1), (std::array<double, 4>{90, 60, 0, 0}));
  EXPECT_EQ(lines(release.ops, kQuickLimitColour), (std::vector<double>{90}));
  EXPECT_EQ(release.side, QuickSide::kRight);

  // One layer: no limit, no line, no option.
  const QuickOutcome one = Quick_Release(model_, display_, at(50, 1, 1));
  EXPECT_TRUE(one.ops.empty());
  EXPECT_EQ(one.side, QuickSide::kNone);
}

TEST_F(QuickMarkersTest, AShotOffTheLineOrNoWindowDrawsNoLimits) {
  model_.Shot_Position[3] = 120.0;
  display_.Quick_Markers[1] = {0, 30, 0, 0, 0};
  const QuickOutcome off = Quick_Release(model_, display_, at(50, 3, 2));
  EXPECT_TRUE(off.ops.empty());
  EXPECT_EQ(off.side, QuickSide::kNone);
  EXPECT_EQ(off.curve_shot, 3);

  // The window's boxes hold no number: nothing read, nothing out of range.
  display_.Current_Shot = 2;
  Quick_Press(model_, display_, {.x = 50, .shot = std::nullopt, .layer_count = std::nullopt});
  EXPECT_EQ(display_.Current_Shot, 2);
  const QuickOutcome none =
      Quick_Release(model_, display_, {.x = 50, .shot = 99, .layer_count = 40});
  EXPECT_FALSE(none.curve_shot.has_value());
  EXPECT_EQ(display_.Quick_Drag, 0);
}

}  // namespace
}  // namespace kv16
