#include "kv16/record/ruler_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv16 {
namespace {

struct Summary {
  std::vector<double> label_y;
  std::vector<std::string> label_text;
  int thin = 0;
  int thick = 0;
};

Summary summary(const RulerScale& scale) {
  Summary s;
  for (const RulerLabel& label : scale.labels) {
    s.label_y.push_back(label.y);
    s.label_text.push_back(label.text);
  }
  for (const RulerLine& line : scale.lines) (line.width == 2 ? s.thick : s.thin) += 1;
  return s;
}

TEST(RulerScale, RecordRulerTicksSitAtTheirRealTimes) {
  struct Row {
    const char* name;
    RecordRulerInput input;
    double height;
    std::vector<double> label_y;
    std::vector<std::string> label_text;
    int thin;
    int thick;
  };
  const Row rows[] = {
      {.name = "128 ms at 250 us: every 4 ms, labels every 20 ms",
       .input = {.dt_us = 250, .ns = 512, .last_trace = 24, .first_sample = 1, .last_sample = 512},
       .height = 256,
       .label_y = {0, 80, 160, 240},
       .label_text = {" 0", " 20", " 40", " 60"},
       .thin = 17,
       .thick = 4},
      {.name = "1024 ms at 500 us: only the 100 ms ticks",
       .input =
           {.dt_us = 500, .ns = 2048, .last_trace = 24, .first_sample = 1, .last_sample = 2048},
       .height = 1024,
       .label_y = {0, 200, 400, 600, 800, 1000},
       .label_text = {" 0", " 100", " 200", " 300", " 400", " 500"},
       .thin = 0,
       .thick = 6},
      {.name = "zoomed to 1000 samples: the 10 ms ticks appear",
       .input =
           {.dt_us = 500, .ns = 2048, .last_trace = 24, .first_sample = 1, .last_sample = 1000},
       .height = 500,
       .label_y = {0, 200, 400},
       .label_text = {" 0", " 100", " 200"},
       .thin = 23,
       .thick = 3},
      {.name = "3000 us: 4 ms ticks a third of a sample apart from the rows",
       .input = {.dt_us = 3000, .ns = 60, .last_trace = 24, .first_sample = 1, .last_sample = 60},
       .height = 30,
       .label_y = {0, 20.0 / 3, 40.0 / 3, 20, 80.0 / 3},
       .label_text = {" 0", " 20", " 40", " 60", " 80"},
       .thin = 23,
       .thick = 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const RulerScale scale = record_ruler(row.input);
    EXPECT_DOUBLE_EQ(scale.height, row.height);
    const Summary s = summary(scale);
    ASSERT_EQ(s.label_y.size(), row.label_y.size());
    for (size_t i = 0; i < s.label_y.size(); ++i) EXPECT_NEAR(s.label_y[i], row.label_y[i], 1e-9);
    EXPECT_EQ(s.label_text, row.label_text);
    EXPECT_EQ(s.thin, row.thin);
    EXPECT_EQ(s.thick, row.thick);
  }
  EXPECT_TRUE(record_ruler({.dt_us = 0, .ns = 512, .last_trace = 24}).empty());
  EXPECT_TRUE(record_ruler({.dt_us = 250, .ns = 512, .last_trace = 0}).empty());
}

TEST(RulerScale, TravelTimeRulerLabelsFollowTheTimeFactor) {
  const RulerScale one = travel_time_ruler(1, 1);
  EXPECT_DOUBLE_EQ(one.top, 51);
  EXPECT_DOUBLE_EQ(one.height, -51);
  ASSERT_EQ(one.labels.size(), 9u);
  EXPECT_EQ(one.labels[0].text, "   10 ms");
  EXPECT_DOUBLE_EQ(one.labels[0].y, 12);
  EXPECT_EQ(one.labels[0].dot, kRulerLabelDot);
  EXPECT_EQ(one.lines.size(), 60u);  // 50 short and 10 long ticks

  const RulerScale factor = travel_time_ruler(1.5, 1);
  const Summary s = summary(factor);
  EXPECT_EQ(s.label_y, (std::vector<double>{12, 22, 32, 42, 52, 62, 72, 82, 92}));
  EXPECT_EQ(s.label_text.front(), "   15 ms");
  EXPECT_EQ(s.label_text.back(), " 135 ms");

  EXPECT_EQ(travel_time_ruler(10, 1).labels.front().text, " 100 ms");
  EXPECT_DOUBLE_EQ(travel_time_ruler(1, 2).top, 26);
}

TEST(RulerScale, ToolTipIsTheTimeUnderThePointer) {
  EXPECT_EQ(ruler_tool_tip(144, 250), " 36 ms  ");
  EXPECT_EQ(ruler_tool_tip(0, 250), " 0 ms  ");
}

}  // namespace
}  // namespace kv16
