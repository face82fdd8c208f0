#pragma once
// The key filter of the suite's numeric text boxes.

#include <cstdint>
#include <string_view>

namespace korvane {

// Character code of Backspace, always let through when a box allows it.
inline constexpr int16_t kKeyBackspace = 8;

// The key code a key-press handler keeps: `key_code` unchanged when its
// character is one of `allowed` (compared without regard to case, so an
// allowed "A" lets "a" through as "a"), or Backspace when `allow_backspace`;
// 0 when the key is to be dropped. Codes outside 1..255 are always dropped.
// The filter judges one character at a time: a second "." or a "-" in the
// middle of a box passes when "." or "-" is allowed.
//
// The filter itself is silent. A window that gets 0 for a key other than 0
// drops the key and sounds the beep (QApplication::beep), as every numeric
// box of the suite did. The sets the boxes use are "0123456789",
// ".0123456789", "-.0123456789", "-0123456789" and ".-0123456789".
int16_t Filter_Key(int16_t key_code, std::string_view allowed, bool allow_backspace);

}  // namespace korvane
