#pragma once
// The key filter of numeric boxes: a printable key that Filter_Key refuses for
// the box's allowed characters is dropped with a beep; editing and navigation
// keys always pass.

#include <string>

class QAbstractItemView;
class QWidget;

namespace korvane {

// Filters the keys typed into `box` (a line edit, a combo box's editor …).
void install_key_filter(QWidget* box, std::string allowed);

// Filters the keys typed into every cell editor that `view` opens.
void install_cell_key_filter(QAbstractItemView* view, std::string allowed);

}  // namespace korvane
