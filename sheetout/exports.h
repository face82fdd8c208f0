#pragma once
// Names and messages of what sheetout hands to other programs: the page
// picture file (an SVG, the metafile's stand-in) and its size message.

#include <cstdint>
#include <string>

namespace sheetout {

// The picture name proposed for the page of `plot_type`: the project path
// without its last three characters + "svg" for a travel-time page
// (LINE1.KV5 -> LINE1.svg), without its last four + "z.svg" for a depth
// section (LINE1z.svg). Empty without a project.
std::string proposed_picture_name(const std::string& project_file, int plot_type);

}  // namespace sheetout
