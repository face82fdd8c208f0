#pragma once
// Draw_Seismic_Profile: the depth section (depth_section.h) drawn for the
// current Mode_Affichage on the pictures the "Seismic Profile" page lends,
// with its elevation questions and warnings.

#include <QString>
#include <functional>

namespace korvane {
class Canvas;
}

namespace kv16 {

// The section's pictures and the page's controls; none is owned.
struct SectionPictures {
  korvane::Canvas* dromo1 = nullptr;
  korvane::Canvas* echelle = nullptr;
  std::function<void()> update;
  std::function<void(Qt::CursorShape)> set_cursor;
  std::function<void()> hide_3d;
  std::function<void()> show_section_tab;
  // Text27, Text33, Text32: highest and lowest elevation, height.
  std::function<void(const QString&, const QString&, const QString&)> set_elevation_texts;
};

// Why the section is drawn: asked for by the user (an entry, a window's
// computation), or again for a new size of the main window.
enum class SectionDraw { kAsked, kResize };

// Draws the whole section from the program-wide state: "Seismic profile
// Error " first when the line cannot be drawn (no line length: no project);
// asks "Maximum profile elevation" and "Minimum profile elevation" when the
// shots give 0 (a resize redraw takes the answers of the last drawing of the
// same project instead, and asks only when there were none), warns above 90
// of difference and draws on; sets Dromo_State 2, the zoom factors 1 and the
// section's scale values.
void Draw_Seismic_Profile(const SectionPictures& pictures, SectionDraw why = SectionDraw::kAsked);

}  // namespace kv16
