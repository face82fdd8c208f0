#include "kv16/velocity/layer_model.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace kv16 {
namespace {

TEST(ArcSin, InsideTheOpenUnitRangeOnly) {
  ASSERT_TRUE(ArcSin(0.5).has_value());
  EXPECT_NEAR(*ArcSin(0.5), std::acos(-1.0) / 6, 1e-12);
  EXPECT_NEAR(*ArcSin(500.0 / 2000.0), std::asin(0.25), 1e-12);
  for (double x : {1.0, 1.2, 0.0, -0.5, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(ArcSin(x).has_value()) << x;
}

}  // namespace
}  // namespace kv16
