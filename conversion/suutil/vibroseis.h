#pragma once
// Vibroseis correlation: every field record of an uncorrelated SU file (one
// fldr value; channel 1, tracf 1, the pilot sweep; channels 2 ... C the
// geophones) is cut out, its geophone traces cross-correlated with its pilot
// by the suite's tools, and the lags 0 ... K kept.
//
// The lag window: the pilot is cut to samples 0 ... S (S the sweep samples;
// suwind pads a shorter trace with zeros), so it always has nf = S + 1
// samples; suxcor then puts lag 0 at output sample nf - 1 = S, and the window
// itmin = S, itmax = S + K keeps lags 0 ... K (K + 1 samples), whatever the
// record length. delrt becomes 0 and tracf numbers the correlated traces 1 ...
//
// Standard C++ only; the windows run the pipelines (conversion/hub/su_batch.h).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"
#include "shared/su_file.h"
#include "sutools/pipeline.h"

namespace conversion {

// What the correlation window shows of an uncorrelated file.
struct UncorrelatedFile {
  int32_t first_record = 0;  // fldr of trace 1
  int32_t last_record = 0;   // fldr of the last whole trace
  int ns = 0;
  // dt in microseconds; when dt is 0, d1 taken as microseconds and rounded
  // (halves to even); a value below 1 or above 32767 becomes 1.
  int16_t sample_interval = 1;
};

// Errors of korvane::SuFile::open; kTruncated (detail: path) for a file
// without a whole trace.
korvane::Result<UncorrelatedFile> read_uncorrelated(const std::filesystem::path& path);

// The traces of one field record.
struct RecordTraces {
  int32_t record = 0;     // fldr
  int64_t traces = 0;     // every trace with that fldr
  int64_t pilots = 0;     // ... whose tracf is 1
  int64_t geophones = 0;  // ... whose tracf is 2 ... channels
};

// The records of the file by rising fldr, for traces of `channels` channels.
// Refused as the tools would refuse the file: kTruncated (detail: path) for
// bytes after the last whole trace, kBadFormat (detail: path and trace) for a
// trace whose ns is not trace 1's; errors of SuFile::open and of the reads.
// `progress` (traces done, traces) may stop the scan (kCancelled).
korvane::Result<std::vector<RecordTraces>> scan_records(
    const std::filesystem::path& path, int32_t channels,
    const korvane::ProgressCallback& progress = {});

// The boxes of the correlation run as typed.
struct CorrelationTexts {
  std::string channels;         // traces on a gather, pilot included
  std::string sample_interval;  // microseconds
  std::string first_record;
  std::string last_record;
  std::string sweep_ms;       // sweep length used for the correlation
  std::string correlated_ms;  // length of the correlated traces
};

// A correlation run, checked.
struct CorrelationPlan {
  int16_t channels = 0;         // C, 2 or more
  int16_t sample_interval = 0;  // microseconds, 1 or more
  int32_t first_record = 0;
  int32_t last_record = 0;         // below the first: no record
  int32_t sweep_samples = 0;       // S = sweep ms / interval x 1000, rounded
  int32_t correlated_samples = 0;  // K = correlated ms / (interval / 1000), rounded
};

// suxcor's limit on the sweep, in samples.
inline constexpr int32_t kMaxSweepSamples = 16000;

enum class PlanProblem {
  kNone,
  kNotANumber,      // `field` holds no number of the kind it needs
  kTooFewChannels,  // C below 2: no geophone trace
  kNoInterval,      // the sample interval is below 1
  kSweepOverLimit,  // S above kMaxSweepSamples
  kEmptySweep,      // S below 1
  kEmptyLength,     // K below 1
  kTooManySamples,  // K + 1 above 32767
  kNoRecordRange,   // the first record above the last: nothing to correlate
};

struct PlanCheck {
  CorrelationPlan plan;
  PlanProblem problem = PlanProblem::kNone;
  std::string field;  // for kNotANumber: "channels", "sample interval", ...
};

// Reads the texts: the channels, the interval and both record numbers must
// be whole numbers (blanks around them allowed), the two lengths numbers of
// 0 or more; then the checks of PlanProblem, in that order.
PlanCheck check_correlation(const CorrelationTexts& texts);

// Whether the tools can correlate traces of `ns` samples with this plan:
// suxcor's full correlation, ns + S samples, must stay within 32767.
bool fits_the_tools(const CorrelationPlan& plan, int ns);

// The private folder of one correlation's working files: made under
// `parent` with a name of its own (mode 0700), so that no file of the user
// can be taken for a working file, and removed with all it holds when the
// object goes.
class WorkFolder {
 public:
  // kWriteFailed (detail: the reason) when it cannot be made.
  static korvane::Result<WorkFolder> create(const std::filesystem::path& parent);
  WorkFolder(WorkFolder&& other) noexcept;
  WorkFolder& operator=(WorkFolder&& other) noexcept;
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  ~WorkFolder();

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit WorkFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

// The working files of a record, in `folder` (a WorkFolder's).
struct CorrelationFiles {
  std::filesystem::path record;      // "tempo.su": the record's traces
  std::filesystem::path pilot;       // "sweep.su": its pilot
  std::filesystem::path geophones;   // "uncorrel.su": its geophone traces
  std::filesystem::path correlated;  // "korrelated.su": the correlated traces
  // In the order they are removed: pilot, correlated, geophones, record.
  std::vector<std::filesystem::path> in_removal_order() const;
};
CorrelationFiles correlation_files(const std::filesystem::path& folder);

// The four pipelines of a record: its traces cut out of `input` (the cut
// stops reading once it has the record's traces.traces), its pilot (samples
// 0 ... S), its geophone traces, and their correlation windowed to lags
// 0 ... K with delrt 0 and tracf 1, 2, ...
std::vector<sutools::ToolPipeline> record_pipelines(const std::filesystem::path& input,
                                                    const CorrelationFiles& files,
                                                    const RecordTraces& traces,
                                                    const CorrelationPlan& plan);

// The trace counts those pipelines must leave for a record of these traces.
std::vector<sutools::ExpectedOutput> record_expectation(const RecordTraces& traces);

// A pipeline as one shell-like line for the user to read: the tools joined
// by " | ", "<" before the first input and ">" before the output, words
// quoted only where they hold a character beyond letters, digits and "_=.,/-".
std::string pipeline_text(const sutools::ToolPipeline& pipeline);

}  // namespace conversion
