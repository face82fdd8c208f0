#pragma once
// The section page: DoDocument lays out one SU file as a seismic section on
// one page of a PageDocument (labels, title, side labels, fold panel,
// topography line, velocity tables, time axis and lines, every trace of the
// range in the chosen display type with its pick mark, and the frame last,
// so that nothing drawn inside breaks its edges).
//
// The window hands over its field texts and check boxes; the core hands back
// the field texts it changed and its messages, in order. A run that is
// refused (no file, a page that is too small, a range that is empty) leaves
// the document's previous page as it was.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "shared/page_document.h"
#include "traceout/traceout_state.h"

namespace traceout {

// The window's fields (texts as typed) and check boxes.
struct DocumentInput {
  std::string Text1;   // plot title
  std::string Text2;   // from trace
  std::string Text3;   // to trace
  std::string Text4;   // plot width, mm
  std::string Text5;   // profile height, mm
  std::string Text6;   // total time to draw, ms
  std::string Text7;   // time-line spacing, ms
  std::string Text8;   // left margin, mm
  std::string Text9;   // upper margin, mm
  std::string Text10;  // label spacing, traces
  std::string Text12;  // trace size factor
  std::string Text13;  // side label at the left end
  std::string Text14;  // side label at the right end
  std::string Text15;  // fold maximum, 0 for the headers' values
  bool fold = false;
  bool topo = false;
  bool velocity = false;
  bool Egal = true;            // "Trace egalization": each trace its own reference
  bool Inverse_trace = false;  // draw the range from its last trace to its first
  bool Check1 = false;         // "Print First Break Picks"
  bool Check2 = false;         // "Clip amplitude"
  bool Check3 = false;         // "Reverse polarity"
  bool CDP = false;            // "CDP numbering"
  int combo1 = -1;             // display-type list index; -1 when none is selected
  // The SU file's date and time as the window formats them; ends the running
  // page text.
  std::string file_date;
};

struct DocumentHooks {
  // After each trace: traces done and the total; false stops the run, which
  // abandons the document.
  std::function<bool(std::int64_t done, std::int64_t total)> progress = {};
  NoticeFn notice = {};
  // Asked for the velocity model when none lies beside the SU file and none
  // was chosen for it in this session (TraceoutState::Chosen_Velocity_Files,
  // which keeps the file given), with the folder to start in; nullopt when
  // the user gives none.
  std::function<std::optional<std::filesystem::path>(const std::string& folder)>
      locate_velocity_file = {};
};

// What the window writes back.
struct DocumentOutcome {
  bool laid_out = false;  // a new page is in the document
  bool cancelled = false;
  std::optional<std::string> Text2;  // the first trace, when it was raised to 1
  std::optional<std::string> Text3;  // the last trace, when it was cut to the file
  std::optional<std::string> Text9;  // "60" or "40" when the upper margin was raised
  std::optional<int> combo1;         // 0 when no display type was selected
};

// The smallest top margin a layout takes without raising it, twips: 2268
// (40 mm), or 3402 (60 mm) with the velocity tables above the section.
double smallest_top_margin(bool velocity);

DocumentOutcome DoDocument(korvane::PageDocument& doc, TraceoutState& state,
                           const DocumentInput& input, const DocumentHooks& hooks = {});

// The running page text: SU_File, kMessageTitle and the file's date, joined
// without separators.
std::string running_page_text(const std::string& su_file, const std::string& file_date);

}  // namespace traceout
