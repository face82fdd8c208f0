#include "conversion/suutil/sweep_words.h"

#include "shared/su_file.h"

namespace conversion {

korvane::Result<SweepWords> read_sweep_words(const std::filesystem::path& path) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::fail(file.error().code, file.error().detail);
  if (file->trace_count() < 1) return korvane::fail(korvane::ErrorCode::kTruncated, path.string());
  SweepWords words{};
  for (int k = 0; k < kSweepWordCount; ++k) {
    auto value = file->read_word(1, kFirstSweepWord + k);
    if (!value) return korvane::fail(value.error().code, value.error().detail);
    words[static_cast<size_t>(k)] = static_cast<int16_t>(*value);
  }
  return words;
}

korvane::Result<int64_t> write_sweep_words(const std::filesystem::path& path,
                                           const SweepWords& words, const SweepProgress& progress) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadWrite);
  if (!file) return korvane::fail(file.error().code, file.error().detail);
  const int64_t traces = file->trace_count();
  for (int64_t trace = 1; trace <= traces; ++trace) {
    if (progress) progress(trace, traces);
    for (int k = 0; k < kSweepWordCount; ++k) {
      korvane::Status written =
          file->write_word(trace, kFirstSweepWord + k, words[static_cast<size_t>(k)]);
      if (!written) return korvane::fail(written.error().code, written.error().detail);
    }
  }
  return traces;
}

}  // namespace conversion
