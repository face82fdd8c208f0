#pragma once
// The last lines a script wrote to its standard error, kept while it runs,
// and what a finished script gives back: its exit status and those lines.
//
// The suite's tools report an error as one line "<tool>: <message>" on
// standard error (sutools/README.md), and the shell adds its own ("sh: 1:
// cannot open x.su: No such file"); the last of those lines say why a run
// failed, so the failure boxes show them. Memory stays bounded whatever a
// program writes: at most max_lines lines of at most kErrorTailLineBytes
// bytes each, plus one unfinished line of the same bound.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Lines kept by default: enough for a tool's message and the shell's note.
inline constexpr std::size_t kErrorTailLines = 5;
// A longer line keeps its first bytes (cut at a UTF-8 character boundary)
// followed by "...".
inline constexpr std::size_t kErrorTailLineBytes = 400;

// Collects the error output of a program as it arrives, in pieces of any
// size. A line ends at LF or CR (so CR LF and progress lines ending in CR
// both count); blanks at either end are dropped, and so are control bytes
// other than tab; a line left empty is not kept.
class ErrorTail {
 public:
  explicit ErrorTail(std::size_t max_lines = kErrorTailLines);

  void add(std::string_view bytes);

  // The last max_lines non-empty lines, oldest first, the unfinished last
  // line (output that did not end in a line end) included.
  std::vector<std::string> lines() const;

 private:
  void end_line();

  std::size_t max_lines_;
  std::deque<std::string> lines_;
  std::string current_;
  bool current_cut_ = false;
};

// A script that ran to its end (platform/process run_script).
struct ScriptExit {
  int status = 0;                            // the script's exit status
  std::vector<std::string> error_tail = {};  // ErrorTail::lines() of its error output
};

}  // namespace korvane
