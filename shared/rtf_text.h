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

#include <string>
#include <string_view>

#include "shared/result.h"

namespace korvane {

// kBadFormat when the bytes do not begin with "{\rtf" (after blanks and line
// breaks), when a group is never closed (a cut file), when a "}" closes no
// group, or when groups nest deeper than a document can.
Result<std::string> rtf_plain_text(std::string_view bytes);

// True when the bytes begin like an RTF document ("{\rtf" after blanks).
bool looks_like_rtf(std::string_view bytes);

}  // namespace korvane
