// The Seismic Unix entries' runner: one entry's turn at a time.
#include "kv16/shell/utility_su_runner.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace kv16 {
namespace {

TEST(UtilityScriptRunnerTest, OneTurnAtATimeGivenBackWhenItGoes) {
  UtilityScriptRunner runner;
  EXPECT_FALSE(runner.busy());
  {
    const UtilityScriptRunner::Turn first = runner.take_turn();
    ASSERT_TRUE(first);
    EXPECT_TRUE(runner.busy());
    {
      const UtilityScriptRunner::Turn second = runner.take_turn();
      EXPECT_FALSE(second) << "a second click while the first entry runs does nothing";
    }
    EXPECT_TRUE(runner.busy()) << "an empty turn gives back nothing";
  }
  EXPECT_FALSE(runner.busy());

  // A moved turn is given back once, by the turn that holds it.
  std::optional<UtilityScriptRunner::Turn> held;
  {
    UtilityScriptRunner::Turn taken = runner.take_turn();
    held.emplace(std::move(taken));
  }
  EXPECT_TRUE(runner.busy());
  held.reset();
  EXPECT_FALSE(runner.busy());
  EXPECT_TRUE(runner.take_turn());

  // Two runners are two frames: each has its own turn.
  UtilityScriptRunner other;
  const UtilityScriptRunner::Turn mine = runner.take_turn();
  EXPECT_TRUE(other.take_turn());
}

}  // namespace
}  // namespace kv16
