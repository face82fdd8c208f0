#pragma once
// Loading a results table into the grid and the station table of the
// profile, and the grid's tool tip.

#include <optional>
#include <string>

#include "crossview/crossview_state.h"
#include "shared/result.h"

namespace crossview {

// The questions and the message a load asks of the user.
class LoadPrompts {
 public:
  virtual ~LoadPrompts() = default;
  // An input box (title kMsgTitle) with a proposed answer; no value on Cancel.
  virtual std::optional<std::string> ask(const std::string& prompt,
                                         const std::string& proposed) = 0;
  // A message box with the critical icon and an OK button (title kMsgTitle).
  virtual void critical(const std::string& text) = 0;
};

// Turns every ";" of the file into "," (shared/separator_rewrite), in place,
// keeping every other byte.
// The file is written (through a temporary file renamed over it) only when
// it holds a ";". The bytes read, after the change, come back. kBadFormat
// (detail: the path) for a file that holds NUL bytes, which is no text;
// kNotFound / kOpenFailed / kReadFailed when it cannot be read; a failed
// rewrite gives kWriteFailed, the file being left as it was.
korvane::Result<std::string> normalise_separators(const std::string& path);

// The message for a file refused by normalise_separators.
std::string refused_file_text(const std::string& path, const korvane::Error& error);

enum class LoadOutcome {
  kMissing,          // no such file: nothing changed, nothing said
  kRefused,          // unreadable or no text: said, nothing changed
  kStationsRefused,  // last station below the file's first: said, nothing changed
  kLoaded,
};

// Loads the table at `path` (Lecture_CSV): separators, grid, station count,
// the two station prompts and the station table. All or nothing: unless
// kLoaded, the state is as it was. On success also sets the datum box
// (Text2) from the highest selected elevation.
LoadOutcome Lecture_CSV(CrossviewState& state, const std::string& path, LoadPrompts& prompts);

// The station count of grid rows: data rows before the first whose station
// field is no number (an empty line), up to the table's end; stations 0 and
// below count.
int32_t station_count(const std::vector<korvane::CsvRow>& grid);

// True when the table's last station is below its first (34 ... 1).
bool runs_downward(const std::vector<korvane::CsvRow>& grid);

// The grid's tool tip for the grid row under the mouse: "Distance=" and the
// distance of the entry of that row's station, cut to one decimal, with a
// leading blank when not negative; 0 when the row names no entry.
std::string grid_tool_tip(const CrossviewState& state, int grid_row);

// The stations of grid rows 1 on whose number lies in first..last (last..
// first for a table that runs downward), in file order, with their distances, the thickest column,
// the profile length and the datum text for the highest elevation above 0 (none when no elevation
// is above 0).
struct Selection {
  std::vector<ProfileEntry> entries;
  double max_thickness = 0;
  double length = 0;
  std::optional<std::string> datum;
};
Selection select_stations(const std::vector<korvane::CsvRow>& grid, int32_t first, int32_t last);

// A station, velocity, coordinate or thickness of a grid cell.
int32_t read_whole(const std::string& text, int32_t previous);

}  // namespace crossview
