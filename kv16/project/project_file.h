#pragma once
// The project file (".KV5"): the persistent form of the project model.
//
// Ten sections of text lines ending in CR LF, numbers in the print form of
// shared/numbers.h (" 1230 ", "-250 ", " .5 "):
//   1  Nb_Shots, Line_Length, Nb_Geophones, in print zones of 14 columns
//   2  one line per shot: floor(Picks x 100), the product formed in double
//      precision from the single value (a pick held as 0.69999999 gives 69)
//   3  one line per receiver row 1 to 12: Receiver_Table x 100, formed and
//      written in single precision (12.3456 gives 1234.56)
//   4  one line per shot: Shot_Elevation, Shot_Position, Shot_Depth, each x 100
//   5  one line per shot and layer 1 to 5: Velocity_A, Velocity_B
//   6  one line per shot and refractor 1 to 4: nearest(Intercept_A x 10),
//      nearest(Intercept_B x 10), nearest(Critical_Distance_A x 10),
//      nearest(Critical_Distance_B x 10), nearest(Shot_Thickness x 100)
//   7  SU_File
//   8  the eight profile labels: the numbers cells 0 to 2 begin with, then the
//      text of cell 3, in print zones
//   9  Total_Time + 1
//  10  End_Shot_1 (an empty line when it has no value)
// Receiver row 13, GRM_Table and Shot_Work are not in the file.
//
// Reading is item by item, whatever the line breaks: a number item ends at a
// blank, a comma or a line end; a text item runs to the next comma or the end
// of its line, or between double quotes. Whole items take a fractional value
// to the nearest whole number, halves to even.
//
// Where the file format could lose data the writer departs from the bytes of
// older versions of kv16, in ways every reader of the format understands:
//  - a section 6 value that does not fit 16 bits is written whole (32 bits),
//    so every line keeps its five numbers (beyond 32 bits it is held at the
//    32-bit limit, and NaN is written as 0);
//  - a Line_Length with no value is written as 0, so that Nb_Geophones is not
//    read in its place;
//  - a text that holds a comma or a line break, or begins with a blank or a
//    double quote, is written between double quotes, a quote inside doubled
//    ("a, ""b""" is a, "b"); the reader takes it back whole.
// The reader, for its part, stores each pick as the single value nearest to
// its hundredths that writes back to the same hundredths (69 reads back as
// 0.69000006 rather than 0.68999999), so that opening and saving a project
// never lowers its picks.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"
#include "shared/result.h"

