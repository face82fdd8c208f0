#pragma once
// Saving a whole file so that a failure never loses the old one.
//
// The bytes go to a temporary file in the folder of the file they replace
// (".<name>.tmp<pid>-<n>", hidden, the same file system, so the rename is
// atomic), are flushed to the disk, and the temporary file is renamed over the
// old one. A reader sees the old file or the new one, never half of one; on
// any failure the old file is left as it was and the temporary file removed.

#include <filesystem>
#include <optional>
#include <string_view>

#include "shared/result.h"

namespace korvane {

struct AtomicWriteOptions {
  // Permission bits of a file made where none stood (or whose old permissions
  // are not kept), less the process umask, as open() applies it.
  std::filesystem::perms create_mode = static_cast<std::filesystem::perms>(0666);
  // When set, the new file gets exactly these bits, whatever the umask and the
  // old file had: 0755 for the shell scripts that are run.
  std::optional<std::filesystem::perms> mode = std::nullopt;
  // A regular file already at the path passes its permission bits on to the
  // new file (not used when `mode` is set).
  bool keep_permissions = true;
  // A symbolic link at the path: true replaces the file it points to and keeps
  // the link (a settings file linked elsewhere stays linked); false replaces
  // the link itself with the new file.
  bool follow_links = false;
  // The missing folders of the path are made first (the first save of a
  // settings folder).
  bool create_folders = false;
};

// Replaces (or creates) the file at `path` with `bytes`, as described at the
// top of this file. Errors, with the old file untouched:
//  - kInvalidArgument (detail: the path) for an empty path, a path without a
//    file name ("data/") or a path holding NUL;
//  - kOpenFailed ("path: reason") when the temporary file cannot be made (a
//    missing or read-only folder, a file where a folder should be) or a link
//    cannot be followed;
//  - kWriteFailed ("path: reason") when writing, flushing, setting the
//    permissions or renaming fails (a full disk, a folder standing at `path`).
Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                             const AtomicWriteOptions& options = {});

}  // namespace korvane
