#pragma once
// The program title of kv16's windows: the main window's caption and the
// title of the message boxes that name one, and the Yes/No question box.

#include <QString>

#include "kv16/project/program_state.h"
#include "platform/box_text.h"
#include "platform/dialogs.h"

namespace kv16 {

inline QString app_title() {
  return korvane::qs(kApp_Title);
}

// A question box with Yes and No under the program's title: true on Yes.
inline bool yes_to(const QString& question) {
  return korvane::message_box(question, korvane::Buttons::kYesNo, korvane::Icon::kQuestion,
                              app_title()) == korvane::Answer::kYes;
}

}  // namespace kv16
