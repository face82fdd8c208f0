#include "kv16/suheader/header_block.h"

#include <algorithm>
#include <utility>

#include "kv16/suheader/renumber.h"
#include "shared/numbers.h"

namespace suheader {

using korvane::Error;
using korvane::ErrorCode;
using korvane::Result;

Result<SuGeometry> Recherche_Nb_Trace(const std::filesystem::path& path) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  return SuGeometry{file->ns(), file->dt(), file->trace_count()};
}

std::optional<double> HeaderValues::value(int64_t trace, int word) const {
  if (word < 1 || word > korvane::kHeaderWordCount) return std::nullopt;
  const int64_t index = trace - first;
  if (index < 0 || index >= static_cast<int64_t>(traces.size())) return std::nullopt;
  const auto& words = traces[static_cast<size_t>(index)];
  if (!words) return std::nullopt;
  return (*words)[static_cast<size_t>(word - 1)];
}

Result<HeaderValues> lecture_data(const std::filesystem::path& path, int64_t first, int64_t last) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  HeaderValues values;
  values.file = path;
  values.ns = file->ns();
  values.trace_count = file->trace_count();
  values.first = std::max<int64_t>(first, 1);
  values.traces.resize(kBlockTraces);
  last = std::min({last, values.trace_count, values.first + kBlockTraces - 1});
  for (int64_t k = values.first; k <= last; ++k) {
    auto header = file->read_header(k);
    if (!header) continue;
    std::array<double, 90> words{};
    for (const korvane::HeaderWord& word : korvane::header_words()) {
      words[static_cast<size_t>(word.number - 1)] = header->get(word);
    }
    values.traces[static_cast<size_t>(k - values.first)] = words;
  }
  return values;
}

std::string value_text(int word, double value) {
  const korvane::HeaderWord* w = korvane::header_word(word);
  if (w != nullptr && w->type == korvane::WordType::kFloat32) {
    return korvane::plain_text_single(static_cast<float>(value));
  }
  return korvane::plain_text(value);
}

BlockBounds first_trace_rule(int64_t first, int64_t trace_count) {
  BlockBounds bounds{first, first + kBlockTraces - 1};
  if (bounds.last > trace_count) {
    bounds.last = trace_count;
    bounds.first = trace_count - (kBlockTraces - 1);
  }
  if (trace_count < kBlockTraces) bounds.first = 1;
  return bounds;
}

BlockBounds previous_block(int64_t first, int64_t trace_count) {
  BlockBounds bounds = first_trace_rule(first - (kBlockTraces - 1), trace_count);
  if (bounds.first < 1) bounds = first_trace_rule(1, trace_count);
  bounds.last = bounds.first + kBlockTraces - 1;
  return bounds;
}

BlockBounds next_block(int64_t first, int64_t trace_count) {
  int64_t last = first + 2 * kBlockTraces - 1;
  if (last > trace_count) last = first_trace_rule(trace_count - (kBlockTraces - 1), trace_count).last;
  return first_trace_rule(last - (kBlockTraces - 1), trace_count);
}

CellWrite Enregistre_dans_Header(const HeaderValues& values, int64_t trace, int word,
                                 double value) {
  auto file = open_for_header_writes(values.file);
  if (!file) return {korvane::Failure{file.error()}, std::nullopt};
  if (file->ns() != values.ns) {
    return {korvane::Failure{Error{ErrorCode::kBadFormat,
                                   "the file's traces now have " + std::to_string(file->ns()) +
                                       " samples, not " + std::to_string(values.ns) +
                                       ": display the block again"}},
            std::nullopt};
  }
  CellWrite result{file->write_word(trace, word, value), std::nullopt};
  if (auto stored = file->read_word(trace, word)) result.stored = *stored;
  return result;
}

std::string prn_path_for(const std::string& su_path) {
  if (su_path.size() < 2) return {};
  return su_path.substr(0, su_path.size() - 2) + "prn";
}

}  // namespace suheader
