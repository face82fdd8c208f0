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

// A run of text (UTF-8) in one formatting.
struct RtfRun {
  std::string text;
  RtfFormat format;
};

// The text of a document as runs, with its font table (font number to name,
// the ";" and blanks around it dropped) and colour table (0x00BBGGRR in
// order; an entry without components, the table's usual first, is 0). The
// runs' texts joined are rtf_plain_text's text.
struct RtfDocument {
  std::vector<RtfRun> runs;
  std::map<int, std::string> fonts;
  std::vector<uint32_t> colours;
};

// The errors of rtf_plain_text.
Result<RtfDocument> rtf_document(std::string_view bytes);

// True when the bytes begin like an RTF document ("{\rtf" after blanks).
bool looks_like_rtf(std::string_view bytes);

}  // namespace korvane
