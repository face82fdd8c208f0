#pragma once
// The coloured velocity-depth section of a line (core, no Qt): the raster,
// its three builders (under the shots, from the GRM results, from the ABC
// depths under the receivers), and the work of the chart step on it.
//
// The raster has Grid_NX columns along the line (column 1 at distance 0 for
// the shot-point raster, at receiver 1 for the GRM and ABC rasters) and
// Grid_NY rows of a quarter length unit, row 1 at the bottom; a cell holds 0
// (air, empty) or a layer velocity. A depth row counts quarter units down
// from Profile_Elevation_Max: depth row r of column x is the cell
// (x, Grid_NY - r). Writes outside the raster are skipped.
//
// The builders never change the project model: gaps are filled and the
// bedrock floored on a working copy, and the layer velocities they work out
// stay in their own state. Each returns its raster, or the message or
// question that ended it, for the window to show.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kv16/project/project_model.h"

namespace kv16 {

class SectionGrid {
 public:
  SectionGrid() = default;
  // Every cell 0; no cell when a count is 0 or less.
  SectionGrid(int nx, int ny);

  int nx() const { return nx_; }
  int ny() const { return ny_; }
  bool empty() const { return cells_.empty(); }
  bool contains(int i, int j) const { return i >= 1 && i <= nx_ && j >= 1 && j <= ny_; }
  // 0 outside the raster.
  double at(int i, int j) const;
  // Skipped outside the raster.
  void set(int i, int j, double value);
  // The cell at depth row t of column i, and its write.
  double at_depth(int i, int t) const { return at(i, ny_ - t); }
  void set_depth(int i, int t, double value) { set(i, ny_ - t, value); }
  bool operator==(const SectionGrid&) const = default;

