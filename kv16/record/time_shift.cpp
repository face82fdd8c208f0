#include "kv16/record/time_shift.h"

#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

#include "kv16/record/record_geometry.h"
#include "shared/fbp.h"
#include "shared/numbers.h"
#include "shared/su_header_words.h"

namespace kv16 {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::fail;

std::optional<ShiftScope> shift_scope(std::string_view answer) {
  const double value = korvane::leading_number(answer);
  if (value == 1) return ShiftScope::kActiveTrace;
  if (value == 2) return ShiftScope::kActiveShot;
  if (value == 3) return ShiftScope::kAllShots;
  return std::nullopt;
}

int sample_shift(double shift_ms, int dt_us) {
  if (dt_us <= 0) return 0;
  return korvane::to_int32_or(shift_ms * 1000.0 / dt_us, 0);
}

korvane::Result<int16_t> shifted_fbp(int16_t fbp, int samples, int dt_us) {
  if (fbp <= 0) return korvane::kFbpNoPick;
  const double moved = korvane::nearest(fbp + static_cast<double>(samples) * dt_us / 100.0);
  if (moved <= 0) return korvane::kFbpNoPick;
  const std::optional<int16_t> word = korvane::to_int16(moved);
  if (!word) {
    return fail(ErrorCode::kOutOfRange,
                "pick beyond 3276.7 ms: " + korvane::plain_text(moved / 10.0));
  }
  return *word;
}

void shift_samples(std::span<const float> in, int samples, std::span<float> out) {
  const auto n = static_cast<int64_t>(out.size());
  for (int64_t i = 0; i < n; ++i) {
    const int64_t from = i - samples;
    out[static_cast<size_t>(i)] = from >= 0 && from < n ? in[static_cast<size_t>(from)] : 0.0f;
  }
}

fs::path SampleBackups::backup_name(const fs::path& su_file) {
  fs::path name = su_file;
  name += ".bak";
  return name;
}

korvane::Result<bool> SampleBackups::ensure(const fs::path& su_file) {
  std::error_code ec;
  fs::path key = fs::weakly_canonical(su_file, ec);
  if (ec) key = su_file;
  if (done_.contains(key)) return false;

  const fs::path backup = backup_name(su_file);
  fs::path temporary = backup;
  temporary += ".tmp" + std::to_string(::getpid());
  fs::copy_file(su_file, temporary, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return fail(ErrorCode::kWriteFailed, backup.string() + ": " + ec.message());
  }
  if (korvane::Status synced = sync_(temporary); !synced) {
    fs::remove(temporary, ec);
    return fail(ErrorCode::kWriteFailed, synced.error().detail);
  }
  fs::rename(temporary, backup, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return fail(ErrorCode::kWriteFailed, backup.string() + ": " + ec.message());
  }
  const fs::path folder = backup.has_parent_path() ? backup.parent_path() : fs::path(".");
  if (korvane::Status synced = sync_(folder); !synced) {
    return fail(ErrorCode::kWriteFailed, synced.error().detail);
  }
  done_.insert(key);
  return true;
}

SampleBackups& sample_backups() {
  static SampleBackups backups;
  return backups;
}

namespace {

struct ShiftedPick {
  int64_t trace;
  int16_t fbp;
};

// Every moved pick of the range, checked before anything is written.
korvane::Result<std::vector<ShiftedPick>> moved_picks(const korvane::SuFile& file,
                                                      const TimeShiftRequest& request,
                                                      int samples) {
  std::vector<ShiftedPick> picks;
  for (int64_t n = request.first_trace; n <= request.last_trace; ++n) {
    const korvane::Result<double> word = file.read_word(n, korvane::kWordFbp);
    if (!word) return fail(word.error().code, word.error().detail);
    const korvane::Result<int16_t> moved =
        shifted_fbp(static_cast<int16_t>(*word), samples, file.dt());
    if (!moved) return fail(moved.error().code, moved.error().detail);
    picks.push_back({n, *moved});
  }
  return picks;
}

}  // namespace

korvane::Result<TimeShiftReport> shift_traces(const TimeShiftRequest& request,
                                              SampleBackups& backups, ProjectModel& model) {
  korvane::Result<korvane::SuFile> opened =
      korvane::SuFile::open(request.su_file, korvane::FileAccess::kReadWrite);
  if (!opened) return fail(opened.error().code, opened.error().detail);
  korvane::SuFile& file = *opened;
  if (file.dt() <= 0) return fail(ErrorCode::kBadFormat, "dt " + std::to_string(file.dt()));
  if (request.first_trace < 1 || request.last_trace > file.trace_count() ||
      request.first_trace > request.last_trace) {
    return fail(ErrorCode::kOutOfRange, "traces " + std::to_string(request.first_trace) + " to " +
                                            std::to_string(request.last_trace));
  }

  TimeShiftReport report;
  report.samples = sample_shift(request.shift_ms, file.dt());
  report.applied_ms = static_cast<double>(report.samples) * file.dt() / 1000.0;
  if (report.samples == 0) return report;

  korvane::Result<std::vector<ShiftedPick>> picks = moved_picks(file, request, report.samples);
  if (!picks) return fail(picks.error().code, picks.error().detail);
  korvane::Result<bool> backup = backups.ensure(request.su_file);
  if (!backup) return fail(backup.error().code, backup.error().detail);
  report.backup_made = *backup;

  std::vector<float> samples(static_cast<size_t>(file.ns()));
  std::vector<float> shifted(samples.size());
  const int64_t total = request.last_trace - request.first_trace + 1;
  for (const ShiftedPick& pick : *picks) {
    korvane::Result<korvane::TraceHeader> header = file.read_header(pick.trace);
    if (!header) return fail(header.error().code, header.error().detail);
    if (korvane::Status read = file.read_samples(pick.trace, samples); !read) {
      return fail(read.error().code, read.error().detail);
    }
    shift_samples(samples, report.samples, shifted);
    korvane::store_le_i16(header->bytes().data() + korvane::kFbpOffset, pick.fbp);
    if (korvane::Status written = file.write_trace(pick.trace, *header, shifted); !written) {
      return fail(written.error().code, written.error().detail);
    }
    ++report.traces;

    if (request.channels > 0) {
      const int trace = static_cast<int>(pick.trace);
      const int record = record_of_trace(trace, request.channels);
      const int receiver = receiver_of_trace(trace, record, request.channels);
      if (receiver >= 1 && model.Picks.contains(record, receiver)) {
        model.Picks(record, receiver) = static_cast<float>(korvane::fbp_to_ms(pick.fbp));
      }
    }
    if (request.progress && !request.progress(report.traces, total)) {
      return fail(ErrorCode::kCancelled, request.su_file.string());
    }
  }
  return report;
}

}  // namespace kv16
