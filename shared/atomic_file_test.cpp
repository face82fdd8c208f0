#include "shared/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "shared/test_support.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test_support::folder_entries;
using test_support::read_file;
using test_support::TestDevice;
using test_support::write_file;

unsigned mode_of(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

std::span<const uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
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

bool fifo_at(const fs::path& path) {
  return fs::is_fifo(fs::symlink_status(path));
}

// Each kind of thing that may stand at the path of a save: what the save does
// with it and what is left.
TEST_F(AtomicFileTest, WhatStandsAtThePathDecidesHowItIsWritten) {
  struct Row {
    const char* name;
    // Makes what stands at the path; returns the path to save to (empty: the
    // case cannot be made here and is skipped).
    std::function<fs::path(const fs::path& folder)> make;
    std::optional<ErrorCode> refused;  // nothing: the save succeeds
    const char* reason = "";           // in the error's detail
    // Checks what is left, after the save.
    std::function<void(const fs::path& folder, const fs::path& path)> check;
  };
  std::optional<test_support::BoundSocket> socket;
  const Row rows[] = {
      {.name = "a link to a file: the file takes the bytes and the link stays",
       .make =
           [](const fs::path& f) {
             write_file(f / "real.ini", "old");
             ::chmod((f / "real.ini").c_str(), 0600);
             fs::create_symlink("real.ini", f / "Korvan32.INI");
             return f / "Korvan32.INI";
           },
       .refused = std::nullopt,
       .check =
           [](const fs::path& f, const fs::path& link) {
             EXPECT_TRUE(fs::is_symlink(link));
             EXPECT_EQ(read_file(f / "real.ini"), "new");
             EXPECT_EQ(mode_of(f / "real.ini"), 0600u);
             EXPECT_EQ(folder_entries(f), (std::vector<std::string>{"Korvan32.INI", "real.ini"}));
           }},
      {.name = "a link to a link in another folder: the last file takes the bytes",
       .make =
           [](const fs::path& f) {
             fs::create_directory(f / "data");
             write_file(f / "data" / "LINE1.KV5", "old");
             fs::create_symlink("data/LINE1.KV5", f / "middle");
             fs::create_symlink(f / "middle", f / "P.KV5");
             return f / "P.KV5";
           },
       .refused = std::nullopt,
       .check =
           [](const fs::path& f, const fs::path& link) {
             EXPECT_TRUE(fs::is_symlink(link));
             EXPECT_TRUE(fs::is_symlink(f / "middle"));
             EXPECT_EQ(read_file(f / "data" / "LINE1.KV5"), "new");
             EXPECT_EQ(folder_entries(f / "data"), std::vector<std::string>{"LINE1.KV5"});
           }},
      {.name = "a link to nothing: the file it names is made",
       .make =
           [](const fs::path& f) {
             fs::create_symlink("made.txt", f / "link.txt");
             return f / "link.txt";
           },
       .refused = std::nullopt,
       .check =
           [](const fs::path& f, const fs::path& link) {
             EXPECT_TRUE(fs::is_symlink(link));
             EXPECT_EQ(read_file(f / "made.txt"), "new");
           }},
      {.name = "a folder: refused before anything is written",
       .make =
           [](const fs::path& f) {
             fs::create_directory(f / "IS_A_FOLDER.KV5");
             return f / "IS_A_FOLDER.KV5";
           },
       .refused = ErrorCode::kOpenFailed,
       .reason = "Is a directory",
       .check =
           [](const fs::path& f, const fs::path& path) {
             EXPECT_TRUE(fs::is_empty(path));
             EXPECT_EQ(folder_entries(f), std::vector<std::string>{"IS_A_FOLDER.KV5"});
           }},
      {.name = "a link to a folder: refused as the folder",
       .make =
           [](const fs::path& f) {
             fs::create_directory(f / "folder");
             fs::create_symlink("folder", f / "link");
             return f / "link";
           },
       .refused = ErrorCode::kOpenFailed,
       .reason = "Is a directory",
       .check =
           [](const fs::path& f, const fs::path& link) {
             EXPECT_TRUE(fs::is_symlink(link));
             EXPECT_TRUE(fs::is_empty(f / "folder"));
           }},
      {.name = "the null device: written directly and left a device",
       .make = [](const fs::path& f) { return test_support::test_device(f, TestDevice::kNull); },
       .refused = std::nullopt,
       .check =
           [](const fs::path& f, const fs::path& device) {
             EXPECT_TRUE(fs::is_character_file(device));
             if (device.parent_path() == f) {
               EXPECT_EQ(folder_entries(f), std::vector<std::string>{"null"});
             }
           }},
      {.name = "a link to the null device: the device is written, the link stays",
       .make =
           [](const fs::path& f) {
             const fs::path device = test_support::test_device(f, TestDevice::kNull);
             if (device.empty()) return fs::path();
             fs::create_symlink(device, f / "stdout");
             return f / "stdout";
           },
       .refused = std::nullopt,
       .check =
           [](const fs::path&, const fs::path& link) {
             EXPECT_TRUE(fs::is_symlink(link));
             EXPECT_TRUE(fs::is_character_file(link));
           }},
      {.name = "the full device: the write fails with the system's reason",
       .make = [](const fs::path& f) { return test_support::test_device(f, TestDevice::kFull); },
       .refused = ErrorCode::kWriteFailed,
       .reason = "No space left on device",
       .check = [](const fs::path&,
                   const fs::path& device) { EXPECT_TRUE(fs::is_character_file(device)); }},
      {.name = "a FIFO nobody reads: refused at once rather than waiting",
       .make =
           [](const fs::path& f) {
             EXPECT_EQ(::mkfifo((f / "fifo").c_str(), 0600), 0);
             return f / "fifo";
           },
       .refused = ErrorCode::kOpenFailed,
       .reason = "No such device or address",
       .check =
           [](const fs::path& f, const fs::path& fifo) {
             EXPECT_TRUE(fifo_at(fifo));
             EXPECT_EQ(folder_entries(f), std::vector<std::string>{"fifo"});
           }},
      {.name = "a socket: refused with the system's reason and left a socket",
       .make =
           [&socket](const fs::path& f) {
             socket.emplace(f / "sock");
             return f / "sock";
           },
       .refused = ErrorCode::kOpenFailed,
       .reason = "No such device or address",
       .check = [](const fs::path&,
                   const fs::path& sock) { EXPECT_TRUE(fs::is_socket(fs::symlink_status(sock))); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const test_support::TempFolder folder("korvane-atomic-kind");
    const fs::path path = row.make(folder.path());
    if (path.empty()) {
      std::cout << "[  SKIPPED ] " << row.name << ": no device for this user\n";
      continue;
    }
    const Status status = write_file_atomically(path, "new");
    if (row.refused) {
      EXPECT_FALSE(status) << "not refused";
    }
    if (row.refused && !status) {
      EXPECT_EQ(status.error().code, *row.refused);
      EXPECT_NE(status.error().detail.find(path.string()), std::string::npos)
          << status.error().detail;
      EXPECT_NE(status.error().detail.find(row.reason), std::string::npos) << status.error().detail;
    } else if (!row.refused) {
      EXPECT_TRUE(status) << status.error().detail;
    }
    row.check(folder.path(), path);
  }
}

TEST_F(AtomicFileTest, AFifoWithAReaderGetsTheBytesDirectly) {
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const bool wait : {false, true}) {
    SCOPED_TRACE(wait ? "waiting for the reader" : "not waiting");
    // The reader is there before the save (a reader of its own would race).
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Result<OutputFile> file = OutputFile::create(fifo, {.wait_for_reader = wait});
    ASSERT_TRUE(file) << file.error().detail;
    EXPECT_TRUE(file->direct());
    ASSERT_TRUE(file->write(bytes_of("trace 1 ")));
    ASSERT_TRUE(file->write(bytes_of("trace 2")));
    EXPECT_FALSE(file->write_at(0, bytes_of("x"))) << "a FIFO cannot seek";
    ASSERT_TRUE(file->commit());
    char got[64] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 15);
    EXPECT_EQ(std::string(got), "trace 1 trace 2");
    ::close(reader);
    EXPECT_TRUE(fifo_at(fifo));
    EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"fifo"});
  }
}

