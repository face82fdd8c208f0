#pragma once
// The trace editing tools of picker as pure functions on a film: kill, mute
// window, mute polygon, and the undo copy. Every tool sets samples to 0 in
// the display copy and marks them in the film's edit mask (film.h), which the
// write-back follows; invert is in film.h since it changes stored samples.
//
// Screen geometry as in view_model.h: rows map to samples through the view,
// clamped to 0 ... ns - 1; polygon points are display pixels whose x is a
// column centre.

#include <vector>

#include "recordtools/picker/film.h"
#include "recordtools/picker/view_model.h"

namespace picker {

// The display samples and edit mask of every trace, taken when a tool window
// opens, put back by "Undo".
struct UndoCopy {
  std::vector<std::vector<int16_t>> display;
  std::vector<std::vector<uint8_t>> masked;
  bool unchanged = true;
};
UndoCopy take_undo_copy(const Film& film);
void restore_undo_copy(Film& film, const UndoCopy& copy);

// Kill: every sample of each marked trace (1-based numbers) becomes 0, all of
// the trace's own samples.
// `marks` holds one flag a trace, trace 1 first; extra flags are ignored.
void kill_traces(Film& film, const std::vector<bool>& marks);
// Invert: every marked trace negated (invert_trace).
void invert_traces(Film& film, const std::vector<bool>& marks);

// A mute window drawn on one column: press at row y1, release at row y2.
struct MuteWindow {
  int trace = 1;  // trace of the column
  int y1 = 0;
  int y2 = 0;
};

// "Keep" off: samples s1 ... s2 become 0, nothing when dragged upward
// (s2 < s1). "Keep" on: samples 0 ... s1 and s2 ... the trace's last sample
// become 0.
void mute_window(Film& film, const ViewState& view, const MuteWindow& window, bool keep);

// The crossings of a closed polygon with the column centres: for screen
// column c (from 0) the rows where the polygon's edges cross its centre,
// sorted. A vertex through which the boundary passes (its neighbours on both
// sides in x) counts once; one where the boundary turns back counts twice;
// a run of vertical edges counts as one vertex, at its first end.
using Crossings = std::vector<std::vector<int>>;

struct MutePolygon {
  std::vector<PixelPoint> points;  // as clicked; closed adds point 1 again at the end
  bool open = false;               // being drawn
  bool closed = false;
  bool shown = false;
  Crossings crossings;  // filled by close_polygon
};

// Adds a click at (x, y): x snapped to the column's centre. A click after a
// closed polygon forgets it and starts a new one.
void add_polygon_point(MutePolygon& polygon, const ViewState& view, int x, int y);

// "CLOSE": at least 3 points, else nothing (false). Appends point 1 and
// computes the crossings for `columns` screen columns of `column_width`.
bool close_polygon(MutePolygon& polygon, int column_width, int columns);

Crossings polygon_crossings(const std::vector<PixelPoint>& closed_points, int column_width,
                            int columns);

// "MUTE": "Keep" off: inside the polygon, between pairs of crossings of each
// column on screen, both ends included. "Keep" on: everything outside it:
// from sample 0 to the first crossing, between the pairs after it and from
// the last to the trace's last sample; traces without crossings and traces
// not on screen become all 0.
void mute_polygon(Film& film, const ViewState& view, const Crossings& crossings, bool keep);

}  // namespace picker
