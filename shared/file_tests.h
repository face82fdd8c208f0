#pragma once
// File tests and side files.
//
// Linux names are case-sensitive while the suite's files come from Windows,
// where "DEMO1.KV5", "demo1.kv5" and "Demo1.Kv5" are one file. Side files of
// a project (record ".su", backup ".bak", GRM file ".grm", results ".csv")
// are therefore named from the project path and then found without regard
// to case. Case is folded for ASCII letters only; folders are taken as given.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace korvane {

// True when `path` names an existing regular file (a link to one counts) whose
// name does not start with "." (hidden files were never listed by the old
// test). Folders, devices, sockets and missing files give false. The path is
// taken literally: "*" and "?" are ordinary characters, never a pattern.
bool file_exists(const std::filesystem::path& path);

// True when `path` names a regular file (a link to one counts) that this
// process may execute: a program or tool that can be started.
bool is_executable_file(const std::filesystem::path& path);

// file_exists as the suite's 16-bit answer: 1 when the file exists, else 0.
int16_t FileExists(std::string_view path);

// `path` with the extension of its file name replaced by `new_ext` (given with
// or without its leading "."): the extension is the text after the last "."
// of the last path component, of any case; a name without one, or whose only
// "." is its first character (".profile"), gets `new_ext` appended. The
// folder and the rest of the name are kept as they are.
// "/d/Line.1/DEMO1.KV5", ".su" -> "/d/Line.1/DEMO1.su". Empty when `path`
// has no file name ("" or "/data/").
std::filesystem::path side_file_name(const std::filesystem::path& path, std::string_view new_ext);

// The existing regular file in the folder of `path` whose name equals the
// file name of `path` without regard to case: the exact name when it exists,
// else the first such entry in byte order of names. nullopt when there is
// none or the folder cannot be read.
std::optional<std::filesystem::path> find_file_nocase(const std::filesystem::path& path);

// True when `a` and `b` name one file: the same file when both exist (through
// a link, a hard link, "." or ".."), else the same absolute path once the
// links of its existing part and its "." and ".." are resolved. A path that
// cannot be made absolute names no file but itself.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// find_file_nocase(side_file_name(path, ext)): the project's ".su" file
// whether it is stored as "demo1.su", "DEMO1.SU" or "Demo1.Su".
std::optional<std::filesystem::path> find_side_file(const std::filesystem::path& path,
                                                    std::string_view ext);

}  // namespace korvane
