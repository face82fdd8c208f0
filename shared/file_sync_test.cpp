#include "shared/file_sync.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

TEST(SyncPath, FlushesFilesAndFoldersAndSaysWhyWhenItCannot) {
  test_support::TempFolder temp{"korvane-sync"};
  const fs::path file = temp / "T.su.bak";
  test_support::write_file(file, "copy");
  const struct {
    const char* name;
    fs::path path;
    bool flushed;
    ErrorCode code;
  } rows[] = {
      {"a file", file, true, {}},
      {"its folder", temp.path(), true, {}},
      {"a missing file", temp / "missing.bak", false, ErrorCode::kOpenFailed},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Status synced = sync_path(row.path);
    ASSERT_EQ(synced.has_value(), row.flushed);
    if (row.flushed) continue;
    EXPECT_EQ(synced.error().code, row.code);
    EXPECT_NE(synced.error().detail.find(row.path.string()), std::string::npos);
    EXPECT_NE(synced.error().detail.find("No such file"), std::string::npos)
        << synced.error().detail;
  }
  EXPECT_EQ(test_support::read_file(file), "copy");
}

}  // namespace
}  // namespace korvane
