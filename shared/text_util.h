#pragma once
// Small helpers on byte texts, shared by the file readers of the suite.
//
// Conventions: texts are bytes (UTF-8 or Windows-1252) and views into the
// caller's text; case is ASCII case only, so bytes above 0x7F always compare
// as they are. A "blank" is a space or a tab, the two characters the suite's
// files put around names and values.

#include <string_view>

namespace korvane {

// The UTF-8 byte order mark that some Windows programs put before a text.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// `bytes` without a UTF-8 byte order mark at its start: the mark is never part
// of the content.
constexpr std::string_view without_utf8_bom(std::string_view bytes) {
  return bytes.starts_with(kUtf8Bom) ? bytes.substr(kUtf8Bom.size()) : bytes;
}

// The blanks that trim() removes.
inline constexpr std::string_view kBlanks = " \t";

constexpr bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// CR or LF.
constexpr bool is_line_end(char c) {
  return c == '\r' || c == '\n';
}

constexpr char ascii_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ascii_upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// `text` without the blanks at its start and end; empty when it is all blanks.
std::string_view trim(std::string_view text);

// True when a and b are the same bytes but for ASCII case ("Line.SU" and
// "line.su"); texts of different lengths never match.
bool same_nocase(std::string_view a, std::string_view b);

// The next line of `text`, without its line end (LF or CR LF); `text` moves
// past it. A last line without a line end is returned whole, a CR that ends
// the text dropped, and leaves `text` empty; a CR inside a line is kept.
std::string_view next_line(std::string_view& text);

}  // namespace korvane
