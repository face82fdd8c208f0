#pragma once
// The SU file of traceout: its folder, the plot title made from its name, and
// the values its first trace header gives the window.

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/result.h"
#include "traceout/traceout_state.h"

namespace traceout {

// Extraction_Dossier: the folder part of a path, up to and including its last
// "/"; empty for a path without one.
std::string Extraction_Dossier(std::string_view path);

// The plot title of a chosen file: its name, " Date: " and `date` (the
// caller's MM-DD-YYYY).
std::string plot_title(std::string_view path, std::string_view date);

// What the header gives the window.
struct HeaderFields {
  std::string Text3;  // the last trace: the trace count
  std::string Text6;  // the total time, ms, before its field rounds it
};

// Lecture_Entete_SU: ns, dt and the number of whole traces of `path` into
// the state (Nb_Samples, Sample_Interval, Trace_Count), and the fields.
// A file that cannot be read, is shorter than one trace or says ns < 1
// fails and changes nothing (kOpenFailed, kNotFound, kTruncated,
// kBadFormat).
korvane::Result<HeaderFields> Lecture_Entete_SU(TraceoutState& state, const std::string& path);

// The message for a file Lecture_Entete_SU refuses.
std::string unreadable_file_text(std::string_view path);

}  // namespace traceout
