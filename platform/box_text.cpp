#include "platform/box_text.h"

#include <QLineEdit>

#include "shared/numbers.h"

namespace korvane {

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

double box_value(const QLineEdit* box) {
  return leading_number(box->text().toStdString());
}

int box_number(const QLineEdit* box) {
  return to_int32_or(leading_number(box->text().toStdString()), 0);
}

QString file_error_text(const std::string& path, const Error& error) {
  return qs(path) + " : " + qs(error_code_name(error.code)) + " " + qs(error.detail);
}

}  // namespace korvane
