#pragma once
// Picks between the pick grid and the `fbp` words of the SU record.
//
// Shot j owns traces (j - 1) x NG + 1 .. j x NG of the record, so cell
// (receiver i, shot j) is trace (j - 1) x NG + i. Both transfers work on
// whole traces of an existing file (SuFile): a missing file, or one holding
// fewer than NS x NG whole traces, is refused with a message and nothing is
// read into the grid or written to the file.

#include <functional>
#include <string>
#include <vector>

#include "shared/result.h"

namespace kv16 {

// Writes the grid's pick cells into the record: `cell_text`(i, j) is the text
// of the cell of receiver i and shot j, read as the number it begins with;
// the word is that number x 10 rounded to the nearest whole tenth (halves to
// the even one), 0 for an empty cell or no pick. Every value is checked before
// the first word is written: a cell beyond 3276.7 ms refuses the whole
// transfer (kOutOfRange, naming shot, receiver and text). Only the two bytes
// of each `fbp` word change.
korvane::Status Grid_2_SU(const std::string& su_path, int nb_shots, int nb_geophones,
                          const std::function<std::string(int, int)>& cell_text);

// The `fbp` words of the record as pick cell texts, shot by shot: element
// (j - 1) x NG + (i - 1) is the text for receiver i of shot j, the word / 10
// in plain form ("12.3", "0", "-0.1").
korvane::Result<std::vector<std::string>> Load_FBP(const std::string& su_path, int nb_shots,
                                                   int nb_geophones);

// The message that reports a failed transfer or rewrite of the record.
std::string su_failure_text(const korvane::Error& error);

}  // namespace kv16
