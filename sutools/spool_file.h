#pragma once
// Standard input read twice: in place when it is a regular file, else copied
// once into a temporary file. The few operating-system calls this takes are
// kept here, so that another platform only has to supply them.

#include <cstdint>
#include <optional>

#include "shared/result.h"
#include "shared/su_file.h"

namespace sutools {

// The offset `fd` reads from next, when it is a regular file that pread() can
// read anywhere; nothing for a pipe, a terminal or a socket.
std::optional<uint64_t> regular_file_offset(int fd);

// A new temporary file in the temporary folder ($TMPDIR, else /tmp), open for
// reading and writing, whose name is removed at once: it goes away with the
// handle, even when the tool is killed. kOpenFailed (detail: the folder) when
// it cannot be made.
korvane::Result<korvane::FileHandle> create_spool_file();

}  // namespace sutools
