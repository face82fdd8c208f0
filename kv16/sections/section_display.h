#pragma once
// The coloured velocity section between the "Profile parameters" page and the
// "Seismic Profile" page: "Display profile" (confirmation, save, the builder
// of the grid source), the chart step that writes the velocity grid file and
// shows the section, and "Print / Record" (SVG, print, JPEG, clipboard).

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kv16/sections/section_raster.h"
#include "platform/section_chart.h"

namespace kv16 {

class ProfileParametersPage;
class SeismicProfilePage;
struct SectionControls;

// Label sizes and offsets come in chart units (Section_Labels); one unit is
// drawn as 5/9 of a point, so the default label scale 0.6 gives shot numbers
// of 10 points, geophone marks of 6.7 and remarks of 13.3.
inline constexpr double kPointsPerLabelUnit = 5.0 / 9.0;

struct SectionFrameHooks {
  // The frame's guarded write of the project file.
  std::function<bool()> write_project;
  std::function<void(int)> show_tab;
};

class SectionDisplay : public QObject {
  Q_OBJECT

 public:
  SectionDisplay(ProfileParametersPage& parameters, SeismicProfilePage& section,
                 SectionFrameHooks hooks, QObject* parent = nullptr);

  // "Display profile".
  void Command13_Click();
  // The chart step: bedrock colour, velocity grid file, chart set-up, labels,
  // level file; the raster is released afterwards.
  void Display_Olectra(SectionGrid grid, SectionKind kind);
  // "Print / Record" by the output chosen in Combo3.
  void olectra_print_Click();

  // The levels the chart keeps between sections (removals and level files
  // change them for good).
  const std::vector<double>& levels() const { return levels_; }

 private:
  void after_build(SectionKind kind);
  void save_picture(bool svg);
  // The levels of this section: the level file read, then Text28's
  // removals; they stay as the list a next section starts from.
  std::vector<korvane::SectionChartLevel> section_levels(const SectionControls& c);

  ProfileParametersPage& parameters_;
  SeismicProfilePage& section_;
  SectionFrameHooks hooks_;
  std::vector<double> levels_;
  std::vector<korvane::SectionChartLevel> level_colours_;
  // The level file whose unread colours were last reported: said once.
  std::string unread_colours_reported_;
};

}  // namespace kv16
