#include "shared/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test_support::folder_entries;
using test_support::read_file;
using test_support::write_file;

unsigned mode_of(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// Sets the process umask for one test and puts the old one back.
class UmaskGuard {
 public:
  explicit UmaskGuard(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskGuard() { ::umask(old_); }
  UmaskGuard(const UmaskGuard&) = delete;
  UmaskGuard& operator=(const UmaskGuard&) = delete;

 private:
  mode_t old_;
};

class AtomicFileTest : public testing::Test {
 protected:
  test_support::TempFolder temp_{"korvane-atomic"};
  const fs::path folder_ = temp_.path();
};

TEST_F(AtomicFileTest, PermissionsOfTheNewFile) {
  const UmaskGuard umask(022);
  struct Row {
    const char* name;
    unsigned old_mode;  // 0: no file at the path
    AtomicWriteOptions options;
    unsigned expected;
  };
  const Row rows[] = {
      {.name = "new file: 0666 less the umask", .old_mode = 0, .options = {}, .expected = 0644},
      {.name = "new file: own create mode less the umask",
       .old_mode = 0,
       .options = {.create_mode = static_cast<fs::perms>(0660)},
       .expected = 0640},
      {.name = "old file keeps its permissions", .old_mode = 0600, .options = {}, .expected = 0600},
      {.name = "old permissions not kept when asked",
       .old_mode = 0600,
       .options = {.keep_permissions = false},
       .expected = 0644},
      {.name = "fixed mode whatever the old file and the umask",
       .old_mode = 0600,
       .options = {.mode = static_cast<fs::perms>(0755)},
       .expected = 0755},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path path = folder_ / ("file" + std::to_string(n++));
    if (row.old_mode != 0) {
      write_file(path, "old");
      ASSERT_EQ(::chmod(path.c_str(), row.old_mode), 0);
    }
    ASSERT_TRUE(write_file_atomically(path, "new\r\n", row.options));
    EXPECT_EQ(read_file(path), "new\r\n");
    EXPECT_EQ(mode_of(path), row.expected);
  }
  EXPECT_EQ(folder_entries(folder_).size(), std::size(rows)) << "temporary file left behind";
}

TEST_F(AtomicFileTest, ALinkIsFollowedOrReplacedAsAsked) {
  const fs::path target = folder_ / "real.ini";
  const fs::path link = folder_ / "Korvan32.INI";
  write_file(target, "old");
  fs::create_symlink(target, link);

  ASSERT_TRUE(write_file_atomically(link, "followed", {.follow_links = true}));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_file(target), "followed");

  ASSERT_TRUE(write_file_atomically(link, "replaced", {.follow_links = false}));
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(read_file(link), "replaced");
  EXPECT_EQ(read_file(target), "followed");
  EXPECT_EQ(folder_entries(folder_), (std::vector<std::string>{"Korvan32.INI", "real.ini"}));
}

TEST_F(AtomicFileTest, MissingFoldersAreMadeOnlyWhenAsked) {
  const fs::path path = folder_ / "settings" / "korvane" / "Korvan32.INI";
  Status refused = write_file_atomically(path, "x");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, ErrorCode::kOpenFailed);
  EXPECT_FALSE(fs::exists(folder_ / "settings"));

  ASSERT_TRUE(write_file_atomically(path, "x", {.create_folders = true}));
  EXPECT_EQ(read_file(path), "x");
}

TEST_F(AtomicFileTest, AReadOnlyFileIsKeptWhenAsked) {
  const fs::path path = folder_ / "line1.txt";
  write_file(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  const Status refused = write_file_atomically(path, "new", {.refuse_read_only = true});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().code, ErrorCode::kWriteFailed);
  EXPECT_NE(refused.error().detail.find("line1.txt"), std::string::npos);
  EXPECT_EQ(read_file(path), "old");
  EXPECT_EQ(folder_entries(folder_).size(), 1u);
  // A new file, and a read-only one without the option, are written as before.
  ASSERT_TRUE(write_file_atomically(folder_ / "new.txt", "x", {.refuse_read_only = true}));
  ASSERT_TRUE(write_file_atomically(path, "new"));
  EXPECT_EQ(read_file(path), "new");
}

