#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kv16/project/project_file.h"
#include "kv16/project/project_file_items.h"
#include "shared/file_read.h"
#include "shared/numbers.h"
#include "shared/text_encoding.h"
#include "shared/text_util.h"

namespace kv16 {
namespace {

namespace fs = std::filesystem;
using korvane::ErrorCode;
using korvane::fail;

// True when `text` is a whole number as the writer writes them: an optional
// sign, digits with at most one ".", an optional exponent; the writer's
// "NaN" and "Inf" too. An empty item (two commas in a row) counts as 0.
bool is_number_text(std::string_view text) {
  if (text.empty()) return true;
  std::size_t at = 0;
  if (text[at] == '+' || text[at] == '-') ++at;
  const std::string_view rest = text.substr(at);
  if (rest == "NaN" || rest == "Inf") return true;
  std::size_t digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (at < text.size() &&
      (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent_start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == exponent_start) return false;
  }
  return at == text.size();
}

// The lines of a text, found from offsets that only move forward, so that a
// file full of doubtful items is still read in one pass.
class LineFinder {
 public:
  explicit LineFinder(std::string_view text) : text_(text) {}

  // The 1-based line that holds the byte at `offset` (at least the offset
  // asked last), and that line's text.
  ProjectWarning warning_at(std::size_t offset, ProjectDoubt doubt) {
    for (; at_ < offset && at_ < text_.size(); ++at_) {
      const bool ends = text_[at_] == '\n' ||
                        (text_[at_] == '\r' && (at_ + 1 >= text_.size() || text_[at_ + 1] != '\n'));
      if (ends) {
        ++line_;
        line_start_ = at_ + 1;
      }
    }
    std::size_t line_end = line_start_;
    while (line_end < text_.size() && text_[line_end] != '\r' && text_[line_end] != '\n') {
      ++line_end;
    }
    const std::string_view line = korvane::trim(text_.substr(line_start_, line_end - line_start_));
    return ProjectWarning{.doubt = doubt, .line = line_, .text = std::string(line.substr(0, 60))};
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_start_ = 0;
  int line_ = 1;
};

// Items of one reading, with what went missing, did not fit or was no number.
class ProjectItems {
 public:
  explicit ProjectItems(std::string_view text) : text_(text), items_(text), lines_(text) {}

  // The next number item; no value at the end of the text. An item that is no
  // number is read as the number it begins with and its line noted.
  std::optional<NumberItem> number_item() {
    auto item = items_.number();
    if (item && !is_number_text(item->text)) {
      note(lines_.warning_at(static_cast<std::size_t>(item->text.data() - text_.data()),
                             ProjectDoubt::kNotANumber));
    }
    return item;
  }
  // The next number; no value at the end of the text.
  std::optional<double> number() {
    auto item = number_item();
    if (!item) return std::nullopt;
    return item->value;
  }
  // The next whole item of 32 or 16 bits: outer no value at the end of the
  // text, inner no value when the number does not fit (counted).
  std::optional<std::optional<int32_t>> whole32() {
    auto value = number();
    if (!value) return std::nullopt;
    auto whole = korvane::to_int32(*value);
    if (!whole) ++unreadable_;
    return whole;
  }
  std::optional<std::optional<int16_t>> whole16() {
    auto value = number();
    if (!value) return std::nullopt;
    auto whole = korvane::to_int16(*value);
    if (!whole) ++unreadable_;
    return whole;
  }

  ItemReader& reader() { return items_; }
  int unreadable() const { return unreadable_; }
  // Once every section is read (kv16 reads all ten): text after the last
  // section is noted too. Blanks, line ends and an old end-of-file mark
  // (Ctrl-Z) after it are no data.
  void note_data_after_end() {
    for (std::size_t at = items_.position(); at < text_.size(); ++at) {
      if (!korvane::is_blank(text_[at]) && !korvane::is_line_end(text_[at]) && text_[at] != '\0' &&
          text_[at] != '\x1A') {
        note(lines_.warning_at(at, ProjectDoubt::kDataAfterEnd));
        return;
      }
    }
  }
  // The doubtful lines noted, the first kReportedDoubtfulLines of them, and
  // how many there were.
  std::vector<ProjectWarning> take_warnings() { return std::move(warnings_); }
  int doubtful_lines() const { return doubtful_lines_; }

