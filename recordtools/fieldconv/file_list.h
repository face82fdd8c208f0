#pragma once
// The list of SEG-2 files to convert and the few texts fieldconv makes from it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"

namespace fieldconv {

struct ListEntry {
  std::string name;             // bare file name, as the list shows it
  std::filesystem::path path;   // full path, fixed when the file was added
};

// The files to convert, kept sorted by name without regard to ASCII case (then
// by full path, so that two folders' files of one name keep a fixed order).
// This order is the order of conversion. Each entry keeps the full path it
// was added with, so a later change of the folder shown changes nothing.
class Seg2FileList {
 public:
  // False, with the list unchanged, when the list already holds this path.
  bool add(const std::filesystem::path& path);
  // Removes the entries at these positions (any order; positions outside the
  // list are ignored).
  void remove(std::vector<size_t> positions);
  void clear() { entries_.clear(); }

  const std::vector<ListEntry>& entries() const { return entries_; }
  std::vector<std::filesystem::path> paths() const;
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

 private:
  std::vector<ListEntry> entries_;
};

// The SU path proposed for a list: the folder, a "/" when it does not end
// with one, the name up to (not including) its first "." and ".su".
std::string default_su_file(std::string_view folder, std::string_view first_name);

// The saved file list: one name a line, CR LF ends.
std::string file_list_text(const Seg2FileList& list);

// Names of the two side files written beside the program at each conversion.
inline constexpr std::string_view kOutputFolderFile = "fieldconv.ini";
inline constexpr std::string_view kOutputNameFile = "NewSuName.txt";

// The folder part of an SU path: up to and including its last "/"; empty
// when it has none.
std::string output_folder_text(std::string_view su_file);

// Rewrites both side files in `folder`, one line (CR LF) each: the folder
// part of `su_file` and `su_file` as it stands.
korvane::Status write_side_files(const std::filesystem::path& folder, std::string_view su_file);

// Words 1 to 71 of the first trace header of an SU file, as whole numbers.
inline constexpr int kShownWords = 71;
// kNotFound / kOpenFailed (detail: the system's message), kTruncated when the
// file is shorter than one trace header.
korvane::Result<std::array<int32_t, kShownWords>> first_header_words(
    const std::filesystem::path& su_file);

}  // namespace fieldconv
