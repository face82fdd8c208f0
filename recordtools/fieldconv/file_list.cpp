#include "recordtools/fieldconv/file_list.h"

#include <algorithm>

#include "shared/atomic_file.h"
#include "shared/su_file.h"
#include "shared/su_header_words.h"
#include "shared/text_util.h"

namespace fieldconv {

namespace {

bool comes_before(const ListEntry& a, const ListEntry& b) {
  const bool name_less = std::lexicographical_compare(
      a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
      [](char x, char y) { return korvane::ascii_lower(x) < korvane::ascii_lower(y); });
  if (name_less) return true;
  if (korvane::same_nocase(a.name, b.name)) return a.path < b.path;
  return false;
}

}  // namespace

bool Seg2FileList::add(const std::filesystem::path& path) {
  const auto held = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const ListEntry& entry) { return entry.path == path; });
  if (held != entries_.end()) return false;
  ListEntry entry{.name = path.filename().string(), .path = path};
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, comes_before);
  entries_.insert(at, std::move(entry));
  return true;
}

void Seg2FileList::remove(std::vector<size_t> positions) {
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
    if (*it < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*it));
  }
}

std::vector<std::filesystem::path> Seg2FileList::paths() const {
  std::vector<std::filesystem::path> paths;
  paths.reserve(entries_.size());
  for (const auto& entry : entries_) paths.push_back(entry.path);
  return paths;
}

std::string default_su_file(std::string_view folder, std::string_view first_name) {
  std::string path(folder);
  if (!path.ends_with('/')) path += '/';
  path += first_name.substr(0, first_name.find('.'));
  path += ".su";
  return path;
}

std::string file_list_text(const Seg2FileList& list) {
  std::string text;
  for (const auto& entry : list.entries()) text += entry.name + "\r\n";
  return text;
}

std::string output_folder_text(std::string_view su_file) {
  const size_t slash = su_file.rfind('/');
  if (slash == std::string_view::npos) return {};
  return std::string(su_file.substr(0, slash + 1));
}

korvane::Status write_side_files(const std::filesystem::path& folder, std::string_view su_file) {
  if (auto written = korvane::write_file_atomically(folder / kOutputFolderFile,
                                                    output_folder_text(su_file) + "\r\n");
      !written) {
    return written;
  }
  return korvane::write_file_atomically(folder / kOutputNameFile, std::string(su_file) + "\r\n");
}

korvane::Result<std::array<int32_t, kShownWords>> first_header_words(
    const std::filesystem::path& su_file) {
  auto file = korvane::open_existing_file(su_file, korvane::FileAccess::kReadOnly);
  if (!file) return korvane::Failure{file.error()};
  std::array<uint8_t, korvane::kTraceHeaderBytes> bytes{};
  if (auto read = korvane::pread_all(file->fd(), bytes, 0); !read) {
    return korvane::fail(read.error().code, su_file.string() + ": " + read.error().detail);
  }
  const korvane::TraceHeader header(bytes);
  std::array<int32_t, kShownWords> words{};
  for (int number = 1; number <= kShownWords; ++number) {
    words[static_cast<size_t>(number - 1)] =
        static_cast<int32_t>(header.get(*korvane::header_word(number)));
  }
  return words;
}

}  // namespace fieldconv
