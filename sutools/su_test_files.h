#pragma once
// Small SU files for the end-to-end tests of the tools: written and read back
// byte for byte, so that a test sees exactly what a tool wrote.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/su_header_words.h"

namespace sutools::testing {

struct TestTrace {
  korvane::TraceHeader header;
  std::vector<float> samples;
};

// One header word by key name and value, for make_trace.
using WordValue = std::pair<std::string_view, double>;

// A trace of ns samples (ns, 0 to 65535, and dt in its header) with the given
// words set;
// sample i is `first_sample + i * step`. Aborts the test program on a bad
// word name, which only a faulty test can give.
TestTrace make_trace(int ns, int dt, std::initializer_list<WordValue> words,
                     float first_sample = 0.0f, float step = 1.0f);

// The traces one after another, little-endian, in a file of that name. Each
// trace is written as it stands, even when its ns does not match its samples
// (tests of bad input build such traces on purpose).
void write_su(const std::filesystem::path& path, const std::vector<TestTrace>& traces);

// Every whole trace of the file, with the ns of each trace's own header; an
// empty list for a missing or empty file. Bytes after the last whole trace are
// ignored (check file sizes where that matters).
std::vector<TestTrace> read_su(const std::filesystem::path& path);

// The file's bytes; empty for a missing file.
std::string file_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, std::string_view bytes);

// The value of a word of the header, by key name.
double word(const korvane::TraceHeader& header, std::string_view name);

}  // namespace sutools::testing
