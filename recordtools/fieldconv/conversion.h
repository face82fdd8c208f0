#pragma once
// The conversion of fieldconv: every trace of every SEG-2 file of a list
// becomes one SU trace, file after file, in one SU output file.
//
// Each file's traces start from preset_trace_header() with the file's own
// keywords applied; a word that a trace's strings set keeps its value for the
// following traces of the same file unless they set it again. The SU file is
// written to a temporary file beside it and renamed over the old one only
// when everything written has been stored: an output error leaves the old SU
// file as it was, and so does a conversion that wrote no trace at all (no
// empty SU file takes its place). SEG-2 files are erased ("Kill") only after
// that rename, and only those whose every trace was read and written whole: a
// file whose traces were cut to kMaxSamples is kept.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shared/result.h"

namespace fieldconv {

// The longest trace converted whole: the samples after it are left out, and
// ns in the SU header says how many were written.
inline constexpr uint32_t kMaxSamples = 32000;

// Something that concerns one SEG-2 file; the conversion goes on with the next.
enum class FileProblem {
  kOpenFailed,    // the file cannot be opened (detail: the system's message)
  kNotSeg2,       // it does not begin with the SEG-2 identifier
  kNoTraces,      // it declares no trace (a count of 0 or less)
  kBadTrace,      // a trace block is not where its pointer says, is corrupt
                  // or cut short: the traces after it are left out
  kOtherNs,       // a trace's samples differ in number from the SU file's:
                  // the traces from it on are left out, since SU traces of
                  // one file all have the same length
  kSamplesCut,    // traces longer than kMaxSamples were cut to it; the
                  // file is never erased
  kDeleteFailed,  // "Kill": the file could not be erased
};

struct FileNotice {
  std::filesystem::path path;
  FileProblem problem = FileProblem::kOpenFailed;
  std::string detail;  // system message or what was found; may be empty
};

// How a conversion ended.
enum class Outcome {
  kComplete,       // every file read (problems of single files aside)
  kNoTrace,        // no file gave a trace: no SU file written, the old one
                   // (if any) left as it was, nothing erased
  kOutputFailed,   // the SU file could not be made or written: nothing erased,
                   // the old SU file left as it was
  kIntervalRange,  // a sample interval does not fit dt: the conversion stops,
                   // the traces written so far are kept
  kCancelled,      // the progress callback asked to stop; the traces written
                   // so far are kept
};

struct ConversionOptions {
  bool kill_seg2_files = false;  // erase the fully converted SEG-2 files afterwards
};

struct ConversionCallbacks {
  // Called as each problem of a single file occurs.
  std::function<void(const FileNotice&)> notice = {};
  // Called after each file with the files done and their number; false stops.
  std::function<bool(int done, int total)> progress = {};
};

struct ConversionReport {
  Outcome outcome = Outcome::kComplete;
  korvane::Error error{korvane::ErrorCode::kInvalidArgument, {}};  // when not kComplete
  int64_t traces_written = 0;
  std::vector<std::filesystem::path> erased;  // "Kill": the files erased
};

// Converts `inputs` (full paths, in conversion order) into `output`. An empty
// list, or one whose files give no trace, ends in kNoTrace.
ConversionReport convert_seg2_files(const std::vector<std::filesystem::path>& inputs,
                                    const std::filesystem::path& output,
                                    const ConversionOptions& options,
                                    const ConversionCallbacks& callbacks = {});

}  // namespace fieldconv