namespace kv16 {

// The file name a cancelled file dialog leaves behind; compared in upper case.
inline constexpr std::string_view kCancelPattern = "*.KV5";

// True when `path` is the bare cancel pattern in any letter case ("*.kv5");
// a folder followed by the pattern is not.
bool is_cancel_pattern(std::string_view path);

// ---------------------------------------------------------------------------
// Writing.

// The bytes of the project file for `model`. The arrays must be sized for the
// model's counts (Size_Project_Arrays).
std::string project_file_text(const ProjectModel& model);

// Writes the project file at `path` through a temporary file in the same
// folder, renamed over the old file once it is complete and flushed, so a
// failure leaves the old file as it was. The model is not changed.
// kInvalidArgument when a count is negative or an array is not sized for the
// counts (nothing is written); otherwise the errors of replace_file_text.
korvane::Status Write_Project_File(const ProjectModel& model, const std::filesystem::path& path);

// Replaces the file at `path` with `bytes` through korvane::
// write_file_atomically: a temporary file beside it is written, flushed and
// renamed over it, taking the old file's permissions (a new file: 0644 less
// the umask); a link at `path` is replaced, not followed. On failure the old
// file is untouched and the temporary file removed: kInvalidArgument for a
// path without a file name, kOpenFailed (detail: the path and the system's
// reason) when the temporary file cannot be created, kWriteFailed when
// writing, flushing or renaming fails (a full disk, a folder standing at
// `path`).
korvane::Status replace_file_text(const std::filesystem::path& path, std::string_view bytes);

// ---------------------------------------------------------------------------
// Reading.

// Which sections a reader takes: kv16 reads all ten; sheetout takes the
// counts, picks, receiver table, shot geometry and interpretation (sections 1
// to 6) and ignores the rest of the file.
enum class ProjectSections { kAll, kFirstSix };

struct ProjectReadOptions {
  ProjectSections sections = ProjectSections::kAll;
};

enum class ProjectReadOutcome {
  kRead,           // the file was read into the model
  kCancelPattern,  // the path was the cancel pattern: nothing was done
};

// Where the reader had to guess: the old program opened such files too, so the
// project is read and the user is told of the doubtful lines.
enum class ProjectDoubt {
  kNotANumber,    // a numeric item whose text is no number ("12x", "abc"): read
                  // as the number it begins with, 0 when none
  kDataAfterEnd,  // text left after the last section: a count smaller than
                  // the data that follows it
};

struct ProjectWarning {
  ProjectDoubt doubt = ProjectDoubt::kNotANumber;
  int line = 0;      // 1-based line of the file
  std::string text;  // that line, blanks around it removed, cut to 60 characters
  bool operator==(const ProjectWarning&) const = default;
};

// How many doubtful lines a read reports line by line; the count goes on.
inline constexpr std::size_t kReportedDoubtfulLines = 10;

struct ProjectReadReport {
  ProjectReadOutcome outcome = ProjectReadOutcome::kRead;
  // Items that did not fit their kind (a velocity beyond 16 bits, a pick
  // beyond 32 bits); each was left at 0 or no value, as sizing gave it.
  int unreadable_items = 0;
  // False when the file ends inside the labels, the total time or the end-shot
  // number (older files); those values then keep what the model held.
  bool complete = true;
  // The doubtful lines in file order, one entry a line (its first doubt),
  // the first kReportedDoubtfulLines of them: lines holding an item that is
  // no number, then the data after the end. Empty for a file as kv16 writes
  // it.
  std::vector<ProjectWarning> warnings = {};
  // Every doubtful line, those beyond the reported ones included.
  int doubtful_lines = 0;
};

// The most picks (shots x receivers) a project may hold: the most shots a
// line is made with (72) times the most receivers a count holds (32767).
// More shots are read when the receivers leave room for them.
inline constexpr int64_t kProjectPickLimit = int64_t{72} * 32767;
// The largest project file read: far above the text of kProjectPickLimit
// picks and every other section.
inline constexpr uint64_t kProjectFileLimit = uint64_t{64} << 20;

// Reads project-file text into `model`. The model is replaced only when the
// text is read: kBadFormat (nothing changed) when a count is negative or does
// not fit 16 bits, kOutOfRange (nothing changed, nothing allocated) when the
// counts ask for more than kProjectPickLimit picks, kTruncated (nothing
// changed) when the text cannot hold the items its counts announce or ends
// before the SU path (before the end of section 6 with kFirstSix). With kAll every section is read;
// with kFirstSix only Nb_Shots, Line_Length, Nb_Geophones and the arrays change (all of them sized
// afresh). Scalars whose items are missing at the end of the text keep their values.
korvane::Result<ProjectReadReport> read_project_text(std::string_view text, ProjectModel& model,
                                                     const ProjectReadOptions& options = {});

// Read_Project_File: reads the file at `path` into `model`. The cancel
// pattern changes nothing (outcome kCancelPattern). With kAll it then sets
// Project_File to the path, Project_Dir and Project_Name from it
// (Split_Project_Path), and Shot_Geometry_Valid false when shot 1 lies before
// -5 or the last shot beyond Line_Length. Texts in the file are taken as
// UTF-8 when valid, else Windows-1252. A file that cannot be opened (kNotFound,
// kOpenFailed) or read, or holds more than kProjectFileLimit bytes
// (kOutOfRange, refused before it is read), changes nothing.
korvane::Result<ProjectReadReport> Read_Project_File(ProjectModel& model,
                                                     const std::filesystem::path& path,
                                                     const ProjectReadOptions& options = {});

// The whole file at `path`, decoded as UTF-8 (or Windows-1252 when it is not
// valid UTF-8). kNotFound, kOpenFailed or kReadFailed with the path.
korvane::Result<std::string> read_text_file(const std::filesystem::path& path);

}  // namespace kv16
