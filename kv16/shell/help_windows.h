#pragma once
// The windows kv16 opens, as the user's guide kv16.pdf (Info > "Help file")
// heads their sections: a window's title as its title bar shows it (the
// part that does not change with the project), a main-window page's tab
// text. The Help tests check the guide has a section for each.

namespace kv16 {

struct HelpWindow {
  const char* title;
  const char* folder;  // the kv16 folder that owns the window
};

inline constexpr HelpWindow kHelpWindows[] = {
    {"Korvane 16 [Dromo File]", "shell"},
    {"Korvane 16.5", "traveltime"},  // a Seismic Unix tool at work
    {"Korvane V.17", "project"},     // the splash window
    {"Korvane Traveltime", "project"},
    {"Travel Time", "traveltime"},
    {"First break times", "traveltime"},
    {"Travel time", "traveltime"},
    {"Enlargement factors", "traveltime"},
    {"Velocity color", "traveltime"},
    {"Field Record", "record"},
    {"Ruler", "record"},
    {"Automatic Picking", "autopick"},
    {"Time Time  break correction", "autopick"},
    {"Header editor", "suheader"},
    {"SU file utility", "suheader"},
    {"Update FLDR and TRACF", "suheader"},
    {"Velocity calculation", "velocity"},
    {"True Velocity Calculation", "velocity"},
    {"Velocity 2", "velocity"},
    {"Velocity line", "velocity"},
    {"Korvane Dip computation", "velocity"},
    {"Korvane Theoric travel time", "velocity"},
    {"Quick interpretation", "velocity"},
    {"Record data", "velocity"},
    {"Depth Computation", "velocity"},
    {"Intercept Time method", "velocity"},
    {"Critical Distance method", "velocity"},
    {"Korvane Delay Time", "depth"},
    {"ABC Grid", "depth"},
    {"GRMethod", "depth"},
    {"GRM  Depth computation", "depth"},
    {"IT Results", "depth"},
    {"Shot Translation", "depth"},
    {"Profile parameters", "sections"},
    {"Seismic Profile", "sections"},
    {"Chart", "sections"},
};

}  // namespace kv16
