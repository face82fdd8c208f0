#pragma once
// The command line of freqview: the SU file and the trace and sample window
// that kv16 names, as five items "f=", "fpt=", "lpt=", "ftr=", "ltr=" in any
// order, each keyword (lower case, compared exactly) directly followed by its
// value.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shared/result.h"

namespace freqview {

// The information box shown for every faulty command line.
inline constexpr std::string_view kUsageText =
    "Syntaxe: freqview.exe f=filename.su fpt=first sample lpt=last sample ftr=first trace "
    "ltr=last trace";

struct CommandLine {
  std::string su_path;       // never empty once parsed
  int32_t first_sample = 0;  // from 0: sample s lies at s x dt
  int32_t last_sample = 0;   // above first_sample
  int32_t first_trace = 1;   // from 1
  int32_t last_trace = 1;    // first_trace or more
};

// Parses the items that follow the program name. kInvalidArgument (detail:
// what is wrong, for logs) when there are not exactly five items, when "f="
// is missing or empty, when a number is missing, is not a whole number or is
// -1, when first sample is negative or first trace below 1, when "fpt=" is
// not below "lpt=", or when "ltr=" is below "ftr=". A keyword given twice
// leaves another one missing, since there must be exactly five items.
korvane::Result<CommandLine> parse_command_line(std::span<const std::string> items);

}  // namespace freqview
