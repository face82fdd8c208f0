#pragma once
// Filter_Key_Warn, the key filter of meshmaker's numeric boxes. A refused key
// beeps and shows "Only integer value..." (critical icon, the program title),
// whatever the key was.

#include <string_view>

class QWidget;

namespace meshmaker {

void Filter_Key_Warn(QWidget* box, std::string_view allowed);
// The same on every cell editor of a table view.
void Filter_Key_Warn_Cells(QWidget* view, std::string_view allowed);

}  // namespace meshmaker
