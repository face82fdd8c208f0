#pragma once
// Reference points (PR): numbered map points shown after the labels of the
// stations close to them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace crossview {

struct ReferencePoint {
  int32_t number = 0;
  double x = 0;
  double y = 0;
};

// The points of a reference-point file's text: "number,X,Y,Z" a line, up to
// the first line whose number reads 0 (a blank line, a heading).
std::vector<ReferencePoint> parse_reference_points(const std::string& text);

// Recherche_PR for one drawing: the file is read once, at the first lookup,
// and a missing file is said once (`missing` gets the message text).
class ReferencePointLookup {
 public:
  // `distance_box`: the PR distance as typed; `path`: the file.
  ReferencePointLookup(const std::string& distance_box, std::string path,
                       std::function<void(const std::string&)> missing);

  // "  PR" and the number of the last point of the file strictly closer
  // than the distance to (x, y); empty when none is, or when the distance
  // rounds to 0 or no file is named (the file is then never read).
  std::string Recherche_PR(double x, double y);

  // Times the file was read, for the tests.
  int reads() const { return reads_; }

 private:
  double distance_ = 0;
  std::string path_;
  std::function<void(const std::string&)> missing_;
  std::optional<std::vector<ReferencePoint>> points_;
  int reads_ = 0;
};

}  // namespace crossview
