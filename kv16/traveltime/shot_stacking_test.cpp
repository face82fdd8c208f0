#include "kv16/traveltime/shot_stacking.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "kv16/record/record_test_files.h"
#include "shared/test_support.h"
#include "sutools/tool_test_support.h"

extern char** environ;

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::read_file;
using korvane::test_support::TempFolder;
using record_test::SuBytes;

constexpr int kShots = 7;
constexpr int kReceivers = 4;
constexpr int kNs = 5;

// Record s, channel c, sample i holds 100 s + 10 c + i; tracf is the channel
// and offset 10 x channel + shot.
fs::path write_line(const fs::path& path) {
  std::string bytes = record_test::su_bytes(
      {.traces = kShots * kReceivers, .ns = kNs, .dt_us = 250, .sample = [](int k, int i) {
         const int s = (k - 1) / kReceivers + 1;
         const int c = (k - 1) % kReceivers + 1;
         return static_cast<float>(100 * s + 10 * c + i);
       }});
  const size_t trace_bytes = 240 + 4 * kNs;
  for (int k = 1; k <= kShots * kReceivers; ++k) {
    auto* at = reinterpret_cast<uint8_t*>(bytes.data()) + trace_bytes * (k - 1);
    const int s = (k - 1) / kReceivers + 1;
    const int c = (k - 1) % kReceivers + 1;
    korvane::store_le_i32(at + 12, c);
    korvane::store_le_i32(at + 36, 10 * c + s);
  }
  korvane::test_support::write_file(path, bytes);
  return path;
}

int run_sh(const fs::path& script, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::string sh = "/bin/sh";
  std::string path = script.string();
  char* argv[] = {sh.data(), path.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(ShotStacking, RangeTextsAndBackupName) {
  EXPECT_EQ(Stack_Range(4, 2, 7), (StackRange{2, 4}));
  EXPECT_EQ(Stack_Range(2.5, 3.5, 7), (StackRange{2, 4}));
  EXPECT_EQ(Stack_Range(0, 2, 7), std::nullopt);
  EXPECT_EQ(Stack_Range(1, 8, 7), std::nullopt);
  EXPECT_EQ(Stack_Question({3, 4}), "Stack shots  3 to  4");
  EXPECT_EQ(Stack_Done_Text({3, 4}, "/d/line1.su"), "OK, Stack shots  3 to  4 in /d/line1.su");
  EXPECT_EQ(stack_backup_path("/d/Line 1.SU"), fs::path("/d/Line 1_bak.su"));
}

TEST(ShotStacking, StacksShotsThreeAndFourOfSevenIntoOneSummedRecord) {
  TempFolder folder;
  const fs::path record = write_line(folder / "line; 1.su");
  const std::string original = read_file(record);

  const auto backup = make_stack_backup(record);
  ASSERT_TRUE(backup);
  ASSERT_TRUE(backup->has_value());
  EXPECT_EQ(read_file(**backup), original);
  const auto again = make_stack_backup(record);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->has_value());  // made once

  auto run = stack_shots_run(record, {3, 4}, kShots, kReceivers,
                             {.program_folder = sutools::testing::bin_dir()});
  ASSERT_TRUE(run) << run.error().detail;
  ASSERT_TRUE(run->script.script.write(folder / "stack.sh"));
  const int status = run_sh(folder / "stack.sh", folder / "log.txt");
  ASSERT_TRUE(finish_stack_run(*run, record, korvane::ScriptExit{.status = status}))
      << read_file(folder / "log.txt");
  remove_stack_work_files(*run);

  const SuBytes after(record);
  const size_t trace_bytes = 240 + 4 * kNs;
  ASSERT_EQ(after.bytes.size(), 6u * kReceivers * trace_bytes);
  for (int k = 1; k <= 6 * kReceivers; ++k) {
    const int r = (k - 1) / kReceivers + 1;
    const int c = (k - 1) % kReceivers + 1;
    const int old = r < 3 ? r : r + 1;
    EXPECT_EQ(korvane::load_le_i32(after.data(after.trace_start(k) + 8)), r) << "fldr " << k;
    EXPECT_EQ(korvane::load_le_i32(after.data(after.trace_start(k) + 12)), c) << "tracf " << k;
    const int offset_shot = r == 3 ? 3 : old;
    EXPECT_EQ(korvane::load_le_i32(after.data(after.trace_start(k) + 36)), 10 * c + offset_shot)
        << "offset " << k;
    for (int i = 0; i < kNs; ++i) {
      const float expected = r == 3 ? static_cast<float>(100 * 3 + 10 * c + i + 100 * 4 + 10 * c + i)
                                    : static_cast<float>(100 * old + 10 * c + i);
      ASSERT_EQ(after.sample(k, i), expected) << "trace " << k << " sample " << i;
    }
  }
  EXPECT_EQ(korvane::load_le_i32(after.data(after.trace_start(9))), 9);  // tracl of old trace 9
  EXPECT_EQ(korvane::test_support::folder_entries(folder.path()),
            (std::vector<std::string>{"line; 1.su", "line; 1_bak.su", "log.txt", "stack.sh"}));

  ProjectModel model;
  model.Nb_Shots = kShots;
  model.Nb_Geophones = kReceivers;
  Size_Project_Arrays(model);
  for (int s = 1; s <= kShots; ++s) model.Shot_Position[s] = s;
  Stack_Model(model, {3, 4});
  EXPECT_EQ(model.Nb_Shots, 6);
  EXPECT_EQ(model.Shot_Position[4], 5.0);
}

TEST(ShotStacking, AFailedRunLeavesTheRecordByteForByte) {
  TempFolder folder;
  const fs::path record = write_line(folder / "line.su");
  const std::string original = read_file(record);
  auto run = stack_shots_run(record, {6, 7}, kShots, kReceivers,
                             {.program_folder = sutools::testing::bin_dir()});
  ASSERT_TRUE(run);
  korvane::test_support::write_file(run->result, "half");
  EXPECT_FALSE(finish_stack_run(*run, record, korvane::ScriptExit{.status = 1}));
  EXPECT_EQ(read_file(record), original);
  EXPECT_FALSE(fs::exists(run->result));

  EXPECT_EQ(stack_shots_run(record, {1, 2}, kShots, kReceivers,
                            {.program_folder = folder.path()})
                .error()
                .code,
            korvane::ErrorCode::kNotFound);  // no tools there
  EXPECT_EQ(stack_shots_run(record, {1, 2}, kShots + 1, kReceivers,
                            {.program_folder = sutools::testing::bin_dir()})
                .error()
                .code,
            korvane::ErrorCode::kTruncated);
}

}  // namespace
}  // namespace kv16
