#pragma once
// The depth file and the two depth reports (core, no Qt), written from the
// project in memory in the print form of the suite's text files (a sign or
// blank, the shortest decimal text, a blank; items back to back or in print
// zones of 14 columns; CR LF lines).
//
// Depth file ("<name>.KVX"): per receiver its distance, elevation, E1, E2 and
// bedrock depth, each times 100 as a 16-bit whole number, back to back:
// " 1250  21230  320  810  1480 ". The 16-bit values are what the programs
// reading the file expect, so a value beyond them stops the file.
// Shot depth report ("<name>sht"): the receivers, then the layer thicknesses
// under every shot, one column per receiver or shot.
// Delay file ("<stem>_Delay.txt"): the receiver number and its delay time.

#include <string>
#include <string_view>

#include "kv16/project/project_model.h"
#include "shared/result.h"

namespace kv16 {

std::string Depth_File_Name(std::string_view project_file);
std::string Shot_Depth_Report_Name(std::string_view project_file);
std::string Delay_File_Name(std::string_view project_file);

// The depth file's bytes; kOutOfRange (detail: the receiver number) at the
// first receiver with a value whose hundredfold leaves -32768 .. 32767.
korvane::Result<std::string> Depth_File_Text(const ProjectModel& model);

// The 14 lines of the shot depth report.
std::string Shot_Depth_Report_Text(const ProjectModel& model);

// One line per receiver: its number in the first zone, its delay time (ms)
// from the second.
std::string Delay_File_Text(const ProjectModel& model);

}  // namespace kv16
