#pragma once
// Running a helper program and reading what it prints, for the few lookups
// the suite asks of the desktop (the associated program of a file type).
//
// The program and its arguments travel as a list and are never parsed by a
// shell, so no argument can change which program runs or what it does. This
// is the one place where shared/ starts a process; a Windows build supplies
// its own run_capture.

#include <chrono>
#include <string>
#include <vector>

#include "shared/result.h"

namespace korvane {

struct CapturedOutput {
  // The program's exit status; -1 when a signal ended it.
  int exit_code = 0;
  // Everything the program wrote to its standard output, cut at
  // kCaptureLimitBytes. Its standard error is discarded.
  std::string output = {};
};

// Output beyond this is read and dropped, so a runaway program cannot fill
// the memory of the caller.
inline constexpr std::size_t kCaptureLimitBytes = 1 << 20;

// Runs argv[0] (looked up in PATH when it holds no "/") with the other
// entries as its arguments, standard input from /dev/null, and waits for it
// at most `timeout`. The program runs in a process group of its own; on
// timeout the whole group is killed, so scripts do not leave children behind.
// Errors: kInvalidArgument for an empty argv or a NUL byte in an entry;
// kStartFailed (detail: argv[0]) when the program cannot be started;
// kCancelled (detail: argv[0]) when the timeout ran out.
Result<CapturedOutput> run_capture(const std::vector<std::string>& argv,
                                   std::chrono::milliseconds timeout);

}  // namespace korvane
