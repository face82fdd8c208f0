#include "shared/su_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvane {
namespace {

using Bytes = std::vector<uint8_t>;

void put_le(Bytes& bytes, size_t at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + static_cast<size_t>(i)] = (value >> (8 * i)) & 0xFF;
}

// One trace as the file holds it: tracl = k, ns, sample i = k * 1000 + i.
Bytes trace_bytes(int k, int ns) {
  Bytes bytes(240 + 4 * static_cast<size_t>(ns));
  put_le(bytes, 0, static_cast<uint32_t>(k), 4);
  put_le(bytes, 114, static_cast<uint16_t>(ns), 2);
  put_le(bytes, 116, 250, 2);
  for (int i = 0; i < ns; ++i) {
    const float f = static_cast<float>(k * 1000 + i);
    uint32_t u;
    std::memcpy(&u, &f, 4);
    put_le(bytes, 240 + 4 * static_cast<size_t>(i), u, 4);
  }
  return bytes;
}

Bytes stream_bytes(int traces, int ns) {
  Bytes all;
  for (int k = 1; k <= traces; ++k) {
    const Bytes t = trace_bytes(k, ns);
    all.insert(all.end(), t.begin(), t.end());
  }
  return all;
}

class SuStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "su-stream-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    for (int fd : fds_) ::close(fd);
    std::filesystem::remove_all(dir_);
  }
  // A descriptor reading these bytes from a file.
  int input(const Bytes& bytes) {
    const auto path = dir_ / ("in" + std::to_string(fds_.size()));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const int fd = ::open(path.c_str(), O_RDONLY);
    fds_.push_back(fd);
    return fd;
  }

  std::filesystem::path dir_;
  std::vector<int> fds_;
};

// Reads the whole stream; the traces must be those of stream_bytes.
Status read_all(SuStreamReader& reader, int ns, int64_t& count) {
  count = 0;
  while (true) {
    Result<std::optional<TraceView>> trace = reader.next();
    if (!trace) return Failure{trace.error()};
    if (!*trace) return {};
    const TraceView& t = **trace;
    ++count;
    EXPECT_EQ(t.number, count);
    EXPECT_EQ(t.header.tracl(), count);
    EXPECT_EQ(t.samples.size(), static_cast<size_t>(ns));
    EXPECT_EQ(t.samples.front(), static_cast<float>(count * 1000));
    EXPECT_EQ(t.samples.back(), static_cast<float>(count * 1000 + ns - 1));
  }
}

