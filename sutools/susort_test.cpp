// End-to-end tests of susort, from a file and from a pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "sutools/su_test_files.h"
#include "sutools/tool_test_support.h"

namespace sutools::testing {
namespace {

// 3 records of 4 channels, records in the order fldr 2, 1, 3 and channels in
// the order 4, 3, 2, 1; tracl numbers the input traces 1 to 12.
std::vector<TestTrace> shuffled_line() {
  const int fldrs[] = {2, 1, 3};
  std::vector<TestTrace> traces;
  for (int t = 1; t <= 12; ++t) {
    TestTrace trace = make_trace(30, 1000,
                                 {{"tracl", t},
                                  {"fldr", fldrs[(t - 1) / 4]},
                                  {"tracf", 4 - (t - 1) % 4},
                                  {"cdp", t == 6 || t == 7 ? 5 : 10},
                                  {"offset", (t % 3) * 100 - 100},
                                  {"d2", t * 0.1},
                                  {"fbp", 200 + t}},
                                 static_cast<float>(t), -1.0f);
    traces.push_back(trace);
  }
  return traces;
}

// The input trace as susort writes it at output position `number`: tracl
// and tracr say that position, every other byte is the input's.
TestTrace renumbered(TestTrace trace, int number) {
  EXPECT_TRUE(trace.header.set("tracl", number));
  EXPECT_TRUE(trace.header.set("tracr", number));
  return trace;
}

// Writes the file into a FIFO from a thread of its own, so that the tool reads
// a pipe, as it does in a pipeline.
class FifoFeed {
 public:
  FifoFeed(const std::filesystem::path& fifo, std::string bytes) : bytes_(std::move(bytes)) {
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    thread_ = std::thread([this, fifo] {
      // A tool that stops before reading everything (a bad argument) must
      // not kill the test with SIGPIPE: the write then fails with EPIPE.
      sigset_t pipe_signal;
      sigemptyset(&pipe_signal);
      sigaddset(&pipe_signal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
      const int fd = ::open(fifo.c_str(), O_WRONLY);
      if (fd < 0) return;
      size_t done = 0;
      while (done < bytes_.size()) {
        const ssize_t n = ::write(fd, bytes_.data() + done, bytes_.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      ::close(fd);
    });
  }
  ~FifoFeed() { thread_.join(); }
  FifoFeed(const FifoFeed&) = delete;
  FifoFeed& operator=(const FifoFeed&) = delete;

 private:
  std::string bytes_;
  std::thread thread_;
};

enum class Input { kFile, kPipe };

ToolRun run_susort(const TempFolder& folder, const std::vector<std::string>& args,
                   const std::string& input_bytes, Input input) {
  std::filesystem::remove(folder / "in.su");
  if (input == Input::kFile) {
    write_bytes(folder / "in.su", input_bytes);
    return run_tool("susort", args, folder / "in.su", folder / "out.su");
  }
  FifoFeed feed(folder / "in.su", input_bytes);
  return run_tool("susort", args, folder / "in.su", folder / "out.su");
}

struct SortRow {
  const char* name;
  std::vector<std::string> keys;
  std::vector<int> tracl;  // expected order of the input traces
};

TEST(Susort, SortsStablyByKeysFromFileAndPipe) {
  const SortRow rows[] = {
      {.name = "channel", .keys = {"tracf"}, .tracl = {4, 8, 12, 3, 7, 11, 2, 6, 10, 1, 5, 9}},
      {.name = "channel then record",
       .keys = {"tracf", "fldr"},
       .tracl = {8, 4, 12, 7, 3, 11, 6, 2, 10, 5, 1, 9}},
      {.name = "descending record then channel",
       .keys = {"-fldr", "tracf"},
       .tracl = {12, 11, 10, 9, 4, 3, 2, 1, 8, 7, 6, 5}},
      {.name = "descending keeps the input order of equal keys",
       .keys = {"-tracf"},
       .tracl = {1, 5, 9, 2, 6, 10, 3, 7, 11, 4, 8, 12}},
      {.name = "plus sign is ascending",
       .keys = {"+fldr"},
       .tracl = {5, 6, 7, 8, 1, 2, 3, 4, 9, 10, 11, 12}},
      {.name = "default key cdp", .keys = {}, .tracl = {6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12}},
      {.name = "signed key", .keys = {"offset"}, .tracl = {3, 6, 9, 12, 1, 4, 7, 10, 2, 5, 8, 11}},
      {.name = "float key descending",
       .keys = {"-d2"},
       .tracl = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {.name = "first-break word",
       .keys = {"-fbp", "tracl"},
       .tracl = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
  };
  TempFolder folder;
  const std::vector<TestTrace> input = shuffled_line();
  write_su(folder / "line.su", input);
  const std::string bytes = file_bytes(folder / "line.su");
  for (const Input mode : {Input::kFile, Input::kPipe}) {
    SCOPED_TRACE(mode == Input::kFile ? "from a file" : "from a pipe");
    for (const SortRow& row : rows) {
      SCOPED_TRACE(row.name);
      const ToolRun run = run_susort(folder, row.keys, bytes, mode);
      ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
      const std::vector<TestTrace> output = read_su(folder / "out.su");
      ASSERT_EQ(output.size(), row.tracl.size());
      EXPECT_EQ(file_bytes(folder / "out.su").size(), bytes.size());
      for (size_t k = 0; k < output.size(); ++k) {
        const TestTrace expected =
            renumbered(input[static_cast<size_t>(row.tracl[k] - 1)], static_cast<int>(k) + 1);
        EXPECT_EQ(output[k].header, expected.header) << "output trace " << k + 1;
        EXPECT_EQ(output[k].samples, expected.samples) << "output trace " << k + 1;
      }
    }
  }
}

TEST(Susort, InputLongerThanOneBlock) {
  // 150 traces of 8240 bytes: runs of traces are read in blocks of 1 MiB.
  std::vector<TestTrace> input;
  for (int t = 1; t <= 150; ++t) {
    input.push_back(make_trace(2000, 250, {{"tracl", t}, {"cdp", t % 2}}, static_cast<float>(t)));
  }
  TempFolder folder;
  write_su(folder / "line.su", input);
  const std::string bytes = file_bytes(folder / "line.su");
  for (const Input mode : {Input::kFile, Input::kPipe}) {
    SCOPED_TRACE(mode == Input::kFile ? "from a file" : "from a pipe");
    for (const char* key : {"tracl", "-tracl", "cdp"}) {
      SCOPED_TRACE(key);
      const ToolRun run = run_susort(folder, {key}, bytes, mode);
      ASSERT_EQ(run.exit_status, 0) << run.stderr_text;
      const std::vector<TestTrace> output = read_su(folder / "out.su");
      ASSERT_EQ(output.size(), input.size());
      std::vector<int> expected;
      for (int t = 1; t <= 150; ++t) expected.push_back(t);
      if (std::string(key) == "-tracl") std::reverse(expected.begin(), expected.end());
      if (std::string(key) == "cdp") {
        std::stable_partition(expected.begin(), expected.end(), [](int t) { return t % 2 == 0; });
      }
      for (size_t k = 0; k < output.size(); ++k) {
        const TestTrace want =
            renumbered(input[static_cast<size_t>(expected[k] - 1)], static_cast<int>(k) + 1);
        ASSERT_EQ(output[k].header, want.header) << k;
        ASSERT_EQ(output[k].samples, want.samples) << k;
      }
    }
  }
}

struct BadRow {
  const char* name;
  std::vector<std::string> keys;
  std::string input;
  const char* message;
};

TEST(Susort, BadInputExitsNonZeroWithOneLine) {
  TempFolder folder;
  write_su(folder / "line.su", shuffled_line());
  const std::string good = file_bytes(folder / "line.su");
  const BadRow rows[] = {
      {.name = "empty input", .keys = {"tracf"}, .input = "", .message = "no trace in the input"},
      {.name = "truncated last trace",
       .keys = {"tracf"},
       .input = good.substr(0, good.size() - 1),
       .message = "truncated input"},
      {.name = "unknown key",
       .keys = {"tracf", "-chan"},
       .input = good,
       .message = "unknown header key \"chan\""},
      {.name = "ns of 0", .keys = {"tracf"}, .input = std::string(240, '\0'), .message = "ns 0"},
  };
  for (const Input mode : {Input::kFile, Input::kPipe}) {
    SCOPED_TRACE(mode == Input::kFile ? "from a file" : "from a pipe");
    for (const BadRow& row : rows) {
      SCOPED_TRACE(row.name);
      const ToolRun run = run_susort(folder, row.keys, row.input, mode);
      EXPECT_NE(run.exit_status, 0);
      EXPECT_EQ(run.stderr_text.rfind("susort: ", 0), 0u) << run.stderr_text;
      EXPECT_NE(run.stderr_text.find(row.message), std::string::npos) << run.stderr_text;
      ASSERT_FALSE(run.stderr_text.empty());
      EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1) << run.stderr_text;
      EXPECT_EQ(file_bytes(folder / "out.su"), "") << "no trace is written before the sort";
    }
  }
}

}  // namespace
}  // namespace sutools::testing
