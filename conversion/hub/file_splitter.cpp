#include "conversion/hub/file_splitter.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <system_error>

#include "shared/atomic_file.h"
#include "shared/file_tests.h"
#include "shared/su_file.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;

// Copies `bytes` bytes (all that is left for kToEnd) from `in` to `out`.
constexpr uint64_t kToEnd = UINT64_MAX;
korvane::Status copy_bytes(int in, korvane::OutputFile& out, uint64_t bytes,
                           std::vector<uint8_t>& buffer, const fs::path& source) {
  uint64_t left = bytes;
  while (left > 0) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(left, buffer.size()));
    auto got = korvane::read_some(in, std::span(buffer.data(), want));
    if (!got) return korvane::fail(ErrorCode::kReadFailed, source.string());
    if (*got == 0) {
      if (bytes != kToEnd)
        return korvane::fail(ErrorCode::kReadFailed, source.string() + ": shorter than it was");
      break;
    }
    if (auto written = out.write(std::span(buffer.data(), *got)); !written) return written;
    left -= *got;
  }
  return {};
}

}  // namespace

fs::path piece_name(const fs::path& source, int k) {
  const std::string name = source.filename().string();
  const auto dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  const std::string number = (k < 10 ? "0" : "") + std::to_string(k);
  return source.parent_path() / (stem + "_" + number + "_" + ext + ".spt");
}

std::optional<int> piece_count(uint64_t length, int64_t size) {
  if (size < 1) return std::nullopt;
  const uint64_t count = length / static_cast<uint64_t>(size) + 1;
  if (count > static_cast<uint64_t>(kMaxPieces)) return std::nullopt;
  return static_cast<int>(count);
}

std::vector<fs::path> join_order(std::vector<fs::path> pieces) {
  std::sort(pieces.begin(), pieces.end(),
            [](const fs::path& a, const fs::path& b) { return a.string() < b.string(); });
  return pieces;
}

std::optional<fs::path> join_proposal(const fs::path& piece) {
  const std::string name = piece.filename().string();
  if (name.size() < 4) return std::nullopt;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (tail != ".spt") return std::nullopt;
  const std::string body = name.substr(0, name.size() - 4);  // stem_NN_ext
  // The number is the last "_digits_" of the body.
  for (size_t end = body.rfind('_'); end != std::string::npos && end > 0;
       end = body.rfind('_', end - 1)) {
    const size_t start = body.rfind('_', end - 1);
    if (start == std::string::npos) return std::nullopt;
    const std::string digits = body.substr(start + 1, end - start - 1);
    if (!digits.empty() && std::all_of(digits.begin(), digits.end(),
                                       [](unsigned char c) { return std::isdigit(c); })) {
      const std::string stem = body.substr(0, start);
      const std::string ext = body.substr(end + 1);
      if (stem.empty()) return std::nullopt;
      return piece.parent_path() / (ext.empty() ? stem : stem + "." + ext);
    }
  }
  return std::nullopt;
}

korvane::Status split_file(const fs::path& source, int64_t size, int count,
                           const SplitEvents& events) {
  if (size < 1 || count < 1) return korvane::fail(ErrorCode::kInvalidArgument, source.string());
  auto in = korvane::open_existing_file(source, korvane::FileAccess::kReadOnly);
  if (!in) return korvane::Failure{in.error()};
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  for (int k = 1; k <= count; ++k) {
    const fs::path piece = piece_name(source, k);
    std::error_code ignored;
    if (fs::exists(piece, ignored) && events.overwrite && !events.overwrite(piece)) {
      return korvane::fail(ErrorCode::kCancelled, piece.string());
    }
    auto out = korvane::OutputFile::create(piece);
    if (!out) return korvane::Failure{out.error()};
    const uint64_t bytes = k < count ? static_cast<uint64_t>(size) : kToEnd;
    if (auto copied = copy_bytes(in->fd(), *out, bytes, buffer, source); !copied) return copied;
    if (auto done = out->commit(); !done) return done;
    if (events.written) events.written(piece);
  }
  return {};
}

korvane::Result<uint64_t> join_files(const std::vector<fs::path>& pieces, const fs::path& output) {
  for (const fs::path& piece : pieces) {
    if (korvane::same_file(piece, output))
      return korvane::fail(ErrorCode::kInvalidArgument, piece.string());
  }
  auto out = korvane::OutputFile::create(output);
  if (!out) return korvane::Failure{out.error()};
  std::vector<uint8_t> buffer(korvane::kBlockBytes);
  uint64_t total = 0;
  for (const fs::path& piece : pieces) {
    if (!korvane::file_exists(piece)) return korvane::fail(ErrorCode::kNotFound, piece.string());
    auto in = korvane::open_existing_file(piece, korvane::FileAccess::kReadOnly);
    if (!in) return korvane::Failure{in.error()};
    auto length = korvane::file_length(in->fd());
    if (!length) return korvane::Failure{length.error()};
    if (auto copied = copy_bytes(in->fd(), *out, kToEnd, buffer, piece); !copied) {
      return korvane::Failure{copied.error()};
    }
    total += *length;
  }
  if (auto done = out->commit(); !done) return korvane::Failure{done.error()};
  return total;
}

}  // namespace conversion
