#pragma once
// The header word that a text typed into one of the header editor's word
// lists names. Standard C++ only.

#include <optional>
#include <string_view>

#include "shared/su_header_words.h"

namespace suheader {

// The word (1 to 90) that `typed` names in `list`, blanks around it and
// letter case aside: one of the list's items as written, a word number
// alone ("86"), a word's title or Seismic Unix name ("fbp", "sstat"), or a
// part of exactly one item ("first break"). 0 for a blank text (no word
// chosen); no value for a text that names no word or several.
std::optional<int> typed_word(korvane::WordList list, std::string_view typed);

}  // namespace suheader
