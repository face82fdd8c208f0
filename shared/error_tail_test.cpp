#include "shared/error_tail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

using Lines = std::vector<std::string>;

TEST(ErrorTail, KeepsTheLastNonEmptyLines) {
  struct Row {
    const char* name;
    std::vector<std::string> pieces;  // fed one after another
    Lines lines;
  };
  const Row rows[] = {
      {.name = "nothing_written", .pieces = {}, .lines = {}},
      {.name = "one_message", .pieces = {"suwind: bad key\n"}, .lines = {"suwind: bad key"}},
      {.name = "last_five_of_seven",
       .pieces = {"1\n2\n3\n4\n5\n6\n7\n"},
       .lines = {"3", "4", "5", "6", "7"}},
      {.name = "empty_and_blank_lines_not_counted",
       .pieces = {"a\n\n   \n\t\nb\n\n\n\n\n\n"},
       .lines = {"a", "b"}},
      {.name = "crlf_and_cr_end_lines", .pieces = {"a\r\nb\rc\n"}, .lines = {"a", "b", "c"}},
      {.name = "unfinished_last_line_kept",
       .pieces = {"a\nsegyread: trunc"},
       .lines = {"a", "segyread: trunc"}},
      {.name = "line_split_across_pieces",
       .pieces = {"sus", "tack: short ", "trace 3\nnext"},
       .lines = {"sustack: short trace 3", "next"}},
      {.name = "blanks_around_and_control_bytes_dropped",
       .pieces = {"  \x1b[31msh: 1: x\x07  \n"},
       .lines = {"[31msh: 1: x"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ErrorTail tail;
    for (const std::string& piece : row.pieces) tail.add(piece);
    EXPECT_EQ(tail.lines(), row.lines);
  }
}

TEST(ErrorTail, LinesAskedForMidwayLeaveTheTailGoingOn) {
  ErrorTail tail(2);
  tail.add("a\nb");
  EXPECT_EQ(tail.lines(), (Lines{"a", "b"}));
  tail.add("c\nd\n");
  EXPECT_EQ(tail.lines(), (Lines{"bc", "d"}));
}

TEST(ErrorTail, LongLinesAreCutAtACharacterBoundary) {
  ErrorTail tail;
  // "é" is two bytes; 399 bytes of "x" put the cut inside the first one.
  tail.add(std::string(kErrorTailLineBytes - 1, 'x') + "\xc3\xa9\xc3\xa9 end\nshort\n");
  const Lines lines = tail.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(kErrorTailLineBytes - 1, 'x') + "...");
  EXPECT_EQ(lines[1], "short");
}

TEST(ErrorTail, MemoryStaysBoundedWhateverIsWritten) {
  ErrorTail tail;
  const std::string block(1 << 20, 'n');  // 1 MiB without a line end
  std::string lines_block;
  for (int i = 0; i < 100000; ++i) lines_block += "noise line " + std::to_string(i) + "\n";
  for (int i = 0; i < 5; ++i) tail.add(block);
  tail.add("\n");
  tail.add(lines_block);
  tail.add("sustack: the last word\n");
  const Lines lines = tail.lines();
  ASSERT_EQ(lines.size(), kErrorTailLines);
  EXPECT_EQ(lines.back(), "sustack: the last word");
  EXPECT_EQ(lines.front(), "noise line 99996");
  for (const std::string& line : lines) EXPECT_LE(line.size(), kErrorTailLineBytes + 3);
}

}  // namespace
}  // namespace korvane
