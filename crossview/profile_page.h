#pragma once
// The profile page: one log per station hung from the topography, its layer
// boxes filled by velocity class, with labels, elevation lines, scale text,
// legend and correlation lines, drawn into a page document in twips from the
// paper's corner (the document's left and top margins are the origin).

#include <string>

#include "crossview/crossview_state.h"
#include "crossview/reference_points.h"
#include "shared/page_document.h"

namespace crossview {

// Trace_Profil: a new document with the whole page. False, with the document
// left as it was, when a scale factor is 0 (no table loaded): nothing to
// draw. `lookup` gives the reference-point suffixes of the station labels
// (used only while the PR distance box is above 0); it may be null.
bool Trace_Profil(const CrossviewState& state, korvane::PageDocument& doc,
                  ReferencePointLookup* lookup);

// The velocity label of a layer box: the whole part, padded to 5 characters.
std::string velocity_label(double v);

}  // namespace crossview
