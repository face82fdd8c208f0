#include "shared/rtf_text.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <string>

namespace korvane {
namespace {

TEST(RtfText, PlainTextOfADocument) {
  struct Row {
    const char* name;
    std::string rtf;
    std::string text;
  };
  const Row rows[] = {
      {.name = "paragraphs and line breaks of the file",
       .rtf = "{\\rtf1\\ansi\\deff0 First line\\par\r\nSecond\r\n line\\line third\\tab x}",
       .text = "First line\nSecond line\nthird\tx"},
      {.name = "nested groups keep their text",
       .rtf = "{\\rtf1 a {\\b bold {\\i both}} c}",
       .text = "a bold both c"},
      {.name = "skipped destinations",
       .rtf = "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
              "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Manual}}{\\*\\generator Writer;}Body}",
       .text = "Body"},
      {.name = "escaped braces and backslashes",
       .rtf = "{\\rtf1 \\{x\\} C:\\\\korvane\\\\}",
       .text = "{x} C:\\korvane\\"},
      {.name = "hex characters as Windows-1252",
       .rtf = "{\\rtf1 caf\\'e9 \\'80 \\'93q\\'94}",
       .text = "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D"},
      {.name = "unicode with its fallback skipped",
       .rtf = "{\\rtf1 \\u8364?5 \\uc2\\u-3913\\'83\\'84 x}",
       .text = "\xE2\x82\xAC"
               "5 \xEF\x82\xB7 x"},
      {.name = "delimiting blank belongs to the word",
       .rtf = "{\\rtf1\\pard\\plain Text  two\\par}",
       .text = "Text  two\n"},
      {.name = "binary data skipped", .rtf = "{\\rtf1 a\\bin3 {}\\b}", .text = "ab"},
      {.name = "blanks before and after", .rtf = "\r\n {\\rtf1 x}\r\n", .text = "x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Result<std::string> text = rtf_plain_text(row.rtf);
    ASSERT_TRUE(text) << text.error().detail;
    EXPECT_EQ(*text, row.text);
  }
}

TEST(RtfText, BytesThatAreNoRtfDocument) {
  const std::string deep = "{\\rtf1 " + std::string(5000, '{') + std::string(5000, '}') + "}";
  const char* rows[] = {
      "plain text, no RTF",
      "",
      "{\\rtf1 cut in the middle {\\b of a group",
      "{\\rtf1 one } too many }",
      "{\\rtf1 a}trailing text",
      "{\\rtf1 cut after a backslash \\",
      "{\\rtf1 cut in a hex \\'e",
  };
  for (const char* row : rows) {
    SCOPED_TRACE(row);
    Result<std::string> text = rtf_plain_text(row);
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error().code, ErrorCode::kBadFormat);
  }
  EXPECT_FALSE(rtf_plain_text(deep));
  EXPECT_TRUE(looks_like_rtf("  {\\rtf1"));
  EXPECT_FALSE(looks_like_rtf("{rtf1"));
}

TEST(RtfText, FormattingRunsWithTheirFontsAndColours) {
  const char* rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1{\\*\\panose 0}Courier New;}}"
      "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
      "{\\info{\\title skipped}}"
      "a\\b b\\b0{\\i\\ul i\\ulnone u}\\strike s\\strike0\\fs40\\f1\\cf2 c\\'e9\\u8364?\\plain p}";
  Result<RtfDocument> doc = rtf_document(rtf);
  ASSERT_TRUE(doc) << doc.error().detail;
  EXPECT_EQ(doc->fonts, (std::map<int, std::string>{{0, "Arial"}, {1, "Courier New"}}));
  EXPECT_EQ(doc->colours, (std::vector<uint32_t>{0, 0x0000FF, 0x800000}));
  struct Row {
    const char* text;
    RtfFormat format;
  };
  const Row rows[] = {
      {.text = "a", .format = {}},
      {.text = "b", .format = {.bold = true}},
      {.text = "i", .format = {.italic = true, .underline = true}},
      {.text = "u", .format = {.italic = true}},
      {.text = "s", .format = {.strikethrough = true}},
      {.text = "c\xC3\xA9\xE2\x82\xAC", .format = {.half_points = 40, .font = 1, .colour = 2}},
      {.text = "p", .format = {}},
  };
  ASSERT_EQ(doc->runs.size(), std::size(rows));
  std::string joined;
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].text);
    EXPECT_EQ(doc->runs[i].text, rows[i].text);
    EXPECT_EQ(doc->runs[i].format, rows[i].format);
    joined += doc->runs[i].text;
  }
  EXPECT_EQ(joined, *rtf_plain_text(rtf));
  EXPECT_EQ(rtf_document("{\\rtf1 cut {\\b").error().code, ErrorCode::kBadFormat);
}

