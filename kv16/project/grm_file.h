#pragma once
// The GRM file: the results of the generalized reciprocal method of a line,
// beside the project file under the same name with the extension ".grm".
//
// Sixteen lines ending in CR LF, numbers in the print form of shared/numbers.h:
//   1       Total_Time, then GRM_XY in the next 14-column print zone
//   2 to 10 GRM_Table rows 1 to 9: the values of receivers 1 to Nb_Geophones
//   11 to 16 a legend for people, which no reader reads
// A cell (or a Total_Time) with no value is written as 0, so that every data
// line carries exactly Nb_Geophones numbers; the reader loads a file only when
// line 1 holds two numbers and each of lines 2 to 10 Nb_Geophones numbers.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "kv16/project/project_model.h"
#include "shared/result.h"

namespace kv16 {

// The legend lines 11 to 16, as the file has always carried them.
inline constexpr std::array<std::string_view, 6> kGrmLegend = {
    "1 ligne = TotalTime", "2 ligne = Time ay ",  "3 ligne = Time bx ",
    "4 ligne = Time GRM ", "5 ligne = Velocity ", "6 ligne = Velocity "};

// The GRM file of a project: `project_file` with the extension of its file
// name replaced by ".grm"; the folders are kept as they are
// ("/data/site.v2/Line1.KV5" -> "/data/site.v2/Line1.grm"). Readers find it
// without regard to the case of its name.
std::filesystem::path GRM_File_Name(const std::filesystem::path& project_file);

// The bytes of the GRM file for `model` (GRM_Table must be sized for
// Nb_Geophones receivers).
std::string grm_file_text(const ProjectModel& model);

// Write_GRM_File: writes the GRM file at `path` from Total_Time, GRM_XY and
// GRM_Table rows 1 to 9 (the caller sets GRM_XY from its window first), through
// a temporary file renamed over the old one. kInvalidArgument when GRM_Table
// is not sized for Nb_Geophones (nothing written); otherwise the errors of
// replace_file_text, the old file then left as it was.
korvane::Status Write_GRM_File(const ProjectModel& model, const std::filesystem::path& path);

// " file recorded!" after the path: the message of a successful write.
std::string grm_recorded_message(const std::filesystem::path& path);
// "GRM record error..." with the error's number (signed form, 75 when the file
// could not be created, 61 when it could not be written) and, after two
// blanks, its description: the message of a failed write.
std::string grm_record_error_message(const korvane::Error& error);

enum class GrmReadOutcome {
  kRead,     // Total_Time, GRM_XY and GRM_Table rows 1 to 9 were replaced
  kMissing,  // no GRM file: nothing changed, and that is no error
};

// Read_GRM_File: reads the GRM file at `path` (found without regard to the
// case of its file name) into `model`. A missing file changes nothing
// (kMissing). Otherwise the file is loaded only when its counts are right:
// kBadFormat (nothing changed; the detail names the line and its count, for
// the window's warning) when line 1 does not hold two numbers, GRM_XY does
// not fit 16 bits, or one of lines 2 to 10 is missing or does not hold
// Nb_Geophones numbers. kInvalidArgument when GRM_Table is not sized for
// Nb_Geophones. Rows 0 and 10 of GRM_Table are not touched.
korvane::Result<GrmReadOutcome> Read_GRM_File(ProjectModel& model,
                                              const std::filesystem::path& path);

}  // namespace kv16
