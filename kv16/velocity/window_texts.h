#pragma once
// Small helpers the velocity windows share: texts in and out of boxes,
// the program's boxes, the placement beside the main window.

#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

#include "kv16/project/program_state.h"
#include "kv16/velocity/velocity_window_hooks.h"
#include "platform/dialogs.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace kv16::window_texts {

inline QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline QString app_title() {
  return qs(kApp_Title);
}
// The value of a box's text: its leading number, 0 when there is none.
inline double number_of(const QString& text) {
  return korvane::leading_number(text.toStdString());
}
inline QString signed_text(double value) {
  return qs(korvane::number_text(value));
}
inline QString plain(double value) {
  return qs(korvane::plain_text(value));
}
// A critical box with the program's title.
inline void refuse(std::string_view text) {
  korvane::message_box(qs(text), korvane::Buttons::kOk, korvane::Icon::kCritical, app_title());
}
// Beside the main window when "Multi screen" is checked.
inline void place_beside_main(QWidget& window, const VelocityWindowHooks& hooks) {
  if (!hooks.multi_screen_frame) return;
  if (const std::optional<QRect> frame = hooks.multi_screen_frame()) {
    korvane::place_window_at(
        &window, korvane::Main_Window_Middle(*frame, korvane::opening_frame_size(window)));
  }
}

}  // namespace kv16::window_texts
