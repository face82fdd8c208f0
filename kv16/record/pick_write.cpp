#include "kv16/record/pick_write.h"

#include <string>
#include <vector>

#include "shared/fbp.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"

namespace kv16 {

namespace {

using korvane::FileAccess;
using korvane::SuFile;

bool has_unfiltered(const PickFiles& files) {
  return !files.unfiltered.empty() && korvane::file_exists(files.unfiltered);
}

// trid then fbp, the trace's own words; the first failure stops.
korvane::Status write_words(SuFile& file, int64_t trace, int16_t trid, int16_t fbp) {
  if (korvane::Status status = file.write_word(trace, korvane::kWordTrid, trid); !status) {
    return status;
  }
  return file.write_word(trace, korvane::kWordFbp, fbp);
}

}  // namespace

std::string pick_beyond_limit_text(double time_ms) {
  return "Pick at " + korvane::plain_text(time_ms) +
         " ms not recorded: first-break picks are limited to 3276.7 ms";
}

double pick_value(double time_ms) {
  return korvane::leading_number(korvane::format_pattern(time_ms, "##00.00"));
}

korvane::Result<PickWritten> write_hand_pick(const PickFiles& files, const HandPick& pick,
                                             ProjectModel& model) {
  const korvane::Result<int16_t> word = korvane::fbp_from_ms(pick.time_ms);
  if (!word) return korvane::fail(word.error().code, word.error().detail);

  korvane::Result<SuFile> su = SuFile::open(files.su_file, FileAccess::kReadWrite);
  if (!su) return korvane::fail(su.error().code, su.error().detail);
  if (korvane::Status status = write_words(*su, pick.trace, korvane::kTridLive, *word); !status) {
    return korvane::fail(status.error().code, status.error().detail);
  }

  PickWritten written{.fbp = *word};
  if (has_unfiltered(files)) {
    korvane::Result<SuFile> raw = SuFile::open(files.unfiltered, FileAccess::kReadWrite);
    written.unfiltered = raw && write_words(*raw, pick.trace, korvane::kTridLive, *word);
  }
  if (model.Picks.contains(pick.cell.shot, pick.cell.receiver) && pick.cell.shot >= 1 &&
      pick.cell.receiver >= 1) {
    model.Picks(pick.cell.shot, pick.cell.receiver) = static_cast<float>(pick_value(pick.time_ms));
    written.in_picks = true;
  }
  return written;
}

korvane::Status write_kill(const PickFiles& files, int64_t trace) {
  korvane::Result<SuFile> su = SuFile::open(files.su_file, FileAccess::kReadWrite);
  if (!su) return korvane::fail(su.error().code, su.error().detail);
  if (korvane::Status status = write_words(*su, trace, korvane::kTridKilled, korvane::kFbpNoPick);
      !status) {
    return status;
  }
  if (has_unfiltered(files)) {
    if (korvane::Result<SuFile> raw = SuFile::open(files.unfiltered, FileAccess::kReadWrite)) {
      (void)write_words(*raw, trace, korvane::kTridLive, korvane::kFbpNoPick);
    }
  }
  return {};
}

korvane::Status reverse_polarity(const std::filesystem::path& su_file,
                                 std::span<const int64_t> traces) {
  korvane::Result<SuFile> su = SuFile::open(su_file, FileAccess::kReadWrite);
  if (!su) return korvane::fail(su.error().code, su.error().detail);
  for (int64_t trace : traces) {
    if (trace < 1 || trace > su->trace_count()) {
      return korvane::fail(korvane::ErrorCode::kOutOfRange, "trace " + std::to_string(trace));
    }
  }
  std::vector<float> samples(static_cast<size_t>(su->ns()));
  for (int64_t trace : traces) {
    if (korvane::Status read = su->read_samples(trace, samples); !read) return read;
    for (float& sample : samples) sample = -sample;
    if (korvane::Status written = su->write_samples(trace, samples); !written) return written;
  }
  return {};
}

}  // namespace kv16
