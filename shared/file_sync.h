#pragma once
// Flushing what was written to the disk, for the writers that must know a
// copy is there before they change the original in place.

#include <filesystem>

#include "shared/result.h"

namespace korvane {

// Flushes the file or folder at `path` to the disk (fsync): a file's bytes
// and size, a folder's entries (a name just created or renamed in it).
// kOpenFailed or kWriteFailed with the path and the system's reason; a
// folder whose file system cannot flush folders (EINVAL) counts as flushed.
Status sync_path(const std::filesystem::path& path);

}  // namespace korvane
