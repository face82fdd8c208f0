#pragma once
// The delay report "tempo.dat" of "Edit Delay times": for every receiver its
// intercept times and layer depths, delay time, bedrock depth, velocities
// and elevation, lines ended by CR LF.

#include <filesystem>
#include <string>

#include "kv16/project/project_model.h"
#include "shared/result.h"

namespace kv16 {

inline constexpr const char* kDelayReportName = "tempo.dat";

// The report's text for receivers 1 to Nb_Geophones; empty without receivers.
std::string delay_report_text(const ProjectModel& model);

// Write_Delay_Report: writes the text to "tempo.dat" in `folder`, emptying any
// earlier file; gives its path. kWriteFailed (detail: path) when it cannot.
korvane::Result<std::filesystem::path> Write_Delay_Report(const ProjectModel& model,
                                                          const std::filesystem::path& folder);

}  // namespace kv16
