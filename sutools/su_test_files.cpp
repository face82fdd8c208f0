#include "sutools/su_test_files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace sutools::testing {
namespace {

[[noreturn]] void abort_test(const std::string& why) {
  std::fprintf(stderr, "su_test_files: %s\n", why.c_str());
  std::abort();
}

}  // namespace

TestTrace make_trace(int ns, int dt, std::initializer_list<WordValue> words, float first_sample,
                     float step) {
  TestTrace trace;
  if (!trace.header.set_ns(ns) || !trace.header.set(korvane::kWordDt, dt)) {
    abort_test("bad ns or dt");
  }
  for (const auto& [name, value] : words) {
    if (!trace.header.set(name, value)) abort_test("cannot set " + std::string(name));
  }
  trace.samples.resize(static_cast<size_t>(ns > 0 ? ns : 0));
  for (size_t i = 0; i < trace.samples.size(); ++i) {
    trace.samples[i] = first_sample + static_cast<float>(i) * step;
  }
  return trace;
}

void write_su(const std::filesystem::path& path, const std::vector<TestTrace>& traces) {
  std::string bytes;
  for (const TestTrace& trace : traces) {
    bytes.append(reinterpret_cast<const char*>(trace.header.bytes().data()),
                 korvane::kTraceHeaderBytes);
    for (const float sample : trace.samples) {
      uint8_t le[4];
      korvane::store_le_f32(le, sample);
      bytes.append(reinterpret_cast<const char*>(le), 4);
    }
  }
  write_bytes(path, bytes);
}

std::vector<TestTrace> read_su(const std::filesystem::path& path) {
  const std::string bytes = file_bytes(path);
  std::vector<TestTrace> traces;
  size_t at = 0;
  while (bytes.size() - at >= korvane::kTraceHeaderBytes) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + at);
    TestTrace trace{
        .header = korvane::TraceHeader(
            std::span<const uint8_t, korvane::kTraceHeaderBytes>(p, korvane::kTraceHeaderBytes)),
        .samples = {}};
    const int ns = trace.header.ns();
    const size_t size = korvane::kTraceHeaderBytes + 4 * static_cast<size_t>(ns > 0 ? ns : 0);
    if (ns < 1 || bytes.size() - at < size) break;
    for (int i = 0; i < ns; ++i) {
      trace.samples.push_back(korvane::load_le_f32(p + korvane::kTraceHeaderBytes + 4 * i));
    }
    traces.push_back(std::move(trace));
    at += size;
  }
  return traces;
}

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) abort_test("cannot write " + path.string());
}

double word(const korvane::TraceHeader& header, std::string_view name) {
  korvane::Result<double> value = header.get(name);
  if (!value) abort_test("no word " + std::string(name));
  return *value;
}

}  // namespace sutools::testing
