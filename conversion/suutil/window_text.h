#pragma once
// Small text and path helpers of conversion's utility windows.

#include <QString>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "conversion/hub/hub_helpers.h"

namespace conversion::window_text {

inline QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
// The program title, for boxes that give none of their own.
inline QString kelto() {
  return qs(kProgramTitle);
}
inline std::filesystem::path path_of(const QString& text) {
  return std::filesystem::path(text.toStdString());
}
inline QString path_text(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}
// `text` less its last `count` characters (nothing left when shorter).
inline QString less_last(const QString& text, int count) {
  return text.left(std::max<qsizetype>(0, text.size() - count));
}
// The lines, each followed by `crlf`.
inline QString text_lines(std::initializer_list<const char*> lines, const std::string& crlf) {
  QString text;
  for (const char* line : lines) text += QString(line) + qs(crlf);
  return text;
}
// A fixed dialog frame without minimise and maximise buttons.
inline void fixed_window(QWidget* window) {
  window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

}  // namespace conversion::window_text
