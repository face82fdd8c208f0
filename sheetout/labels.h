#pragma once
// The texts sheetout prints in the language and length unit of the settings.
//
// Labels: 1 the word for the section (title field), 2 the time axis, 3 the
// distance axis, 4 the depth axis, 5 the word for the computation (page
// title of a depth section), 6 the word for a shot (shot labels).

#include <string>

#include "kv16/project/settings_file.h"
#include "sheetout/sheetout_state.h"

namespace sheetout {

// Texte_Label: puts label `number` (1 to 6) into `text` when a language flag
// is set; the metre table when `length_unit` is exactly "meters", else the
// feet table. With several flags, the last of French, English, German,
// Spanish, Italian wins. Another number, or no flag, leaves `text` as it is.
void Texte_Label(int number, std::string& text, const kv16::LanguageFlags& flags,
                 const std::string& length_unit);
// The same with the language and unit of `state`.
void Texte_Label(const SheetoutState& state, int number, std::string& text);

}  // namespace sheetout
