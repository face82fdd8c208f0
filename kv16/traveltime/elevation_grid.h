#pragma once
// The receiver elevations interpolated from the shots on the pick grid
// `Buildgrid`: what the elevation command of the geometry tools runs.

#include "kv16/project/project_model.h"

class QTableWidget;

namespace kv16 {

// Reads the shot elevations of row NG + 2 of the grid into the model (the
// number each cell begins with), runs Update_Receiver_Elevations and writes
// the elevation column NS + 2 and row NG + 2 back, right-aligned. Returns
// how many receivers were given an elevation.
int Update_Receiver_Elevations(QTableWidget& buildgrid, ProjectModel& model);

}  // namespace kv16
