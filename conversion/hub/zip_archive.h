#pragma once
// ZIP archives of single files, beside them: the file SHOT1.SU goes into
// SHOT1.ZIP of its own folder, under its file name. Standard C++ and libzip.

#include <filesystem>

#include "shared/result.h"

namespace conversion {

// The archive of `file`: the extension of its file name replaced by ".ZIP",
// or ".ZIP" added to a name without one; always in the file's folder
// ("/d/LINE.A/SHOT1.SU" -> "/d/LINE.A/SHOT1.ZIP").
std::filesystem::path zip_archive_name(const std::filesystem::path& file);

// Puts `file` (deflated, under its file name) into `archive`: a new archive,
// or an existing one whose entry of that name is replaced and whose other
// entries are kept. libzip writes a temporary file and renames it over the
// archive when it is closed, so a failure leaves an existing archive as it
// was. Errors (detail: the reason): kNotFound for a missing file; kOpenFailed
// for an archive that cannot be opened or is no ZIP file; kWriteFailed when
// the archive cannot be written (a read-only folder, a full disk).
korvane::Status zip_file(const std::filesystem::path& file, const std::filesystem::path& archive);

}  // namespace conversion
