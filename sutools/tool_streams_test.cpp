// The standard streams every tool meets through tool_main: streams closed at
// start (`tool <&-`), and a reader that closes the pipe on stdout early.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools::testing {
namespace {

namespace fs = std::filesystem;

// `groups` groups of `per_group` traces with the same cdp, ns samples each.
std::vector<TestTrace> stack_groups(int groups, int per_group, int ns) {
  std::vector<TestTrace> traces;
  for (int g = 0; g < groups; ++g) {
    for (int t = 0; t < per_group; ++t) {
      traces.push_back(make_trace(ns, 1000, {{"cdp", g + 1}, {"tracf", t + 1}}, 1.0f, 0.0f));
    }
  }
  return traces;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ToolStreams, AClosedStandardStreamIsRefusedOrLeftAlone) {
  const TempFolder dir;
  write_su(dir / "in.su", stack_groups(2, 3, 20));
  ASSERT_EQ(run_tool("segywrite",
                     {"tape=" + (dir / "in.sgy").string(), "hfile=" + (dir / "h").string(),
                      "bfile=" + (dir / "b").string()},
                     dir / "in.su", {})
                .exit_status,
            0);
  using Kind = StreamSetup::Kind;
  struct Row {
    const char* name;
    const char* tool;
    std::vector<std::string> args;
    Kind in;
    Kind out;
    int exit_status;
    const char* message;  // in stderr; "" when none is expected
  };
  const std::string tape = "tape=" + (dir / "in.sgy").string();
  const std::string h = "hfile=" + (dir / "h").string();
  const std::string b = "bfile=" + (dir / "b").string();
  const std::vector<Row> rows = {
      {.name = "susort <&-: its spool file never stands in for the input",
       .tool = "susort",
       .args = {"tracf"},
       .in = Kind::kClosed,
       .out = Kind::kFile,
       .exit_status = 1,
       .message = "susort: standard input is closed"},
      {.name = "sushw <&-",
       .tool = "sushw",
       .args = {"key=cdp", "a=5"},
       .in = Kind::kClosed,
       .out = Kind::kFile,
       .exit_status = 1,
       .message = "sushw: standard input is closed"},
      {.name = "sustack >&-",
       .tool = "sustack",
       .args = {},
       .in = Kind::kFile,
       .out = Kind::kClosed,
       .exit_status = 1,
       .message = "sustack: standard output is closed"},
      {.name = "segyread >&-",
       .tool = "segyread",
       .args = {tape, h, b},
       .in = Kind::kFile,
       .out = Kind::kClosed,
       .exit_status = 1,
       .message = "segyread: standard output is closed"},
      {.name = "segyread <&-: it reads no standard input",
       .tool = "segyread",
       .args = {tape, h, b},
       .in = Kind::kClosed,
       .out = Kind::kFile,
       .exit_status = 0,
       .message = ""},
      {.name = "segywrite >&-: it writes no standard output",
       .tool = "segywrite",
       .args = {"tape=" + (dir / "out.sgy").string(), h, b},
       .in = Kind::kFile,
       .out = Kind::kClosed,
       .exit_status = 0,
       .message = ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(dir / "out.su");
    fs::remove(dir / "out.sgy");
    const StreamSetup in =
        row.in == Kind::kClosed ? StreamSetup::closed() : StreamSetup::file(dir / "in.su");
    const StreamSetup out =
        row.out == Kind::kClosed ? StreamSetup::closed() : StreamSetup::file(dir / "out.su");
    const StartedTool tool = start_tool(row.tool, row.args, in, out, StreamSetup::pipe());
    const std::string messages = read_until_end(tool.err);
    ::close(tool.err);
    const ToolEnd end = wait_for_tool(tool.pid);
    EXPECT_EQ(end.exit_status, row.exit_status) << messages;
    if (*row.message == '\0') {
      EXPECT_EQ(messages, "");
    } else {
      EXPECT_TRUE(has(messages, row.message)) << messages;
      EXPECT_EQ(file_bytes(dir / "out.su"), "") << "a failed run writes nothing";
    }
  }
  // The output of the runs that succeed is whole.
  EXPECT_EQ(file_bytes(dir / "out.sgy"), file_bytes(dir / "in.sgy"));

  // With stderr closed as well the failure still shows in the exit status.
  const StartedTool quiet = start_tool("susort", {"tracf"}, StreamSetup::closed(),
                                       StreamSetup::file({}), StreamSetup::closed());
  EXPECT_EQ(wait_for_tool(quiet.pid).exit_status, 1);
}

// A pipe of the test's own, made full, for the tool's stderr: the tool's
// next message waits until the test reads it, so the test decides what
// happens between the tool's last output and its end.
class BlockedStderr {
 public:
  BlockedStderr() {
    int ends[2];
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    read_ = ends[0];
    write_ = ends[1];
    ::fcntl(write_, F_SETFL, O_NONBLOCK);
    const std::string block(4096, 'x');
    while (::write(write_, block.data(), block.size()) > 0) {
    }
    ::fcntl(write_, F_SETFL, 0);
  }
  ~BlockedStderr() {
    if (write_ >= 0) ::close(write_);
    ::close(read_);
  }
  BlockedStderr(const BlockedStderr&) = delete;
  BlockedStderr& operator=(const BlockedStderr&) = delete;

  int tool_end() const { return write_; }
  // Closes the test's writing end (the tool holds its own) and reads what
  // the tool wrote after the filling, until the tool ends.
  std::string release() {
    ::close(write_);
    write_ = -1;
    std::string all = read_until_end(read_);
    return all.substr(std::min(all.find_first_not_of('x'), all.size()));
  }

 private:
  int read_ = -1;
  int write_ = -1;
};

// sustack writes its whole output, which fits the pipe, and then its report
// (verbose=1). The reader takes some or all of the output and closes the
// pipe before the tool ends.
TEST(ToolStreams, AReaderThatClosesEarlyIsNoSuccess) {
  const TempFolder dir;
  constexpr int kGroups = 4;
  constexpr int kNs = 50;
  write_su(dir / "in.su", stack_groups(kGroups, 3, kNs));
  const size_t output_bytes = kGroups * (240 + 4 * kNs);
  struct Row {
    const char* name;
    size_t read_before_close;
    bool sigpipe_ignored;
    int exit_status;  // -1: killed by SIGPIPE
    const char* message;
  };
  const Row rows[] = {
      {.name = "the reader stops after one header: death by SIGPIPE, as Seismic Unix",
       .read_before_close = 240,
       .sigpipe_ignored = false,
       .exit_status = -1,
       .message = "sustack: 12 traces in, 4 traces out"},
      {.name = "the reader takes everything, then closes: success",
       .read_before_close = output_bytes,
       .sigpipe_ignored = false,
       .exit_status = 0,
       .message = "sustack: 12 traces in, 4 traces out"},
      {.name = "SIGPIPE ignored: a write error",
       .read_before_close = 240,
       .sigpipe_ignored = true,
       .exit_status = 1,
       .message = "sustack: standard output: write error: Broken pipe"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BlockedStderr err;
    // An ignored signal stays ignored in the program the test starts.
    struct sigaction ignore {};
    struct sigaction old {};
    ignore.sa_handler = row.sigpipe_ignored ? SIG_IGN : SIG_DFL;
    ::sigaction(SIGPIPE, &ignore, &old);
    const StartedTool tool =
        start_tool("sustack", {"verbose=1"}, StreamSetup::file(dir / "in.su"), StreamSetup::pipe(),
                   StreamSetup::descriptor(err.tool_end()));
    ::sigaction(SIGPIPE, &old, nullptr);
    const std::string taken = read_until_end(tool.out, row.read_before_close);
    EXPECT_EQ(taken.size(), row.read_before_close);
    ::close(tool.out);
    const std::string messages = err.release();
    const ToolEnd end = wait_for_tool(tool.pid);
    if (row.exit_status == -1) {
      EXPECT_EQ(end.signal, SIGPIPE) << "exit status " << end.exit_status << ", " << messages;
    } else {
      EXPECT_EQ(end.exit_status, row.exit_status) << messages;
    }
    EXPECT_TRUE(has(messages, row.message)) << messages;
  }
}

}  // namespace
}  // namespace sutools::testing