TEST_F(SuStreamTest, WalksTraceBoundariesWhateverTheBlockSize) {
  struct Row {
    const char* name;
    int traces;
    int ns;
    size_t block_bytes;
  };
  const Row rows[] = {
      {.name = "default blocks", .traces = 50, .ns = 500, .block_bytes = kBlockBytes},
      {.name = "traces straddle blocks", .traces = 50, .ns = 500, .block_bytes = 3000},
      {.name = "block smaller than a header", .traces = 7, .ns = 100, .block_bytes = 17},
      {.name = "one-sample traces", .traces = 9, .ns = 1, .block_bytes = 1000},
      {.name = "empty stream", .traces = 0, .ns = 10, .block_bytes = kBlockBytes},
      // ns is unsigned: a trace of 40000 samples is no negative ns.
      {.name = "ns beyond 32767", .traces = 12, .ns = 40000, .block_bytes = kBlockBytes},
      {.name = "the largest ns in small blocks", .traces = 3, .ns = 65535, .block_bytes = 3000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SuStreamReader reader(input(stream_bytes(row.traces, row.ns)), row.block_bytes);
    int64_t count = 0;
    const Status status = read_all(reader, row.ns, count);
    ASSERT_TRUE(status) << status.error().detail;
    EXPECT_EQ(count, row.traces);
    EXPECT_EQ(reader.traces_read(), row.traces);
  }
}

TEST_F(SuStreamTest, BadStreamsStopAtTheTraceThatIsWrong) {
  Bytes header_cut = stream_bytes(3, 100);
  header_cut.resize(header_cut.size() + 100);  // 100 bytes of a fourth header
  Bytes samples_cut = stream_bytes(3, 100);
  const Bytes fourth = trace_bytes(4, 100);
  samples_cut.insert(samples_cut.end(), fourth.begin(), fourth.end() - 4);
  Bytes ns_change = stream_bytes(2, 100);
  const Bytes other = trace_bytes(3, 99);
  ns_change.insert(ns_change.end(), other.begin(), other.end());
  Bytes ns_zero = trace_bytes(1, 100);
  put_le(ns_zero, 114, 0, 2);

  struct Row {
    const char* name;
    Bytes bytes;
    int64_t good_traces;
    ErrorCode code;
    std::string names;  // what the message must name
  };
  const Row rows[] = {
      {.name = "ends inside a header",
       .bytes = header_cut,
       .good_traces = 3,
       .code = ErrorCode::kTruncated,
       .names = "trace 4"},
      {.name = "ends inside the samples",
       .bytes = samples_cut,
       .good_traces = 3,
       .code = ErrorCode::kTruncated,
       .names = "trace 4"},
      {.name = "ns changes",
       .bytes = ns_change,
       .good_traces = 2,
       .code = ErrorCode::kBadFormat,
       .names = "trace 3 has ns 99"},
      {.name = "first ns 0",
       .bytes = ns_zero,
       .good_traces = 0,
       .code = ErrorCode::kBadFormat,
       .names = "trace 1 has ns 0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (size_t block : {kBlockBytes, size_t{1000}}) {
      SuStreamReader reader(input(row.bytes), block);
      int64_t count = 0;
      const Status status = read_all(reader, 100, count);
      ASSERT_FALSE(status);
      EXPECT_EQ(count, row.good_traces);
      EXPECT_EQ(status.error().code, row.code);
      EXPECT_NE(status.error().detail.find(row.names), std::string::npos) << status.error().detail;
      // The error stays.
      EXPECT_EQ(reader.next().error().code, row.code);
    }
  }
}

// Runs hand out the stream's own bytes, whole traces only, with the checks of
// next(): the good traces before a fault, then the fault's error.
TEST_F(SuStreamTest, RunsGiveTheStreamBytesWithTheSameChecks) {
  Bytes cut = stream_bytes(5, 100);
  cut.resize(cut.size() - 7);
  Bytes ns_change = stream_bytes(4, 100);
  const Bytes other = trace_bytes(5, 99);
  ns_change.insert(ns_change.end(), other.begin(), other.end());
  struct Row {
    const char* name;
    Bytes bytes;
    int64_t good_traces;
    std::optional<ErrorCode> code;
  };
  const Row rows[] = {
      {.name = "whole stream", .bytes = stream_bytes(40, 100), .good_traces = 40, .code = {}},
      {.name = "truncated", .bytes = cut, .good_traces = 4, .code = ErrorCode::kTruncated},
      {.name = "ns changes", .bytes = ns_change, .good_traces = 4, .code = ErrorCode::kBadFormat},
      {.name = "empty", .bytes = {}, .good_traces = 0, .code = {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (size_t block : {kBlockBytes, size_t{3000}, size_t{17}}) {
      SCOPED_TRACE(block);
      SuStreamReader reader(input(row.bytes), block);
      Bytes got;
      int64_t next_number = 1;
      Result<std::optional<TraceRun>> run = reader.next_run();
      for (; run && *run; run = reader.next_run()) {
        EXPECT_EQ((*run)->first_number, next_number);
        EXPECT_GE((*run)->count, 1);
        EXPECT_EQ((*run)->trace_bytes, 640u);
        EXPECT_EQ((*run)->bytes.size(), 640u * static_cast<size_t>((*run)->count));
        next_number += (*run)->count;
        got.insert(got.end(), (*run)->bytes.begin(), (*run)->bytes.end());
      }
      EXPECT_EQ(got, Bytes(row.bytes.begin(), row.bytes.begin() + row.good_traces * 640));
      EXPECT_EQ(reader.traces_read(), row.good_traces);
      if (row.code) {
        ASSERT_FALSE(run);
        EXPECT_EQ(run.error().code, *row.code);
        EXPECT_EQ(reader.next().error().code, *row.code) << "the error stays";
      } else {
        ASSERT_TRUE(run);
      }
    }
  }
}

TEST_F(SuStreamTest, WriterPassesRunsOnAfterWhatIsBuffered) {
  const Bytes bytes = stream_bytes(30, 100);
  const auto path = dir_ / "runs.su";
  const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(out, 0);
  fds_.push_back(out);
  {
    SuStreamReader reader(input(bytes), 5000);
    SuStreamWriter writer(out);
    // One trace through write(), buffered, then the rest as runs.
    Result<std::optional<TraceView>> first = reader.next();
    ASSERT_TRUE(first && *first);
    ASSERT_TRUE(writer.write((*first)->header, (*first)->samples));
    for (Result<std::optional<TraceRun>> run = reader.next_run(); run && *run;
         run = reader.next_run()) {
      ASSERT_TRUE(writer.write_run(**run));
    }
    ASSERT_TRUE(writer.flush());
    EXPECT_EQ(writer.traces_written(), 30);

    Bytes other = trace_bytes(31, 99);
    const TraceRun wrong{.first_number = 31, .count = 1, .trace_bytes = other.size(), .bytes = other};
    EXPECT_EQ(writer.write_run(wrong).error().code, ErrorCode::kInvalidArgument)
        << "a run of another ns";
  }
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST_F(SuStreamTest, RoundTripThroughAPipe) {
  struct Row {
    const char* name;
    int traces;
    int ns;
  };
  // More than a block and more than any pipe holds, so both ends must wait
  // on each other and the reader meets partial reads.
  const Row rows[] = {
      {.name = "short traces", .traces = 600, .ns = 500},
      {.name = "traces of 40000 samples", .traces = 40, .ns = 40000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer_thread([&] {
      {
        SuStreamWriter writer(fds[1]);
        std::vector<float> samples(static_cast<size_t>(row.ns));
        for (int k = 1; k <= row.traces; ++k) {
          TraceHeader header;
          EXPECT_TRUE(header.set(kWordTracl, k));
          EXPECT_TRUE(header.set_ns(row.ns));
          for (int i = 0; i < row.ns; ++i)
            samples[static_cast<size_t>(i)] = static_cast<float>(k * 1000 + i);
          EXPECT_TRUE(writer.write(header, samples));
        }
        EXPECT_TRUE(writer.flush());
        EXPECT_EQ(writer.traces_written(), row.traces);
      }
      ::close(fds[1]);
    });
    SuStreamReader reader(fds[0]);
#ifdef F_GETPIPE_SZ
    std::ifstream max_size("/proc/sys/fs/pipe-max-size");
    long max_bytes = 0;
    if (max_size >> max_bytes && max_bytes >= static_cast<long>(kBlockBytes)) {
      EXPECT_GE(::fcntl(fds[0], F_GETPIPE_SZ), static_cast<int>(kBlockBytes));
    }
#endif
    int64_t count = 0;
    const Status status = read_all(reader, row.ns, count);
    writer_thread.join();
    ::close(fds[0]);
    ASSERT_TRUE(status) << status.error().detail;
    EXPECT_EQ(count, row.traces);
  }
}

TEST_F(SuStreamTest, WriterRefusesTracesThatWouldBreakTheStream) {
  const auto path = dir_ / "out.su";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  fds_.push_back(fd);
  SuStreamWriter writer(fd, 1000);
  TraceHeader header;
  ASSERT_TRUE(header.set(kWordNs, 10));
  const std::vector<float> ten(10, 1.5f);
  const std::vector<float> nine(9, 1.5f);

  EXPECT_EQ(writer.write(header, nine).error().code, ErrorCode::kInvalidArgument);
  ASSERT_TRUE(writer.write(header, ten));
  TraceHeader other;
  ASSERT_TRUE(other.set(kWordNs, 9));
  EXPECT_EQ(writer.write(other, nine).error().code, ErrorCode::kInvalidArgument);
  EXPECT_EQ(writer.write(TraceHeader(), {}).error().code, ErrorCode::kInvalidArgument);
  for (int k = 0; k < 9; ++k) ASSERT_TRUE(writer.write(header, ten));
  ASSERT_TRUE(writer.flush());
  EXPECT_EQ(writer.traces_written(), 10);
  EXPECT_EQ(std::filesystem::file_size(path), 10u * 280u);

  // Read back: the bytes are the trace as written.
  SuStreamReader reader(input([&] {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }()));
  Result<std::optional<TraceView>> first = reader.next();
  ASSERT_TRUE(first && *first);
  EXPECT_EQ((*first)->header, header);
  EXPECT_EQ(std::vector<float>((*first)->samples.begin(), (*first)->samples.end()), ten);
}

TEST_F(SuStreamTest, WriteErrorsAreReportedAndStay) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);  // nobody reads: write() fails with EPIPE
  struct sigaction ignore {};
  struct sigaction old {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  {
    SuStreamWriter writer(fds[1]);
    TraceHeader header;
    ASSERT_TRUE(header.set(kWordNs, 4));
    const std::vector<float> four(4, 0.0f);
    ASSERT_TRUE(writer.write(header, four));
    const Status flushed = writer.flush();
    ASSERT_FALSE(flushed);
    EXPECT_EQ(flushed.error().code, ErrorCode::kWriteFailed);
    EXPECT_EQ(writer.write(header, four).error().code, ErrorCode::kWriteFailed);
  }
  ::sigaction(SIGPIPE, &old, nullptr);
  ::close(fds[1]);
}

}  // namespace
}  // namespace korvane
