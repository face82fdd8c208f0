#pragma once
// Placing the controls of kv16's tab pages at their design positions, given
// in twips of the page (15 twips a pixel); the main window's layout then
// sizes what it owns.

#include <QRect>
#include <QWidget>

#include <cmath>

#include "platform/canvas_widget.h"

namespace kv16 {

struct DesignTwips {
  int left = 0, top = 0, width = 0, height = 0;
};

inline QRect design_pixels(const DesignTwips& r) {
  constexpr double kTwipsPerPixel = 15;
  return QRect(static_cast<int>(std::lround(r.left / kTwipsPerPixel)),
               static_cast<int>(std::lround(r.top / kTwipsPerPixel)),
               static_cast<int>(std::lround(r.width / kTwipsPerPixel)),
               static_cast<int>(std::lround(r.height / kTwipsPerPixel)));
}

template <typename Widget>
Widget* place_control(Widget* widget, const char* name, const DesignTwips& design) {
  widget->setObjectName(name);
  widget->setGeometry(design_pixels(design));
  return widget;
}

inline korvane::CanvasWidget* place_picture(QWidget* page, const char* name,
                                            const DesignTwips& design) {
  auto* widget = new korvane::CanvasWidget(page, design_pixels(design).size());
  return place_control(widget, name, design);
}

}  // namespace kv16
