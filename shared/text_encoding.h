#pragma once
// Text read from files: the suite writes UTF-8, but many files (projects,
// labels, settings, tables) come from Windows machines in Windows-1252.

#include <string>
#include <string_view>

namespace korvane {

// True when `bytes` is well-formed UTF-8: no overlong forms, no surrogates
// (U+D800..U+DFFF), nothing above U+10FFFF, no truncated sequence. An empty
// text and plain ASCII are valid.
bool is_valid_utf8(std::string_view bytes);

// The text of `bytes` as UTF-8: the bytes themselves when they are valid UTF-8,
// otherwise each byte decoded as Windows-1252 (0x80..0x9F by the full table,
// e.g. 0x80 -> "€", 0x93 -> "“"; the five bytes the table leaves unassigned,
// 0x81 0x8D 0x8F 0x90 0x9D, become the C1 controls of the same number, as
// Windows decodes them). The whole text is judged at once, so pass a whole
// file or a whole field, never a part cut inside a character. A UTF-8 byte
// order mark at the start is dropped: it is never part of the content and
// would hide the number a first line begins with.
std::string decode_text(std::string_view bytes);

}  // namespace korvane