 private:
  // One entry a line: a second doubtful item on a noted line adds nothing.
  void note(ProjectWarning warning) {
    if (warning.line == last_line_) return;
    last_line_ = warning.line;
    ++doubtful_lines_;
    if (warnings_.size() < kReportedDoubtfulLines) warnings_.push_back(std::move(warning));
  }

  std::string_view text_;
  ItemReader items_;
  LineFinder lines_;
  int unreadable_ = 0;
  std::vector<ProjectWarning> warnings_;
  int doubtful_lines_ = 0;
  int last_line_ = 0;
};

korvane::Failure truncated(std::string_view where) {
  return fail(ErrorCode::kTruncated, "project file ends in " + std::string(where));
}

// Reads the labels, the total time and the end shot; false when the text ends
// first, leaving what is not read as it was.
bool read_last_sections(ProjectItems& items, ProjectModel& out) {
  for (RemarkRow& row : out.Remarks) {
    RemarkRow read;
    for (int cell = 0; cell < 3; ++cell) {
      auto item = items.number_item();
      if (!item) return false;
      read.cells[static_cast<std::size_t>(cell)] = std::string(item->text);
    }
    // An empty label text leaves nothing after the third number on its line.
    if (!items.reader().item_ended_line()) {
      auto text = items.reader().text();
      if (!text) return false;
      read.cells[3] = std::move(*text);
    }
    row = std::move(read);
  }
  auto total = items.number();
  if (!total) return false;
  out.Total_Time = *total - 1.0;
  auto end_shot = items.number();
  if (!end_shot) return false;
  out.End_Shot_1 = *end_shot;
  return true;
}

}  // namespace

korvane::Result<ProjectReadReport> read_project_text(std::string_view text, ProjectModel& model,
                                                     const ProjectReadOptions& options) {
  ProjectItems items(text);
  ProjectModel out = model;

  // 1: counts and line length.
  const auto shots_item = items.number();
  const auto length_item = items.number();
  const auto receivers_item = items.number();
  if (!shots_item || !length_item || !receivers_item) return truncated("section 1");
  const auto shots = korvane::to_int16(*shots_item);
  const auto receivers = korvane::to_int16(*receivers_item);
  if (!shots || *shots < 0) return fail(ErrorCode::kBadFormat, "project file: shot count");
  if (!receivers || *receivers < 0) {
    return fail(ErrorCode::kBadFormat, "project file: receiver count");
  }
  // Every item takes at least one character and its delimiter: a text too
  // short for the counts is refused before the arrays are made.
  const int64_t ns = *shots;
  const int64_t nr = *receivers;
  if (ns * nr > kProjectPickLimit) {
    return fail(ErrorCode::kOutOfRange, "project file: " + std::to_string(ns) + " shots and " +
                                            std::to_string(nr) + " receivers are more than " +
                                            std::to_string(kProjectPickLimit) + " picks");
  }
  const int64_t items_needed = ns * nr + 12 * nr + 3 * ns + 10 * ns + 20 * ns;
  if (items_needed * 2 - 1 > static_cast<int64_t>(text.size() - items.reader().position())) {
    return truncated("section 2 to 6: too short for " + std::to_string(ns) + " shots and " +
                     std::to_string(nr) + " receivers");
  }
  out.Nb_Shots = *shots;
  out.Nb_Geophones = *receivers;
  out.Line_Length = *length_item;
  Size_Project_Arrays(out);

  // 2: picks.
  for (int i = 1; i <= out.Nb_Shots; ++i) {
    for (int j = 1; j <= out.Nb_Geophones; ++j) {
      const auto value = items.whole32();
      if (!value) return truncated("section 2");
      if (*value) out.Picks(i, j) = pick_from_hundredths(**value);
    }
  }
  // 3: receiver rows 1 to 12.
  for (int r = 1; r <= receiver_row::kLastSaved; ++r) {
    for (int j = 1; j <= out.Nb_Geophones; ++j) {
      const auto value = items.whole32();
      if (!value) return truncated("section 3");
      if (*value) out.Receiver_Table(r, j) = static_cast<float>(**value / 100.0);
    }
  }
  // 4: shot geometry.
  for (int i = 1; i <= out.Nb_Shots; ++i) {
    const auto index = static_cast<std::size_t>(i);
    for (std::vector<OptionalNumber>* values :
         {&out.Shot_Elevation, &out.Shot_Position, &out.Shot_Depth}) {
      const auto value = items.whole32();
      if (!value) return truncated("section 4");
      if (*value) (*values)[index] = **value / 100.0;
    }
  }
  // 5: velocities.
  for (int i = 1; i <= out.Nb_Shots; ++i) {
    for (int k = 1; k <= kLayers; ++k) {
      for (Array2D<int16_t>* velocities : {&out.Velocity_A, &out.Velocity_B}) {
        const auto value = items.whole16();
        if (!value) return truncated("section 5");
        if (*value) (*velocities)(i, k) = **value;
      }
    }
  }
  // 6: intercept times, critical distances, thickness.
  for (int i = 1; i <= out.Nb_Shots; ++i) {
    for (int k = 1; k <= kRefractors; ++k) {
      const struct {
        Array2D<OptionalNumber>* values;
        double divisor;
      } fields[] = {{&out.Intercept_A, 10.0},
                    {&out.Intercept_B, 10.0},
                    {&out.Critical_Distance_A, 10.0},
                    {&out.Critical_Distance_B, 10.0},
                    {&out.Shot_Thickness, 100.0}};
      for (const auto& field : fields) {
        const auto value = items.whole32();
        if (!value) return truncated("section 6");
        if (*value) (*field.values)(i, k) = **value / field.divisor;
      }
    }
  }

  ProjectReadReport report;
  if (options.sections == ProjectSections::kAll) {
    // 7: the SU record.
    auto su_file = items.reader().text();
    if (!su_file) return truncated("section 7");
    out.SU_File = std::move(*su_file);
    // 8 to 10.
    report.complete = read_last_sections(items, out);
    model = std::move(out);
  } else {
    model.Nb_Shots = out.Nb_Shots;
    model.Nb_Geophones = out.Nb_Geophones;
    model.Line_Length = out.Line_Length;
    model.Picks = std::move(out.Picks);
    model.Receiver_Table = std::move(out.Receiver_Table);
    model.GRM_Table = std::move(out.GRM_Table);
    model.Shot_Elevation = std::move(out.Shot_Elevation);
    model.Shot_Position = std::move(out.Shot_Position);
    model.Shot_Depth = std::move(out.Shot_Depth);
    model.Shot_Work = std::move(out.Shot_Work);
    model.Velocity_A = std::move(out.Velocity_A);
    model.Velocity_B = std::move(out.Velocity_B);
    model.Intercept_A = std::move(out.Intercept_A);
    model.Intercept_B = std::move(out.Intercept_B);
    model.Critical_Distance_A = std::move(out.Critical_Distance_A);
    model.Critical_Distance_B = std::move(out.Critical_Distance_B);
    model.Shot_Thickness = std::move(out.Shot_Thickness);
  }
  report.unreadable_items = items.unreadable();
  if (options.sections == ProjectSections::kAll && report.complete) items.note_data_after_end();
  report.doubtful_lines = items.doubtful_lines();
  report.warnings = items.take_warnings();
  return report;
}

korvane::Result<std::string> read_text_file(const fs::path& path) {
  auto bytes = korvane::read_whole_file(path, std::numeric_limits<uint64_t>::max());
  if (!bytes) return korvane::Failure{bytes.error()};
  return korvane::decode_text(*bytes);
}

korvane::Result<ProjectReadReport> Read_Project_File(ProjectModel& model, const fs::path& path,
                                                     const ProjectReadOptions& options) {
  const std::string path_text = path.string();
  if (is_cancel_pattern(path_text)) return ProjectReadReport{ProjectReadOutcome::kCancelPattern};

  auto bytes = korvane::read_whole_file(path, kProjectFileLimit);
  if (!bytes) return korvane::Failure{bytes.error()};
  const std::string text = korvane::decode_text(*bytes);

  auto report = read_project_text(text, model, options);
  if (!report) {
    return fail(report.error().code, path_text + ": " + report.error().detail);
  }
  if (options.sections == ProjectSections::kAll) {
    model.Project_File = path_text;
    Split_Project_Path(model, path_text);
    if (model.Nb_Shots >= 1) {
      const double first = value_of(model.Shot_Position[1]);
      const double last = value_of(model.Shot_Position[static_cast<std::size_t>(model.Nb_Shots)]);
      if (first < -5.0 || last > value_of(model.Line_Length)) model.Shot_Geometry_Valid = false;
    }
  }
  return report;
}

}  // namespace kv16
