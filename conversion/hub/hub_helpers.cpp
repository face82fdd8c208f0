#include "conversion/hub/hub_helpers.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include "shared/atomic_file.h"
#include "shared/file_tests.h"
#include "shared/folders.h"
#include "shared/numbers.h"
#include "shared/su_file.h"
#include "shared/text_util.h"

namespace conversion {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;

// Settings buffer of Directory1: 89 characters and the terminating NUL.
constexpr size_t kDirectoryBuffer = 90;

std::string with_final_slash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// An input of Concat_Files: open and its length, or nothing when missing.
struct Input {
  std::optional<korvane::FileHandle> file;
  uint64_t length = 0;
};

korvane::Result<Input> open_input(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return Input{};
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) {
    // Missing between the two looks: nothing to add.
    if (file.error().code == ErrorCode::kNotFound) return Input{};
    return korvane::fail(file.error().code, path.string() + ": " + file.error().detail);
  }
  auto length = korvane::file_length(file->fd());
  if (!length) return korvane::fail(ErrorCode::kReadFailed, path.string());
  return Input{std::move(*file), *length};
}

// Copies `length` bytes of `input` (from its start) through `write`, block by
// block; a shorter file than its length said ends the copy early.
template <typename Write>
korvane::Status copy_input(const Input& input, const fs::path& path, std::vector<uint8_t>& buffer,
                           Write&& write) {
  if (!input.file) return {};
  uint64_t offset = 0;
  while (offset < input.length) {
    const size_t wanted =
        static_cast<size_t>(std::min<uint64_t>(buffer.size(), input.length - offset));
    ssize_t n = -1;
    do {
      n = ::pread(input.file->fd(), buffer.data(), wanted, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    if (n < 0)
      return korvane::fail(ErrorCode::kReadFailed, path.string() + ": " + std::strerror(errno));
    if (n == 0) break;
    if (korvane::Status written =
            write(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(n)));
        !written) {
      return written;
    }
    offset += static_cast<uint64_t>(n);
  }
  return {};
}

// Appends `second` to the existing file `first` in place; on failure the
// file is cut back to its old length.
korvane::Status append_in_place(const fs::path& first, const Input& second_input,
                                const fs::path& second, std::vector<uint8_t>& buffer) {
  auto out = korvane::open_existing_file(first, korvane::FileAccess::kReadWrite);
  if (!out) return korvane::fail(out.error().code, first.string() + ": " + out.error().detail);
  auto old_length = korvane::file_length(out->fd());
  if (!old_length) return korvane::fail(ErrorCode::kReadFailed, first.string());
  // The length of `second` was taken before anything was written, so that a
  // file appended to itself is doubled once, not forever.
  uint64_t at = *old_length;
  korvane::Status copied =
      copy_input(second_input, second, buffer, [&](std::span<const uint8_t> bytes) {
        korvane::Status written = korvane::pwrite_all(out->fd(), bytes, at);
        if (!written) {
          return korvane::Status(korvane::fail(ErrorCode::kWriteFailed,
                                               first.string() + ": " + written.error().detail));
        }
        at += bytes.size();
        return korvane::Status();
      });
  if (copied) copied = korvane::sync_file(out->fd());
  if (!copied) {
    if (::ftruncate(out->fd(), static_cast<off_t>(*old_length)) != 0) {
      // Nothing more can be done: the error already names the file.
    }
    return copied;
  }
  return out->close();
}

// The file of `folder` named "segyread" or "segyread.exe" in any case, when
// it is a program that can be run.
bool holds_segyread(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator entries(folder, ec);
  if (ec) return false;
  for (; entries != fs::directory_iterator(); entries.increment(ec)) {
    const std::string name = entries->path().filename().string();
    if ((korvane::same_nocase(name, "segyread") || korvane::same_nocase(name, "segyread.exe")) &&
        korvane::is_executable_file(entries->path())) {
      return true;
    }
  }
  return false;
}

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void Replace_All(std::string& text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return;
  size_t at = 0;
  while ((at = text.find(find, at)) != std::string::npos) {
    text.replace(at, find.size(), replacement);
    at += replacement.size();
  }
}

korvane::Status Concat_Files(const fs::path& first, const fs::path& second,
                             const fs::path& output) {
  auto first_input = open_input(first);
  if (!first_input) return korvane::Failure{first_input.error()};
  auto second_input = open_input(second);
  if (!second_input) return korvane::Failure{second_input.error()};
  std::vector<uint8_t> buffer(korvane::kBlockBytes);

  if (first_input->file && korvane::same_file(first, output)) {
    return append_in_place(first, *second_input, second, buffer);
  }
  auto out = korvane::OutputFile::create(output);
  if (!out) return korvane::Failure{out.error()};
  auto write = [&](std::span<const uint8_t> bytes) { return out->write(bytes); };
  if (auto copied = copy_input(*first_input, first, buffer, write); !copied) return copied;
  if (auto copied = copy_input(*second_input, second, buffer, write); !copied) return copied;
  return out->commit();
}

int16_t Swap_Bytes(int32_t value) {
  const auto bits = static_cast<uint16_t>(value);
  return static_cast<int16_t>(static_cast<uint16_t>((bits << 8) | (bits >> 8)));
}

std::optional<NsDt> read_ns_dt(const fs::path& path) {
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadOnly);
  if (!file) return std::nullopt;
  uint8_t bytes[4] = {};
  if (!korvane::pread_all(file->fd(), bytes, korvane::kNsOffset)) return std::nullopt;
  return NsDt{korvane::load_le_i16(bytes), korvane::load_le_i16(bytes + 2)};
}

