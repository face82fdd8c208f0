#pragma once
// What the text exports of a line share (core, no Qt): the names of the
// files written beside the project and the hundredths rounding of their
// values.
//
// Export names are made from the project path with its folder kept as it is
// (Linux names are case-sensitive) and its file name lower-cased, the ".kv5"
// extension (any case) replaced: "/d/Line A/DEMO1.KV5" with ".asc" gives
// "/d/Line A/demo1.asc". A path whose name has no ".kv5" extension gets the
// suffix appended to the lower-cased name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16 {

// The project path, file name lower-cased, ".kv5" replaced by `suffix`
// (".asc", "_delay.csv", ".KVX", "sht"). Empty for an empty path.
std::string export_file_name(std::string_view project_file, std::string_view suffix);

// The project path without its last four characters (".KV5" as typed),
// followed by `suffix`: "/d/DEMO1.KV5", "_Delay.txt" -> "/d/DEMO1_Delay.txt".
std::string project_stem_name(std::string_view project_file, std::string_view suffix);

// The project name of the project path: the file name without folder and
// without its extension ("DEMO1" for "/d/DEMO1.KV5").
std::string project_name_of(std::string_view project_file);

// A file name typed into a prompt: taken as it stands when absolute, else
// inside the project's folder. Empty (blanks only) gives an empty path.
std::filesystem::path typed_file_path(std::string_view typed, std::string_view project_file);

// The value rounded to hundredths through a 16-bit whole number (the value
// times 100 to the nearest, a half to the even neighbour, divided by 100);
// no value when the hundredfold does not fit 16 bits.
std::optional<double> hundredths(double value);

// The value of shot `shot` in a per-shot array; 0 for no value or a shot
// outside the array.
inline double shot_value(const std::vector<OptionalNumber>& values, int shot) {
  if (shot < 0 || static_cast<std::size_t>(shot) >= values.size()) return 0;
  return value_of(values[static_cast<std::size_t>(shot)]);
}

}  // namespace kv16
