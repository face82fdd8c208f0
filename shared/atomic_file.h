#pragma once
// Saving a file so that a failure never loses the old one.
//
// The bytes go to a temporary file in the folder of the file they replace
// (".<name>.tmp<pid>-<n>", hidden, the same file system, so the rename is
// atomic), are flushed to the disk, and the temporary file is renamed over the
// old one. A reader sees the old file or the new one, never half of one; on
// any failure the old file is left as it was and the temporary file removed.
//
// What stands at the path decides how it is written:
//  - nothing, or a regular file: the temporary file and the rename;
//  - a symbolic link: the file it names (made when missing), as above; the
//    link stays a link;
//  - a folder: refused, nothing written;
//  - a device, a FIFO or a socket: written directly, with no temporary file
//    and no rename (a tool's output to /dev/stdout streams, /dev/null stays
//    the system's).
// Temporary files of the same target that a writer killed before its rename
// left behind (a name of the pattern above, a process that no longer runs, a
// file older than this process) are removed when the next save begins.
//
// write_file_atomically saves bytes held in memory; OutputFile is the same
// save for a file written piece by piece (trace by trace, at positions).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "shared/result.h"
#include "shared/su_file.h"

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
  // A FIFO at the path: false refuses it at once (kOpenFailed, "No such device
  // or address") when no process has it open for reading, so that a program
  // never hangs in a save; true waits for a reader, as a shell redirection
  // does (the tools' outputs).
  bool wait_for_reader = false;
  // The missing folders of the path are made first (the first save of a
  // settings folder).
  bool create_folders = false;
  // A file already at the path that is read-only (its owner write bit
  // cleared, the mark of a read-only file copied from Windows, or not
  // writable by this user) is refused with kWriteFailed and left as it was,
  // even for root. Off, a read-only file is replaced as any other.
  bool refuse_read_only = false;
};

// Replaces (or creates) the file at `path` with `bytes`, as described at the
// top of this file. Errors, with the old file untouched:
//  - kInvalidArgument (detail: the path) for an empty path, a path without a
//    file name ("data/") or a path holding NUL;
//  - kOpenFailed ("path: reason") when the temporary file cannot be made (a
//    missing or read-only folder, a file where a folder should be), a link
//    cannot be followed, a folder stands at `path` ("Is a directory") or the
//    device or FIFO there cannot be opened;
//  - kWriteFailed ("path: reason") when writing, flushing, setting the
//    permissions or renaming fails (a full disk).
Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                             const AtomicWriteOptions& options = {});

// A file being written that takes the place of `path` only when commit()
// succeeds. Until then every byte goes to the temporary file; the object going
// away without a commit (an error, a cancel) removes the temporary file and
// leaves `path` as it was. Writes may be sequential (write, or fd() handed to
// a stream writer) or at byte positions (write_at); a position past the end
// leaves a hole of zero bytes. Errors name `path` ("path: reason").
class OutputFile {
 public:
  // Makes the temporary file; the errors of write_file_atomically for a bad
  // path (kInvalidArgument) or a temporary file that cannot be made
  // (kOpenFailed), with nothing changed.
  static Result<OutputFile> create(const std::filesystem::path& path,
                                   const AtomicWriteOptions& options = {});

  OutputFile(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile& operator=(OutputFile&&) = delete;
  ~OutputFile();

  // The open temporary file (the device or FIFO itself when direct()); -1
  // after commit().
  int fd() const { return file_.fd(); }
  // The file this one replaces: the file a link names, not the link.
  const std::filesystem::path& path() const { return target_; }
  // True when the bytes go straight into a device, FIFO or socket: nothing is
  // replaced, commit() only flushes and closes, and write_at works only where
  // the device can seek (never on a FIFO).
  bool direct() const { return temporary_.empty(); }

  // kWriteFailed (a full disk) or kInvalidArgument after commit().
  Status write(std::span<const uint8_t> bytes);
  Status write_at(uint64_t offset, std::span<const uint8_t> bytes);

  // Flushes the data to the disk, closes the file and renames it over
  // `path`. kWriteFailed when one of them fails: `path` is then untouched and
  // the temporary file goes with the object. Once only. A direct() file is
  // flushed where the device can be, and closed.
  Status commit();

  // `error` with the output path in front of its detail, for errors of code
  // that wrote through fd().
  Failure with_output(const Error& error) const;

 private:
  OutputFile(FileHandle file, std::filesystem::path target, std::filesystem::path temporary,
             std::optional<std::filesystem::perms> perms);

  FileHandle file_;
  std::filesystem::path target_;
  std::filesystem::path temporary_;              // empty when direct()
  std::optional<std::filesystem::perms> perms_;  // set at commit
  bool done_ = false;                            // committed, or moved from
};

}  // namespace korvane
