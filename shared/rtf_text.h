#pragma once
// The plain text of an RTF document, for the manuals and help files the
// programs show and for the text editors that open RTF files.
//
// Groups nest as in RTF; the text of the document comes out as UTF-8 with
// "\n" for \par and \line, a tab for \tab, \'hh read as Windows-1252 (the
// code page of the suite's manuals), \uN as that Unicode character (its
// fallback characters, \ucN of them, skipped) and \{ \} \\ as the characters
// themselves. Destinations that hold no text of the document (font, colour
// and style tables, document information, pictures, headers and footers, and
// every "\*" group) are skipped whole; other control words are dropped. Line
// breaks of the file itself are not text. Nothing is read past the bytes.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"

namespace korvane {

// kBadFormat when the bytes do not begin with "{\rtf" (after blanks and line
// breaks), when a group is never closed (a cut file), when a "}" closes no
// group, or when groups nest deeper than a document can.
Result<std::string> rtf_plain_text(std::string_view bytes);

// The character formatting of a run of text: \b \i \ul (\ulnone) \strike,
// each ended by its "0" form, \fsN (half points), \fN (a font of the font
// table), \cfN (a colour of the colour table, 0 the default colour) and
// \plain, which resets them. A group keeps the formatting it began with.
struct RtfFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  int half_points = 24;  // 12 points
  int font = -1;         // -1: no font named
  int colour = 0;
  bool operator==(const RtfFormat&) const = default;
};

// The paragraph formatting of a paragraph, as it stands at its \par: \pard
// resets it; \outlinelevelN makes the paragraph a heading of level N + 1
// (\outlinelevel0, level 1, a chapter); \liN indents its lines and \fiN its
// first line against them (negative for a hanging bullet), \sbN and \saN
// give the space before and after it, all in twips. A group keeps the
// paragraph formatting it began with.
struct RtfParagraphFormat {
  int heading_level = 0;  // 0: body text
  int left_indent = 0;
  int first_line_indent = 0;
  int space_before = 0;
  int space_after = 0;
  bool operator==(const RtfParagraphFormat&) const = default;
};

// A paragraph of the document: it ends at byte `end` of the joined runs'
// text, after the "\n" of its \par (the last paragraph, without a \par,
// at the end of the text). The paragraphs cover the text in order.
struct RtfParagraph {
  size_t end = 0;
  RtfParagraphFormat format;
};

// A run of text (UTF-8) in one formatting.
struct RtfRun {
  std::string text;
  RtfFormat format;
};

// The text of a document as runs and paragraphs, with its font table (font number to name,
// the ";" and blanks around it dropped) and colour table (0x00BBGGRR in
// order; an entry without components, the table's usual first, is 0). The
// runs' texts joined are rtf_plain_text's text.
struct RtfDocument {
  std::vector<RtfRun> runs;
  std::vector<RtfParagraph> paragraphs;
  std::map<int, std::string> fonts;
  std::vector<uint32_t> colours;
};

// The errors of rtf_plain_text.
Result<RtfDocument> rtf_document(std::string_view bytes);

// A heading of a document: its level (1 a chapter) and its text, line
// breaks and the blanks around it removed.
struct RtfHeading {
  int level = 1;
  std::string text;
  bool operator==(const RtfHeading&) const = default;
};

// The headings of the document, in order.
std::vector<RtfHeading> rtf_headings(const RtfDocument& document);

// True when the bytes begin like an RTF document ("{\rtf" after blanks).
bool looks_like_rtf(std::string_view bytes);

}  // namespace korvane
