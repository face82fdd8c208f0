// meshmaker's point files: the line facts, the separator judgement and the
// column count of any text, and its rows under any settings (the first input
// bytes pick the columns, roles and factors): one row a line, the cells
// shown without a fault, and the table's 3D file read back.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "meshmaker/chart_data.h"
#include "meshmaker/point_table.h"
#include "shared/text_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace meshmaker;
  if (size < 3) return 0;
  ReadSettings settings;
  settings.columns = data[0] % 12;
  settings.roles = {data[1] % 12, (data[1] / 12) % 12, data[2] % 12, (data[2] / 12) % 12};
  settings.spacing = data[1] % 7;
  settings.percent = data[2] % 50;
  const int16_t xy_factor = kScalingFactors[data[0] / 12 % 5];
  const int16_t z_factor = static_cast<int16_t>(data[0] / 60 == 0 ? 10 : data[0]);
  const std::string_view text = korvane::fuzz::as_text(data + 3, size - 3);

  const FileLines lines = scan_lines(text);
  korvane::fuzz::expect(lines.count >= 0, "the line count is never negative");
  korvane::fuzz::expect(lines.count > 0 || korvane::without_utf8_bom(text).empty(),
                        "a text holds a line");
  const SeparatorFinding found = judge_separators(lines.last);
  korvane::fuzz::expect(!(found.semicolon_rewrite && found.blank_rewrite), "one rewrite at most");
  korvane::fuzz::expect(column_count(lines.first) >= 1, "a line holds a column");

  const PointTable table = read_points(text, settings, xy_factor, z_factor);
  korvane::fuzz::expect(table.line_count() == lines.count, "one row a line");
  const int32_t shown = std::min(table.shown_rows(), 200);
  for (int32_t row = 0; row < shown; ++row) {
    for (int column = 0; column < kPointColumnCount; ++column) {
      (void)table.shown_text(row, static_cast<PointColumn>(column));
    }
  }

  // The 3D view's file of the table reads back one point a charted row; a value
  // beyond single precision is written "Inf", which no reader takes.
  const std::string three_d = three_d_file_text(table);
  if (three_d.find("Inf") == std::string::npos && three_d.find("NaN") == std::string::npos) {
    const korvane::Result<ThreeDPoints> back = read_three_d_file(three_d);
    const auto charted_rows = static_cast<std::size_t>(table.line_count() - left_out_rows(table));
    korvane::fuzz::expect(back.has_value() && back->points.size() == charted_rows,
                          "the 3D file of a table reads back a point a charted row");
  }
  return 0;
}
