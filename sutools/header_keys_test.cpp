// Tests of the header keys by Seismic Unix name.
#include "sutools/header_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "sutools/tool_args.h"

namespace sutools {
namespace {

TEST(HeaderKeys, FindsSeismicUnixNamesAndTheSuitesWords) {
  struct Row {
    const char* name;
    int number;  // 0: no key
  };
  const Row rows[] = {
      {"tracl", 1},     {"tracf", 4}, {"cdp", 6},   {"trid", 8},  {"offset", 12}, {"sstat", 31},
      {"delrt", 36},    {"ns", 39},   {"igi", 43},  {"year", 60}, {"d1", 72},     {"ntr", 78},
      {"shortpad", 80}, {"fbp", 86},  {"TRACF", 0}, {"chan", 0},  {"", 0},        {"tracf ", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const korvane::HeaderWord* word = find_header_key(row.name);
    if (row.number == 0) {
      EXPECT_EQ(word, nullptr);
      EXPECT_THROW(require_header_key(row.name), ToolError);
    } else {
      ASSERT_NE(word, nullptr);
      EXPECT_EQ(word->number, row.number);
      EXPECT_EQ(require_header_key(row.name).number, row.number);
    }
  }
}

TEST(HeaderKeys, UnknownKeyMessageNamesIt) {
  try {
    require_header_key("tracx");
    FAIL() << "no error";
  } catch (const ToolError& e) {
    EXPECT_EQ(std::string(e.what()), "unknown header key \"tracx\"");
  }
}

TEST(HeaderKeys, SetTruncatesTowardZeroAndRefusesWhatDoesNotFit) {
  struct Row {
    const char* key;
    double value;
    bool stored;
    double read_back;
  };
  const Row rows[] = {
      {"tracf", 1.9, true, 1},
      {"tracf", -1.9, true, -1},
      {"delrt", 32767.9, true, 32767},
      {"delrt", 32768, false, 7},
      {"delrt", -32769, false, 7},
      {"tracl", 2147483647, true, 2147483647},
      {"tracl", 2147483648.0, false, 7},
      {"d2", 0.75, true, 0.75},
      {"fbp", -1, true, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key) + "=" + std::to_string(row.value));
    korvane::TraceHeader header;
    const korvane::HeaderWord& word = require_header_key(row.key);
    ASSERT_TRUE(header.set(word, 7));
    const korvane::Status set = set_key(header, word, row.value);
    EXPECT_EQ(static_cast<bool>(set), row.stored);
    if (!set) {
      EXPECT_EQ(set.error().code, korvane::ErrorCode::kOutOfRange);
    }
    EXPECT_EQ(key_value(header, word), row.read_back);
  }
}

TEST(HeaderKeys, LongValueTruncatesFloatKeys) {
  korvane::TraceHeader header;
  const korvane::HeaderWord& d2 = require_header_key("d2");
  for (const auto& [value, expected] : {std::pair{3.75, int64_t{3}}, {-3.75, int64_t{-3}}}) {
    ASSERT_TRUE(header.set(d2, value));
    EXPECT_EQ(key_long(header, d2), expected);
  }
}

}  // namespace
}  // namespace sutools
