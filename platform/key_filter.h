#pragma once
// The key filter of numeric boxes: a printable key that Filter_Key refuses for
// the box's allowed characters is dropped with a beep; editing and navigation
// keys always pass.

#include <functional>
#include <string>

class QAbstractItemView;
class QWidget;

namespace korvane {

// Called after the beep of a refused key: a program that answers refused keys
// with a box of its own shows it here. Empty: the beep alone.
using KeyRefusedHook = std::function<void()>;

// Filters the keys typed into `box` (a line edit, a combo box's editor …).
void install_key_filter(QWidget* box, std::string allowed, KeyRefusedHook on_refused = {});

// Filters the keys typed into every cell editor that `view` opens.
void install_cell_key_filter(QAbstractItemView* view, std::string allowed,
                             KeyRefusedHook on_refused = {});

}  // namespace korvane
