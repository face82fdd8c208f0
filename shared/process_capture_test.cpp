#include "shared/process_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace korvane {
namespace {

using std::chrono::milliseconds;

TEST(RunCapture, ArgumentsReachTheProgramUnparsed) {
  Result<CapturedOutput> run =
      run_capture({"printf", "%s|", "a b", "$(echo no)", "x;y", "'q'"}, milliseconds(10000));
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->exit_code, 0);
  EXPECT_EQ(run->output, "a b|$(echo no)|x;y|'q'|");
}

TEST(RunCapture, ExitStatusReported) {
  Result<CapturedOutput> run = run_capture({"sh", "-c", "echo out; exit 3"}, milliseconds(10000));
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->exit_code, 3);
  EXPECT_EQ(run->output, "out\n");
}

TEST(RunCapture, RefusedOrFailedStarts) {
  struct Row {
    const char* name;
    std::vector<std::string> argv;
    ErrorCode code;
  };
  const Row rows[] = {
      {.name = "empty_argv", .argv = {}, .code = ErrorCode::kInvalidArgument},
      {.name = "nul_in_argument",
       .argv = {"echo", std::string("a\0b", 3)},
       .code = ErrorCode::kInvalidArgument},
      {.name = "missing_program",
       .argv = {"korvane-no-such-program-zzqx"},
       .code = ErrorCode::kStartFailed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Result<CapturedOutput> run = run_capture(row.argv, milliseconds(10000));
    ASSERT_FALSE(run.has_value());
    EXPECT_EQ(run.error().code, row.code);
  }
}

TEST(RunCapture, TimeoutEndsTheProgramAndItsChildren) {
  // The child shell keeps the pipe open through its own child, so only killing
  // the whole group lets the call return.
  Result<CapturedOutput> run = run_capture({"sh", "-c", "sleep 30 & sleep 30"}, milliseconds(200));
  ASSERT_FALSE(run.has_value());
  EXPECT_EQ(run.error().code, ErrorCode::kCancelled);
  EXPECT_EQ(run.error().detail, "sh");
}

TEST(RunCapture, OutputIsBounded) {
  Result<CapturedOutput> run =
      run_capture({"head", "-c", "3000000", "/dev/zero"}, milliseconds(20000));
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->output.size(), kCaptureLimitBytes);
}

}  // namespace
}  // namespace korvane
