#pragma once
// Rewriting the separators of a CSV or XYZ text file to commas, in place.
//
// The suite's tables and point files come with commas, semicolons, blanks or
// tabs between their fields; the readers take commas. Only the separators
// change: every other byte of the file (line ends, quotes, decimal points,
// bytes of any encoding) is kept as it was.
//  - semicolons: every ";" becomes ",";
//  - blanks and tabs: in a file whose fields are separated by blanks or tabs
//    (column-aligned lists), each run of blanks and tabs between two fields is
//    one comma, and the blanks and tabs at the start and the end of a line go,
//    so that "  1   100.0\t200.0 " gives "1,100.0,200.0".
// Lines end with LF or CR LF, and keep the end they had.

#include <filesystem>
#include <string>
#include <string_view>

#include "shared/result.h"

namespace korvane {

enum class SeparatorKind {
  kSemicolon,  // ";"
  kBlank,      // runs of blanks and tabs
};

struct SeparatorRewriteOptions {
  // Lines that are empty (or, for kBlank, only blanks) are left out.
  bool drop_empty_lines = false;
};

// The text with its separators of `kind` rewritten as commas.
std::string separators_to_commas(std::string_view text, SeparatorKind kind,
                                 const SeparatorRewriteOptions& options = {});

// Rewrites the file at `path` in place through a temporary file
// (shared/atomic_file.h), so that a failure leaves it as it was. A file that
// cannot be read is never written. Errors:
//  - those of read_whole_file (kNotFound, kOpenFailed, kReadFailed,
//    kOutOfRange beyond `max_bytes`);
//  - kWriteFailed ("path: reason") when the file is read-only (no write
//    permission for this user, or its owner's write bit cleared: the
//    read-only mark of files copied from Windows is kept even for root) or
//    cannot be replaced.
// A file that the rewrite leaves byte for byte the same is not written.
Status rewrite_separators_to_commas(const std::filesystem::path& path, SeparatorKind kind,
                                    const SeparatorRewriteOptions& options = {},
                                    uint64_t max_bytes = uint64_t{512} << 20);

}  // namespace korvane
