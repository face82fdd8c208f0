#include "conversion/hub/pick_edit_tool.h"

#include <QApplication>
#include <QString>

#include "conversion/hub/fbp_edit.h"
#include "conversion/hub/hub_boxes.h"
#include "conversion/hub/hub_helpers.h"
#include "platform/dialogs.h"
#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace conversion {
namespace {

const char* value_prompt(FbpEdit edit) {
  switch (edit) {
    case FbpEdit::kLimit:
      return " Enter the limit (ms), all smaller FBP will be removed ";
    case FbpEdit::kScale:
      return " Enter the scale factor to apply to all FBP values ";
    case FbpEdit::kShift:
      return " Enter the value (ms) to add or remove (negative) to all FBP";
  }
  return "";
}

QString failure_text(const QString& path, const korvane::Error& error) {
  switch (error.code) {
    case korvane::ErrorCode::kTruncated:
    case korvane::ErrorCode::kBadFormat:
      return path + " is not an SU file: nothing was changed";
    case korvane::ErrorCode::kOpenFailed:
    case korvane::ErrorCode::kNotFound:
      return path + " cannot be opened for writing: nothing was changed";
    default:
      return path + ": the picks could not all be written (" +
             QString::fromStdString(error.detail) + ")";
  }
}

}  // namespace

void Command8_Click(ConversionState& state) {
  const std::optional<QString> chosen =
      korvane::open_file_dialog(file_dialog("SU file selection", "Record |*.SU|", "*.SU*", state));
  if (!chosen || chosen->isEmpty()) return;
  state.Input_Path = chosen->toStdString();

  std::optional<FbpEdit> edit;
  while (!edit) {
    const std::optional<QString> answer =
        korvane::input_box(kPickEditChoicePrompt, check_title(), "0");
    if (!answer || answer->trimmed() == "0") return;
    edit = fbp_edit_choice(answer->toStdString());
  }
  const std::optional<QString> answer = korvane::input_box(value_prompt(*edit), check_title(), "0");
  const double value = korvane::leading_number(answer.value_or(QString()).toStdString());
  if (value == 0 || !std::isfinite(value)) return;

  korvane::Result<FbpPass> pass = [&] {
    const korvane::WaitCursor wait;
    return edit_fbp_file(state.Input_Path, *edit, value, [](int64_t, int64_t) {
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      return true;
    });
  }();
  if (!pass) {
    korvane::message_box(failure_text(*chosen, pass.error()), korvane::Buttons::kOk,
                         korvane::Icon::kCritical, check_title());
    return;
  }
  state.Nb_Samples = pass->ns;
  state.Trace_Count = static_cast<int32_t>(std::min<int64_t>(pass->traces, INT32_MAX));
  if (pass->partial_bytes > 0) {
    korvane::message_box(*chosen + " ends with " + QString::number(pass->partial_bytes) +
                             " bytes that are not a whole trace: they were left untouched",
                         korvane::Buttons::kOk, korvane::Icon::kExclamation, check_title());
  }
  korvane::message_box("OK, done", korvane::Buttons::kOk, korvane::Icon::kExclamation,
                       check_title());
}

}  // namespace conversion
