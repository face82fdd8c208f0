#pragma once
// Whole files read into memory by the readers of small text files (pick
// files, desktop entries, lists, project files). Only a regular file is read:
// a folder, a device or a pipe is an error, never a hang or an endless read.
// Every failure comes back as an error; nothing is thrown.

#include <cstdint>
#include <filesystem>
#include <string>

#include "shared/result.h"

namespace korvane {

// The largest file read_whole_file takes unless told otherwise: far above any
// text file of the suite, far below what could exhaust memory.
inline constexpr uint64_t kSmallFileLimit = uint64_t{64} << 20;

// The bytes of the file at `path`, as stored. kNotFound when nothing is
// there; kOpenFailed (detail "path: reason") when it cannot be opened or is
// not a regular file; kReadFailed on an I/O error; kOutOfRange when it holds
// more than `max_bytes` bytes.
Result<std::string> read_whole_file(const std::filesystem::path& path,
                                    uint64_t max_bytes = kSmallFileLimit);

}  // namespace korvane
