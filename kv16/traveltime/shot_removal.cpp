#include "kv16/traveltime/shot_removal.h"

#include <cstring>
#include <vector>

#include "shared/atomic_file.h"

namespace kv16 {

namespace {

using korvane::ErrorCode;
using korvane::fail;

template <typename T>
Array2D<T> without_row(const Array2D<T>& values, int shot) {
  if (values.empty()) return values;
  Array2D<T> result(values.upper1() - 1, values.upper2());
  for (int i = 0; i <= result.upper1(); ++i) {
    const int from = i < shot ? i : i + 1;
    for (int j = 0; j <= result.upper2(); ++j) result(i, j) = values(from, j);
  }
  return result;
}

void remove_element(std::vector<OptionalNumber>& values, int shot) {
  if (static_cast<size_t>(shot) < values.size()) values.erase(values.begin() + shot);
}

}  // namespace

bool Remove_Shot_From_Model(ProjectModel& model, int shot) {
  if (shot < 1 || shot > model.Nb_Shots) return false;
  model.Picks = without_row(model.Picks, shot);
  remove_element(model.Shot_Elevation, shot);
  remove_element(model.Shot_Position, shot);
  remove_element(model.Shot_Depth, shot);
  remove_element(model.Shot_Work, shot);
  model.Shot_Thickness = without_row(model.Shot_Thickness, shot);
  model.Velocity_A = without_row(model.Velocity_A, shot);
  model.Velocity_B = without_row(model.Velocity_B, shot);
  model.Intercept_A = without_row(model.Intercept_A, shot);
  model.Intercept_B = without_row(model.Intercept_B, shot);
  model.Critical_Distance_A = without_row(model.Critical_Distance_A, shot);
  model.Critical_Distance_B = without_row(model.Critical_Distance_B, shot);
  model.Nb_Shots = static_cast<int16_t>(model.Nb_Shots - 1);
  return true;
}

korvane::Status Remove_SU_Traces(const std::string& su_path, int64_t first, int64_t last,
                                 const korvane::ProgressCallback& progress) {
  auto file = korvane::SuFile::open(su_path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  const int64_t count = file->trace_count();
  if (first < 1 || last < first || last > count) {
    return fail(ErrorCode::kTruncated, su_path + ": " + std::to_string(count) + " traces, traces " +
                                           std::to_string(first) + " to " + std::to_string(last) +
                                           " to remove");
  }
  // An SU file of no trace is no record: the last traces are never removed.
  if (first == 1 && last == count) {
    return fail(ErrorCode::kInvalidArgument,
                su_path + ": its " + std::to_string(count) + " traces would all be removed");
  }
  auto output = korvane::OutputFile::create(su_path);
  if (!output) return korvane::Failure{output.error()};

  const auto trace_bytes = static_cast<size_t>(file->trace_bytes());
  const size_t per_block = std::max<size_t>(1, korvane::kBlockBytes / trace_bytes);
  std::vector<uint8_t> block;
  block.reserve(per_block * trace_bytes);
  std::vector<float> samples(static_cast<size_t>(file->ns()));
  int64_t written = 0;
  const int64_t total = count - (last - first + 1);
  korvane::Status status;

  auto flush = [&]() -> korvane::Status {
    if (block.empty()) return {};
    auto done = output->write(block);
    block.clear();
    if (!done) return done;
    if (progress && !progress(written, total)) return fail(ErrorCode::kCancelled, su_path);
    return {};
  };
  auto copy = [&](const korvane::TraceView& trace) {
    const auto header = trace.header.bytes();
    block.insert(block.end(), header.begin(), header.end());
    // The samples go back in the file's byte order.
    std::copy(trace.samples.begin(), trace.samples.end(), samples.begin());
    korvane::samples_le_to_host(samples);
    const auto* bytes = reinterpret_cast<const uint8_t*>(samples.data());
    block.insert(block.end(), bytes, bytes + samples.size() * sizeof(float));
    ++written;
    if (block.size() >= per_block * trace_bytes) {
      status = flush();
      if (!status) return korvane::Visit::kStop;
    }
    return korvane::Visit::kContinue;
  };
  const std::pair<int64_t, int64_t> kept[] = {{1, first - 1}, {last + 1, count - last}};
  for (const auto& [from, how_many] : kept) {
    if (how_many <= 0) continue;
    auto read = file->read_traces(from, how_many, copy);
    if (!read) return read;
    if (!status) return status;
  }
  status = flush();
  if (!status) return status;
  if (written != total) {
    return fail(ErrorCode::kWriteFailed, su_path + ": " + std::to_string(written) + " traces of " +
                                             std::to_string(total) + " copied");
  }
  return output->commit();
}

korvane::Status Rewrite_SU(const std::string& su_path, int shot, int nb_geophones,
                           const korvane::ProgressCallback& progress) {
  if (shot < 1 || nb_geophones < 1) {
    return fail(ErrorCode::kInvalidArgument, "shot " + std::to_string(shot) + ", " +
                                                 std::to_string(nb_geophones) + " receivers");
  }
  const int64_t first = static_cast<int64_t>(shot - 1) * nb_geophones + 1;
  const int64_t last = static_cast<int64_t>(shot) * nb_geophones;
  return Remove_SU_Traces(su_path, first, last, progress);
}

}  // namespace kv16
