#pragma once
// Project files of the older ".kv4" layout and their conversion to the
// current project file (project_file.h).
//
// The older layout holds the same ten kinds of items as the current one with
// three differences: the receiver table (section 3) and the shot geometry
// (section 4) are in tenths of the distance unit rather than hundredths; there
// are nine profile labels rather than eight; and the file ends after the total
// time, which is stored as it is (the current file stores it plus 1), with no
// end-shot number. Items are read as in the current file, whatever the line
// breaks.
//
// The conversion reads the old file and writes the new one; it does not touch
// any project model, so the project open in kv16 stays as it was. The new
// file has to be opened to work with it.

#include <filesystem>
#include <string>
#include <string_view>

#include "shared/result.h"

namespace kv16 {

// Number of profile labels in an older file: grid rows 1 to 9 of
// `remark_grid`. The current file keeps rows 2 to 9.
inline constexpr int kKv4RemarkRows = 9;

// The new name proposed for an older file: its path with the last character
// replaced by "5" ("/old/line1.kv4" -> "/old/line1.kv5"). Empty for an empty
// path.
std::string kv4_proposed_name(std::string_view old_path);

struct Kv4ConversionReport {
  // False when the old file ends inside its labels or before its total time
  // (the missing labels are written empty, a missing total time as 0).
  bool complete = true;
};

// The current project file's bytes for the older file's text: sections 1, 2,
// 5, 6 and 7 copied item for item, sections 3 and 4 multiplied by 10, the
// labels of grid rows 2 to 9 (the first old label, grid row 1, which the
// current file has no line for, is dropped), the total time plus 1 and an
// end-shot number of 0 (no distance shift applied). Lines and number texts
// are those of Write_Project_File.
// kBadFormat when a count is negative or does not fit 16 bits, or an item does
// not fit its kind (a velocity beyond 16 bits, a pick beyond 32 bits);
// kOutOfRange when a value multiplied by 10 no longer fits 32 bits; kTruncated
// when the text ends before the SU path. The detail names the section.
korvane::Result<std::string> convert_kv4_text(std::string_view old_text,
                                              Kv4ConversionReport* report = nullptr);

// Converts the older file at `old_path` into a current project file at
// `new_path`, written through a temporary file renamed over any file of that
// name, so a failure leaves every file as it was. kInvalidArgument when both
// paths name the same file (the old file would be lost); the errors of
// read_text_file for the old file (kNotFound, kOpenFailed, kReadFailed), of
// convert_kv4_text (with the old path in the detail) and of
// replace_file_text for the new one.
korvane::Result<Kv4ConversionReport> Convert_Kv4_File(const std::filesystem::path& old_path,
                                                      const std::filesystem::path& new_path);

}  // namespace kv16
