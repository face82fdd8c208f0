// The files the tape tools write (segywrite's tape, the header and binary
// files of segyread and segyhdrs): what they do with what stands at the path,
// the temporaries a killed run left, and failures that say why. The cases run
// in a temporary folder; the devices are nodes of the test's own when it may
// make them (root), else the system's, which such a user cannot replace.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "shared/test_support.h"
#include "sutools/segy_format.h"
#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools::testing {
namespace {

namespace fs = std::filesystem;
using korvane::test_support::folder_entries;
using korvane::test_support::test_device;
using korvane::test_support::TestDevice;

// Two field records of `per_record` traces of `ns` samples.
std::vector<TestTrace> two_records(int per_record, int ns) {
  std::vector<TestTrace> traces;
  for (int t = 0; t < 2 * per_record; ++t) {
    traces.push_back(make_trace(ns, 1000, {{"tracl", t + 1}, {"fldr", 1 + t / per_record}},
                                static_cast<float>(t)));
  }
  return traces;
}

// The tape segywrite makes of `input` as a regular file: what every other
// kind of target must receive byte for byte.
std::string reference_tape(const TempFolder& dir, const fs::path& input) {
  const fs::path tape = dir / "reference.sgy";
  const ToolRun run = run_tool(
      "segywrite",
      {"tape=" + tape.string(), "hfile=" + (dir / "h").string(), "bfile=" + (dir / "b").string()},
      input, {});
  EXPECT_EQ(run.exit_status, 0) << run.stderr_text;
  std::string bytes = file_bytes(tape);
  fs::remove(tape);
  return bytes;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// No hidden file (a temporary one) is left in `folder`.
void expect_no_temporary(const fs::path& folder) {
  for (const std::string& name : folder_entries(folder)) {
    EXPECT_NE(name[0], '.') << "temporary file left: " << name;
  }
}

// segywrite tape= on each kind of thing at the path.
TEST(TapeFiles, SegywriteWritesWhatStandsAtTheTapePath) {
  struct Row {
    const char* name;
    // Makes the target in `dir`; returns the tape= path (empty: skipped here).
    std::function<fs::path(const TempFolder& dir)> make;
    bool reads_fifo = false;  // the test reads the tape from a FIFO
    int exit_status = 0;
    const char* message = "";  // in stderr when the tool fails
    // What must be left; `tape` is the tape bytes the test read (FIFO), and
    // `reference` those of a tape written as a regular file.
    std::function<void(const TempFolder& dir, const fs::path& path, const std::string& tape,
                       const std::string& reference)>
        check;
  };
  const Row rows[] = {
      {.name = "a link to an older tape: the tape behind the link is replaced",
       .make =
           [](const TempFolder& dir) {
             fs::create_directory(dir / "data");
             write_bytes(dir / "data" / "T.sgy", "older tape");
             fs::create_symlink("data/T.sgy", dir / "T.sgy");
             return dir / "T.sgy";
           },
       .check =
           [](const TempFolder& dir, const fs::path& link, const std::string&,
              const std::string& reference) {
             EXPECT_TRUE(fs::is_symlink(link));
             EXPECT_TRUE(file_bytes(dir / "data" / "T.sgy") == reference);
             EXPECT_EQ(folder_entries(dir / "data"), std::vector<std::string>{"T.sgy"});
           }},
      {.name = "a link to nothing: the file it names is made",
       .make =
           [](const TempFolder& dir) {
             fs::create_symlink("made.sgy", dir / "T.sgy");
             return dir / "T.sgy";
           },
       .check =
           [](const TempFolder& dir, const fs::path& link, const std::string&,
              const std::string& reference) {
             EXPECT_TRUE(fs::is_symlink(link));
             EXPECT_TRUE(file_bytes(dir / "made.sgy") == reference);
           }},
      {.name = "a folder: refused, nothing written",
       .make =
           [](const TempFolder& dir) {
             fs::create_directory(dir / "T.sgy");
             return dir / "T.sgy";
           },
       .exit_status = 1,
       .message = "Is a directory",
       .check = [](const TempFolder&, const fs::path& folder, const std::string&,
                   const std::string&) { EXPECT_TRUE(fs::is_empty(folder)); }},
      {.name = "the null device: written directly and left the device",
       .make = [](const TempFolder& dir) { return test_device(dir.path(), TestDevice::kNull); },
       .check = [](const TempFolder&, const fs::path& device, const std::string&,
                   const std::string&) { EXPECT_TRUE(fs::is_character_file(device)); }},
      {.name = "a FIFO: the reader gets the tape as it is written",
       .make =
           [](const TempFolder& dir) {
             EXPECT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
             return dir / "fifo";
           },
       .reads_fifo = true,
       .check =
           [](const TempFolder&, const fs::path& fifo, const std::string& tape,
              const std::string& reference) {
             EXPECT_TRUE(fs::is_fifo(fifo));
             EXPECT_TRUE(tape == reference) << tape.size() << " bytes read from the FIFO";
           }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TempFolder dir;
    write_su(dir / "in.su", two_records(3, 50));
    const std::string reference = reference_tape(dir, dir / "in.su");
    const fs::path path = row.make(dir);
    if (path.empty()) {
      std::cout << "[  SKIPPED ] " << row.name << ": no device for this user\n";
      continue;
    }
    const std::vector<std::string> args = {"tape=" + path.string(), "hfile=" + (dir / "h").string(),
                                           "bfile=" + (dir / "b").string()};
    const fs::path err = dir.path().parent_path() / (dir.path().filename().string() + ".err");
    const StartedTool tool = start_tool("segywrite", args, StreamSetup::file(dir / "in.su"),
                                        StreamSetup::file({}), StreamSetup::file(err));
    std::string tape;
    std::thread reader;
    int holder = -1;
    if (row.reads_fifo) {
      // A writer of the test's own, so that the reader never waits on a tool
      // that fails first, and sees the end only once the tool has ended.
      holder = ::open(path.c_str(), O_RDWR);
      ASSERT_GE(holder, 0);
      // Opened here, not in the reader, so that the FIFO always has its
      // reader before the holder closes: a reader opening after that would
      // wait for a writer for ever.
      const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK), 0);
      reader = std::thread([fd, &tape] {
        tape = read_until_end(fd);
        ::close(fd);
      });
    }
    const ToolEnd end = wait_for_tool(tool.pid);
    if (reader.joinable()) {
      ::close(holder);
      reader.join();
    }
    const std::string messages = file_bytes(err);
    fs::remove(err);
    EXPECT_EQ(end.exit_status, row.exit_status) << messages;
    EXPECT_TRUE(has(messages, row.message)) << messages;
    if (row.exit_status != 0) {
      EXPECT_TRUE(has(messages, path.string())) << messages;
    }
    row.check(dir, path, tape, reference);
    expect_no_temporary(dir.path());
  }
}

// tape=/dev/stdout streams into the pipe; the binary header gets ntrpr when
// the first record ends within the first MiB, and says why when it cannot.
// The tape is a link of the test's own to the tool's standard output, as
// /dev/stdout is, so that a fault never touches the system's.
TEST(TapeFiles, SegywriteStreamsToStandardOutput) {
  struct Row {
    const char* name;
    int per_record;
    int ns;
    bool same_as_file;  // the bytes are those of a tape written as a file
  };
  const Row rows[] = {
      {.name = "a small tape", .per_record = 3, .ns = 50, .same_as_file = true},
      {.name = "a tape of 1.3 MB whose first record ends early",
       .per_record = 150,
       .ns = 1000,
       .same_as_file = true},
      {.name = "a first record longer than the first MiB",
       .per_record = 300,
       .ns = 1000,
       .same_as_file = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TempFolder dir;
    write_su(dir / "in.su", two_records(row.per_record, row.ns));
    const std::string reference = reference_tape(dir, dir / "in.su");
    fs::create_symlink("/proc/self/fd/1", dir / "stdout");
    const StartedTool tool = start_tool(
        "segywrite",
        {"tape=" + (dir / "stdout").string(), "hfile=" + (dir / "h").string(),
         "bfile=" + (dir / "b").string()},
        StreamSetup::file(dir / "in.su"), StreamSetup::pipe(), StreamSetup::file(dir / "err"));
    const std::string streamed = read_until_end(tool.out);
    ::close(tool.out);
    const ToolEnd end = wait_for_tool(tool.pid);
    const std::string messages = file_bytes(dir / "err");
    EXPECT_EQ(end.exit_status, 0) << messages;
    ASSERT_EQ(streamed.size(), reference.size());
    if (row.same_as_file) {
      EXPECT_TRUE(streamed == reference) << "the streamed tape differs from the file";
      EXPECT_EQ(messages, "");
    } else {
      // Only ntrpr (bytes 3213-3214) differs: 0 in the stream.
      EXPECT_TRUE(streamed.substr(0, 3212) == reference.substr(0, 3212));
      EXPECT_EQ(streamed.substr(3212, 2), std::string(2, '\0'));
      EXPECT_TRUE(streamed.substr(3214) == reference.substr(3214));
      EXPECT_TRUE(has(messages, (dir / "stdout").string() + " is a stream")) << messages;
      EXPECT_TRUE(has(messages, "ntrpr stays 0")) << messages;
    }
    EXPECT_TRUE(fs::is_symlink(dir / "stdout"));
    expect_no_temporary(dir.path());
  }
}

// The header and binary files of segyread and segyhdrs, on each kind of
// thing at their paths.
TEST(TapeFiles, HeaderFilesAreWrittenAsWhatStandsAtTheirPath) {
  enum class Kind { kLink, kDanglingLink, kFolder, kNullDevice };
  struct Row {
    const char* name;
    Kind kind;
  };
  const Row kinds[] = {
      {.name = "a link to an older file", .kind = Kind::kLink},
      {.name = "a link to nothing", .kind = Kind::kDanglingLink},
      {.name = "a folder", .kind = Kind::kFolder},
      {.name = "the null device", .kind = Kind::kNullDevice},
  };
  for (const char* tool : {"segyread", "segyhdrs"}) {
    for (const char* which : {"hfile", "bfile"}) {
      for (const Row& row : kinds) {
        SCOPED_TRACE(std::string(tool) + " " + which + "=" + row.name);
        const TempFolder dir;
        write_su(dir / "in.su", two_records(3, 50));
        // A tape for segyread, and the header files as a regular file gets them.
        ASSERT_EQ(run_tool("segywrite",
                           {"tape=" + (dir / "in.sgy").string(), "hfile=" + (dir / "h0").string(),
                            "bfile=" + (dir / "b0").string()},
                           dir / "in.su", {})
                      .exit_status,
                  0);
        const bool reads_tape = std::string(tool) == "segyread";
        const std::vector<std::string> common =
            reads_tape ? std::vector<std::string>{"tape=" + (dir / "in.sgy").string()}
                       : std::vector<std::string>{};
        const fs::path in = reads_tape ? fs::path() : dir / "in.su";
        std::vector<std::string> plain = common;
        plain.push_back("hfile=" + (dir / "h").string());
        plain.push_back("bfile=" + (dir / "b").string());
        ASSERT_EQ(run_tool(tool, plain, in, {}).exit_status, 0);
        const std::string expected = file_bytes(dir / (std::string(which) == "hfile" ? "h" : "b"));
        ASSERT_FALSE(expected.empty());

        fs::path path = dir / "target";
        switch (row.kind) {
          case Kind::kLink:
            write_bytes(dir / "real", "older");
            fs::create_symlink("real", path);
            break;
          case Kind::kDanglingLink:
            fs::create_symlink("real", path);
            break;
          case Kind::kFolder:
            fs::create_directory(path);
            break;
          case Kind::kNullDevice:
            path = test_device(dir.path(), TestDevice::kNull);
            break;
        }
        if (path.empty()) {
          std::cout << "[  SKIPPED ] no device for this user\n";
          continue;
        }
        std::vector<std::string> args = common;
        const bool header = std::string(which) == "hfile";
        args.push_back("hfile=" + (header ? path : dir / "h").string());
        args.push_back("bfile=" + (header ? dir / "b" : path).string());
        const ToolRun run = run_tool(tool, args, in, {});
        switch (row.kind) {
          case Kind::kLink:
          case Kind::kDanglingLink:
            EXPECT_EQ(run.exit_status, 0) << run.stderr_text;
            EXPECT_TRUE(fs::is_symlink(path));
            EXPECT_EQ(file_bytes(dir / "real"), expected);
            break;
          case Kind::kFolder:
            EXPECT_EQ(run.exit_status, 1);
            EXPECT_TRUE(has(run.stderr_text, path.string() + ": Is a directory"))
                << run.stderr_text;
            EXPECT_TRUE(fs::is_empty(path));
            break;
          case Kind::kNullDevice:
            EXPECT_EQ(run.exit_status, 0) << run.stderr_text;
            EXPECT_TRUE(fs::is_character_file(path));
            break;
        }
        expect_no_temporary(dir.path());
      }
    }
  }
}

// A run killed before its rename leaves its temporary file beside the tape;
// the next run of the same target removes it, and nothing else.
TEST(TapeFiles, TheNextRunRemovesTheTemporariesAKilledRunLeft) {
  const std::string dead = std::to_string(korvane::test_support::ended_process_id());
  const std::string alive = std::to_string(::getpid());
  const auto before = fs::file_time_type::clock::now() - std::chrono::hours(1);
  struct Row {
    std::string name;
    bool removed;
  };
  const Row rows[] = {
      {.name = ".T.sgy.tmp" + dead + "-0", .removed = true},
      {.name = ".header.tmp" + dead + "-0", .removed = true},
      {.name = ".binary.tmp" + dead + "-4", .removed = true},
      {.name = ".T.sgy.tmp" + alive + "-0", .removed = false},  // its run goes on
      {.name = ".T.sgy.Ab12Cd", .removed = false},              // not of the pattern
      {.name = ".other.sgy.tmp" + dead + "-0", .removed = false},
  };
  const TempFolder dir;
  write_su(dir / "in.su", two_records(3, 50));
  for (const Row& row : rows) {
    write_bytes(dir / row.name, "part of a tape");
    fs::last_write_time(dir / row.name, before);
  }
  ASSERT_EQ(run_tool("segyhdrs",
                     {"hfile=" + (dir / "header").string(), "bfile=" + (dir / "binary").string()},
                     dir / "in.su", {})
                .exit_status,
            0);
  ASSERT_EQ(run_tool("segywrite",
                     {"tape=" + (dir / "T.sgy").string(), "hfile=" + (dir / "header").string(),
                      "bfile=" + (dir / "binary").string()},
                     dir / "in.su", {})
                .exit_status,
            0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fs::exists(dir / row.name), !row.removed);
  }
}

// Every failure of a tape tool's I/O names the path and the system's reason.
TEST(TapeFiles, IoFailuresNameThePathAndTheReason) {
  const TempFolder dir;
  write_su(dir / "in.su", two_records(3, 50));
  write_bytes(dir / "plain", "a file, not a folder");
  ASSERT_EQ(run_tool("segywrite",
                     {"tape=" + (dir / "in.sgy").string(), "hfile=" + (dir / "h").string(),
                      "bfile=" + (dir / "b").string()},
                     dir / "in.su", {})
                .exit_status,
            0);
  ASSERT_EQ(run_tool("segyhdrs", {"hfile=" + (dir / "h").string(), "bfile=" + (dir / "b").string()},
                     dir / "in.su", {})
                .exit_status,
            0);
  const fs::path full = test_device(dir.path(), TestDevice::kFull);
  const std::string under_file = (dir / "plain" / "T").string();
  const std::string tape = "tape=" + (dir / "in.sgy").string();
  const std::string h = "hfile=" + (dir / "h").string();
  const std::string b = "bfile=" + (dir / "b").string();
  struct Row {
    const char* name;
    const char* tool;
    std::vector<std::string> args;
    bool reads_su;
    std::string path;    // named in the message
    std::string reason;  // the system's words
    bool needs_full = false;
  };
  const std::vector<Row> rows = {
      {.name = "segywrite: a tape under a file",
       .tool = "segywrite",
       .args = {"tape=" + under_file, h, b},
       .reads_su = true,
       .path = under_file,
       .reason = "Not a directory"},
      {.name = "segywrite: a tape in a missing folder",
       .tool = "segywrite",
       .args = {"tape=" + (dir / "none" / "T.sgy").string(), h, b},
       .reads_su = true,
       .path = (dir / "none" / "T.sgy").string(),
       .reason = "No such file or directory"},
      {.name = "segywrite: a full disk",
       .tool = "segywrite",
       .args = {"tape=" + full.string(), h, b},
       .reads_su = true,
       .path = full.string(),
       .reason = "No space left on device",
       .needs_full = true},
      {.name = "segyread: a tape that cannot be read",
       .tool = "segyread",
       .args = {"tape=/proc/self/mem", "hfile=" + (dir / "h2").string(),
                "bfile=" + (dir / "b2").string()},
       .reads_su = false,
       .path = "/proc/self/mem",
       .reason = "Input/output error"},
      {.name = "segyread: a missing tape",
       .tool = "segyread",
       .args = {"tape=" + (dir / "none.sgy").string()},
       .reads_su = false,
       .path = (dir / "none.sgy").string(),
       .reason = "No such file or directory"},
      {.name = "segyread: a header file under a file",
       .tool = "segyread",
       .args = {tape, "hfile=" + under_file, b},
       .reads_su = false,
       .path = under_file,
       .reason = "Not a directory"},
      {.name = "segyread: a binary file on a full disk",
       .tool = "segyread",
       .args = {tape, "hfile=" + (dir / "h2").string(), "bfile=" + full.string()},
       .reads_su = false,
       .path = full.string(),
       .reason = "No space left on device",
       .needs_full = true},
      {.name = "segyhdrs: a header file on a full disk",
       .tool = "segyhdrs",
       .args = {"hfile=" + full.string(), "bfile=" + (dir / "b2").string()},
       .reads_su = true,
       .path = full.string(),
       .reason = "No space left on device",
       .needs_full = true},
      {.name = "segyhdrs: a binary file under a file",
       .tool = "segyhdrs",
       .args = {"hfile=" + (dir / "h2").string(), "bfile=" + under_file},
       .reads_su = true,
       .path = under_file,
       .reason = "Not a directory"},
      {.name = "segdread: a tape that cannot be read",
       .tool = "segdread",
       .args = {"tape=/proc/self/mem"},
       .reads_su = false,
       .path = "/proc/self/mem",
       .reason = "Input/output error"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.needs_full && full.empty()) {
      std::cout << "[  SKIPPED ] " << row.name << ": no full device for this user\n";
      continue;
    }
    const ToolRun run = run_tool(row.tool, row.args, row.reads_su ? dir / "in.su" : fs::path(), {});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.stderr_text.rfind(std::string(row.tool) + ": ", 0), 0u) << run.stderr_text;
    EXPECT_EQ(std::count(run.stderr_text.begin(), run.stderr_text.end(), '\n'), 1)
        << run.stderr_text;
    EXPECT_TRUE(has(run.stderr_text, row.path)) << run.stderr_text;
    EXPECT_TRUE(has(run.stderr_text, row.reason)) << run.stderr_text;
  }
  if (!full.empty()) {
    EXPECT_TRUE(fs::is_character_file(full));
  }
}

}  // namespace
}  // namespace sutools::testing