void Read_Ns_Dt(const fs::path& path, ConversionState& state) {
  const NsDt words = read_ns_dt(path).value_or(NsDt{});
  state.Nb_Samples = words.ns == 0 ? 1024 : words.ns;
  state.Sample_Interval = words.dt == 0 ? int16_t{1} : words.dt;
}

std::string su_directory1(const korvane::Profile& settings) {
  return with_final_slash(
      settings.read("KORVANE", "Directory1", "C:\\korvane\\", kDirectoryBuffer));
}

std::string su_folder(const korvane::Profile& settings, const fs::path& program_folder) {
  std::string folder = su_directory1(settings);
  if (holds_segyread(folder)) return folder;
  return with_final_slash(program_folder.string());
}

void Read_SU_Folder(ConversionState& state) {
  const auto settings = korvane::Profile::load(korvane::settings_file(kSettingsFileName));
  state.SU_Folder = su_folder(settings ? *settings : korvane::Profile(), korvane::program_folder());
}

void Check_Folder_Spaces(std::string_view path, std::string& folder) {
  if (korvane::FileExists(path) == 0) return;
  std::string result;
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    std::error_code ec;
    result = with_final_slash(fs::current_path(ec).string());
  } else {
    result = std::string(path.substr(0, slash + 1));
  }
  Replace_All(result, "//", "/");
  // "///" leaves one "//" behind the first pass.
  while (result.find("//") != std::string::npos) Replace_All(result, "//", "/");
  folder = std::move(result);
}

KeywordResult Read_Keyword_Number(std::string& header, std::string_view keyword, double& result) {
  for (char& c : header) c = korvane::ascii_upper(c);
  std::string wanted(keyword);
  for (char& c : wanted) c = korvane::ascii_upper(c);
  const size_t at = wanted.empty() ? std::string::npos : header.find(wanted);
  if (at == std::string::npos) return KeywordResult::kMissing;

  constexpr size_t kSpan = 60;
  std::string number;
  for (size_t i = at + wanted.size(); i < at + kSpan; ++i) {
    if (i >= header.size() || korvane::is_line_end(header[i])) {
      result = korvane::leading_number(number);
      return KeywordResult::kFound;
    }
    const char c = header[i];
    if (is_digit(c) || c == '.') {
      number += c;
    } else if (c == '-' && number.empty() && i + 1 < header.size() &&
               (is_digit(header[i + 1]) || header[i + 1] == '.')) {
      number += c;
    }
  }
  return KeywordResult::kNoLineEnd;
}