 private:
  int nx_ = 0;
  int ny_ = 0;
  std::vector<double> cells_;  // column by column, bottom row first
};

// 4 x (whole part of (max - min + 1)); 1 when it does not fit 16 bits; 0 or
// less when the maximum lies below the minimum.
int Section_Rows(double elevation_max, double elevation_min);
// Depth row of an elevation under a shot or a receiver:
// nearest(4 x (max - z)) + 2.
int Section_Depth_Row(double elevation_max, double z);
// Column of a distance: nearest(d x nx / line length) + 1, at most nx.
int Section_Column(double distance, int nx, double line_length);

// Which builder made a raster, as the chart step is told.
enum class SectionKind : int16_t { kAbc = 1, kGrm = 2, kShotPoint = 3 };

// A question the builder asks (Yes/No); true for Yes.
using SectionQuestion = std::function<bool(const std::string& text)>;

struct SectionBuild {
  // The raster; none when the build ended before it was made.
  std::optional<SectionGrid> grid;
  // A message shown with the stop or critical icon, at the end of the build
  // (when it ended the build) or before the section is shown.
  std::string message;
  // The build ended for a missing input and the "Travel Time" page comes to
  // the front.
  bool back_to_travel_time = false;
};

// --- Shot-point section --------------------------------------------------

struct ShotSectionOptions {
  double elevation_max = 0;
  double elevation_min = 0;
  int display_quality = 1;  // 1, 2 or 4: 120, 240 or 480 columns
  bool topography = false;  // topog: the ground line through the receivers
  bool slope = false;       // slope: thicknesses times the slope factor
  bool curves = false;      // Option2: cubic curves between the shots
  double smoothing = 0;     // Text26 (curves only); 0 is taken as 0.1
};

// The surface of the topography: per column 0 .. nx the surface velocity and
// the surface depth row (unrounded for receivers); 0 where empty.
struct TopoSurface {
  std::vector<double> velocity;
  std::vector<double> depth_row;
};

// Fills the ground line through shots and receivers into `grid` and returns
// the surface it traced.
TopoSurface trace_surface_topo(const ProjectModel& model, double elevation_max, SectionGrid& grid);

// The slope factor of shot `shot` between its neighbours on the line; 1 on
// level ground, with one shot on the line, or where the neighbours stand at
// one position.
double Calcul_Facteur_Pente(const ProjectModel& model, int shot, int first, int last);

// Shot_Grid (straight lines) and Shot_Grid_Bezier (curves), chosen by
// `options.curves`. `smoothing_used` receives the smoothing factor used
// (0.1 for a 0 factor, for the window's box).
SectionBuild Shot_Grid(const ProjectModel& model, const ShotSectionOptions& options,
                       const SectionQuestion& ask, double* smoothing_used = nullptr);

// --- GRM and ABC sections ------------------------------------------------

// Every builder ends with this message on a line of length 0: the columns
// and the labels are placed along the line.
inline constexpr char kNoLineLengthMessage[] =
    "The line length is 0: enter the line length before drawing a coloured section";

// GRM_Grille from the GRM file beside the project (GRM_File_Name).
SectionBuild GRM_Grille(const ProjectModel& model, double elevation_max, double elevation_min);
// GRM_Grille from GRM results already read (the table of `grm`).
SectionBuild GRM_Grille_From(const ProjectModel& grm, double elevation_max, double elevation_min);

// ABC_Grille; `smoothing` is Check12. The bedrock cell of a receiver takes
// its deepest velocity: V4 under a third layer (E2 > 0) when it has one,
// else V3, else V2, so a two-layer line (no V3) answered No to the two-layer
// question shows its two layers and a three-layer line (no V4, bedrock at
// the top of layer 3) its third.
SectionBuild ABC_Grille(const ProjectModel& model, double elevation_max, double elevation_min,
                        bool smoothing, const SectionQuestion& ask);

// --- The chart step's work -----------------------------------------------

// Along-line cell width: line length / (120 x quality) for the shot-point
// raster, half the mean receiver spacing for the others (0 with fewer than
// two receivers).
double Section_Cell_Width(SectionKind kind, double line_length, int display_quality,
                          const std::vector<double>& receiver_distances);

// Distance of column 1: 0 for the shot-point raster, receiver 1's distance
// for the GRM and ABC rasters (receiver g owns column 2g - 1); 0 without
// receivers.
double Section_Origin(SectionKind kind, const std::vector<double>& receiver_distances);

// "Shot point depth computation     " and the others (5 trailing blanks).
std::string Section_Method_Title(SectionKind kind);

// Limits the bedrock colour to `thickness` length units under the top of the
// bottom layer of each column (nothing for 0 or less).
void Limit_Bedrock_Colour(SectionGrid& grid, double thickness);

// The velocity grid file: one line a cell of 10 or more, column by column,
// bottom to top: X = origin + (i - 1) x cell width, Z and V each in its print
// zone, CR LF.
std::string velocity_grid_text(const SectionGrid& grid, double cell_width, double elevation_min,
                               double origin = 0);

// The levels left after removing M, M + 200, ... up to 5600 (M = nearest(Text28)).
std::vector<double> Remove_Levels(const std::vector<double>& levels, double maximum_velocity);
// The levels the chart starts from.
std::vector<double> Default_Section_Levels();

// --- Labels --------------------------------------------------------------

struct SectionLabel {
  int column = 1;  // anchor cell; decides the pushes at the line's ends
  int row = 1;
  // Along-line distance of what the label marks (the shot, the geophone, the
  // remark's X): the chart draws it there, whatever raster it is on.
  double distance = 0;
  std::string text;
  int text_size = 0;  // chart units; drawn as 5/9 of a point each (kPointsPerLabelUnit)
  int offset_x = 0;
  int offset_y = 0;  // negative: above the anchor
  bool leader = false;
};

struct LabelOptions {
  bool shots = false;      // Check13
  bool geophones = false;  // Check14
  double scale = 1;        // Text31; 0 is taken as 1
};
// The shot numbers, the geophone marks and the nine remark rows (rows 1 to 9
// of remark_grid: `remarks[k]` = its cells X, Y, shift and text).
std::vector<SectionLabel> Section_Labels(const ProjectModel& model, int nx, double elevation_min,
                                         const LabelOptions& options,
                                         const std::vector<std::array<std::string, 4>>& remarks);

// --- Pictures ------------------------------------------------------------

enum class PictureFormat { kSvg, kJpeg };
// The proposed name for the grid source (Combo4 item 0 shot point, 1 ABC,
// 2 GRM): "._p.svg", "_abc.svg", "_grm.svg"; "", "_abc.jpg", "_grm.jpg".
std::string picture_file_name(std::string_view project_file, int source, PictureFormat format);
// "<path>  25 KB has been recorded" for 25 600 bytes.
std::string picture_recorded_message(std::string_view path, std::uintmax_t bytes);

}  // namespace kv16
