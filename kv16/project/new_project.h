#pragma once
// The steps of the new-project wizard that work on files and the project
// model: the project path beside the SU file, the renumbering of the SU
// headers, and the project built from the accepted geometry and the picks
// already stored in the SU headers.
//
// Order: the SU file is renumbered only after the geometry window has been
// accepted. The record's load numbers an unnumbered file (fldr, tracf)
// before that, so the wizard keeps the trace headers of every file it loads
// and writes them back when it stops: a wizard that stops leaves the SU
// files byte for byte as they were.
// Traces are numbered from 1; shot s, geophone g is trace (s - 1) x NG + g.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/geometry_core.h"
#include "kv16/project/project_model.h"
#include "shared/result.h"
#include "shared/su_file.h"

namespace kv16 {

// The project file proposed for an SU file: the folder as it is (names are
// case-sensitive on this system), the file name lower-cased, and only its
// final extension replaced by ".kv5" (one added when it has none):
// "/data/Line1.SU" -> "/data/line1.kv5", "/data/a.su.old.su" ->
// "/data/a.su.old.kv5", "/data/LINE" -> "/data/line.kv5".
std::string new_project_path(std::string_view su_path);

// Writes `ep` = record number and `tracl` = the trace's own `tracf` into every
// trace, records of `channels_per_record` traces one after the other.
// kInvalidArgument for channels_per_record < 1 (nothing written).
korvane::Status renumber_records(korvane::SuFile& file, int channels_per_record);

// What the pick fill found.
struct PickFillCheck {
  bool enough_traces = true;             // the file holds nb_shots x nb_geophones traces
  bool geophones_match_channels = true;  // nb_geophones = the record's channel count
  int64_t missing_traces = 0;
};
PickFillCheck check_pick_fill(int64_t trace_count, int nb_shots, int nb_geophones,
                              int channels_per_record);

// The `fbp` words of traces 1 .. count (fewer when the file ends first).
korvane::Result<std::vector<int16_t>> read_fbp_words(const korvane::SuFile& file, int64_t count);

// The 240-byte trace headers of every whole trace of an SU file, as they were
// when read; the samples and a partial last trace are never touched.
struct SuHeaderCopy {
  std::filesystem::path file;
  std::vector<uint8_t> headers;  // trace k's header at (k - 1) x 240
  int64_t trace_count() const {
    return static_cast<int64_t>(headers.size() / korvane::kTraceHeaderBytes);
  }
};

// Reads the copy: the errors of SuFile::open and read_traces.
korvane::Result<SuHeaderCopy> copy_su_headers(const std::filesystem::path& su_file);

// Writes back every header that differs from the copy, over the traces the
// file and the copy both hold; a file that still holds the copy's headers is
// not opened for writing (a read-only file then needs no right to write).
// The errors of SuFile::open and of the writes; a failed write leaves the
// headers before it restored.
korvane::Status restore_su_headers(const SuHeaderCopy& copy);

// Builds the project from the accepted geometry: Nb_Shots, Nb_Geophones,
// Line_Length, the arrays sized, Picks(s, g) = fbp / 10 of trace
// (s - 1) x NG + g (no pick for traces the file lacks), receiver distances
// (g - 1) x spacing + first geophone and elevations 0, shot positions and
// elevations from the table. kOutOfRange for more than 72 shots or a count
// below 1 (the model is then untouched).
korvane::Status build_new_project(ProjectModel& model, const GeometryAnswer& geometry,
                                  const std::vector<int16_t>& fbp_words);

}  // namespace kv16
