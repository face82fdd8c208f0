#pragma once
// crossview.ini in the settings folder.

#include <filesystem>

#include "crossview/crossview_state.h"
#include "shared/result.h"

namespace crossview {

// The default colours of the velocity classes.
extern const std::array<PageColour, kColourCount> kDefaultColours;

std::filesystem::path settings_path();

// The data folder when none is set: the program folder's "data" folder.
std::string default_data_folder();

// Lecture_INI: the boxes, colours, anchors, margins and data folder from
// the file (its defaults when it or a key is missing); values are read
// whole. Then the velocity step and labels.
void Lecture_INI(CrossviewState& state, const std::filesystem::path& path = settings_path());

// Ecriture_INI: margins, font size, data folder, scales, velocity range,
// correlation colour, title and reference-point file; every other key of the
// file is kept. No colour of the scale is written here.
korvane::Status Ecriture_INI(const CrossviewState& state,
                             const std::filesystem::path& path = settings_path());

// "OK, Save": the sixteen colours as " <decimal>" under LUMETRA.
korvane::Status save_colours(const Boxes& boxes,
                             const std::filesystem::path& path = settings_path());

}  // namespace crossview
