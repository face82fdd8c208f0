// The "Travel Time" page: its scroll bars set by the enlargement factors.
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include "kv16/traveltime/travel_time_page.h"

namespace kv16 {

void TravelTimePage::set_zoom_scrolls(const ZoomScrolls& scrolls) {
  // The display state already holds the values 0: the bars' own change
  // handling has nothing to add and must not redraw half-set.
  for (auto [bar, maximum, enabled] :
       {std::tuple{HScroll1_, scrolls.h_maximum, scrolls.h_enabled},
        std::tuple{VScroll1_, scrolls.v_maximum, scrolls.v_enabled}}) {
    const QSignalBlocker quiet(bar);
    bar->setMinimum(0);
    bar->setMaximum(std::max(0, maximum));
    bar->setValue(0);
    bar->setEnabled(enabled);
  }
  Text2_->setEnabled(scrolls.h_enabled);
}

}  // namespace kv16
