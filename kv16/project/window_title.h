#pragma once
// The program title of kv16's windows: the main window's caption and the
// title of the message boxes that name one.

#include <QString>

#include "kv16/project/program_state.h"
#include "platform/box_text.h"

namespace kv16 {

inline QString app_title() {
  return korvane::qs(kApp_Title);
}

}  // namespace kv16
