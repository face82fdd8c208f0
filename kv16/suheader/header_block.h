#pragma once
// The block of header words that the header editor's grid shows: up to 120
// traces of one SU file, all 90 words each, read in one go; the paging rules
// of its first and last trace boxes; and the write of one edited word.
// Standard C++ only.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/result.h"
#include "shared/su_file.h"

namespace suheader {

inline constexpr int kBlockTraces = 120;

// The geometry of an SU file as the header tools read it (trace 1's ns and
// dt, the whole traces).
struct SuGeometry {
  int ns = 0;
  int dt = 0;
  int64_t trace_count = 0;
};
// Errors as korvane::SuFile::open.
korvane::Result<SuGeometry> Recherche_Nb_Trace(const std::filesystem::path& path);

// Header_Values: the words of traces first .. first + 119; a trace that was
// not read has no values.
struct HeaderValues {
  std::filesystem::path file;  // the file read
  int ns = 0;                  // its ns when read: the grid's writes use it
  int64_t trace_count = 0;
  int64_t first = 1;
  std::vector<std::optional<std::array<double, 90>>> traces;  // kBlockTraces entries

  // Word `word` (1 .. 90) of trace `trace`; no value outside the block or for
  // a trace not read.
  std::optional<double> value(int64_t trace, int word) const;
};

// Reads traces `first` (below 1: 1) to `last` (beyond the file: its last
// trace), at most 120 of them, one 240-byte read a trace. Errors as
// Recherche_Nb_Trace; a trace that cannot be read stays without values.
korvane::Result<HeaderValues> lecture_data(const std::filesystem::path& path, int64_t first,
                                           int64_t last);

// The text of a word's value in the grid: whole numbers in decimal, float
// words as the shortest text of the single-precision value ("0.5").
std::string value_text(int word, double value);

// The first and last trace of a block.
struct BlockBounds {
  int64_t first = 1;
  int64_t last = kBlockTraces;
};
// The rule applied whenever the first-trace box changes: last = first + 119,
// kept inside the file; a file of fewer than 120 traces shows them all.
BlockBounds first_trace_rule(int64_t first, int64_t trace_count);
// "<<<": the block that ends at the old first trace (never before trace 1).
BlockBounds previous_block(int64_t first, int64_t trace_count);
// ">>>": the block that starts 120 traces later, ending at the file's end at most.
BlockBounds next_block(int64_t first, int64_t trace_count);

// Writes one edited word into trace `trace` of `values.file`, checked
// against the file as it is now: kBadFormat when its ns is no longer the
// one the block was read with, kOutOfRange for a trace outside the file or a
// value the word cannot hold (the word keeps its bytes). On success and on
// failure alike, the value now stored comes back when it can be read.
struct CellWrite {
  korvane::Status status;
  std::optional<double> stored;
};
CellWrite Enregistre_dans_Header(const HeaderValues& values, int64_t trace, int word,
                                 double value);

// The PRN path shown beside the SU file on the geometry page: the SU path
// less its last two characters, then "prn"; empty for a path of fewer than
// two characters.
std::string prn_path_for(const std::string& su_path);

}  // namespace suheader