TEST(RtfText, ParagraphsWithTheirFormatting) {
  // A manual's shapes: a title, a chapter heading in a group, a hanging
  // bullet, a paragraph after \pard, a "\" line break and a last paragraph
  // without \par.
  const char* rtf =
      "{\\rtf1\\ansi{\\info{\\title t\\par}}"
      "\\fs32\\b Title\\b0\\par"
      "{\\pard\\outlinelevel0\\sb240\\sa120\\b Chapter one\\par}"
      "\\pard\\li360\\fi-240\\bullet\\tab item\\par"
      "\\pard body\\line two\\\r\n"
      "{\\outlinelevel1 Sub}\\par"
      "\\outlinelevel12 deep\\par"
      "\\pard tail}";
  Result<RtfDocument> doc = rtf_document(rtf);
  ASSERT_TRUE(doc) << doc.error().detail;
  struct Row {
    const char* text;
    RtfParagraphFormat format;
  };
  const Row rows[] = {
      {.text = "Title\n", .format = {}},
      {.text = "Chapter one\n",
       .format = {.heading_level = 1, .space_before = 240, .space_after = 120}},
      {.text = "\xE2\x80\xA2\titem\n", .format = {.left_indent = 360, .first_line_indent = -240}},
      {.text = "body\ntwo\n", .format = {}},
      // \outlinelevel inside a group ended before the \par is not the paragraph's.
      {.text = "Sub\n", .format = {}},
      {.text = "deep\n", .format = {.heading_level = 9}},
      {.text = "tail", .format = {}},
  };
  std::string text;
  for (const RtfRun& run : doc->runs) text += run.text;
  ASSERT_EQ(doc->paragraphs.size(), std::size(rows));
  size_t start = 0;
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].text);
    EXPECT_EQ(text.substr(start, doc->paragraphs[i].end - start), rows[i].text);
    EXPECT_EQ(doc->paragraphs[i].format, rows[i].format);
    start = doc->paragraphs[i].end;
  }
  EXPECT_EQ(start, text.size());
  EXPECT_EQ(rtf_headings(*doc), (std::vector<RtfHeading>{{.level = 1, .text = "Chapter one"},
                                                         {.level = 9, .text = "deep"}}));
}

TEST(RtfText, HeadingsOfEdgeDocuments) {
  struct Row {
    const char* name;
    const char* rtf;
    std::vector<RtfHeading> headings;
  };
  const Row rows[] = {
      {.name = "no paragraph mark: one paragraph",
       .rtf = "{\\rtf1\\outlinelevel0 Only}",
       .headings = {{.level = 1, .text = "Only"}}},
      {.name = "empty heading paragraphs are none",
       .rtf = "{\\rtf1\\outlinelevel0 \\par  \\par\\pard x}",
       .headings = {}},
      {.name = "a heading over a line break is one heading, blanks trimmed",
       .rtf = "{\\rtf1\\outlinelevel0  A\\line B \\par}",
       .headings = {{.level = 1, .text = "A B"}}},
      {.name = "a skipped destination ends no paragraph",
       .rtf = "{\\rtf1\\outlinelevel0 A{\\*\\x \\par}B\\par}",
       .headings = {{.level = 1, .text = "AB"}}},
      {.name = "the empty document", .rtf = "{\\rtf1}", .headings = {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Result<RtfDocument> doc = rtf_document(row.rtf);
    ASSERT_TRUE(doc) << doc.error().detail;
    EXPECT_EQ(rtf_headings(*doc), row.headings);
  }
}

}  // namespace
}  // namespace korvane