korvane::Result<ChannelAnalysis> analyse_channels(const fs::path& path, ConversionState& state) {
  auto file = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  ChannelAnalysis analysis;
  state.Nb_Samples = file->ns();
  const double exact =
      static_cast<double>(file->file_bytes()) / static_cast<double>(file->trace_bytes());
  analysis.trace_count = korvane::to_int32_or(korvane::nearest(exact), 0);
  const int64_t whole = file->trace_count();
  if (whole == 0) return analysis;

  const int32_t count = analysis.trace_count;
  const int32_t divisor = count < 1000 ? 1 : count < 5000 ? 5 : count < 20000 ? 50 : 100;
  const int64_t nhs_traces = std::min<int64_t>(count / divisor, whole);
  const int64_t tracf_traces = std::min<int64_t>(150, whole);

  int largest_nhs = 0;
  int32_t first_tracf = 0;
  int32_t fifth_tracf = 0;
  int32_t largest_tracf = 0;
  bool record_ended = false;
  const korvane::HeaderWord* nhs = korvane::find_header_word("nhs");
  auto visit = [&](const korvane::TraceView& trace) {
    if (trace.number == 1) analysis.fldr_missing = trace.header.fldr() == 0;
    if (trace.number <= nhs_traces) {
      largest_nhs = std::max(largest_nhs, static_cast<int>(trace.header.get(*nhs)));
    }
    if (trace.number <= tracf_traces) {
      const int32_t tracf = trace.header.tracf();
      if (trace.number == 1) first_tracf = tracf;
      if (trace.number == 5) fifth_tracf = tracf;
      if (!record_ended) {
        if (trace.number > 1 && tracf < largest_tracf) {
          record_ended = true;
        } else {
          largest_tracf = std::max(largest_tracf, tracf);
        }
      }
    }
    return trace.number < std::max(nhs_traces, tracf_traces) ? korvane::Visit::kContinue
                                                             : korvane::Visit::kStop;
  };
  if (auto read =
          file->read_traces(1, std::max<int64_t>(std::max(nhs_traces, tracf_traces), 1), visit);
      !read) {
    return korvane::Failure{read.error()};
  }

  if (largest_nhs >= 2) {
    analysis.kind = RecordKind::kStacked;
    analysis.channels = 0;
    return analysis;
  }
  analysis.channels = korvane::to_int16_or(largest_tracf, 0);
  if (whole >= 5 && fifth_tracf == first_tracf) analysis.channels = 0;
  std::string lower = path.string();
  for (char& c : lower) c = korvane::ascii_lower(c);
  if (lower.find("sort") != std::string::npos || lower.find("nmo") != std::string::npos) {
    analysis.channels = 100;
  }
  return analysis;
}

korvane::Status Renumber_Channels(const fs::path& path, int channels,
                                  const std::function<bool(int64_t, int64_t)>& progress) {
  if (channels < 1) return korvane::fail(ErrorCode::kInvalidArgument, std::to_string(channels));
  auto geometry = korvane::SuFile::open(path, korvane::FileAccess::kReadOnly);
  if (!geometry) return korvane::Failure{geometry.error()};
  const int64_t traces = geometry->trace_count();
  const uint64_t trace_bytes = static_cast<uint64_t>(geometry->trace_bytes());
  auto file = korvane::open_existing_file(path, korvane::FileAccess::kReadWrite);
  if (!file) return korvane::Failure{file.error()};
  // Only the eight bytes of the two words are written, trace by trace.
  constexpr int64_t kProgressStep = 4096;
  for (int64_t index = 0; index < traces; ++index) {
    uint8_t words[8];
    korvane::store_le_i32(words, static_cast<int32_t>(index / channels + 1));
    korvane::store_le_i32(words + 4, static_cast<int32_t>(index % channels + 1));
    if (auto written =
            korvane::pwrite_all(file->fd(), words, static_cast<uint64_t>(index) * trace_bytes + 8);
        !written) {
      return written;
    }
    const int64_t done = index + 1;
    if (progress && (done % kProgressStep == 0 || done == traces) && !progress(done, traces)) {
      return korvane::fail(ErrorCode::kCancelled, path.string());
    }
  }
  return file->close();
}

}  // namespace conversion
