#include "shared/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "shared/test_support.h"

namespace korvane {
namespace {

using test_support::TempFolder;
using test_support::write_file;

TEST(ReadWholeFile, ReadsEveryByteAndRefusesWhatIsNoSmallRegularFile) {
  TempFolder folder;
  const std::string bytes("line 1\r\nline\0 2\n", 16);
  write_file(folder / "a.txt", bytes);
  write_file(folder / "big.txt", std::string(100, 'x'));
  write_file(folder / "empty.txt", "");
  std::filesystem::create_directory(folder / "dir");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);

  EXPECT_EQ(read_whole_file(folder / "a.txt").value(), bytes);
  EXPECT_EQ(read_whole_file(folder / "empty.txt").value(), "");
  EXPECT_EQ(read_whole_file(folder / "big.txt", 100).value(), std::string(100, 'x'));
  struct Row {
    const char* name;
    std::filesystem::path path;
    uint64_t limit;
    ErrorCode code;
  };
  const Row rows[] = {
      {.name = "missing",
       .path = folder / "none.txt",
       .limit = kSmallFileLimit,
       .code = ErrorCode::kNotFound},
      {.name = "a folder",
       .path = folder / "dir",
       .limit = kSmallFileLimit,
       .code = ErrorCode::kOpenFailed},
      {.name = "a pipe without writer, which would wait forever",
       .path = folder / "fifo",
       .limit = kSmallFileLimit,
       .code = ErrorCode::kOpenFailed},
      {.name = "a device that never ends",
       .path = "/dev/zero",
       .limit = kSmallFileLimit,
       .code = ErrorCode::kOpenFailed},
      {.name = "over the limit",
       .path = folder / "big.txt",
       .limit = 99,
       .code = ErrorCode::kOutOfRange},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto read = read_whole_file(row.path, row.limit);
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error().code, row.code);
    EXPECT_NE(read.error().detail.find(row.path.string()), std::string::npos)
        << read.error().detail;
  }
}

}  // namespace
}  // namespace korvane
