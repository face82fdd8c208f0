#pragma once
// The names of a join: the prefix and numbers taken from the first and last
// file chosen, the default output path and the names of the inputs.
//
// A name's number is the last run of digits of its stem (the name without its
// last four characters, the extension with its dot) and the prefix is what
// precedes that run: LINE12.CSV gives LINE and 12, P2L5.CSV gives P2L and 5,
// a stem without digits gives itself and 0.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tablejoin/tablejoin_state.h"

namespace tablejoin {

struct NumberedName {
  std::string prefix;
  int32_t number = 0;  // 0 when the stem has no digits or they do not fit 32 bits
  int digits = 0;      // length of the run of digits; 0 when there is none
};

// The prefix and number of a file name (without its folder).
NumberedName numbered_name(const std::string& title);

// `path` up to and including its last "/"; empty when it has none.
std::string folder_of(const std::string& path);
// `path` after its last "/".
std::string title_of(const std::string& path);

// `text` without its last `count` characters (empty when it is shorter).
std::string drop_last(const std::string& text, std::size_t count);

// The first file chosen: sets Join_Folder and First_Title.
void choose_first_file(TablejoinState& state, const std::string& path);

// The last file chosen: sets Last_Title, the prefix, both numbers and the
// width of padded numbers, and gives the default output path: the folder,
// the first name less four characters, "_", the last name less four
// characters and ".csv", with the blanks of the names removed (those of the
// folder kept).
std::string choose_last_file(TablejoinState& state, const std::string& path);

// The names an input of number n is looked for under, in order: the padded
// name when the chosen names carry leading zeros, then the plain one;
// prefix, number and ".CSV", blanks removed, in the join folder.
std::vector<std::filesystem::path> input_names(const TablejoinState& state, int64_t n);

}  // namespace tablejoin
