#pragma once
// The pages of the main window's tab control SSTab1, by their index: the
// frame adds them in this order, and every window that shows a page or draws
// for the page shown names it here.

namespace kv16 {

inline constexpr int kTravelTimeTab = 0;      // "Travel Time"
inline constexpr int kPickGridTab = 1;        // "First break times"
inline constexpr int kFieldRecordTab = 2;     // "Field Record"
inline constexpr int kParametersTab = 3;      // "Profile parameters"
inline constexpr int kSeismicProfileTab = 4;  // "Seismic Profile"

}  // namespace kv16
