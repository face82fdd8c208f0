#include "shared/result.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

Result<int> half_of(int n) {
  if (n % 2 != 0) return fail(ErrorCode::kInvalidArgument, std::to_string(n));
  return n / 2;
}

TEST(Result, CarriesValueOrError) {
  auto ok = half_of(8);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok.value(), 4);
  auto bad = half_of(3);
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().code, ErrorCode::kInvalidArgument);
  EXPECT_EQ(bad.error().detail, "3");
  EXPECT_EQ(bad.value_or(-1), -1);
  Status st = fail(ErrorCode::kTruncated);
  EXPECT_FALSE(st);
  EXPECT_STREQ(error_code_name(st.error().code), "truncated");
}

}  // namespace
}  // namespace korvane
