#pragma once
// The depth section of a line planned as drawing steps (core, no Qt): the
// ground surface through the shots and receivers, their markers, the
// thicknesses under each shot as arcs with the layer velocities beside them
// and, by mode, the ABC and GRM depths under every receiver as arcs whose
// envelope is the refractor.
//
// Picture units of dromo1: x 0 .. 200 (a distance d along the line lies at
// 10 + d × 180 / Line_Length), y 0 .. 100 upwards; an elevation E lies at
// y = 100 - (Max - E) / F, a depth below a surface point spans depth / F.
// EchelleY1 carries the elevation labels, x 0 .. 10.

#include <optional>
#include <string>

#include "kv16/project/program_state.h"
#include "kv16/project/project_model.h"
#include "kv16/traveltime/chart_ops.h"

namespace kv16 {

// The profile's elevations from the shots inside the line; a value of 0 is
// asked of the user ("Maximum profile elevation", "Minimum profile
// elevation") before the drawing.
struct SectionElevations {
  double max = 0;
  double min = 0;
};
SectionElevations Section_Elevations(const ProjectModel& model);

struct SectionInputs {
  std::string mode;  // Mode_Affichage: "Profil", "Profil2", "Profil3", "Profil4"
  SectionElevations elevations;
  bool metres = true;  // Length_Unit "meters": "m" and "m/s", else "f" and "f/s"
  int hscroll = 0;     // the main window's scroll bars, picture units
  int vscroll = 0;
};

struct SectionPlan {
  // Refused ("Seismic profile Error "): nothing to draw.
  std::optional<std::string> error;
  // "Impossible, elevation difference is more than 90 meters !": the
  // drawing goes on.
  bool elevation_warning = false;
  // Receivers Horizontal_Distances could not place; empty when none.
  std::string geometry_message;
  double max = 0;  // Max rounded up to the next ten above it
  double min = 0;
  double factor = 1;  // F: the smallest whole factor that fits Max - Min in 100
  ChartOps dromo1;
  ChartOps echelle;
};

// Plans the whole section. Distances are horizontal distances worked out
// apart from the model (Horizontal_Distances), so drawing twice draws the
// same; `state` receives V1 .. V5 of the shots, as Shot_Layer_Velocities
// leaves them.
SectionPlan Plan_Seismic_Profile(const ProjectModel& model, const SectionInputs& inputs,
                                 InterpretationState& state);

// The helpers' steps, appended to `ops`.
void Draw_Geophone_Marker(ChartOps& ops, double x, double y);
void Draw_Shot_Marker(ChartOps& ops, int nb_shots, double x, double y);
// An arc hanging below (x0, y0): points every 5 degrees from -half_angle to
// +half_angle (whole degrees) joined by lines.
void Draw_Depth_Arc(ChartOps& ops, double x0, double y0, double radius, double half_angle,
                    ChartColour colour);

}  // namespace kv16
