#pragma once
// Settings (INI) files with the rules the suite's programs rely on.
//
// A file is a list of lines: "[Section]" headers, "key=value" lines, comment
// lines starting with ";" and anything else, which is kept but never read.
// Lines before the first header belong to no section.
//
// Matching: section and key names are compared without regard to ASCII case
// and to blanks (spaces, tabs) around them; blanks inside a name count, so
// "Line  width" (two blanks) and "Line width" are different keys. When a name
// occurs twice, the first section and, in it, the first key line win.
//
// Values: the text after the first "=", blanks around it removed, and one
// pair of enclosing double or single quotes removed ("\"C:\\A B\"" reads as
// C:\A B). Bytes pass through unchanged (UTF-8 or Windows-1252 alike).
//
// Files are read with CRLF or LF line ends (and a UTF-8 byte order mark
// skipped) and always written with CRLF, the line end the suite's other
// programs expect. A rewrite keeps the bytes of every line it did not change
// (comments, unknown keys, other sections, blanks, spelling of names) and
// goes through a temporary file in the same folder that is renamed over the
// old one, so a failed write never leaves a half-written settings file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/result.h"

namespace korvane {

// One settings file held in memory: load once, read and write many keys, save
// once. A default-constructed Profile is empty, like a missing file.
class Profile {
 public:
  Profile() = default;

  // The profile held in `bytes`, as if read from a file.
  static Profile from_text(std::string_view bytes);

  // Reads the file. A missing file gives an empty profile (not an error): a
  // program's first start finds no settings. kOpenFailed when the path exists
  // but is no regular file (a folder, a pipe) or cannot be opened (no
  // permission), kReadFailed on an I/O error; both with the path as detail.
  static Result<Profile> load(const std::filesystem::path& path);

  // The whole value of the key, or nullopt when the section or the key is
  // missing. An empty value ("key=") is an empty string, not nullopt.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // The value of the key, or `default_value` when it is missing, cut to
  // `buffer_length` − 1 bytes as a profile buffer of that size holds it (0 or
  // 1 give ""). A cut never splits a UTF-8 character: it stops before one
  // that would not fit whole.
  std::string read(std::string_view section, std::string_view key, std::string_view default_value,
                   std::size_t buffer_length) const;

  // Sets the key: replaces the value of an existing key in place (keeping the
  // key's spelling), else adds "key=value" after the last key line of the
  // section, else appends the section after a blank line. Names are written
  // without surrounding blanks; no blanks around "=". kInvalidArgument, with
  // nothing changed, for what a file cannot hold: an empty name, a line break
  // or NUL anywhere, "]" in a section name, "=" in a key or a key starting
  // with "[" or ";".
  Status write(std::string_view section, std::string_view key, std::string_view value);

  // Names of the keys of the section as spelled in the file, in file order,
  // each once; empty when the section is missing.
  std::vector<std::string> section_keys(std::string_view section) const;

  // Names of the sections as spelled in the file, in file order, each once.
  std::vector<std::string> section_names() const;

  // Removes every line of the key from the section that reads see (the first
  // of that name), so a later read gives the default. False when there was
  // no such key.
  bool delete_key(std::string_view section, std::string_view key);

  // Removes every section of that name with all its lines (keys, comments,
  // blank lines up to the next header). False when there was none.
  bool delete_section(std::string_view section);

  // The file's bytes as save() writes them: every line ends with CRLF.
  std::string text() const;

  // Writes text() to `path` through a temporary file in the same folder,
  // flushed to disk and renamed over the old file; the folder is created when
  // missing (the first write makes the settings folder). An existing file
  // keeps its permissions; a link is followed and its target replaced.
  // kInvalidArgument for an empty path, kWriteFailed (detail: path) when the
  // file cannot be written; the old file is then left as it was.
  Status save(const std::filesystem::path& path) const;

 private:
  // Index of the header line of the first section of that name; nullopt when
  // missing.
  std::optional<std::size_t> find_section(std::string_view section) const;
  // One past the last line of the section whose header is at `header`.
  std::size_t section_end(std::size_t header) const;

  std::vector<std::string> lines_;  // without their line ends
};

// The free functions load the file, do one thing and (for changes) save it,
// as the platform's profile calls did. Programs that read or write many keys
// at once use Profile directly.

// Profile::read on the file; a file that is missing or cannot be read gives
// the default (cut like a value).
std::string profile_read(const std::filesystem::path& path, std::string_view section,
                         std::string_view key, std::string_view default_value,
                         std::size_t buffer_length);

// Profile::write, then save. A file that exists but cannot be read is left
// untouched and its load error returned, so settings are never overwritten
// with a near-empty file.
Status profile_write(const std::filesystem::path& path, std::string_view section,
                     std::string_view key, std::string_view value);

// Profile::section_keys on the file; empty when it cannot be read.
std::vector<std::string> profile_section_keys(const std::filesystem::path& path,
                                              std::string_view section);

// Profile::delete_key, saved when something was removed. A missing key or
// file is no error.
Status profile_delete_key(const std::filesystem::path& path, std::string_view section,
                          std::string_view key);

// Profile::delete_section, saved when something was removed. A missing
// section or file is no error.
Status profile_delete_section(const std::filesystem::path& path, std::string_view section);

}  // namespace korvane
