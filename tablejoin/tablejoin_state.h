#pragma once
// tablejoin's program-wide values: the two chosen files, the names and
// numbers made from them, and the table files of the session. At start-up
// every text is empty and every number 0.

#include <cstdint>
#include <string>

namespace tablejoin {

// Title of the program's message boxes.
inline constexpr const char* kMsgTitle = "Korvane";

struct TablejoinState {
  std::string Join_Folder;  // folder of the first file, ending in "/"; empty when none
  std::string First_Title;  // the first file's name without its folder
  std::string Last_Title;   // the last file's name without its folder
  std::string File_Prefix;  // the stem the numbered files share
  int32_t First_Number = 0;
  int32_t Last_Number = 0;
  // Digits of the numbers in the inputs' names when the chosen names carry
  // leading zeros ("LINE01": 2); 0 when they do not.
  int Number_Width = 0;
  // Where the last join wrote the joined table: averaging and "Save Grid"
  // save there and the final table is named after it. Empty before a join.
  std::string Joined_Path;
  std::string Saved_Grid_Path;  // where the table was last saved
  std::string Edit_File;        // the file the editor shows
};

}  // namespace tablejoin