TEST_F(AtomicFileTest, AFailedSaveLeavesEverythingAsItWas) {
  const fs::path plain = folder_ / "plain";
  write_file(plain, "kept");
  const fs::path a_folder = folder_ / "IS_A_FOLDER.KV5";
  fs::create_directory(a_folder);
  struct Row {
    const char* name;
    fs::path path;
    ErrorCode code;
  };
  const Row rows[] = {
      {.name = "empty path", .path = "", .code = ErrorCode::kInvalidArgument},
      {.name = "no file name", .path = folder_ / "", .code = ErrorCode::kInvalidArgument},
      {.name = "NUL in the name",
       .path = folder_ / std::string("a\0b", 3),
       .code = ErrorCode::kInvalidArgument},
      {.name = "missing folder", .path = folder_ / "none" / "f", .code = ErrorCode::kOpenFailed},
      {.name = "a file where a folder should be",
       .path = plain / "f",
       .code = ErrorCode::kOpenFailed},
      {.name = "a folder stands at the path", .path = a_folder, .code = ErrorCode::kWriteFailed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Status status = write_file_atomically(row.path, "new");
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().code, row.code);
    EXPECT_NE(status.error().detail.find(row.path.string()), std::string::npos)
        << status.error().detail;
  }
  EXPECT_EQ(read_file(plain), "kept");
  EXPECT_TRUE(fs::is_empty(a_folder));
  EXPECT_EQ(folder_entries(folder_), (std::vector<std::string>{"IS_A_FOLDER.KV5", "plain"}));
}

TEST_F(AtomicFileTest, ADiskThatFillsUpKeepsTheOldFile) {
  const fs::path path = folder_ / "LINE1.KV5";
  write_file(path, "old contents");
  Status status;
  {
    const test_support::FileSizeLimit full_disk(16);
    status = write_file_atomically(path, std::string(64, 'x'));
  }

  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, ErrorCode::kWriteFailed);
  EXPECT_NE(status.error().detail.find(path.string()), std::string::npos);
  EXPECT_EQ(read_file(path), "old contents");
  EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"LINE1.KV5"});
}

std::span<const uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST_F(AtomicFileTest, AStreamedFileReplacesTheOldOneOnlyOnCommit) {
  const fs::path path = folder_ / "LINE1.SU";
  write_file(path, "old contents");
  {
    Result<OutputFile> file = OutputFile::create(path);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->write(bytes_of("abcd")));
    ASSERT_TRUE(file->write_at(8, bytes_of("ij")));  // past the end: a hole of zeros
    ASSERT_TRUE(file->write_at(1, bytes_of("BC")));  // back inside, as a trace header rewrite
    ASSERT_TRUE(file->write(bytes_of("e")));         // sequential writes go on after "abcd"
    EXPECT_EQ(read_file(path), "old contents") << "replaced before the commit";
    ASSERT_TRUE(file->commit());
    EXPECT_FALSE(file->write(bytes_of("x")));
    EXPECT_FALSE(file->commit());
  }
  EXPECT_EQ(read_file(path), std::string("aBCde\0\0\0ij", 10));
  EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"LINE1.SU"});
}

TEST_F(AtomicFileTest, AStreamedFileWithoutCommitLeavesNothing) {
  const fs::path kept = folder_ / "kept.su";
  write_file(kept, "old");
  const fs::path fresh = folder_ / "fresh.su";
  {
    Result<OutputFile> a = OutputFile::create(kept);
    Result<OutputFile> b = OutputFile::create(fresh);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->write(bytes_of("new")));
    OutputFile moved = std::move(*b);  // the moved-from object removes nothing twice
    ASSERT_TRUE(moved.write(bytes_of("new")));
  }
  EXPECT_EQ(read_file(kept), "old");
  EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"kept.su"});
}

TEST_F(AtomicFileTest, AStreamedFileOnAFullDiskKeepsTheOldFile) {
  const fs::path path = folder_ / "LINE1.SU";
  write_file(path, "old contents");
  Status status;
  {
    Result<OutputFile> file = OutputFile::create(path);
    ASSERT_TRUE(file);
    const test_support::FileSizeLimit full_disk(16);
    status = file->write_at(10, bytes_of(std::string(64, 'x')));
  }
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().code, ErrorCode::kWriteFailed);
  EXPECT_NE(status.error().detail.find(path.string()), std::string::npos);
  EXPECT_EQ(read_file(path), "old contents");
  EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"LINE1.SU"});
}

}  // namespace
}  // namespace korvane
