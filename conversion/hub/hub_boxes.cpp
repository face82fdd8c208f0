#include "conversion/hub/hub_boxes.h"

#include <QApplication>

#include <string>

#include "platform/window_helpers.h"
#include "shared/numbers.h"

namespace conversion {

QString check_title() {
  return QString::fromUtf8(kCheckTitle.data(), static_cast<qsizetype>(kCheckTitle.size()));
}

korvane::FileDialogOptions file_dialog(const QString& title, const QString& filter,
                                       const QString& file_name, const ConversionState& state) {
  korvane::FileDialogOptions options;
  options.title = title;
  options.filter = filter;
  options.file_name = file_name;
  options.initial_folder = QString::fromStdString(state.Current_Folder);
  return options;
}

korvane::Status Analyse_Channels(const std::filesystem::path& path, int32_t& trace_count,
                                 int16_t& channels, int16_t& kind, ConversionState& state) {
  auto analysis = analyse_channels(path, state);
  if (!analysis) return korvane::Failure{analysis.error()};
  if (analysis->fldr_missing) {
    korvane::message_box(
        "You must verify the Field Record Number (FLDR), this value is missing. Use HEADER "
        "UTILITY to renumber files",
        korvane::Buttons::kOk, korvane::Icon::kCritical, check_title());
  }
  trace_count = analysis->trace_count;
  channels = analysis->channels;
  kind = static_cast<int16_t>(analysis->kind);
  if (!analysis->needs_confirmation()) return {};

  const std::optional<QString> answer =
      korvane::input_box("Confirm the number of channels per record", check_title(),
                         QString::number(analysis->channels));
  const std::string text = answer.value_or(QString()).toStdString();
  channels = korvane::to_int16_or(korvane::leading_number(text), 0);
  if (channels < 1) return {};
  if (korvane::message_box("Would you update header values with channel numbers ?",
                           korvane::Buttons::kYesNo, korvane::Icon::kQuestion,
                           check_title()) != korvane::Answer::kYes) {
    return {};
  }
  const korvane::WaitCursor wait;
  return Renumber_Channels(path, channels, [](int64_t, int64_t) {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
  });
}

}  // namespace conversion
