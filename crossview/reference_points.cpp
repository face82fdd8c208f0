#include "crossview/reference_points.h"

#include <cmath>

#include "shared/csv_text.h"
#include "shared/file_read.h"
#include "shared/file_tests.h"
#include "shared/numbers.h"
#include "shared/text_encoding.h"

namespace crossview {

std::vector<ReferencePoint> parse_reference_points(const std::string& text) {
  std::vector<ReferencePoint> points;
  for (const korvane::CsvRow& row : korvane::split_csv_text(text)) {
    const double number = row.empty() ? 0 : korvane::leading_number(row[0]);
    const int32_t n = korvane::to_int32_or(number, 0);
    if (n == 0) break;
    points.push_back({n, row.size() > 1 ? korvane::leading_number(row[1]) : 0,
                      row.size() > 2 ? korvane::leading_number(row[2]) : 0});
  }
  return points;
}

ReferencePointLookup::ReferencePointLookup(const std::string& distance_box, std::string path,
                                           std::function<void(const std::string&)> missing)
    : distance_(korvane::nearest(korvane::leading_number(distance_box))),
      path_(std::move(path)),
      missing_(std::move(missing)) {}

std::string ReferencePointLookup::Recherche_PR(double x, double y) {
  // No file chosen (the path box is empty): no reference points, nothing said.
  if (distance_ == 0 || !std::isfinite(distance_) || path_.empty()) return {};
  if (!points_) {
    points_.emplace();
    if (!korvane::file_exists(path_)) {
      if (missing_) missing_(path_ + " does not exists");
    } else {
      ++reads_;
      korvane::Result<std::string> bytes = korvane::read_whole_file(path_);
      // A file that cannot be read shows no point, as one that ends early.
      if (bytes) *points_ = parse_reference_points(korvane::decode_text(*bytes));
    }
  }
  std::string result;
  for (const ReferencePoint& p : *points_) {
    const double d = std::sqrt((p.x - x) * (p.x - x) + (p.y - y) * (p.y - y));
    if (d < distance_) result = "  PR" + korvane::number_text(p.number);
  }
  return result;
}

}  // namespace crossview
