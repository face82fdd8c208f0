#include "kv16/traveltime/view_commands.h"

#include <algorithm>
#include <cctype>

#include "kv16/traveltime/chart_scales.h"
#include "shared/numbers.h"

namespace kv16 {

std::string Pan_Range_Text(int hscroll, double zoom_distance, std::string_view length_unit) {
  const std::string suffix = " " + Unit_Letter(length_unit);
  const double left = hscroll;
  const double right = left + 96.0 / zoom_distance;
  return korvane::number_text(left) + suffix + " to " + korvane::number_text(right) + suffix;
}

int Shot_Strip_Width(int nb_shots, int tab_width_twips) {
  const int width = std::max(0, nb_shots) * kShotStripColumnTwips;
  return std::max(0, std::min(width, tab_width_twips - 3000));
}

TimeShiftChoice Time_Shift_Of(const std::optional<std::string>& answer) {
  const std::string typed = answer.value_or(std::string());
  return {korvane::leading_number(typed), "Time shift = " + typed + " ms"};
}

DelayMarks Plan_Delay_Marks(const ProjectModel& model, double time_factor) {
  DelayMarks marks;
  if (time_factor == 0) return marks;
  for (int receiver = 1; receiver <= model.Nb_Geophones; ++receiver) {
    if (!model.Receiver_Table.contains(receiver_row::kDelayTime, receiver)) continue;
    const double delay = model.Receiver_Table(receiver_row::kDelayTime, receiver);
    if (delay == 0) continue;
    const std::optional<double> x = Receiver_Position(model, receiver);
    if (!x) continue;
    const double y = delay / time_factor;
    marks.ops.push_back(ChartOp{.kind = ChartOpKind::kCircle,
                                .x1 = *x,
                                .y1 = y,
                                .colour = kChartMagenta,
                                .size = 0.3});
    marks.ops.push_back(ChartOp{.kind = ChartOpKind::kText,
                                .x1 = *x,
                                .y1 = y,
                                .text = korvane::number_text(korvane::nearest(delay))});
    ++marks.drawn;
  }
  return marks;
}

namespace {

// Where the file name starts: after the last '/' (or '\', which Windows
// paths typed by the user carry).
std::size_t name_start(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

std::string Bmp_Default_Name(std::string_view project_file) {
  const std::size_t start = name_start(project_file);
  std::string name(project_file.substr(start));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::size_t at = name.find(".kv5"); at != std::string::npos;
       at = name.find(".kv5", at + 4)) {
    name.replace(at, 4, ".bmp");
  }
  return std::string(project_file.substr(0, start)) + name;
}

std::string Bmp_Save_Path(std::string_view answer) {
  const std::string_view name = answer.substr(name_start(answer));
  if (name.empty() || name.find('.') != std::string_view::npos) return std::string(answer);
  return std::string(answer) + ".bmp";
}

std::string Bmp_Recorded_Message(std::string_view path) {
  return std::string(path) + " is recorded";
}

}  // namespace kv16
