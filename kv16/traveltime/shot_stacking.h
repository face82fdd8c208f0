#pragma once
// Stacking adjacent shots fired at one shot point: the records first .. last
// of the SU record are added sample by sample, channel by channel, into one
// record that takes the place of record first; the shots first + 1 .. last
// leave the project.
//
// The work is a tool script (sutools/pipeline.h) writing tmp0 .. tmp7 in the
// record's folder and the result into a temporary name; only when the run
// succeeded and the result holds (NS - (last - first)) x NG whole traces does
// it replace the record (finish_stack_run), and only then does the model
// lose the merged shots (Stack_Model). The record's first copy is kept once
// as "<name>_bak.su".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kv16/project/project_model.h"
#include "shared/result.h"
#include "sutools/pipeline.h"

namespace kv16 {

struct StackRange {
  int first = 0;
  int last = 0;
  bool operator==(const StackRange&) const = default;
};

// The shots from the two answers, rounded (halves to even) and put in order;
// no range when one lies outside 1 .. Nb_Shots ("wrong shots number to
// stack").
std::optional<StackRange> Stack_Range(double first_answer, double last_answer, int nb_shots);

// "Stack shots  3 to  4" and "OK, Stack shots  3 to  4 in <record>".
std::string Stack_Question(const StackRange& range);
std::string Stack_Done_Text(const StackRange& range, const std::string& record);

// The record's backup: its extension replaced by "_bak.su".
std::filesystem::path stack_backup_path(const std::filesystem::path& record);
// Copies the record to its backup unless one is there (any letter case):
// the path made, or no value when a backup already stood.
korvane::Result<std::optional<std::filesystem::path>> make_stack_backup(
    const std::filesystem::path& record);

struct StackRun {
  sutools::ToolScript script;
  std::filesystem::path result;  // the stacked record, beside the record
  sutools::ExpectedOutput expected;
  // tmp0 .. tmp7 and the word file of the stacked record.
  std::vector<std::filesystem::path> work_files;
};

// The script for stacking `range` of a record of nb_shots x nb_geophones
// traces. Writes the file of the `offset` and `tracl` words that the stacked
// record gets back (those of record first, by channel). kInvalidArgument for
// a range outside the shots, kTruncated for a record shorter than the
// project, the errors of tool_script (kNotFound: a tool is missing).
korvane::Result<StackRun> stack_shots_run(const std::filesystem::path& record,
                                          const StackRange& range, int nb_shots, int nb_geophones,
                                          const sutools::ToolScriptOptions& options = {});

// Judges the finished run (check_tool_run) and renames the result over the
// record; on any failure the record is left as it was and the result removed.
// A failed tool's error (kWriteFailed) holds its last error lines.
korvane::Status finish_stack_run(const StackRun& run, const std::filesystem::path& record,
                                 const korvane::Result<korvane::ScriptExit>& exit_status);

// The box text of a stacking that failed: the tools' own lines below the
// window's words, or su_failure_text for a cancelled run.
std::string stack_failure_text(const korvane::Error& error);

// Removes tmp0 .. tmp7 and the word file (those present).
void remove_stack_work_files(const StackRun& run);

// The model after a stack: the shots first + 1 .. last removed.
void Stack_Model(ProjectModel& model, const StackRange& range);

}  // namespace kv16