// A writer killed before its rename leaves its temporary file; the next save
// of the same target removes it, and nothing else.
TEST_F(AtomicFileTest, AStaleTemporaryOfTheSameTargetIsRemoved) {
  const std::string dead = std::to_string(test_support::ended_process_id());
  const std::string alive = std::to_string(::getppid());
  const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const auto new_time = fs::file_time_type::clock::now() + std::chrono::hours(1);
  enum class Kind { kFile, kFolder, kLink };
  struct Row {
    std::string name;
    Kind kind = Kind::kFile;
    bool old = true;  // written before this process began
    bool removed = false;
  };
  const Row rows[] = {
      {.name = ".P.KV5.tmp" + dead + "-0", .removed = true},
      {.name = ".P.KV5.tmp" + dead + "-17", .removed = true},
      {.name = ".P.KV5.tmp" + dead + "-1", .old = false},  // newer than this process
      {.name = ".P.KV5.tmp" + alive + "-0"},               // its writer still runs
      {.name = ".P.KV5.tmp" + dead + "-2", .kind = Kind::kFolder},
      {.name = ".P.KV5.tmp" + dead + "-3", .kind = Kind::kLink},
      {.name = ".P.KV5.tmp" + dead + "-"},
      {.name = ".P.KV5.tmp" + dead + "-0x"},
      {.name = ".P.KV5.tmpx" + dead + "-0"},
      {.name = ".P.KV5.backup"},
      {.name = ".Q.KV5.tmp" + dead + "-0"},  // another target's
      {.name = "P.KV5.tmp" + dead + "-0"},
  };
  write_file(folder_ / "P.KV5", "old");
  write_file(folder_ / "kept", "kept");
  for (const Row& row : rows) {
    const fs::path path = folder_ / row.name;
    switch (row.kind) {
      case Kind::kFile:
        write_file(path, "partial");
        break;
      case Kind::kFolder:
        fs::create_directory(path);
        break;
      case Kind::kLink:
        fs::create_symlink("kept", path);
        break;
    }
    if (row.kind != Kind::kLink) fs::last_write_time(path, row.old ? old_time : new_time);
  }
  ASSERT_TRUE(write_file_atomically(folder_ / "P.KV5", "new"));
  EXPECT_EQ(read_file(folder_ / "P.KV5"), "new");
  EXPECT_EQ(read_file(folder_ / "kept"), "kept");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fs::exists(fs::symlink_status(folder_ / row.name)), !row.removed);
  }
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
      {.name = "a folder stands at the path", .path = a_folder, .code = ErrorCode::kOpenFailed},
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
