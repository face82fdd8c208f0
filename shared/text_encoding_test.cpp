#include "shared/text_encoding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shared/numbers.h"

namespace korvane {
namespace {

TEST(TextEncoding, Utf8Validity) {
  struct Row {
    const char* name;
    std::string bytes;
    bool valid;
  };
  const Row rows[] = {
      {.name = "empty", .bytes = "", .valid = true},
      {.name = "ASCII", .bytes = "Line 1, 12.5", .valid = true},
      {.name = "two-byte degree sign", .bytes = "N\xC2\xB0", .valid = true},
      {.name = "three-byte euro sign", .bytes = "\xE2\x82\xAC", .valid = true},
      {.name = "four-byte character", .bytes = "\xF0\x9F\x98\x80", .valid = true},
      {.name = "highest code point", .bytes = "\xF4\x8F\xBF\xBF", .valid = true},
      {.name = "NUL byte", .bytes = std::string("a\0b", 3), .valid = true},
      {.name = "lone Windows-1252 byte", .bytes = "N\xB0", .valid = false},
      {.name = "overlong two-byte", .bytes = "\xC0\xAF", .valid = false},
      {.name = "overlong three-byte", .bytes = "\xE0\x80\xAF", .valid = false},
      {.name = "overlong four-byte", .bytes = "\xF0\x80\x80\xAF", .valid = false},
      {.name = "surrogate", .bytes = "\xED\xA0\x80", .valid = false},
      {.name = "above U+10FFFF", .bytes = "\xF4\x90\x80\x80", .valid = false},
      {.name = "lead byte F5", .bytes = "\xF5\x80\x80\x80", .valid = false},
      {.name = "truncated at the end", .bytes = "ab\xE2\x82", .valid = false},
      {.name = "lead byte alone at the end", .bytes = "\xC2", .valid = false},
      {.name = "continuation replaced by ASCII", .bytes = "\xC2\x41", .valid = false},
      {.name = "stray continuation byte", .bytes = "\x80", .valid = false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(is_valid_utf8(row.bytes), row.valid);
  }
}

TEST(TextEncoding, DecodesWindows1252WhenNotUtf8) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const Row rows[] = {
      {.name = "degree sign from Windows", .bytes = "N\xB0", .text = "N\xC2\xB0"},
      {.name = "valid UTF-8 kept", .bytes = "N\xC2\xB0 1", .text = "N\xC2\xB0 1"},
      {.name = "ASCII kept", .bytes = "12.5, 40", .text = "12.5, 40"},
      {.name = "accented letter", .bytes = "caf\xE9", .text = "caf\xC3\xA9"},
      {.name = "euro sign 0x80", .bytes = "\x80", .text = "\xE2\x82\xAC"},
      {.name = "curly quotes 0x93 0x94", .bytes = "\x93x\x94", .text = "\xE2\x80\x9Cx\xE2\x80\x9D"},
      {.name = "trade mark 0x99", .bytes = "\x99", .text = "\xE2\x84\xA2"},
      {.name = "Y diaeresis 0x9F", .bytes = "\x9F", .text = "\xC5\xB8"},
      {.name = "unassigned 0x81 as C1 control", .bytes = "\x81", .text = "\xC2\x81"},
      {.name = "y diaeresis 0xFF", .bytes = "\xFF", .text = "\xC3\xBF"},
      {.name = "no-break space 0xA0", .bytes = "\xA0", .text = "\xC2\xA0"},
      // One byte that is not UTF-8 makes the whole text Windows-1252.
      {.name = "mixed text judged as a whole",
       .bytes = "\xC3\xA9\xB0",
       .text = "\xC3\x83\xC2\xA9\xC2\xB0"},
      {.name = "byte order mark dropped",
       .bytes = "\xEF\xBB\xBF"
                "12 ,3",
       .text = "12 ,3"},
      {.name = "mark in the middle kept", .bytes = "a\xEF\xBB\xBF", .text = "a\xEF\xBB\xBF"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(decode_text(row.bytes), row.text);
  }
  EXPECT_EQ(leading_number(decode_text("\xEF\xBB\xBF"
                                       "42")),
            42);
}

// Every byte of the upper half becomes one character of its own, so nothing
// read from a Windows file is lost or merged.
TEST(TextEncoding, UpperHalfDecodesToDistinctCharacters) {
  std::set<std::string> seen;
  for (int b = 0x80; b <= 0xFF; ++b) {
    SCOPED_TRACE(b);
    const std::string text = decode_text(std::string(1, static_cast<char>(b)));
    EXPECT_TRUE(is_valid_utf8(text));
    EXPECT_GE(text.size(), 2u);
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 128u);
}

}  // namespace
}  // namespace korvane
