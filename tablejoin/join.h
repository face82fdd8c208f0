#pragma once
// Joining the results tables of numbered lines into one table file, and the
// clean-up of table files that a spreadsheet or another line wrote.
//
// Inputs are read whole (up to shared/file_read's limit each), appended byte
// for byte with CR LF between files, and the joined text is cleaned before
// it is written: empty lines dropped, ";" turned into ",", and lines whose
// first field is empty or not a number (the heading line of kv16's results
// files) left out, so that every row of the joined table is a station.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"
#include "tablejoin/tablejoin_state.h"

namespace tablejoin {

// The lines of `text` (ending at CR, CR LF or LF) that are stations: empty
// lines and lines whose first field is empty or not a number as a whole left
// out, every ";" turned into ",", each line ended by CR LF.
std::string station_lines(std::string_view text);

struct JoinOutcome {
  std::vector<std::filesystem::path> joined;        // the inputs, in order
  std::optional<std::filesystem::path> empty_file;  // the empty input that ended the join
  std::filesystem::path first_looked_for;           // the first name looked for
  std::string text;                                 // what was written (empty: nothing)
};

// Joins the inputs First_Number .. Last_Number of `state`, found without
// regard to case under the names of input_names(), into `output`: missing
// numbers are skipped, an empty input ends the join (the files before it
// are kept). The output is written only when some input was joined, through
// a temporary file, so that a failure leaves the old one. Errors:
// kInvalidArgument (detail: the output) when the output is one of the inputs,
// checked before anything is written; the reading errors of read_whole_file
// (detail: the input); kBadFormat (detail: the input, ": " and the line) for
// an input whose columns do not match its heading
// (results_table::column_mismatch), nothing written; kCancelled (detail: the output) when a file
// stands at the output and `may_replace` (asked only then, once the joined text is ready) gives
// false, nothing written; the writing errors of write_file_atomically. An empty `may_replace`
// replaces the file.
korvane::Result<JoinOutcome> join_tables(
    const TablejoinState& state, const std::filesystem::path& output,
    const std::function<bool(const std::filesystem::path&)>& may_replace = {});

// Rewrites a table file with every ";" turned into "," and its empty lines
// left out (shared/separator_rewrite.h: other bytes and line ends kept),
// through a temporary file renamed over it. An empty path does nothing. The
// errors of rewrite_separators_to_commas, the file left as it was.
korvane::Status Normalise_Separators(const std::string& path);

}  // namespace tablejoin
