#include "shared/filter_key.h"

#include "shared/text_util.h"

namespace korvane {

int16_t Filter_Key(int16_t key_code, std::string_view allowed, bool allow_backspace) {
  if (key_code < 1 || key_code > 255) return 0;
  if (allow_backspace && key_code == kKeyBackspace) return key_code;
  const char key = ascii_upper(static_cast<char>(static_cast<unsigned char>(key_code)));
  for (char c : allowed) {
    if (ascii_upper(c) == key) return key_code;
  }
  return 0;
}

}  // namespace korvane
